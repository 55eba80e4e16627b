// The label form: a dBASE III .LBL file, 1034 bytes. Numbers are 16-bit
// little-endian.
//
//   0      1  signature 2
//   1     60  remarks, padded with blanks
//   61     2  height: lines per label (1 to 16)
//   63     2  width: characters per label line (1 to 120)
//   65     2  left margin (0 to 250)
//   67     2  lines between labels (0 to 16)
//   69     2  spaces between labels side by side (0 to 120)
//   71     2  labels across (1 to 5)
//   73   960  sixteen lines of 60 bytes, padded with blanks: the contents
//             of each label line, expressions separated by commas
//   1033   1  signature 2
#pragma once

#include <string>
#include <vector>

namespace forms {

inline constexpr int LabelFormSize = 1034;
inline constexpr int MaxLabelLines = 16;
inline constexpr int LabelLineSize = 60;
inline constexpr int LabelRemarksSize = 60;

struct LabelForm {
  std::string Remarks;
  int Height = 5;
  int Width = 35;
  int LeftMargin = 0;
  int LinesBetween = 1;
  int SpacesBetween = 0;
  int Across = 1;
  // Height entries when read (blanks trimmed at the end); fewer in a form
  // being built means the rest are empty.
  std::vector<std::string> Lines;
};

// The range of each number of the form, in the order of the file.
struct LabelLimit {
  const char* What;
  int Low;
  int High;
  int LabelForm::*Member;
};
inline constexpr LabelLimit LabelLimits[] = {
    {"the height", 1, MaxLabelLines, &LabelForm::Height},
    {"the width", 1, 120, &LabelForm::Width},
    {"the left margin", 0, 250, &LabelForm::LeftMargin},
    {"the lines between labels", 0, MaxLabelLines, &LabelForm::LinesBetween},
    {"the spaces between labels", 0, 120, &LabelForm::SpacesBetween},
    {"the labels across", 1, 5, &LabelForm::Across},
};

// The expressions of a label line: commas divide them, except inside a
// string or between parentheses.
std::vector<std::string> SplitLabelLine(const std::string& Line);

LabelForm DecodeLabelForm(const std::string& Bytes, const std::string& FileName);
LabelForm ReadLabelForm(const std::string& FileName);
// std::invalid_argument for a form the format cannot hold.
std::string EncodeLabelForm(const LabelForm& Form);

}  // namespace forms
