/*
 * Builds a starting report and label layout in memory from a list of screen fields, and separately
 * writes finished bytes to a new file. The report turns fields into columns and then sizes its
 * page from their summed widths; the label gathers neighbouring fields by screen row. The builders
 * touch no file, and the writer knows nothing of forms.
 */
#include "forms/system_forms.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/text_files.h"

namespace forms {

ReportColumn MakeFieldColumn(const FormField& Field) {
  ReportColumn Column;
  Column.Contents = Field.Name;
  Column.Heading = Field.Name;
  // A heading wider than its field would be cut; the column is widened instead.
  Column.Width = std::max<int>(std::max(Field.Width, 1), static_cast<int>(Field.Name.size()));
  if (Field.Type == values::ValueType::Numeric) {
    Column.Decimals = Field.Decimals;
    Column.Total = true;
  }
  return Column;
}

int ColumnsWidth(const std::vector<ReportColumn>& Columns) {
  int Width = 0;
  // A Width of 0 marks the first column, which gets no blank before it: widths 10, 5 and 8 give 10
  // + 6 + 9 = 25.
  for (const ReportColumn& Column : Columns) Width += (Width == 0 ? 0 : 1) + Column.Width;
  return Width;
}

ReportForm MakeSystemReportForm(const std::string& SystemTitle, const std::vector<FormField>& Fields) {
  ReportForm Form;
  Form.PageTitle = SystemTitle;
  for (const FormField& Field : Fields) {
    if (Form.Columns.size() == static_cast<std::size_t>(MaxReportColumns)) break;
    Form.Columns.push_back(MakeFieldColumn(Field));
  }
  Form.PageWidth =
      std::min(500, std::max(Form.PageWidth, Form.LeftMargin + ColumnsWidth(Form.Columns) + Form.RightMargin));
  return Form;
}

LabelForm MakeSystemLabelForm(const std::vector<FormField>& Fields) {
  LabelForm Form;
  int Widest = Form.Width;
  // Only the inner loop moves At, and it takes at least one field, so this ends. Rows are grouped
  // by adjacency: a row number that comes back later starts another line.
  for (std::size_t At = 0; At < Fields.size() && Form.Lines.size() < 5;) {
    std::string Line;
    int Width = 0;
    bool Full = false;
    const int Row = Fields[At].Row;
    for (; At < Fields.size() && Fields[At].Row == Row; ++At) {
      const std::string Next = Line.empty() ? Fields[At].Name : Line + "," + Fields[At].Name;
      // Cut between names, so that the line still reads; the rest of the row is left off.
      Full = Full || Next.size() > static_cast<std::size_t>(LabelLineSize);
      // Full stays set for the row, so a later short name is not slipped in, yet At still moves
      // past it.
      if (Full) continue;
      Line = Next;
      Width += (Width == 0 ? 0 : 1) + Fields[At].Width;
    }
    Form.Lines.push_back(Line);
    Widest = std::max(Widest, Width);
  }
  Form.Width = std::min(Widest, 120);
  return Form;
}

bool CreateFormFile(const std::string& FileName, const std::string& Bytes) {
  const int Descriptor = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (Descriptor < 0) {
    if (errno == EEXIST) return false;
    throw platform::FileFailure(errno, FileName);
  }
  std::size_t Done = 0;
  int Error = 0;
  while (Done < Bytes.size()) {
    const ssize_t Wrote = ::write(Descriptor, Bytes.data() + Done, Bytes.size() - Done);
    // An interrupted write is retried; a short one goes on from Done.
    if (Wrote < 0 && errno == EINTR) continue;
    if (Wrote < 0) {
      Error = errno;
      break;
    }
    Done += static_cast<std::size_t>(Wrote);
  }
  // Closing can report a late write error, but an earlier one is kept.
  if (::close(Descriptor) != 0 && Error == 0) Error = errno;
  if (Error != 0) {
    ::unlink(FileName.c_str());
    throw platform::FileFailure(Error, FileName);
  }
  return true;
}

}  // namespace forms
