// Work of the library that can run for seconds over a large table -- an
// index build (reading the keys, sorting them, writing the blocks) and PACK
// -- asks its caller, step by step, whether it may go on: the user may want
// to stop it, or be gone. The caller stops it by throwing from the check; the
// library lets that exception through and leaves every file as the work
// found it (a work file is removed, the old index or table stays).
//
// The check is called very often (every record, every block, every few
// thousand key comparisons): it must cost no more than a count most of the
// time. Looking at a clock or a terminal every so often is the caller's part.
#pragma once

#include <functional>

namespace tables {

using WorkCheck = std::function<void()>;

}  // namespace tables
