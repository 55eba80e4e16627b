// The report form: a dBASE III .FRM file, 1990 bytes. It holds up to 55
// texts in a pool of 1440 bytes (the page title, the column contents and
// headings, the group expressions and their headings), then 25 column
// records of 12 bytes, then the report's parameters. Numbers are 16-bit
// little-endian; a text reference of 0xFFFF means none.
//
//   0     2  signature 2
//   2     2  bytes used in the text pool
//   4   110  length of each text (its closing NUL included)
//   114 110  offset of each text in the pool
//   224 1440 the pool
//   1664 300 columns: width 2, unused 3, total 'Y'/'N' 1, decimals 2,
//            contents text 2, heading text 2
//   1964  24 page title text 2, group text 2, subgroup text 2, group
//            heading 2, subgroup heading 2, page width 2, lines per page 2,
//            left margin 2, right margin 2, columns used 2, double space
//            'Y'/'N' 1, summary 'Y'/'N' 1, subgroup summary 'Y'/'N' 1,
//            flags 1 (1 eject before, 2 eject after, 4 plain)
//   1988   2  signature 2
//
// Headings and the page title are plain text: a semicolon starts a new line.
#pragma once

#include <string>
#include <vector>

namespace forms {

inline constexpr int ReportFormSize = 1990;
inline constexpr int MaxReportColumns = 24;
inline constexpr int MaxReportTexts = 55;
inline constexpr int ReportTextPoolSize = 1440;
inline constexpr int MaxPageTitleLines = 4;
inline constexpr int MaxHeadingLines = 4;
inline constexpr int MaxPageWidth = 500;
inline constexpr int MaxLinesPerPage = 500;
inline constexpr int MaxColumnDecimals = 15;

struct ReportColumn {
  std::string Contents;  // an expression
  std::string Heading;   // text; ';' separates its lines
  int Width = 10;
  int Decimals = 0;
  bool Total = false;
};

struct ReportForm {
  std::string PageTitle;  // text; ';' separates up to four lines
  std::vector<ReportColumn> Columns;
  std::string GroupOn;          // an expression; empty for none
  std::string GroupHeading;     // text
  std::string SubgroupOn;       // an expression; empty for none
  std::string SubgroupHeading;  // text
  int PageWidth = 80;
  int LinesPerPage = 58;
  int LeftMargin = 8;
  int RightMargin = 0;
  bool DoubleSpace = false;
  bool Summary = false;          // totals only, no line per record
  bool SubgroupSummary = false;  // the group headings and subtotals only
  bool EjectBefore = true;
  bool EjectAfter = false;
  bool Plain = false;
};

// Reads the bytes of a report form file; every fault is FormFileDamaged with
// FileName. Bytes past the 1990 of the form (an end-of-file mark, padding)
// are ignored.
ReportForm DecodeReportForm(const std::string& Bytes, const std::string& FileName);
// The file itself (its name as the file system spells it).
ReportForm ReadReportForm(const std::string& FileName);

// The 1990 bytes of the form. A form that does not fit the format (too many
// columns, texts over the pool, a number out of range) is std::invalid_argument.
std::string EncodeReportForm(const ReportForm& Form);

}  // namespace forms
