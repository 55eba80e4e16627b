// The report and label forms a generated system starts with, and creating
// their files without ever replacing one.
#pragma once

#include <string>
#include <vector>

#include "forms/label_form.h"
#include "forms/report_form.h"
#include "values/value.h"

namespace forms {

struct FormField {
  std::string Name;  // upper-cased, as the table has it
  int Width = 1;
  values::ValueType Type = values::ValueType::Character;
  int Decimals = 0;  // of a numeric field
  int Row = 0;       // of the screen the field stands on
};

// A report column for Field, headed by its name and as wide as the field or
// its name; a numeric field's column has its decimals and is totalled.
ReportColumn MakeFieldColumn(const FormField& Field);

// A column per field, in screen order (MakeFieldColumn); the system title as
// the page title. At most MaxReportColumns columns: the format holds no
// more. The page is widened past 80 when the columns need it.
ReportForm MakeSystemReportForm(const std::string& SystemTitle, const std::vector<FormField>& Fields);

// The width of a report's line of Columns, a blank between two.
int ColumnsWidth(const std::vector<ReportColumn>& Columns);

// A mailing label: a line per screen row that holds fields, of the first
// five such rows, each the row's fields in turn (the label prints them with
// their trailing blanks trimmed, a blank between two); a line holds as many
// of its row's fields as fit the format's 60 characters. As wide as the
// widest row's fields with their blanks (at least the usual 35, at most 120).
LabelForm MakeSystemLabelForm(const std::vector<FormField>& Fields);

// Writes Bytes to a new file FileName (the file system's spelling). A file of
// that name (a symbolic link too) is left alone and false returned; true when
// the file was created. Any other failure is platform::FileFailure, and a
// file begun is removed again.
bool CreateFormFile(const std::string& FileName, const std::string& Bytes);

}  // namespace forms
