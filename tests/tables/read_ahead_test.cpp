// The read-ahead window: a walk in record order reads the file in blocks,
// and every save this program makes while a walk is under way (ahead of it,
// behind it, at the window's edges, a new record at the end, a PACK) is
// what the walk reads next, byte for byte what the file holds.
#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "tables/read_ahead.h"
#include "tables/table.h"
#include "tests/tables/table_fixture.h"

namespace {

using tables_test::ScratchFolder;

// Two tables: 2,000 records of 101 bytes, held whole once read out of
// order, and 5,000 of 1,011 bytes, too big for that, whose walks go from
// window to window, 64 records each.
struct Shape {
  std::uint32_t Records;
  int Pads;  // of 90 bytes for one, of 250 for more
};
constexpr Shape Shapes[] = {{2000, 1}, {5000, 4}};

std::vector<tables::FieldDefinition> WideFields(int Pads) {
  std::vector<tables::FieldDefinition> Fields{{"V", tables::FieldType::Numeric, 10, 0}};
  for (int I = 0; I < Pads; ++I)
    Fields.push_back({"PAD" + std::to_string(I), tables::FieldType::Character, Pads == 1 ? 90 : 250, 0});
  return Fields;
}

tables::Record Numbered(const tables::Table& T, double V) {
  tables::Record R = T.BlankRecord();
  T.SetFieldValue(R, 0, values::Value::Numeric(V));
  T.SetFieldValue(R, 1, values::Value::Character("PAD"));
  return R;
}

// The file's own bytes of a record, read past the table.
std::string FileRecord(const std::string& Path, const tables::Table& T, std::uint32_t Number) {
  const int Descriptor = ::open(Path.c_str(), O_RDONLY);
  EXPECT_GE(Descriptor, 0);
  const std::size_t Length = static_cast<std::size_t>(T.RecordLength());
  std::string Bytes(Length, '\0');
  const off_t At = static_cast<off_t>(32 + 32 * T.Fields().size() + 1 + (Number - 1) * Length);
  Bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(Descriptor, Bytes.data(), Length, At))));
  ::close(Descriptor);
  return Bytes;
}

struct SaveCase {
  const char* Name;
  int Direction;  // 1: the walk goes from record 1 up, -1 from the last down
  // The save made at the walk's step Step, standing on record Here.
  std::function<void(tables::Table&, std::uint32_t Step, std::uint32_t Here)> Save;
};

// One walk of a new table with Save made at each step.
void WalkWith(const SaveCase& Case, const Shape& Table) {
  SCOPED_TRACE(Case.Name);
  SCOPED_TRACE(Table.Records);
  const std::uint32_t Records = Table.Records;
  ScratchFolder Folder;
  const std::string Path = Folder.Path("W.DBF");
  auto T = tables::Table::Create(Path, WideFields(Table.Pads));
  for (std::uint32_t I = 1; I <= Records; ++I) T->AppendRecord(Numbered(*T, I));
  const int Direction = Case.Direction;
  std::uint32_t Here = Direction > 0 ? 1 : T->RecordCount();
  std::uint32_t Steps = 0;
  while (Here >= 1 && Here <= T->RecordCount() && Steps < 3 * Records) {
    const tables::Record Read = T->ReadRecord(Here);
    ASSERT_EQ(Read.Bytes, FileRecord(Path, *T, Here)) << "record " << Here << " at step " << Steps;
    Case.Save(*T, Steps, Here);
    ++Steps;
    Here = Direction > 0 ? Here + 1 : Here - 1;
  }
  EXPECT_GE(Steps, T->RecordCount() / 2);
}

// The record next in the walk's direction, and one further on.
std::uint32_t Ahead(const tables::Table& T, std::uint32_t Here, int Direction, std::uint32_t By) {
  const std::int64_t To = static_cast<std::int64_t>(Here) + Direction * static_cast<std::int64_t>(By);
  return To >= 1 && To <= static_cast<std::int64_t>(T.RecordCount()) ? static_cast<std::uint32_t>(To) : 0;
}

std::uint32_t WindowRecords(const tables::Table& T) {
  return static_cast<std::uint32_t>(tables::ReadAhead::WindowBytes / static_cast<std::size_t>(T.RecordLength()));
}

void ReplaceAhead(tables::Table& T, std::uint32_t Here, int Direction, std::uint32_t By) {
  if (const std::uint32_t To = Ahead(T, Here, Direction, By)) T.WriteRecord(To, Numbered(T, -static_cast<double>(To)));
}

// The saves, each in a walk of its own.
const SaveCase SaveCases[] = {
    SaveCase{"ReplaceNext", 1, [](tables::Table& T, std::uint32_t, std::uint32_t H) { ReplaceAhead(T, H, 1, 1); }},
    SaveCase{"ReplaceNextGoingBack", -1,
             [](tables::Table& T, std::uint32_t, std::uint32_t H) { ReplaceAhead(T, H, -1, 1); }},
    // Within a whole window ahead, and at the edge of one.
    SaveCase{"ReplaceFarAhead", 1,
             [](tables::Table& T, std::uint32_t, std::uint32_t H) { ReplaceAhead(T, H, 1, WindowRecords(T) / 2); }},
    SaveCase{"ReplaceAtTheEdge", 1,
             [](tables::Table& T, std::uint32_t, std::uint32_t H) { ReplaceAhead(T, H, 1, WindowRecords(T)); }},
    SaveCase{"DeleteNext", 1,
             [](tables::Table& T, std::uint32_t, std::uint32_t H) {
               if (const std::uint32_t To = Ahead(T, H, 1, 1)) T.SetDeleted(To, true);
             }},
    SaveCase{"RecallGoingBack", -1,
             [](tables::Table& T, std::uint32_t, std::uint32_t H) {
               if (const std::uint32_t To = Ahead(T, H, -1, 1)) {
                 T.SetDeleted(To, true);
                 T.SetDeleted(To, false);
               }
             }},
    // The walk reaches records appended after its window was read, up
    // to the file's end: the end marker moves on under the window.
    SaveCase{"AppendAtTheEnd", 1,
             [](tables::Table& T, std::uint32_t Step, std::uint32_t) {
               if (Step % 3 == 0) T.AppendRecord(Numbered(T, 0));
             }},
    // PACK puts another file in the table's place: the walk goes on in it.
    SaveCase{"PackMidway", 1,
             [](tables::Table& T, std::uint32_t Step, std::uint32_t) {
               if (Step == 0)
                 for (std::uint32_t N = 1; N <= T.RecordCount(); N += 2) T.SetDeleted(N, true);
               if (Step == 900) T.Pack();
             }},
};

TEST(ReadAhead, AWalkSeesEachSave) {
  for (const Shape& Table : Shapes)
    for (const SaveCase& Case : SaveCases) WalkWith(Case, Table);
}

}  // namespace
