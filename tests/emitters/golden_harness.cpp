/*
 * Loads a golden case from its folder and judges the programs that the emitters write for it. The
 * constructor parses and checks inputs.txt, then copies the work files into the case's directory,
 * so an emitter can run on Inputs() straight afterwards. The checks look for a program by system
 * prefix plus suffix and return an assertion result that says what differs. Date and time vary
 * between runs, so they are replaced by fixed text before programs are compared. Emitters may
 * lower FieldCount, so line counts are worked out from the value saved at load.
 */
#include "tests/emitters/golden_harness.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace golden {

namespace {

// The constructor accepts exactly these names, each once. A new input has to be added here, in the
// assignments of the constructor and in the inputs.txt of each case.
const char* const InputNames[] = {"AuthorName",     "ScreenFileName", "SystemPrefix", "DatabaseName",
                                  "ReportFormName", "LabelFormName",  "IndexKey",     "SearchPrompt",
                                  "SystemTitle",    "FieldCount",     "FieldList"};

std::string CasesRoot() { return std::string(GENFORM_SOURCE_DIR) + "/tests/emitters/cases"; }

// Makes a line readable in a failure message: control bytes and bytes above
// 126 become escapes, so a stray CR or a missing blank shows.
std::string Visible(const std::string& Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out = "\"";
  for (char C : Text) {
    // Where char is signed, a byte above 127 would be negative and the shift below would give an
    // index outside Hex. As unsigned, 0x84 splits into 8 and 4 and shows as \x84.
    const auto B = static_cast<unsigned char>(C);
    if (B == '\r')
      Out += "\\r";
    else if (B == '\n')
      Out += "\\n";
    else if (B == '\\')
      Out += "\\\\";
    else if (B < 32 || B > 126)
      (Out += "\\x") += std::string{Hex[B >> 4], Hex[B & 15]};
    else
      Out += C;
  }
  return Out + "\"";
}

int CountLineEnds(const std::string& Bytes) {
  int Count = 0;
  // The search resumes two bytes on, past the pair just counted. Text after the last CR LF is not
  // counted as a line, nor is a lone LF.
  for (size_t At = Bytes.find("\r\n"); At != std::string::npos; At = Bytes.find("\r\n", At + 2)) ++Count;
  return Count;
}

// The text of the line that holds byte Offset, with its line end.
std::string LineAround(const std::string& Bytes, size_t Offset) {
  // Searching back from Offset - 1 keeps an LF at Offset itself in the line it ends. In "ab\ncd\n"
  // offset 4 finds the LF at 2, so the result is "cd\n". Offset 0 is handled apart because 0 - 1
  // would wrap round and search the whole text. An offset equal to the size is allowed, as happens
  // when one program is the beginning of the other.
  const size_t Start = Offset == 0 ? 0 : Bytes.rfind('\n', Offset - 1);
  const size_t From = Start == std::string::npos || Offset == 0 ? 0 : Start + 1;
  const size_t End = Bytes.find('\n', Offset);
  return Bytes.substr(From, End == std::string::npos ? std::string::npos : End + 1 - From);
}

// Line 3 is "*  THIS IS " + file name + 8 blanks + MM-DD-YYYY + 4 blanks +
// HH:MM:SS. Checks that form and replaces the date and time by a fixed text.
bool NormaliseStamp(std::string& Bytes, const std::string& FileName, std::string& Why) {
  size_t Start = 0;
  for (int Line = 1; Line < 3; ++Line) {
    Start = Bytes.find("\r\n", Start);
    if (Start == std::string::npos) {
      Why = "the program has fewer than 3 lines";
      return false;
    }
    Start += 2;
  }
  const size_t End = Bytes.find("\r\n", Start);
  const std::string Line = Bytes.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
  const std::string Lead = "*  THIS IS " + FileName + "        ";
  const std::string Form = "99-99-9999    99:99:99";
  // The length is compared first, so the indexing in the loop stays inside Line. It also rejects
  // trailing blanks.
  bool Good = Line.size() == Lead.size() + Form.size() && Line.compare(0, Lead.size(), Lead) == 0;
  for (size_t I = 0; Good && I < Form.size(); ++I) {
    // isdigit is undefined for negative values, so the byte is made unsigned before the call. A 9
    // in Form accepts any digit, and other characters must match exactly.
    const auto C = static_cast<unsigned char>(Line[Lead.size() + I]);
    Good = Form[I] == '9' ? std::isdigit(C) != 0 : C == static_cast<unsigned char>(Form[I]);
  }
  if (!Good) {
    Why = "line 3 is " + Visible(Line) + ", not " + Visible(Lead + "MM-DD-YYYY    HH:MM:SS");
    return false;
  }
  // The replacement has the same 22 characters as the stamp, so byte offsets reported later still
  // fit the file on disk. Bytes changes only on success, and Why is set only on failure.
  Bytes.replace(Start + Lead.size(), Form.size(), "MM-DD-YYYY    HH:MM:SS");
  return true;
}

}  // namespace

std::vector<std::string> AllCaseNames() {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(CasesRoot()))
    if (Entry.is_directory()) Names.push_back(Entry.path().filename().string());
  // Directory iteration has no defined order. Sorting keeps the order of the parameterised tests
  // the same on each machine.
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string CaseFolder(const std::string& CaseName) { return CasesRoot() + "/" + CaseName; }

std::string ReadBytes(const std::string& Path) {
  // Binary mode keeps CR LF as it is on platforms that translate line ends, which the comparisons
  // depend on.
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// B is the number of lines in NS2.DAT and F the number of field lines, at most 10. With B = 5 and
// F = 10, EDIT.PRG must have 91 + 5 + 20 = 116 lines.
int ExpectedLineCount(const std::string& Suffix, int B, int F) {
  if (Suffix == "MENU.PRG") return 69;
  if (Suffix == "ADD.PRG") return 54 + B + F;
  if (Suffix == "EDIT.PRG") return 91 + B + 2 * F;
  if (Suffix == "DELT.PRG") return 109 + B + F;
  if (Suffix == "VIEW.PRG") return 100;
  if (Suffix == "PRNT.PRG") return 114;
  throw std::invalid_argument("no program ends in " + Suffix);
}

const std::vector<std::string>& ProgramSuffixes() {
  // The order matters: ProgressRow derives the screen row from the position in this list.
  static const std::vector<std::string> Suffixes = {"MENU.PRG", "ADD.PRG",  "EDIT.PRG",
                                                    "DELT.PRG", "VIEW.PRG", "PRNT.PRG"};
  return Suffixes;
}

int ProgressRow(const std::string& Suffix) {
  const std::vector<std::string>& Suffixes = ProgramSuffixes();
  // Progress lines stand on every second row from row 5, so EDIT.PRG at index 2 belongs on row 9
  // and DELT.PRG on row 11.
  for (size_t I = 0; I < Suffixes.size(); ++I)
    if (Suffix == Suffixes[I]) return 5 + 2 * static_cast<int>(I);
  throw std::invalid_argument("no program ends in " + Suffix);
}

GoldenCase::GoldenCase(const std::string& Name) : CaseName(Name) {
  const std::string Folder = CaseFolder(Name);

  std::map<std::string, std::string> Values;
  const std::string Text = ReadBytes(Folder + "/inputs.txt");
  size_t At = 0;
  while (At < Text.size()) {
    size_t End = Text.find('\n', At);
    // A last line without a line end is still read. At then becomes one more than the size, which
    // ends the loop.
    if (End == std::string::npos) End = Text.size();
    std::string Line = Text.substr(At, End - At);
    At = End + 1;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (Line.empty()) continue;
    // The line splits at its first '=', so a value may itself contain that character or be empty,
    // and blanks in it are kept.
    const size_t Equals = Line.find('=');
    if (Equals == std::string::npos) throw std::runtime_error(Name + "/inputs.txt: no '=' in " + Visible(Line));
    const std::string Key = Line.substr(0, Equals);
    if (std::find(std::begin(InputNames), std::end(InputNames), Key) == std::end(InputNames))
      throw std::runtime_error(Name + "/inputs.txt: unknown name " + Key);
    // emplace leaves an existing entry alone and reports false, which turns a repeated name into
    // an error.
    if (!Values.emplace(Key, Line.substr(Equals + 1)).second)
      throw std::runtime_error(Name + "/inputs.txt: " + Key + " given twice");
  }
  // This has to come before the lookups below, because operator[] would quietly supply an empty
  // string for a missing name.
  for (const char* Key : InputNames)
    if (!Values.count(Key)) throw std::runtime_error(Name + "/inputs.txt: " + Key + " missing");

  TheInputs.AuthorName = Values["AuthorName"];
  TheInputs.ScreenFileName = Values["ScreenFileName"];
  TheInputs.SystemPrefix = Values["SystemPrefix"];
  TheInputs.DatabaseName = Values["DatabaseName"];
  TheInputs.ReportFormName = Values["ReportFormName"];
  TheInputs.LabelFormName = Values["LabelFormName"];
  TheInputs.IndexKey = Values["IndexKey"];
  TheInputs.SearchPrompt = Values["SearchPrompt"];
  TheInputs.SystemTitle = Values["SystemTitle"];
  TheInputs.FieldCount = std::stoi(Values["FieldCount"]);
  TheInputs.FieldList = Values["FieldList"];
  // Saved before an emitter can run. With 12 fields the edit emitter lowers TheInputs.FieldCount
  // to 10, and the tests compare that with a figure taken from this copy.
  FieldCountAtStart = TheInputs.FieldCount;

  for (const char* WorkFile : {"NS2.DAT", "POS1.DAT", "SAYS.DAT", "SAYS2.DAT"}) {
    const std::string Bytes = ReadBytes(Folder + "/" + WorkFile);
    TheDir.WriteFile(WorkFile, Bytes);
    if (std::string(WorkFile) == "NS2.DAT") Background = CountLineEnds(Bytes);
  }
}

int GoldenCase::FieldLineCount() const { return std::min(FieldCountAtStart, 10); }

std::string GoldenCase::ProgramFileName(const std::string& Suffix) const { return TheInputs.SystemPrefix + Suffix; }

std::string GoldenCase::WrittenProgram(const std::string& Suffix) const {
  return TheDir.ReadFile(ProgramFileName(Suffix));
}

testing::AssertionResult GoldenCase::MatchesExpected(const std::string& Suffix) const {
  const std::string FileName = ProgramFileName(Suffix);
  const std::string Where = CaseName + ": " + FileName + ": ";
  if (!TheDir.Exists(FileName)) return testing::AssertionFailure() << Where << "not written";
  std::string Actual = WrittenProgram(Suffix);
  std::string Expected = ReadBytes(CaseFolder(CaseName) + "/expected/" + FileName);
  std::string Why;
  // The expected file is checked for the same stamp form, and its failure is worded differently so
  // that a badly typed golden file is not mistaken for an emitter error.
  if (!NormaliseStamp(Expected, FileName, Why)) return testing::AssertionFailure() << Where << "expected file: " << Why;
  if (!NormaliseStamp(Actual, FileName, Why)) return testing::AssertionFailure() << Where << Why;
  if (Actual == Expected) return testing::AssertionSuccess();

  // Given both ends, mismatch stops at the shorter text. If one program is cut short, Offset is
  // the length of the shorter one and the line shown for it may be empty.
  const auto Diff = std::mismatch(Actual.begin(), Actual.end(), Expected.begin(), Expected.end());
  const size_t Offset = static_cast<size_t>(Diff.first - Actual.begin());
  const int LineNumber =
      static_cast<int>(std::count(Actual.begin(), Actual.begin() + static_cast<long>(Offset), '\n')) + 1;
  return testing::AssertionFailure() << Where << "first difference in line " << LineNumber << " (byte " << Offset
                                     << ")\n  expected: " << Visible(LineAround(Expected, Offset))
                                     << "\n  written:  " << Visible(LineAround(Actual, Offset)) << "\n  lines expected "
                                     << CountLineEnds(Expected) << ", written " << CountLineEnds(Actual);
}

testing::AssertionResult GoldenCase::FollowsProgramRules(const std::string& Suffix) const {
  const std::string FileName = ProgramFileName(Suffix);
  const std::string Where = CaseName + ": " + FileName + ": ";
  if (!TheDir.Exists(FileName)) return testing::AssertionFailure() << Where << "not written";
  std::string Bytes = WrittenProgram(Suffix);
  // The size test comes first because size() - 2 would wrap round for a shorter file.
  if (Bytes.size() < 2 || Bytes.compare(Bytes.size() - 2, 2, "\r\n") != 0)
    return testing::AssertionFailure() << Where << "does not end right after a CR LF; its end is "
                                       << Visible(Bytes.substr(Bytes.size() < 20 ? 0 : Bytes.size() - 20));
  for (size_t I = 0; I < Bytes.size(); ++I) {
    const bool LoneCr = Bytes[I] == '\r' && (I + 1 == Bytes.size() || Bytes[I + 1] != '\n');
    const bool LoneLf = Bytes[I] == '\n' && (I == 0 || Bytes[I - 1] != '\r');
    if (LoneCr || LoneLf)
      return testing::AssertionFailure() << Where << "a line end that is not CR LF in "
                                         << Visible(LineAround(Bytes, I));
  }
  // The loop above has ruled out lone CR and LF, so an empty line can only show as a CR LF at the
  // very start or as two in a row.
  if (Bytes.compare(0, 2, "\r\n") == 0 || Bytes.find("\r\n\r\n") != std::string::npos)
    return testing::AssertionFailure() << Where << "holds an empty line";
  const int Lines = CountLineEnds(Bytes);
  const int Wanted = ExpectedLineCount(Suffix, Background, FieldLineCount());
  if (Lines != Wanted)
    return testing::AssertionFailure() << Where << Lines << " lines, not " << Wanted << " (B " << Background << ", F "
                                       << FieldLineCount() << ")";
  std::string Why;
  if (!NormaliseStamp(Bytes, FileName, Why)) return testing::AssertionFailure() << Where << Why;
  return testing::AssertionSuccess();
}

testing::AssertionResult GoldenCase::ShowsProgressLine(const std::string& Suffix) {
  const int Row = ProgressRow(Suffix);
  std::string Wanted = "CREATING " + ProgramFileName(Suffix);
  // Padding to the full row makes leftover text after the name count as a failure. CREATING
  // NOTEEDIT.PRG has 21 characters, so 59 blanks must follow.
  Wanted.resize(80, ' ');
  const std::string Shown = TheSession.Script().RowText(Row);
  if (Shown == Wanted) return testing::AssertionSuccess();
  return testing::AssertionFailure() << CaseName << ": row " << Row << " shows " << Visible(Shown) << ", not "
                                     << Visible(Wanted);
}

}  // namespace golden
