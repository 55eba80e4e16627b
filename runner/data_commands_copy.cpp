// COPY TO, COPY STRUCTURE TO and LIST/DISPLAY STRUCTURE: the open table,
// or the records of a scope, written out as a new table or a text file.
#include "runner/data_commands_copy.h"

#include <cerrno>
#include <cstdio>

#include "language/errors.h"
#include "platform/file_lookup.h"
#include "platform/text_files.h"
#include "runner/command_runs.h"
#include "runner/csv_text.h"
#include "runner/data_commands_files.h"
#include "runner/printer.h"
#include "runner/record_cursor.h"
#include "runner/screen_updates.h"
#include "runner/transfer_files.h"
#include "tables/table.h"
#include "values/calendar.h"

namespace runner {

using language::Command;
using language::LanguageError;
using tables::FieldDescriptor;

namespace {

// What a text file is written in before it reaches the disk.
constexpr size_t WriteChunk = 1 << 20;

// The definitions follow the order of Chosen, and CopyToTable lays the record bytes down in that
// same order. Both must walk the same list, or the new table's fields would cut its records in the
// wrong places. Offsets are not carried over, since leaving a field out shifts those after it.
std::vector<tables::FieldDefinition> DefinitionsOf(Session& S, const std::vector<int>& Chosen) {
  std::vector<tables::FieldDefinition> Made;
  for (const int Field : Chosen) {
    const FieldDescriptor& F = S.Table.OpenTableRef().Fields()[static_cast<size_t>(Field)];
    Made.push_back({F.Name, F.Type, F.Length, F.Decimals});
  }
  return Made;
}

// The file a COPY writes: never the open table or its index, and an
// existing one only when the user lets it go.
std::optional<std::string> TargetOf(Session& S, const Command& C) {
  const std::string Name = NameToWrite(C.Names[0], ExtensionOf(C));
  // Refused before the question is put, so the user is never asked about a file that cannot be
  // written anyway. An empty result means the user declined: the callers then return without an
  // error and with nothing written.
  if (S.Table.OpenTableRef().HoldsFile(Name)) throw LanguageError("File is already open: " + Name);
  if (!ConfirmReplacing(S, Name)) return std::nullopt;
  return Name;
}

// The .CPG file that names the source's code page goes beside the copy,
// whose bytes are in it too.
void CopyCodePageFile(const tables::Table& From, const std::string& Copy) {
  const std::optional<std::string> Cpg = platform::FindFileBeside(From.Name(), "CPG");
  if (!Cpg) return;
  std::string Text;
  {
    std::FILE* In = std::fopen(platform::FileSystemName(*Cpg).c_str(), "rb");
    if (!In) throw platform::FileFailure(errno, *Cpg);
    char Buffer[256];
    // At most 4096 bytes are taken, in steps of 256; whatever follows in the file is left behind.
    for (size_t Got; (Got = std::fread(Buffer, 1, sizeof Buffer, In)) > 0 && Text.size() < 4096;) Text.append(Buffer, Got);
    std::fclose(In);
  }
  // The last extension gives way to CPG, so a copy named OUT.DBF gets OUT.CPG beside it.
  const size_t Dot = Copy.rfind('.');
  platform::TextFileWriter Out(Copy.substr(0, Dot) + ".CPG", platform::FileReplacement::WhenComplete);
  Out.WriteText(Text);
  Out.Close();
}

// The whole scope is gathered in memory and handed to WriteTable in one call, so an error raised
// during the walk comes before the new table is begun.
void CopyToTable(Session& S, const Command& C, const std::string& Name, const std::vector<int>& Chosen) {
  const tables::Table& T = S.Table.OpenTableRef();
  std::string Records;
  std::uint32_t Count = 0;
  RecordCursor Walk(S, C.Scope, DefaultScope::All);
  while (Walk.Next()) {
    LookDuringWork();
    const std::string& Bytes = S.Table.CurrentRecord().Bytes;
    // The deleted flag leads each record and is copied as it stands, so deleted records that the
    // cursor yields stay deleted in the copy. With chosen fields of 10 and 5 characters, each
    // record adds 1 + 10 + 5 = 16 bytes.
    Records += Bytes[0];
    for (const int Field : Chosen) {
      const FieldDescriptor& F = T.Fields()[static_cast<size_t>(Field)];
      Records.append(Bytes, static_cast<size_t>(F.Offset), static_cast<size_t>(F.Length));
    }
    ++Count;
  }
  // Field bytes were copied without conversion, so the source's code page byte has to go with
  // them.
  tables::WriteTable(Name, DefinitionsOf(S, Chosen), Records, Count, T.CodePageByte());
  CopyCodePageFile(T, Name);
}

// Text collects in memory and goes out in chunks while the cursor walks. CSV separates its cells
// here, DELIMITED leaves the separator to AppendDelimitedValue, and SDF has none.
void CopyToText(Session& S, const Command& C, const std::string& Name, const std::vector<int>& Chosen,
                TextFileType Type) {
  const tables::Table& T = S.Table.OpenTableRef();
  const Delimiting How = DelimitingOf(C);
  const char* LineEnd = Type == TextFileType::Csv ? "\n" : "\r\n";
  platform::TextFileWriter Out(Name, platform::FileReplacement::WhenComplete);
  std::string Text;
  // Only CSV gets a header line: APPEND FROM matches CSV columns to fields by name, but reads SDF
  // and DELIMITED by position.
  if (Type == TextFileType::Csv) {
    for (size_t I = 0; I < Chosen.size(); ++I) {
      if (I) Text += ',';
      AppendCsvCell(Text, T.Fields()[static_cast<size_t>(Chosen[I])].Name);
    }
    Text += LineEnd;
  }
  RecordCursor Walk(S, C.Scope, DefaultScope::All);
  while (Walk.Next()) {
    LookDuringWork();
    const std::string& Bytes = S.Table.CurrentRecord().Bytes;
    for (size_t I = 0; I < Chosen.size(); ++I) {
      const FieldDescriptor& F = T.Fields()[static_cast<size_t>(Chosen[I])];
      const std::string Value =
          FieldText(F, std::string_view(Bytes).substr(static_cast<size_t>(F.Offset), static_cast<size_t>(F.Length)),
                    Type, tables::CodePage::Cp437);  // SDF and DELIMITED keep the table's code page
      if (Type == TextFileType::Sdf) {
        Text += Value;
      } else if (Type == TextFileType::Csv && F.Type == tables::FieldType::Character &&
                 T.TextCodePage() != tables::CodePage::Cp437) {
        // Straight from the table's code page, for the characters 437 lacks.
        const std::string_view Stored = std::string_view(Bytes).substr(static_cast<size_t>(F.Offset),
                                                                       static_cast<size_t>(F.Length));
        // No result means the stored bytes have no meaning in the table's code page. The copy
        // stops there, naming record and field, instead of writing a damaged cell.
        const std::optional<std::string> Cell = tables::Utf8FromTable(T.TextCodePage(), Stored);
        if (!Cell)
          throw LanguageError("COPY TO " + Name + ": record " +
                              std::to_string(static_cast<long long>(S.Table.RecordNumber())) + ", field " + F.Name +
                              " holds bytes that are no characters of code page " +
                              tables::CodePageName(T.TextCodePage()));
        if (I) Text += ',';
        // Trailing blanks are only the field's padding and are dropped: for "AB   " the last
        // non-blank is at 1, so 2 characters stay. In an all-blank field nothing is found, npos +
        // 1 wraps to 0 and the cell is empty.
        AppendCsvCell(Text, std::string_view(*Cell).substr(0, Cell->find_last_not_of(' ') + 1));
      } else if (Type == TextFileType::Csv) {
        if (I) Text += ',';
        AppendCsvCell(Text, Cp437ToFileText(Value, Type));
      } else if (!AppendDelimitedValue(Text, Value, F.Type == tables::FieldType::Character, How, I == 0)) {
        throw LanguageError("COPY TO " + Name + ": record " + std::to_string(static_cast<long long>(S.Table.RecordNumber())) +
                            ", field " + F.Name + " holds the delimiter " + std::string(1, How.Delimiter));
      }
    }
    Text += LineEnd;
    // Tested only between records, so a chunk can pass 1,048,576 bytes by part of a record, and no
    // record is split over two writes.
    if (Text.size() >= WriteChunk) {
      Out.WriteText(Text);
      Text.clear();
    }
  }
  // The remainder below a full chunk; with no records in scope this is just the CSV header, or
  // nothing.
  Out.WriteText(Text);
  Out.Close();
}

// COPY TO file [FIELDS list] [scope] [FOR c] [WHILE c] [type]: every record
// of the scope (all by default) in master order under the filter.
void CopyTo(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const std::vector<int> Chosen = ChosenFields(S, C);
  const std::optional<std::string> Name = TargetOf(S, C);
  if (!Name) return;
  // No type in the command means the copy is another table.
  if (const std::optional<TextFileType> Type = TextTypeOf(C))
    CopyToText(S, C, *Name, Chosen, *Type);
  else
    CopyToTable(S, C, *Name, Chosen);
}

void CopyStructure(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const std::vector<int> Chosen = ChosenFields(S, C);
  const std::optional<std::string> Name = TargetOf(S, C);
  if (!Name) return;
  const tables::Table& T = S.Table.OpenTableRef();
  // No record bytes and a count of 0 make an empty table with the chosen fields.
  tables::WriteTable(*Name, DefinitionsOf(S, Chosen), {}, 0, T.CodePageByte());
  CopyCodePageFile(T, *Name);
}

const char* TypeName(tables::FieldType Type) {
  switch (Type) {
    case tables::FieldType::Character: return "Character";
    case tables::FieldType::Numeric: return "Numeric";
    case tables::FieldType::Logical: return "Logical";
    case tables::FieldType::Date: return "Date";
    case tables::FieldType::Memo: return "Memo";
  }
  return "";
}

// The values pass through C varargs, so a string must come as c_str(). A result over 127
// characters is cut; the lines made here stay far below that.
std::string Formatted(const char* Format, auto... Values) {
  char Line[128];
  std::snprintf(Line, sizeof Line, Format, Values...);
  return Line;
}

// LIST STRUCTURE, DISPLAY STRUCTURE: the table, its count and date, a line
// per field and the record's length (the deleted flag counted) at the end.
void ListStructure(Session& S, const Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const tables::Table& T = S.Table.OpenTableRef();
  std::unique_ptr<Printer> Paper;
  // Declared after Paper so that it is destroyed first: the job refers to the printer.
  std::unique_ptr<PrintJob> Job;
  if (C.RawText == "TO PRINT") {
    Paper = std::make_unique<Printer>(S.Options.Printer);
    Job = std::make_unique<PrintJob>(*Paper);
  }
  const auto Emit = [&](const std::string& Line) {
    S.Display.StreamLine(Line);
    if (Paper) Paper->WriteLine(Line);
  };
  const std::array<int, 3> Update = T.LastUpdate();
  // The stored year counts from 1900, so 124 stands for 2024.
  const std::int32_t Day = values::JulianDay(1900 + Update[0], Update[1], Update[2]);
  Emit("Structure for database: " + T.Name());
  Emit(Formatted("Number of data records: %10u", T.RecordCount()));
  Emit("Date of last update   : " + values::DateText(Day));
  Emit("Field  Field Name  Type       Width    Dec");
  int Number = 0;
  for (const FieldDescriptor& F : T.Fields()) {
    // The widths match the heading line: 5, 10, 9 and 5 with two blanks between make 35
    // characters. "Character", the longest type name, just fills its 9.
    std::string Line = Formatted("%5d  %-10s  %-9s  %5d", ++Number, F.Name.c_str(), TypeName(F.Type), F.Length);
    if (F.Type == tables::FieldType::Numeric) Line += Formatted("  %5d", F.Decimals);
    Emit(Line);
  }
  // The 11 characters of the label and a number 24 wide also make 35, so the total ends under the
  // Width column.
  Emit(Formatted("** Total **%24d", T.RecordLength()));
  if (Job) Job->Finish();
}

constexpr unsigned Long = CommandRun::TakesLong, Asks = CommandRun::AsksQuestion;

// A command that can reach ConfirmReplacing carries Asks; only COPY TO also walks records, hence
// Long.
const CommandRun Rows[] = {
    {language::Verb::CopyTo, CopyTo, Long | Asks},
    {language::Verb::CopyStructure, CopyStructure, Asks},
    {language::Verb::ListStructure, ListStructure},
};

}  // namespace

std::span<const CommandRun> CopyCommandRuns() { return Rows; }

bool ConfirmReplacing(Session& S, const std::string& Name) {
  if (!S.Set.Safety || !platform::FileExists(Name)) return true;
  // Nobody can answer: the file is kept, and the run told why.
  if (!S.Options.Terminal) throw LanguageError(Name + " already exists (SET SAFETY OFF replaces it)");
  // Any key other than Y or y counts as a refusal.
  const int Key = S.Display.Wait(Name + " already exists, overwrite it? (Y/N)");
  return Key == 'Y' || Key == 'y';
}

}  // namespace runner
