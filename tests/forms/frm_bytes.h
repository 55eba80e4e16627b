// Report and label form files put together byte by byte from the format's
// description, independently of the forms' own writer.
#pragma once

#include <string>

namespace forms_testing {

// Builds form files in memory at fixed byte positions, with numbers as two bytes, the low one
// first. A test fills an FrmBytes or LblBytes through its methods and takes the public Bytes,
// which it may still change with PutWord. FrmBytes collects its texts in one pool and refers to
// them by number, while LblBytes writes each line straight into its place. Callers keep positions
// and lengths within the format's room.
inline void PutWord(std::string& Bytes, std::size_t At, int Value) {
  Bytes[At] = static_cast<char>(Value & 0xFF);
  Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

// Text lengths start at byte 4 and offsets at 114, 55 words each; the pool of 1440 bytes is at
// 224, 25 column records of 12 bytes at 1664 and the references at 1964.
class FrmBytes {
 public:
  FrmBytes() : Bytes(1990, '\0') {
    PutWord(Bytes, 0, 2);
    PutWord(Bytes, 1988, 2);
    // 0xFFFF means no text; left at zero, an unset reference would point to text 0.
    for (std::size_t Column = 0; Column < 25; ++Column) {
      PutWord(Bytes, 1664 + 12 * Column + 8, 0xFFFF);
      PutWord(Bytes, 1664 + 12 * Column + 10, 0xFFFF);
    }
    for (std::size_t Reference = 0; Reference < 5; ++Reference) PutWord(Bytes, 1964 + 2 * Reference, 0xFFFF);
  }

  // The text's number in the pool; stored with its closing NUL.
  int AddText(const std::string& Text) {
    // The closing NUL is already there, as Bytes starts out zeroed. TITLE as the first text gets
    // offset 0 and length 6, so the next one begins at 6.
    Bytes.replace(224 + Used, Text.size(), Text);
    PutWord(Bytes, 4 + 2 * static_cast<std::size_t>(Count), static_cast<int>(Text.size() + 1));
    PutWord(Bytes, 114 + 2 * static_cast<std::size_t>(Count), static_cast<int>(Used));
    Used += Text.size() + 1;
    PutWord(Bytes, 2, static_cast<int>(Used));
    return Count++;
  }

  void Column(std::size_t Index, int Width, int Decimals, bool Total, const std::string& Contents,
              const std::string& Heading) {
    const std::size_t At = 1664 + 12 * Index;
    PutWord(Bytes, At, Width);
    Bytes[At + 5] = Total ? 'Y' : 'N';
    PutWord(Bytes, At + 6, Decimals);
    PutWord(Bytes, At + 8, AddText(Contents));
    if (!Heading.empty()) PutWord(Bytes, At + 10, AddText(Heading));
  }

  // Resets the option bytes, so it must come before DoubleSpace, Summary and Plain.
  void Page(const std::string& Title, int Width, int Lines, int LeftMargin, int RightMargin, int Columns) {
    if (!Title.empty()) PutWord(Bytes, 1964, AddText(Title));
    PutWord(Bytes, 1974, Width);
    PutWord(Bytes, 1976, Lines);
    PutWord(Bytes, 1978, LeftMargin);
    PutWord(Bytes, 1980, RightMargin);
    PutWord(Bytes, 1982, Columns);
    Bytes[1984] = 'N';
    Bytes[1985] = 'N';
    Bytes[1986] = 'N';
    Bytes[1987] = 1;
  }

  void Group(const std::string& On, const std::string& Heading) {
    PutWord(Bytes, 1966, AddText(On));
    PutWord(Bytes, 1970, AddText(Heading));
  }

  void DoubleSpace() { Bytes[1984] = 'Y'; }
  void Summary() { Bytes[1985] = 'Y'; }
  void Plain() { Bytes[1987] = static_cast<char>(Bytes[1987] | 4); }

  std::string Bytes;

 private:
  int Count = 0;
  std::size_t Used = 0;
};

class LblBytes {
 public:
  LblBytes(int Height, int Width, int LeftMargin, int LinesBetween, int SpacesBetween, int Across) : Bytes(1034, ' ') {
    Bytes[0] = 2;
    Bytes[1033] = 2;
    PutWord(Bytes, 61, Height);
    PutWord(Bytes, 63, Width);
    PutWord(Bytes, 65, LeftMargin);
    PutWord(Bytes, 67, LinesBetween);
    PutWord(Bytes, 69, SpacesBetween);
    PutWord(Bytes, 71, Across);
  }
  void Line(std::size_t Index, const std::string& Contents) {
    // A line has 60 bytes. Only as many as Contents holds are replaced, so a shorter text put over
    // a longer one leaves the old tail.
    Bytes.replace(73 + 60 * Index, Contents.size(), Contents);
  }

  std::string Bytes;
};

}  // namespace forms_testing
