// The [report] and [label] tables of an answers file, as given: each key
// with its line, for the checks that follow and their messages.
//
//   [report]
//   title = "CLIENTS;BY CITY"        # up to four lines, split at ';'
//   page_length = 58
//   [[report.column]]
//   contents = "TRIM(CITY)"
//   heading = "CITY"
//   width = 20
//
//   [label]
//   lines = ["FIRSTNAME,LASTNAME", "COMPANY"]
#pragma once

#include <string>
#include <vector>

namespace generator {

struct GivenAnswer {
  bool Given = false;
  std::string Text;  // code page 437
  int Line = 0;
};

struct GivenNumber {
  bool Given = false;
  long long Value = 0;
  int Line = 0;
};

struct GivenFlag {
  bool Given = false;
  bool Value = false;
  int Line = 0;
};

struct GivenColumn {
  GivenAnswer Contents, Heading;
  GivenNumber Width, Decimals;
  GivenFlag Total;
  int Line = 0;  // of the [[report.column]] header
};

struct GivenReport {
  bool Given = false;
  int Line = 0;  // of the [report] header
  GivenAnswer Title, Group, GroupHeading;
  GivenNumber PageLength, LeftMargin, PageWidth;
  GivenFlag DoubleSpace, Plain, Summary;
  std::vector<GivenColumn> Columns;  // none: a column per field
};

struct GivenLabel {
  bool Given = false;
  int Line = 0;  // of the [label] header
  bool LinesGiven = false;
  int LinesLine = 0;
  std::vector<GivenAnswer> Lines;
  GivenNumber Width, Height, LeftMargin, LinesBetween, SpacesBetween, Across;
};

}  // namespace generator
