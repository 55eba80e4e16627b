// The report and label forms a generated system starts with, and creating
// their files without ever replacing one.
#pragma once

#include <string>
#include <vector>

#include "forms/label_form.h"
#include "forms/report_form.h"

namespace forms {

struct FormField {
  std::string Name;  // upper-cased, as the table has it
  int Width = 1;
};

// A column per field (the view list's), headed by the field's name and as
// wide as the field; the system title as the page title. At most
// MaxReportColumns columns: the format holds no more. The page is widened
// past 80 when the columns need it.
ReportForm MakeSystemReportForm(const std::string& SystemTitle, const std::vector<FormField>& ViewListFields);

// One line per field of the first five, as wide as the widest of them (at
// least the usual 35, at most 120).
LabelForm MakeSystemLabelForm(const std::vector<FormField>& Fields);

// Writes Bytes to a new file FileName (the file system's spelling). A file of
// that name (a symbolic link too) is left alone and false returned; true when
// the file was created. Any other failure is platform::FileFailure, and a
// file begun is removed again.
bool CreateFormFile(const std::string& FileName, const std::string& Bytes);

}  // namespace forms
