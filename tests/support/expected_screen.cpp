/*
 * Turns whole screens into text files and back, and compares them for the screen tests. PictureOf
 * copies the cells into a ScreenPicture, which holds code page 437 bytes; UTF-8 appears only in
 * files and failure reports. FormatScreen writes 25 text rows followed by the colour runs that
 * differ from the plain attribute, and ParseScreen reads the same notation. ScreenFolder::Expect
 * either saves the picture or loads the stored one and hands both to ExpectScreen.
 */
#include "tests/support/expected_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"

namespace screen_test {

namespace {

// Inside the members of ScreenPicture the name Rows means the array of text rows, not this count.
constexpr int Rows = platform::ScreenRows;
constexpr int Columns = platform::ScreenColumns;
// The constructor fills with this attribute and FormatScreen leaves it out, so both must use the
// same value or unlisted cells would come back in another colour.
constexpr unsigned char PlainAttr = 7;  // light grey on black

// The UTF-8 form of each character back to its code; a blank is 32, not 0.
const std::map<std::string, unsigned char, std::less<>>& CodesByUtf8() {
  // The transparent comparison std::less<> lets find take a string_view without building a string
  // for each lookup.
  static const std::map<std::string, unsigned char, std::less<>> Codes = [] {
    std::map<std::string, unsigned char, std::less<>> Result;
    for (int Code = 0; Code < 256; ++Code)
      Result[platform::Cp437ToUtf8(static_cast<unsigned char>(Code))] = static_cast<unsigned char>(Code);
    // Where several codes share one UTF-8 form the last one stored wins, so the space is set after
    // the loop to make sure it reads back as 32.
    Result[" "] = ' ';
    return Result;
  }();
  return Codes;
}

// Blanks at the end are dropped to keep the files short; RowFromUtf8 fills them in again.
std::string RowToUtf8(const std::string& Row) {
  std::string Text;
  for (unsigned char Code : Row) Text += platform::Cp437ToUtf8(Code);
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

std::string RowFromUtf8(std::string_view Line, int LineNumber) {
  std::string Row;
  while (!Line.empty()) {
    bool Found = false;
    // Tries prefixes of one to four bytes, the longest a UTF-8 character can be. No character's
    // bytes begin another's, so the first match is the right one: the double line, bytes E2 95 90,
    // fails at lengths 1 and 2 and gives 0xCD at 3.
    for (size_t Length = 1; Length <= 4 && Length <= Line.size(); ++Length) {
      const auto It = CodesByUtf8().find(Line.substr(0, Length));
      if (It == CodesByUtf8().end()) continue;
      Row += static_cast<char>(It->second);
      Line.remove_prefix(Length);
      Found = true;
      break;
    }
    if (!Found) throw std::runtime_error("line " + std::to_string(LineNumber) + ": a character code page 437 lacks");
  }
  // Counts decoded characters, not bytes, and has to come before the padding, where a longer row
  // would make the unsigned subtraction wrap.
  if (static_cast<int>(Row.size()) > Columns)
    throw std::runtime_error("line " + std::to_string(LineNumber) + ": longer than 80 characters");
  Row.append(static_cast<size_t>(Columns) - Row.size(), ' ');
  return Row;
}

}  // namespace

ScreenPicture::ScreenPicture() {
  Rows.fill(std::string(Columns, ' '));
  Attrs.fill(std::string(Columns, static_cast<char>(PlainAttr)));
}

// Row must be 1 to 25, and Text is in code page bytes, one per cell.
void ScreenPicture::Put(int Row, int Column, std::string_view Text) {
  std::string& Line = Rows[static_cast<size_t>(Row - 1)];
  // The replacement stops at the end of the line but inserts all of Text, so the line can grow;
  // resize cuts it back. "ABCD" at column 79 makes 82 characters, of which AB remain.
  Line.replace(static_cast<size_t>(Column - 1), Text.size(), Text);
  Line.resize(Columns);
}

void ScreenPicture::CopyRow(int Row, const ScreenPicture& From) {
  Rows[static_cast<size_t>(Row - 1)] = From.Rows[static_cast<size_t>(Row - 1)];
  Attrs[static_cast<size_t>(Row - 1)] = From.Attrs[static_cast<size_t>(Row - 1)];
}

ScreenPicture PictureOf(const std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>& Cells) {
  ScreenPicture Picture;
  for (int Row = 0; Row < Rows; ++Row)
    for (int Column = 0; Column < Columns; ++Column) {
      const platform::Cell& Cell = Cells[static_cast<size_t>(Row * Columns + Column)];
      Picture.Rows[static_cast<size_t>(Row)][static_cast<size_t>(Column)] = static_cast<char>(Cell.Char);
      Picture.Attrs[static_cast<size_t>(Row)][static_cast<size_t>(Column)] = static_cast<char>(Cell.Attr);
    }
  return Picture;
}

ScreenPicture PictureOf(const platform::ScriptBackend& Backend) {
  ScreenPicture Picture;
  for (int Row = 1; Row <= Rows; ++Row)
    for (int Column = 1; Column <= Columns; ++Column) {
      // The backend counts rows and columns from 1, the arrays from 0.
      Picture.Rows[static_cast<size_t>(Row - 1)][static_cast<size_t>(Column - 1)] =
          static_cast<char>(Backend.CharAt(Row, Column));
      Picture.Attrs[static_cast<size_t>(Row - 1)][static_cast<size_t>(Column - 1)] =
          static_cast<char>(Backend.AttrAt(Row, Column));
    }
  return Picture;
}

std::string FormatScreen(const ScreenPicture& Picture) {
  std::string Text;
  for (const std::string& Row : Picture.Rows) Text += RowToUtf8(Row) + "\n";
  for (int Row = 0; Row < Rows; ++Row) {
    const std::string& Attrs = Picture.Attrs[static_cast<size_t>(Row)];
    // Each pass takes the longest stretch of one attribute. Attribute 23 in columns 5 to 9 of row
    // 3 becomes "3 5-9 23", counted from 1.
    for (int Column = 0; Column < Columns;) {
      const unsigned char Attr = static_cast<unsigned char>(Attrs[static_cast<size_t>(Column)]);
      int End = Column;
      while (End + 1 < Columns && static_cast<unsigned char>(Attrs[static_cast<size_t>(End + 1)]) == Attr) ++End;
      if (Attr != PlainAttr)
        Text += std::to_string(Row + 1) + " " + std::to_string(Column + 1) + "-" + std::to_string(End + 1) + " " +
                std::to_string(Attr) + "\n";
      Column = End + 1;
    }
  }
  return Text;
}

ScreenPicture ParseScreen(const std::string& Text) {
  ScreenPicture Picture;
  std::istringstream In(Text);
  std::string Line;
  int LineNumber = 0;
  while (std::getline(In, Line)) {
    ++LineNumber;
    // The first 25 lines are rows even when empty, since a blank row is written as an empty line.
    if (LineNumber <= Rows) {
      Picture.Rows[static_cast<size_t>(LineNumber - 1)] = RowFromUtf8(Line, LineNumber);
      continue;
    }
    std::istringstream Run(Line);
    int Row = 0, First = 0, Last = 0, Attr = 0;
    char Dash = 0;
    // Reading First stops at the dash, which Dash then takes. The range checks keep the loop below
    // inside the arrays; an empty line after the rows is refused here too.
    if (!(Run >> Row >> First >> Dash >> Last >> Attr) || Dash != '-' || Row < 1 || Row > Rows || First < 1 ||
        Last < First || Last > Columns || Attr < 0 || Attr > 255)
      throw std::runtime_error("line " + std::to_string(LineNumber) + ": not a colour run");
    for (int Column = First; Column <= Last; ++Column)
      Picture.Attrs[static_cast<size_t>(Row - 1)][static_cast<size_t>(Column - 1)] = static_cast<char>(Attr);
  }
  // A file cut short must not pass as a screen with blank rows at the bottom.
  if (LineNumber < Rows) throw std::runtime_error("fewer than 25 rows");
  return Picture;
}

std::string ScreenFolder::FileOf(const std::string& Name) const {
  return std::string(GENFORM_SOURCE_DIR) + "/" + Path + "/" + Name + ".txt";
}

ScreenPicture ScreenFolder::Load(const std::string& Name) const {
  std::ifstream In(FileOf(Name), std::ios::binary);
  if (!In) {
    ADD_FAILURE() << "no expected screen " << FileOf(Name);
    // The failure does not stop the test, so the caller goes on with a blank picture.
    return {};
  }
  std::ostringstream Text;
  Text << In.rdbuf();
  try {
    return ParseScreen(Text.str());
  } catch (const std::exception& Error) {
    // ParseScreen knows just the line number; the file name is added here.
    ADD_FAILURE() << FileOf(Name) << ", " << Error.what();
    return {};
  }
}

bool WritingScreens() {
  const char* Value = std::getenv("GENFORM_WRITE_SCREENS");
  // Only the exact value 1 switches writing on; an unset variable gives null and is tested first.
  return Value && std::string(Value) == "1";
}

void ScreenFolder::Save(const std::string& Name, const ScreenPicture& Picture) const {
  const std::string Text = FormatScreen(Picture);
  // Only what the notation can carry back is written.
  ASSERT_EQ(ParseScreen(Text), Picture) << Name;
  // Opening empties the old file, so the round trip above comes first: a failed ASSERT returns and
  // leaves the file as it was.
  std::ofstream Out(FileOf(Name), std::ios::binary);
  Out << Text;
  ASSERT_TRUE(Out.good()) << FileOf(Name);
}

void ExpectScreen(const ScreenPicture& Actual, const ScreenPicture& Expected, const std::string& What) {
  if (Actual == Expected) return;
  std::ostringstream Report;
  Report << What << ": the screen differs\n";
  for (int Row = 1; Row <= Rows; ++Row) {
    const size_t R = static_cast<size_t>(Row - 1);
    if (Actual.Rows[R] != Expected.Rows[R])
      Report << "row " << Row << "\n  shown:    |" << RowToUtf8(Actual.Rows[R]) << "\n  expected: |"
             << RowToUtf8(Expected.Rows[R]) << "\n";
    for (int Column = 1; Column <= Columns; ++Column)
      if (Actual.Attrs[R][static_cast<size_t>(Column - 1)] != Expected.Attrs[R][static_cast<size_t>(Column - 1)]) {
        // Only the first differing column of a row is reported, which keeps a wrongly coloured row
        // to one line. The casts print the attribute as a number from 0 to 255, in decimal as in
        // the files: 0x17 appears as 23.
        Report << "row " << Row << ", column " << Column << ": attribute "
               << int(static_cast<unsigned char>(Actual.Attrs[R][static_cast<size_t>(Column - 1)])) << ", expected "
               << int(static_cast<unsigned char>(Expected.Attrs[R][static_cast<size_t>(Column - 1)])) << "\n";
        break;
      }
  }
  ADD_FAILURE() << Report.str();
}

void ScreenFolder::Expect(const ScreenPicture& Actual, const std::string& Name) const {
  if (WritingScreens())
    Save(Name, Actual);
  else
    ExpectScreen(Actual, Load(Name), Name);
}

}  // namespace screen_test
