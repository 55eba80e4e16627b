// A table's or an index's bytes, read as genrun reads them: the first byte
// chooses which. A table is opened and every field of every record read; an
// index is opened, checked, walked both ways and searched. Either works or
// throws one of the library's failures naming the file; nothing crashes,
// hangs or writes into the file.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text_files.h"
#include "tables/index_file.h"
#include "tables/table.h"
#include "tables/table_errors.h"

namespace {

// The bytes live in an anonymous memory file, opened by its /proc name as
// any table is opened by its name; nothing is left behind.
int ScratchFile() {
  static const int Descriptor = ::memfd_create("tables_fuzz", 0);
  return Descriptor;
}

const std::string& ScratchName() {
  static const std::string Name = "/proc/self/fd/" + std::to_string(ScratchFile());
  return Name;
}

void ReadTable(const std::string& Name) {
  auto T = tables::Table::Open(Name);
  const int Fields = static_cast<int>(T->Fields().size());
  for (std::uint32_t N = 1; N <= T->RecordCount(); ++N) {
    const tables::Record R = T->ReadRecord(N);
    if (R.Bytes.size() != static_cast<std::size_t>(T->RecordLength())) std::abort();
    for (int F = 0; F < Fields; ++F) T->FieldValue(R, F);
  }
  T->Close();
}

void ReadIndex(const std::string& Name) {
  auto File = tables::IndexFile::Open(Name);
  File->CheckShape();
  int Steps = 0;
  for (auto E = File->First(); E && Steps < 5000; E = File->Next(*E)) ++Steps;
  Steps = 0;
  for (auto E = File->Last(); E && Steps < 5000; E = File->Previous(*E)) ++Steps;
  const std::string Values[] = {"", "A", "M", std::string(8, '\0'), std::string(8, '\x7f')};
  for (const std::string& Value : Values) {
    File->LowerBound(Value, true);
    File->LowerBound(Value, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const std::string& Name = ScratchName();
  if (::ftruncate(ScratchFile(), 0) != 0 ||
      ::pwrite(ScratchFile(), Bytes.data(), Bytes.size(), 0) != static_cast<ssize_t>(Bytes.size()))
    std::abort();
  try {
    if (Data[0] % 2 == 0)
      ReadTable(Name);
    else
      ReadIndex(Name);
  } catch (const tables::TableFailure& Failure) {
    if (Failure.Name != Name || Failure.Problem.empty()) std::abort();
  } catch (const platform::FileNotFound&) {
    std::abort();
  }
  std::string After(Bytes.size() + 1, '\0');
  After.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(ScratchFile(), After.data(), After.size(), 0))));
  if (After != Bytes) std::abort();  // reading never writes
  return 0;
}
