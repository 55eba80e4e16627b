// Bytes from the terminal, as the terminal backend hands them to the key
// decoder: in pieces of any size, with the escape delay running out between
// some of them. Every key that comes out is one the keyboard queue can hold:
// one character other than 0, or 0 and a scan code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void CheckKey(const std::string& Key) {
  const bool Character = Key.size() == 1 && Key[0] != '\0';
  const bool Extended = Key.size() == 2 && Key[0] == '\0';
  if (!Character && !Extended) std::abort();
}

}  // namespace

// The first byte of each piece tells its length (low five bits) and whether
// the escape delay runs out after it (the top bit); the piece follows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  platform::KeyDecoder Decoder;
  std::deque<std::string> Queue;
  size_t At = 0;
  while (At < Input.size()) {
    const auto Control = static_cast<unsigned char>(Input[At++]);
    const size_t Length = std::min<size_t>(Control & 0x1f, Input.size() - At);
    Decoder.Feed(Input.substr(At, Length), Queue);
    At += Length;
    if (Control & 0x80) {
      Decoder.Expire(Queue);
      if (Decoder.Pending()) std::abort();
    }
  }
  Decoder.Expire(Queue);
  if (Decoder.Pending()) std::abort();
  for (const std::string& Key : Queue) CheckKey(Key);
  return 0;
}
