// Little-endian numbers inside a file's bytes: the table, index and form files
// all keep their counts, offsets and record numbers so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Going through unsigned char keeps 0xFF at 255; where char is signed, it would widen to -1 and
// flood the upper bits of the ORs below. At isn't checked.
inline unsigned ReadByte(std::string_view Bytes, std::size_t At) { return static_cast<unsigned char>(Bytes[At]); }

// Gives 0 to 65535, never a negative number: bytes 34 12 (hex) make 0x1234, 4660.
inline int Read16(std::string_view Bytes, std::size_t At) {
  return static_cast<int>(ReadByte(Bytes, At) | (ReadByte(Bytes, At + 1) << 8));
}

inline std::uint32_t Read32(std::string_view Bytes, std::size_t At) {
  return ReadByte(Bytes, At) | (ReadByte(Bytes, At + 1) << 8) | (ReadByte(Bytes, At + 2) << 16) |
         (static_cast<std::uint32_t>(ReadByte(Bytes, At + 3)) << 24);
}

inline std::uint64_t Read64(std::string_view Bytes, std::size_t At) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return Read32(Bytes, At) | (static_cast<std::uint64_t>(Read32(Bytes, At + 4)) << 32);
}

// Overwrites in place, so Bytes must already reach At + 1. Higher bits are dropped: 0x12345 stores
// 45 23.
inline void Write16(std::string& Bytes, std::size_t At, unsigned Value) {
  Bytes[At] = static_cast<char>(Value & 0xFF);
  Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

inline void Write32(std::string& Bytes, std::size_t At, std::uint32_t Value) {
  for (std::size_t I = 0; I < 4; ++I) Bytes[At + I] = static_cast<char>((Value >> (8 * I)) & 0xFF);
}

inline void Write64(std::string& Bytes, std::size_t At, std::uint64_t Value) {
  Write32(Bytes, At, static_cast<std::uint32_t>(Value & 0xFFFFFFFFu));
  Write32(Bytes, At + 4, static_cast<std::uint32_t>(Value >> 32));
}

}  // namespace platform
