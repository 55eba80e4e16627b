/*
 * Builds the starting report and label forms from a field list and writes form bytes to disk. The
 * two Make functions only fill structures; CreateFormFile takes bytes already encoded.
 */
#include "forms/system_forms.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/text_files.h"

namespace forms {

ReportForm MakeSystemReportForm(const std::string& SystemTitle, const std::vector<FormField>& ViewListFields) {
  ReportForm Form;
  Form.PageTitle = SystemTitle;
  int LineWidth = 0;
  for (const FormField& Field : ViewListFields) {
    if (Form.Columns.size() == static_cast<std::size_t>(MaxReportColumns)) break;
    ReportColumn Column;
    Column.Contents = Field.Name;
    Column.Heading = Field.Name;
    // A heading wider than its field would be cut; the column is widened instead.
    Column.Width = std::max<int>(std::max(Field.Width, 1), static_cast<int>(Field.Name.size()));
    // Counts one blank between columns, none before the first: widths 10 and 20 give 31.
    LineWidth += (Form.Columns.empty() ? 0 : 1) + Column.Width;
    Form.Columns.push_back(std::move(Column));
  }
  // A line of 100 with the default left margin of 8 gives 108; 500 is the widest page
  // EncodeReportForm accepts.
  Form.PageWidth = std::min(500, std::max(Form.PageWidth, Form.LeftMargin + LineWidth + Form.RightMargin));
  return Form;
}

LabelForm MakeSystemLabelForm(const std::vector<FormField>& Fields) {
  LabelForm Form;
  int Widest = Form.Width;
  for (std::size_t Index = 0; Index < Fields.size() && Index < 5; ++Index) {
    Form.Lines.push_back(Fields[Index].Name);
    Widest = std::max(Widest, Fields[Index].Width);
  }
  Form.Width = std::min(Widest, 120);
  return Form;
}

bool CreateFormFile(const std::string& FileName, const std::string& Bytes) {
  // O_EXCL makes the test for an existing file and the creation one step, so no file can appear in
  // between.
  const int Descriptor = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (Descriptor < 0) {
    if (errno == EEXIST) return false;
    throw platform::FileFailure(errno, FileName);
  }
  std::size_t Done = 0;
  int Error = 0;
  while (Done < Bytes.size()) {
    const ssize_t Wrote = ::write(Descriptor, Bytes.data() + Done, Bytes.size() - Done);
    if (Wrote < 0 && errno == EINTR) continue;
    if (Wrote < 0) {
      // Saved at once, because close and unlink may change errno.
      Error = errno;
      break;
    }
    // A write may take only part of the bytes; the loop continues from there.
    Done += static_cast<std::size_t>(Wrote);
  }
  // An earlier write error is kept over one from close.
  if (::close(Descriptor) != 0 && Error == 0) Error = errno;
  if (Error != 0) {
    ::unlink(FileName.c_str());
    throw platform::FileFailure(Error, FileName);
  }
  return true;
}

}  // namespace forms
