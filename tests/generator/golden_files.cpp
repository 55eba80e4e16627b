/*
 * Loads the golden cases from the source tree and judges what a run wrote against them. Each case
 * folder becomes a GoldenCase, whose answers and fields a test can type through the fixture.
 * Program texts are compared line by line with the date and time set apart, since these change
 * with the run. Inputs are split leniently, at LF or CR LF, but programs strictly at CR LF, so a
 * wrong line end in a program shows up as a difference.
 */
#include "tests/generator/golden_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/messages.h"

namespace generator_test {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TextLines(const std::string& Bytes) {
  std::vector<std::string> Lines;
  std::istringstream In(Bytes);
  for (std::string Line; std::getline(In, Line);) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(Line);
  }
  return Lines;
}

// Split at CR LF; a part after the last CR LF (there should be none) is kept as a line of its own.
std::vector<std::string> CrLfSplit(const std::string& Bytes, bool& EndsWithCrLf) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (size_t At; (At = Bytes.find("\r\n", Start)) != std::string::npos; Start = At + 2)
    Lines.push_back(Bytes.substr(Start, At - Start));
  // True for empty Bytes too, which give no lines. "a\r\nb" leaves Start at 3 with size 4, so the
  // result is false and "b" is kept as the second line.
  EndsWithCrLf = Start == Bytes.size();
  if (!EndsWithCrLf) Lines.push_back(Bytes.substr(Start));
  return Lines;
}

}  // namespace

std::string ReadSourceFile(const std::string& Path) {
  // A file that cannot be opened reads as an empty string, so a case without fields.txt simply has
  // no fields.
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

WorkScreenAnswers GoldenCase::Answers() const {
  WorkScreenAnswers A;
  // at() throws when inputs.txt lacks a name, so an incomplete case cannot run on the defaults of
  // WorkScreenAnswers.
  A.Author = Inputs.at("AuthorName");
  A.ScreenFile = Inputs.at("ScreenFileName");
  A.Database = Inputs.at("DatabaseName");
  A.Report = Inputs.at("ReportFormName");
  A.Label = Inputs.at("LabelFormName");
  A.Index = Inputs.at("IndexKey");
  A.Search = Inputs.at("SearchPrompt");
  A.Title = Inputs.at("SystemTitle");
  return A;
}

std::vector<GoldenCase> AllGoldenCases() {
  std::vector<GoldenCase> Cases;
  const fs::path Root = fs::path(GENFORM_SOURCE_DIR) / "tests" / "emitters" / "cases";
  for (const fs::directory_entry& Entry : fs::directory_iterator(Root)) {
    if (!Entry.is_directory() || !fs::exists(Entry.path() / "inputs.txt")) continue;
    GoldenCase Case;
    Case.Name = Entry.path().filename().string();
    Case.Folder = Entry.path().string();
    for (const std::string& Line : TextLines(ReadSourceFile(Case.Folder + "/inputs.txt"))) {
      const size_t Equals = Line.find('=');
      // Split at the first '=', so a value may hold more of them: "SystemTitle=A=B" gives "A=B".
      // Lines without one are passed over, and a repeated name keeps its last value.
      if (Equals != std::string::npos) Case.Inputs[Line.substr(0, Equals)] = Line.substr(Equals + 1);
    }
    for (const std::string& Line : TextLines(ReadSourceFile(Case.Folder + "/fields.txt"))) {
      const size_t Tab = Line.find('\t');
      // Without a tab the whole line is the name and the picture is empty; a blank line still
      // makes a field, with both empty.
      Case.Fields.push_back({Line.substr(0, Tab), Tab == std::string::npos ? "" : Line.substr(Tab + 1)});
    }
    Cases.push_back(std::move(Case));
  }
  // Directory order is unspecified, so sorting keeps the order of the cases the same on every
  // machine.
  std::sort(Cases.begin(), Cases.end(), [](const GoldenCase& A, const GoldenCase& B) { return A.Name < B.Name; });
  return Cases;
}

std::vector<std::string> ProgramSuffixes() {
  return {"MENU.PRG", "ADD.PRG", "EDIT.PRG", "DELT.PRG", "VIEW.PRG", "PRNT.PRG"};
}

std::string CreatingLines(const std::string& Prefix) {
  std::string Lines;
  for (const std::string& Suffix : ProgramSuffixes()) Lines += "CREATING " + Prefix + Suffix + "\n";
  return Lines;
}

namespace {

std::string LinesThatWarn(const std::string& Lines, bool Warn) {
  std::string Kept;
  for (size_t Start = 0; Start < Lines.size();) {
    // A last line without LF ends at the last byte: in "a\nb" the second round has Start = 2, find
    // gives npos, and End becomes 2. The loop condition rules out an empty string, so size() - 1
    // cannot wrap.
    const size_t End = std::min(Lines.find('\n', Start), Lines.size() - 1);
    const std::string Line = Lines.substr(Start, End - Start + 1);
    if ((Line.rfind(platform::MessageLine("warning: "), 0) == 0) == Warn) Kept += Line;
    Start = End + 1;
  }
  return Kept;
}

}  // namespace

std::string WithoutWarnings(const std::string& Lines) { return LinesThatWarn(Lines, false); }
std::string WarningsOf(const std::string& Lines) { return LinesThatWarn(Lines, true); }

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
  const size_t At = Text.find(From);
  if (At == std::string::npos) throw std::runtime_error("no " + From + " in the text");
  return Text.replace(At, From.size(), To);
}

std::string ProgramDifferences(const std::string& Written, const std::string& Expected, const std::string& Date,
                               const std::string& Time) {
  std::ostringstream Out;
  bool WrittenEnds = false, ExpectedEnds = false;
  std::vector<std::string> W = CrLfSplit(Written, WrittenEnds), E = CrLfSplit(Expected, ExpectedEnds);
  if (!WrittenEnds) Out << "written program does not end with CR LF\n";
  if (W.size() != E.size()) Out << "written " << W.size() << " lines, expected " << E.size() << "\n";
  const std::regex Stamp("[0-9][0-9]-[0-9][0-9]-[0-9]{4}    [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$");
  if (W.size() >= 3 && E.size() >= 3) {
    const std::string Own = Date + "    " + Time;
    if (W[2].size() < Own.size() || W[2].substr(W[2].size() - Own.size()) != Own)
      Out << "line 3 does not carry the run's date and time: " << W[2] << "\n";
    W[2] = std::regex_replace(W[2], Stamp, "<stamp>");
    E[2] = std::regex_replace(E[2], Stamp, "<stamp>");
  }
  // Covers the lines both texts have; with 5 written and 7 expected, the last two show up only in
  // the line count above.
  for (size_t I = 0; I < std::min(W.size(), E.size()); ++I)
    if (W[I] != E[I]) Out << "line " << I + 1 << ":\n  written  |" << W[I] << "|\n  expected |" << E[I] << "|\n";
  return Out.str();
}

}  // namespace generator_test
