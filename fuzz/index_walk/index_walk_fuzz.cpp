// An index's bytes walked as genrun's COUNT and SKIP walk it: from the first
// entry forward and from the last back, each step from the record's key as
// the table holds it, with the table's records read on the way. The index's
// header is made to fit the table (its key, a clean stamp naming the table
// as it is, a time after the table's), so that its body, not a rebuild, is
// what gets walked. Each walk ends within the table's record count, or
// throws one of the library's failures naming the index; nothing crashes,
// and the table is never written.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text_files.h"
#include "tables/index_file.h"
#include "tables/ndx_layout.h"
#include "tables/table.h"
#include "tables/table_errors.h"

namespace {

const char* const Names[] = {"SMITH", "ADAMS", "JONES", "BROWN", "SMITHERS", "adams", "ADAMS", "ZED"};
constexpr std::uint32_t Records = 8;

tables::KeyDefinition NameKey() { return {"NAME", tables::KeyType::Character, 8}; }

// The folder of the run, with the table made once.
const std::string& Folder() {
  static const std::string Made = [] {
    const char* Temporary = std::getenv("TMPDIR");
    std::string Template = std::string(Temporary && *Temporary ? Temporary : "/tmp") + "/index-walk-XXXXXX";
    if (!::mkdtemp(Template.data())) std::abort();
    auto T = tables::Table::Create(Template + "/T.DBF", {{"NAME", tables::FieldType::Character, 8, 0}});
    for (const char* Name : Names) {
      tables::Record R = T->BlankRecord();
      T->SetFieldValue(R, 0, values::Value::Character(Name));
      T->AppendRecord(R);
    }
    T->Close();
    return Template;
  }();
  return Made;
}

std::string ReadAll(const std::string& Path) {
  std::string Bytes;
  const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Descriptor < 0) std::abort();
  char Buffer[4096];
  for (ssize_t Got; (Got = ::read(Descriptor, Buffer, sizeof Buffer)) > 0;)
    Bytes.append(Buffer, static_cast<std::size_t>(Got));
  ::close(Descriptor);
  return Bytes;
}

void WriteAll(const std::string& Path, const std::string& Bytes) {
  const int Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (Descriptor < 0 || ::write(Descriptor, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()))
    std::abort();
  ::close(Descriptor);
}

// The header fitted to the table, where it can be read at all.
std::string Fitted(std::string Bytes, const std::string& IndexName, const std::string& TableName) {
  if (Bytes.size() < tables::BlockSize) return Bytes;
  try {
    tables::NdxHeader Header = tables::ReadNdxHeader(std::string_view(Bytes).substr(0, tables::BlockSize), IndexName);
    Header.Expression = "NAME";
    Header.Type = tables::KeyType::Character;
    Header.KeyLength = 8;
    struct stat Table {};
    if (::stat(TableName.c_str(), &Table) != 0) std::abort();
    Header.Stamp.State = tables::StampState::Clean;
    Header.Stamp.Table = {static_cast<std::uint64_t>(Table.st_size), Table.st_mtim.tv_sec,
                          static_cast<std::uint32_t>(Table.st_mtim.tv_nsec)};
    Bytes.replace(0, tables::BlockSize, tables::NdxHeaderBytes(Header));
  } catch (const tables::IndexDamaged&) {
  }
  return Bytes;
}

// A walk by the record's key, as the runner's; more steps than records is
// a walk that would not end.
template <typename Start, typename Step>
void Walk(tables::Table& T, Start First, Step Next) {
  std::uint32_t Steps = 0;
  for (auto Entry = First(); Entry; Entry = Next(T.ReadRecord(Entry->RecordNumber), Entry->RecordNumber))
    if (++Steps > Records) std::abort();
}

// A walk's failure must be the index's, and say what is wrong.
template <typename Each>
void Survive(const std::string& IndexName, const Each& Run) {
  try {
    Run();
  } catch (const tables::TableFailure& Failure) {
    if (Failure.Name != IndexName || Failure.Problem.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string TableName = Folder() + "/T.DBF", IndexName = Folder() + "/T.NDX";
  const std::string TableBefore = ReadAll(TableName);
  WriteAll(IndexName, Fitted(std::string(reinterpret_cast<const char*>(Data), Size), IndexName, TableName));
  struct stat Table {};
  if (::stat(TableName.c_str(), &Table) != 0) std::abort();
  const struct timespec Later[2] = {{Table.st_mtim.tv_sec + 1, 0}, {Table.st_mtim.tv_sec + 1, 0}};
  ::utimensat(AT_FDCWD, IndexName.c_str(), Later, 0);
  Survive(IndexName, [&] {
    auto T = tables::Table::Open(TableName);
    tables::Table& Tab = *T;
    const tables::KeyFunction Key = [&Tab](const tables::Record& R, std::uint32_t) {
      return tables::IndexKey::Character(Tab.FieldValue(R, 0).Text);
    };
    tables::Index& By = *T->OpenIndex(IndexName, NameKey(), Key).Opened;
    // COUNT, then SKIP -1 from the bottom, each on its own.
    Survive(IndexName, [&] {
      Walk(
          Tab, [&] { return By.First(); },
          [&](const tables::Record& R, std::uint32_t N) { return By.Next(By.EntryOf(R, N)); });
    });
    Survive(IndexName, [&] {
      Walk(
          Tab, [&] { return By.Last(); },
          [&](const tables::Record& R, std::uint32_t N) { return By.Previous(By.EntryOf(R, N)); });
    });
    T->Close();
  });
  if (ReadAll(TableName) != TableBefore) std::abort();  // the table is never written
  return 0;
}
