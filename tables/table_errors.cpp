/*
 * Forms the failure texts: the derived constructors hand their problem to TableFailure, which
 * joins it to the file name.
 */
#include "tables/table_errors.h"

#include <cstring>

namespace tables {

TableFailure::TableFailure(const std::string& FileName, const std::string& Problem_)
    : std::runtime_error(FileName + ": " + Problem_), Name(FileName), Problem(Problem_) {}

FileInUse::FileInUse(const std::string& FileName) : TableFailure(FileName, "FILE IS IN USE") {}

// The text is copied into a std::string at once, since strerror may reuse its buffer.
TableIoFailure::TableIoFailure(const std::string& FileName, int Error)
    : TableFailure(FileName, std::strerror(Error)), ErrorNumber(Error) {}

}  // namespace tables
