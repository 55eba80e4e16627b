/*
 * Builds the text of the work files' @ commands, makes NS2.DAT out of NS1.DAT and deletes the work
 * files. The GET and SAY lines of the fields share At for their position; a background line sets
 * its own. WriteBackgroundLines needs NS1.DAT complete and closed.
 */
#include "generator/work_files.h"

namespace generator {

std::string WorkFileNumber(int Value) { return " " + std::to_string(Value); }

namespace {
std::string At(int FieldRow, int FieldColumn) {
  // Each number brings its own blank: row 5, column 10 gives "@  5, 10".
  return "@ " + WorkFileNumber(FieldRow) + "," + WorkFileNumber(FieldColumn);
}
}  // namespace

std::string Pos1Line(int FieldRow, int FieldColumn, const std::string& FieldName, const std::string& Picture) {
  std::string Line = At(FieldRow, FieldColumn) + " GET " + "M->" + FieldName;
  if (!Picture.empty()) Line += " PICTURE \"" + Picture + "\"";
  return Line;
}

std::string SaysLine(int FieldRow, int FieldColumn, const std::string& FieldName) {
  return At(FieldRow, FieldColumn) + " SAY " + "M->" + FieldName;
}

std::string Says2Line(int FieldRow, int FieldColumn, const std::string& FieldName) {
  return At(FieldRow, FieldColumn) + " SAY " + FieldName;
}

std::string Ns2Line(int LineNumber, const std::string& BackgroundLine) {
  return "@ " + WorkFileNumber(LineNumber) + ",1 " + "SAY " + "\"" + BackgroundLine + "\"";
}

void WriteBackgroundLines(RunState& State) {
  platform::TextFileReader Ns1(Ns1WorkFile);
  State.BackgroundLines.clear();
  while (!Ns1.AtEnd()) State.BackgroundLines.push_back(Ns1.ReadLine());
  // Closed before NS2.DAT is opened; the lines are by then held in State.
  Ns1.Close();

  platform::TextFileWriter Ns2(Ns2WorkFile);
  int LineNumber = 0;
  for (const std::string& Line : State.BackgroundLines) Ns2.WriteLine(Ns2Line(++LineNumber, Line));
  Ns2.Close();
}

void DeleteWorkFiles() {
  for (const std::string* Name :
       {&Ns1WorkFile, &Ns2WorkFile, &Pos1WorkFile, &SaysWorkFile, &Says2WorkFile, &ScreenWorkFile})
    platform::DeleteFile(*Name);
}

}  // namespace generator
