// A screen file's bytes, read as the generator reads a screen file: the
// encoding asked for (the first byte chooses it), the encoding detection, the
// line ends, tabs, the limits and every refusal. A file is either taken, and
// then fits the work screen, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "generator/error_stops.h"
#include "generator/run_state.h"
#include "generator/screen_file.h"
#include "platform/text_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  using platform::TextEncoding;
  const TextEncoding Encodings[] = {TextEncoding::Auto, TextEncoding::Utf8, TextEncoding::Cp437};
  const TextEncoding Encoding = Encodings[Data[0] % 3];
  std::string Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  auto File = platform::TextFileReader::FromBytes(std::move(Bytes), "FUZZ.ASC", generator::ScreenFileReading(Encoding));
  try {
    const std::vector<std::string> Lines = generator::ReadScreenLines(*File, "FUZZ.ASC", Encoding);
    if (Lines.size() > static_cast<size_t>(generator::MaxScreenLines)) std::abort();
    int Slots = 0;
    for (const std::string& Line : Lines) {
      if (Line.size() > static_cast<size_t>(generator::MaxScreenLineLength)) std::abort();
      if (Line.find_first_of("\r\n\t\x1a") != std::string::npos) std::abort();
      Slots += generator::CountSlots(Line);
    }
    if (Slots > generator::MaxFieldSlots) std::abort();
  } catch (const generator::ScreenFileRefused& Refused) {
    if (Refused.Reason.empty()) std::abort();
  }
  return 0;
}
