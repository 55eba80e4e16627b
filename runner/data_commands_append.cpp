// APPEND FROM: the records of another table or of a text file added to the
// open table. The whole file is read and checked first, each incoming
// record made in full; the first value that cannot be stored without a loss
// stops the command naming the file, the line and the column, and nothing is
// appended. Then the records go in as one save (write_order.h R1b).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "language/errors.h"
#include "platform/text_conversion.h"
#include "platform/text_files.h"
#include "runner/command_runs.h"
#include "runner/csv_text.h"
#include "runner/data_commands_files.h"
#include "runner/screen_updates.h"
#include "runner/transfer_files.h"
#include "tables/table.h"

namespace runner {

using language::Command;
using language::LanguageError;
using tables::FieldDescriptor;

namespace {

std::string ReadWholeFile(const std::string& Name) {
  std::FILE* File = std::fopen(platform::FileSystemName(Name).c_str(), "rb");
  if (!File) throw platform::FileFailure(errno, Name);
  std::string Bytes;
  char Buffer[1 << 16];
  for (size_t Got; (Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;) Bytes.append(Buffer, Got);
  const bool Failed = std::ferror(File);
  std::fclose(File);
  if (Failed) throw platform::FileFailure(EIO, Name);
  return Bytes;
}

// The incoming records, made one after the other in the table's layout.
class IncomingRecords {
 public:
  IncomingRecords(Session& Run, const Command& C, std::string FileName)
      : S(Run), For(C.Scope.For), Name(std::move(FileName)), Blank(Run.Table.BlankRecord()) {}

  // A new blank record to fill.
  char* Begin() {
    Made = Blank;
    return Made.Bytes.data();
  }
  // SDF and DELIMITED files hold their text in the table's own code page:
  // their bytes are taken as they are, never read as code page 437.
  void TakeTheTablesCodePage() { AsStored = true; }
  // Value (code page 437, or as stored) into Field of the record begun; a
  // value that does not fit stops the command at Line and Column.
  void Set(int Field, std::string_view Value, int Line, int Column, const std::string& Where) {
    const FieldDescriptor& F = S.Table.OpenTableRef().Fields()[static_cast<size_t>(Field)];
    const std::string Problem = SetFieldFromText(
        F, Value, Made.Bytes.data() + F.Offset,
        AsStored ? tables::CodePage::Cp437 : S.Table.OpenTableRef().TextCodePage());
    if (!Problem.empty()) Fail(Line, Column, Where.empty() ? F.Name : Where, Problem);
  }
  // The record begun is kept unless FOR rejects it.
  void End() {
    LookDuringWork();
    if (For && !S.Table.HoldsOn(S, *For, Made)) return;
    Kept.append(Made.Bytes);
  }
  [[noreturn]] void Fail(int Line, int Column, const std::string& Field, const std::string& Problem) const {
    throw LanguageError("APPEND FROM " + Name + ", line " + std::to_string(Line) + ", column " +
                        std::to_string(Column) + (Field.empty() ? "" : " (" + Field + ")") + ": " + Problem);
  }
  const std::string& Records() const { return Kept; }
  tables::Record& Current() { return Made; }

 private:
  Session& S;
  language::ExpressionPtr For;
  std::string Name;
  tables::Record Blank, Made;
  std::string Kept;
  bool AsStored = false;
};

// A CSV column's name as a field's: upper-cased, every run of characters
// other than letters and digits one '_', cut to 10.
std::string FieldNameOfColumn(const std::string& Column) {
  std::string Name;
  bool InRun = false;
  for (const char C : Column) {
    const bool Letter = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
    if (Letter) {
      Name += static_cast<char>(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
      InRun = false;
    } else if (!InRun) {
      Name += '_';
      InRun = true;
    }
  }
  return Name.substr(0, 10);
}

void ShowUnmatched(Session& S, const std::vector<std::string>& Columns) {
  if (Columns.empty()) return;
  std::string Notice = "Columns that match no field, not read:";
  for (size_t I = 0; I < Columns.size(); ++I) Notice += (I ? ", " : " ") + Columns[I];
  const bool ConsoleWas = S.Display.Console();
  S.Display.SetConsole(true);
  S.Display.StreamLine(Notice);
  S.Display.SetConsole(ConsoleWas);
}

bool Allowed(const std::vector<int>& Chosen, int Field) {
  return std::find(Chosen.begin(), Chosen.end(), Field) != Chosen.end();
}

void FromCsv(Session& S, const std::string& Bytes, const std::vector<int>& Chosen, IncomingRecords& In) {
  const tables::Table& T = S.Table.OpenTableRef();
  CsvReader Rows(Bytes);
  std::vector<std::string> Cells;
  try {
    if (!Rows.Next(Cells)) return;
    std::vector<int> Targets;
    std::vector<std::string> Unmatched;
    std::string Text;
    for (size_t I = 0; I < Cells.size(); ++I) {
      const std::string Problem = Utf8CellToCp437(Cells[I], Text);
      if (!Problem.empty()) throw TextFileFault(Rows.Line(), static_cast<int>(I) + 1, Problem);
      const int Field = T.FieldIndex(FieldNameOfColumn(Text));
      const bool Taken = Field >= 0 && Allowed(Chosen, Field);
      for (size_t Earlier = 0; Taken && Earlier < Targets.size(); ++Earlier)
        if (Targets[Earlier] == Field)
          throw TextFileFault(Rows.Line(), static_cast<int>(I) + 1,
                              "the columns " + std::to_string(Earlier + 1) + " and " + std::to_string(I + 1) +
                                  " both fill the field " + T.Fields()[static_cast<size_t>(Field)].Name);
      if (!Taken) Unmatched.push_back(Text);
      Targets.push_back(Taken ? Field : -1);
    }
    ShowUnmatched(S, Unmatched);
    while (Rows.Next(Cells)) {
      if (Cells.size() != Targets.size())
        throw TextFileFault(Rows.Line(), static_cast<int>(std::min(Cells.size(), Targets.size())) + 1,
                            std::to_string(Cells.size()) + " columns where the header has " +
                                std::to_string(Targets.size()));
      In.Begin();
      for (size_t I = 0; I < Cells.size(); ++I) {
        if (Targets[I] < 0) continue;
        const std::string Problem = Utf8CellToCp437(Cells[I], Text);
        if (!Problem.empty()) throw TextFileFault(Rows.Line(), static_cast<int>(I) + 1, Problem);
        In.Set(Targets[I], Text, Rows.Line(), static_cast<int>(I) + 1, "");
      }
      In.End();
    }
  } catch (const TextFileFault& Fault) {
    In.Fail(Fault.Line, Fault.Column, "", Fault.what());
  }
}

// SDF and DELIMITED lines, in the table's code page: by position.
void FromLines(Session& S, const std::string& Bytes, const std::vector<int>& Chosen, TextFileType Type,
               const Delimiting& How, IncomingRecords& In) {
  const tables::Table& T = S.Table.OpenTableRef();
  LineReader Lines(Bytes);
  std::string_view Line;
  int RecordWidth = 0;
  for (const int Field : Chosen) RecordWidth += T.Fields()[static_cast<size_t>(Field)].Length;
  while (Lines.Next(Line)) {
    if (const size_t Nul = Line.find('\0'); Nul != std::string_view::npos)
      In.Fail(Lines.Line(), static_cast<int>(Nul) + 1, "", "not text: a NUL byte");
    if (Line.find_first_not_of(' ') == std::string_view::npos) continue;
    In.Begin();
    if (Type == TextFileType::Sdf) {
      if (Line.size() > static_cast<size_t>(RecordWidth))
        In.Fail(Lines.Line(), RecordWidth + 1, "",
                "a line longer than the record's " + std::to_string(RecordWidth) + " characters");
      size_t At = 0;
      for (const int Field : Chosen) {
        const size_t Width = static_cast<size_t>(T.Fields()[static_cast<size_t>(Field)].Length);
        const std::string_view Slot = At < Line.size() ? Line.substr(At, Width) : std::string_view();
        In.Set(Field, Slot, Lines.Line(), static_cast<int>(At) + 1, "");
        At += Width;
      }
    } else {
      std::vector<std::string_view> Values;
      try {
        Values = SplitDelimitedLine(Line, How);
      } catch (const TextFileFault& Fault) {
        In.Fail(Lines.Line(), Fault.Column, "", Fault.what());
      }
      if (Values.size() > Chosen.size())
        In.Fail(Lines.Line(), static_cast<int>(Chosen.size()) + 1, "",
                std::to_string(Values.size()) + " values where the table has " + std::to_string(Chosen.size()) +
                    " fields");
      for (size_t I = 0; I < Values.size(); ++I) In.Set(Chosen[I], Values[I], Lines.Line(), static_cast<int>(I) + 1, "");
    }
    In.End();
  }
}

// Another table: its fields by name, each value as its text.
void FromTable(Session& S, const std::string& Name, const std::vector<int>& Chosen, IncomingRecords& In) {
  const tables::Table& T = S.Table.OpenTableRef();
  const std::unique_ptr<tables::Table> Source = tables::Table::Open(Name);
  std::vector<std::pair<int, int>> Pairs;  // the source's field, the table's
  for (size_t I = 0; I < Source->Fields().size(); ++I) {
    const FieldDescriptor& From = Source->Fields()[I];
    if (From.Type == tables::FieldType::Memo) continue;
    const int Field = T.FieldIndex(From.Name);
    if (Field >= 0 && Allowed(Chosen, Field)) Pairs.emplace_back(static_cast<int>(I), Field);
  }
  for (std::uint32_t Number = 1; Number <= Source->RecordCount(); ++Number) {
    const tables::Record Read = Source->ReadRecord(Number);
    In.Begin();
    In.Current().Bytes[0] = Read.Deleted() ? '*' : ' ';
    for (const auto& [From, To] : Pairs) {
      const FieldDescriptor& F = Source->Fields()[static_cast<size_t>(From)];
      const std::string Text = FieldText(
          F, std::string_view(Read.Bytes).substr(static_cast<size_t>(F.Offset), static_cast<size_t>(F.Length)),
          TextFileType::Csv, Source->TextCodePage());
      In.Set(To, Text, static_cast<int>(Number), From + 1, F.Name);
    }
    In.End();
  }
}

// APPEND FROM file [FIELDS list] [FOR c] [type]
void AppendFrom(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const std::string Name = FindExisting(C.Names[0], ExtensionOf(C));
  if (S.Table.OpenTableRef().HoldsFile(Name)) throw LanguageError("File is already open: " + Name);
  const std::vector<int> Chosen = ChosenFields(S, C);
  IncomingRecords In(S, C, Name);
  const std::optional<TextFileType> Type = TextTypeOf(C);
  if (!Type)
    FromTable(S, Name, Chosen, In);
  else if (*Type == TextFileType::Csv)
    FromCsv(S, ReadWholeFile(Name), Chosen, In);
  else {
    In.TakeTheTablesCodePage();
    FromLines(S, ReadWholeFile(Name), Chosen, *Type, DelimitingOf(C), In);
  }
  S.Table.AppendRecords(In.Records());
}

const CommandRun Rows[] = {
    {language::Verb::AppendFrom, AppendFrom, CommandRun::TakesLong},
};

}  // namespace

std::span<const CommandRun> AppendFromCommandRuns() { return Rows; }

}  // namespace runner
