/*
 * Converts a label form between its fixed byte image and a LabelForm, and splits a label line into
 * its expressions. Reading and encoding both walk LabelLimits, so that table's order is the order
 * of the numbers in the file and its ranges hold in both directions. Faults in a file go through
 * the FormReader, which has the file name; a form that cannot be encoded throws
 * std::invalid_argument.
 */
#include "forms/label_form.h"

#include <stdexcept>

#include "forms/form_bytes.h"
#include "forms/form_file_damaged.h"
#include "platform/little_endian.h"

namespace forms {

namespace {

constexpr std::size_t RemarksAt = 1;
constexpr std::size_t NumbersAt = 61;
constexpr std::size_t LinesAt = 73;
constexpr std::size_t EndSignatureAt = 1033;

}  // namespace

LabelForm DecodeLabelForm(const std::string& Bytes, const std::string& FileName) {
  const FormReader Reader(Bytes, FileName);
  Reader.RequireSize(LabelFormSize, "label");
  if (Bytes[0] != 2) Reader.Fail("not a label form (its first byte is not 02)");
  LabelForm Form;
  Form.Remarks = TextField(Bytes, RemarksAt, LabelRemarksSize);
  std::size_t At = NumbersAt;
  // Six numbers of two bytes run from 61 to 72, so a change to the table's order or length moves
  // the fields that follow.
  for (const LabelLimit& Entry : LabelLimits) {
    Form.*Entry.Member = Reader.Number(At, Entry.Low, Entry.High, Entry.What);
    At += 2;
  }
  for (int Line = 0; Line < Form.Height; ++Line)
    Form.Lines.push_back(TextField(Bytes, LinesAt + LabelLineSize * static_cast<std::size_t>(Line), LabelLineSize));
  return Form;
}

LabelForm ReadLabelForm(const std::string& FileName) {
  return DecodeLabelForm(ReadFormFileBytes(FileName, LabelFormSize), FileName);
}

std::vector<std::string> SplitLabelLine(const std::string& Line) {
  std::vector<std::string> Parts;
  std::string Part;
  // The character that ends the open string, or 0 outside one. Inside a string, commas and
  // parentheses are plain text: A,"B,C",F(D,1) gives three parts.
  char Closing = 0;
  int Depth = 0;
  for (const char Character : Line) {
    if (Closing != 0) {
      if (Character == Closing) Closing = 0;
    } else if (Character == '"' || Character == '\'') {
      Closing = Character;
    } else if (Character == '[') {
      Closing = ']';
    } else if (Character == '(') {
      ++Depth;
    } else if (Character == ')' && Depth > 0) {
      --Depth;
    } else if (Character == ',' && Depth == 0) {
      Parts.push_back(Part);
      Part.clear();
      continue;
    }
    Part += Character;
  }
  // The last part has no comma after it. An empty line therefore gives one empty part, and "A,"
  // gives two.
  Parts.push_back(Part);
  return Parts;
}

std::string EncodeLabelForm(const LabelForm& Form) {
  // Starting from blanks pads the short texts; the replacements below keep the length, so no
  // offset shifts.
  std::string Bytes(static_cast<std::size_t>(LabelFormSize), ' ');
  Bytes[0] = 2;
  Bytes[EndSignatureAt] = 2;
  if (Form.Remarks.size() > static_cast<std::size_t>(LabelRemarksSize))
    throw std::invalid_argument("label form remarks hold at most 60 characters");
  Bytes.replace(RemarksAt, Form.Remarks.size(), Form.Remarks);
  std::size_t At = NumbersAt;
  for (const LabelLimit& Entry : LabelLimits) {
    const int Value = Form.*Entry.Member;
    if (Value < Entry.Low || Value > Entry.High)
      throw std::invalid_argument(std::string("label form: ") + Entry.What + " out of range");
    platform::Write16(Bytes, At, Value);
    At += 2;
  }
  if (Form.Lines.size() > static_cast<std::size_t>(Form.Height))
    throw std::invalid_argument("a label form has more lines than its height");
  for (std::size_t Line = 0; Line < Form.Lines.size(); ++Line) {
    const std::string& Text = Form.Lines[Line];
    if (Text.size() > static_cast<std::size_t>(LabelLineSize))
      throw std::invalid_argument("a label line holds at most 60 characters");
    Bytes.replace(LinesAt + LabelLineSize * Line, Text.size(), Text);
  }
  return Bytes;
}

}  // namespace forms
