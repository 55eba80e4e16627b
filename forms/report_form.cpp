/*
 * Converts a report form between its fixed byte image and a ReportForm. Texts stand in a shared
 * pool and are reached in two steps: a reference in the parameters or a column gives a text
 * number, and the length and offset tables give its place in the pool. ReportReader follows that
 * path when reading, and FormWriter builds pool and tables as texts are added. The ranges checked
 * when encoding match those checked when decoding, so an encoded form meets the reader's limits.
 */
#include "forms/report_form.h"

#include <stdexcept>

#include "forms/form_bytes.h"
#include "forms/form_file_damaged.h"
#include "platform/little_endian.h"

namespace forms {

namespace {

constexpr std::size_t LengthsAt = 4;
constexpr std::size_t OffsetsAt = 114;
constexpr std::size_t PoolAt = 224;
constexpr std::size_t ColumnsAt = 1664;
constexpr std::size_t ColumnSize = 12;
constexpr std::size_t ParametersAt = 1964;
constexpr std::size_t EndSignatureAt = 1988;
constexpr int NoText = 0xFFFF;

// The report form's texts stand in a pool that the parameters and columns
// refer to by number.
class ReportReader : public FormReader {
 public:
  using FormReader::FormReader;

  // The text a reference names; empty for none.
  std::string Text(std::size_t At, const std::string& What) const {
    const int Index = platform::Read16(Bytes, At);
    // Tested before the range, since the mark for no text is itself above the highest text number.
    if (Index == NoText) return {};
    if (Index >= MaxReportTexts) Fail(What + " refers to text " + std::to_string(Index) + " of 55");
    const int Length = platform::Read16(Bytes, LengthsAt + 2 * static_cast<std::size_t>(Index));
    const int Offset = platform::Read16(Bytes, OffsetsAt + 2 * static_cast<std::size_t>(Index));
    // The offset is checked first, so the subtraction cannot go below zero. At offset 1400 a
    // length of 40 just fits the 1440 bytes, and 41 is refused.
    if (Offset > ReportTextPoolSize || Length > ReportTextPoolSize - Offset)
      Fail(What + " lies outside the text pool (offset " + std::to_string(Offset) + ", length " +
           std::to_string(Length) + ")");
    std::string Value = Bytes.substr(PoolAt + static_cast<std::size_t>(Offset), static_cast<std::size_t>(Length));
    // The stored length counts the closing NUL, so the value is cut there. A text without a NUL
    // keeps its full length.
    const std::size_t Nul = Value.find('\0');
    if (Nul != std::string::npos) Value.resize(Nul);
    return Value;
  }
};

}  // namespace

ReportForm DecodeReportForm(const std::string& Bytes, const std::string& FileName) {
  const ReportReader Reader(Bytes, FileName);
  // The reads that follow use fixed offsets, so the size has to be settled first.
  Reader.RequireSize(ReportFormSize, "report");
  if (platform::Read16(Bytes, 0) != 2) Reader.Fail("not a report form (its first bytes are not 02 00)");
  ReportForm Form;
  const std::size_t P = ParametersAt;
  Form.PageTitle = Reader.Text(P, "the page title");
  Form.GroupOn = Reader.Text(P + 2, "the group expression");
  Form.SubgroupOn = Reader.Text(P + 4, "the subgroup expression");
  Form.GroupHeading = Reader.Text(P + 6, "the group heading");
  Form.SubgroupHeading = Reader.Text(P + 8, "the subgroup heading");
  Form.PageWidth = Reader.Number(P + 10, 1, MaxPageWidth, "the page width");
  Form.LinesPerPage = Reader.Number(P + 12, 1, MaxLinesPerPage, "the lines per page");
  // The margins are bounded by numbers read just before, so the order matters. A width of 80 and a
  // left margin of 8 allow a right margin of up to 71, which leaves at least one character to
  // print in.
  Form.LeftMargin = Reader.Number(P + 14, 0, Form.PageWidth - 1, "the left margin");
  Form.RightMargin = Reader.Number(P + 16, 0, Form.PageWidth - 1 - Form.LeftMargin, "the right margin");
  const int ColumnCount = Reader.Number(P + 18, 0, MaxReportColumns, "the number of columns");
  Form.DoubleSpace = IsYes(Bytes[P + 20]);
  Form.Summary = IsYes(Bytes[P + 21]);
  Form.SubgroupSummary = IsYes(Bytes[P + 22]);
  // Each bit is its own switch: 5 sets EjectBefore and Plain.
  const unsigned char Flags = static_cast<unsigned char>(Bytes[P + 23]);
  Form.EjectBefore = (Flags & 1) != 0;
  Form.EjectAfter = (Flags & 2) != 0;
  Form.Plain = (Flags & 4) != 0;
  for (int Column = 0; Column < ColumnCount; ++Column) {
    const std::size_t At = ColumnsAt + ColumnSize * static_cast<std::size_t>(Column);
    // Messages count columns from 1, while the offsets count from 0.
    const std::string Which = "column " + std::to_string(Column + 1);
    ReportColumn Entry;
    Entry.Width = Reader.Number(At, 1, MaxPageWidth, Which + "'s width");
    Entry.Total = IsYes(Bytes[At + 5]);
    Entry.Decimals = Reader.Number(At + 6, 0, MaxColumnDecimals, Which + "'s decimals");
    Entry.Contents = Reader.Text(At + 8, Which + "'s contents");
    Entry.Heading = Reader.Text(At + 10, Which + "'s heading");
    // A missing heading is accepted, but a column must have something to evaluate.
    if (Entry.Contents.empty()) Reader.Fail(Which + " has no contents");
    Form.Columns.push_back(std::move(Entry));
  }
  return Form;
}

ReportForm ReadReportForm(const std::string& FileName) {
  return DecodeReportForm(ReadFormFileBytes(FileName, ReportFormSize), FileName);
}

namespace {

class FormWriter {
 public:
  // The zero fill matters: it supplies the closing NUL of each pooled text and the column bytes
  // that are not written.
  FormWriter() : Bytes(static_cast<std::size_t>(ReportFormSize), '\0') {
    platform::Write16(Bytes, 0, 2);
    platform::Write16(Bytes, EndSignatureAt, 2);
  }

  // Stores a text in the pool and puts its number at At; an empty text is none.
  void Text(std::size_t At, const std::string& Value) {
    if (Value.empty()) {
      platform::Write16(Bytes, At, NoText);
      return;
    }
    // Reading stops at the first NUL, so a text with one inside would come back shortened.
    if (Value.find('\0') != std::string::npos) throw std::invalid_argument("a report form text holds a NUL");
    if (Count == MaxReportTexts) throw std::invalid_argument("a report form holds at most 55 texts");
    // One more than the text, for its NUL: "ABC" takes 4 bytes and the next text starts 4 further
    // on. The NUL counts against the pool's 1440 bytes too.
    const std::size_t Length = Value.size() + 1;
    if (Used + Length > static_cast<std::size_t>(ReportTextPoolSize))
      throw std::invalid_argument("the texts of a report form exceed 1440 bytes");
    Bytes.replace(PoolAt + Used, Value.size(), Value);
    platform::Write16(Bytes, LengthsAt + 2 * static_cast<std::size_t>(Count), static_cast<int>(Length));
    platform::Write16(Bytes, OffsetsAt + 2 * static_cast<std::size_t>(Count), static_cast<int>(Used));
    // The number given is the count before this text, so texts are numbered from 0 in the order of
    // the calls. Equal texts are stored again, not shared.
    platform::Write16(Bytes, At, Count);
    ++Count;
    Used += Length;
    // Kept current after every stored text, so no closing step is needed.
    platform::Write16(Bytes, 2, static_cast<int>(Used));
  }

  void Number(std::size_t At, int Value, int Low, int High, const char* What) {
    if (Value < Low || Value > High) throw std::invalid_argument(std::string("report form: ") + What + " out of range");
    platform::Write16(Bytes, At, Value);
  }

  void Flag(std::size_t At, bool Value) { Bytes[At] = Value ? 'Y' : 'N'; }

  // Open to EncodeReportForm, which writes the flag byte and the empty column references directly
  // and returns the finished bytes.
  std::string Bytes;

 private:
  int Count = 0;
  std::size_t Used = 0;
};

}  // namespace

std::string EncodeReportForm(const ReportForm& Form) {
  if (Form.Columns.size() > static_cast<std::size_t>(MaxReportColumns))
    throw std::invalid_argument("a report form holds at most 24 columns");
  FormWriter Writer;
  const std::size_t P = ParametersAt;
  // These calls set the order of the texts in the pool. An empty text takes no number, so without
  // a page title the group expression becomes text 0.
  Writer.Text(P, Form.PageTitle);
  Writer.Text(P + 2, Form.GroupOn);
  Writer.Text(P + 4, Form.SubgroupOn);
  Writer.Text(P + 6, Form.GroupHeading);
  Writer.Text(P + 8, Form.SubgroupHeading);
  Writer.Number(P + 10, Form.PageWidth, 1, MaxPageWidth, "page width");
  Writer.Number(P + 12, Form.LinesPerPage, 1, MaxLinesPerPage, "lines per page");
  // The page width is checked above before it serves as a bound for the margins.
  Writer.Number(P + 14, Form.LeftMargin, 0, Form.PageWidth - 1, "left margin");
  Writer.Number(P + 16, Form.RightMargin, 0, Form.PageWidth - 1 - Form.LeftMargin, "right margin");
  Writer.Number(P + 18, static_cast<int>(Form.Columns.size()), 0, MaxReportColumns, "columns");
  Writer.Flag(P + 20, Form.DoubleSpace);
  Writer.Flag(P + 21, Form.Summary);
  Writer.Flag(P + 22, Form.SubgroupSummary);
  Writer.Bytes[P + 23] =
      static_cast<char>((Form.EjectBefore ? 1 : 0) | (Form.EjectAfter ? 2 : 0) | (Form.Plain ? 4 : 0));
  // Unused columns keep no references at all.
  for (int Column = 0; Column < 25; ++Column) {
    const std::size_t At = ColumnsAt + ColumnSize * static_cast<std::size_t>(Column);
    platform::Write16(Writer.Bytes, At + 8, NoText);
    platform::Write16(Writer.Bytes, At + 10, NoText);
  }
  for (std::size_t Column = 0; Column < Form.Columns.size(); ++Column) {
    const ReportColumn& Entry = Form.Columns[Column];
    const std::size_t At = ColumnsAt + ColumnSize * Column;
    // Matches the reader, which refuses a column without contents.
    if (Entry.Contents.empty()) throw std::invalid_argument("a report column needs contents");
    Writer.Number(At, Entry.Width, 1, MaxPageWidth, "column width");
    Writer.Flag(At + 5, Entry.Total);
    Writer.Number(At + 6, Entry.Decimals, 0, MaxColumnDecimals, "column decimals");
    // Contents go before the heading, so a column's two texts get neighbouring numbers when both
    // are present.
    Writer.Text(At + 8, Entry.Contents);
    Writer.Text(At + 10, Entry.Heading);
  }
  return Writer.Bytes;
}

}  // namespace forms
