// A file-size limit on the test's own process, for writes that must fail part
// way as on a full disk: a write past the limit fails with EFBIG. SIGXFSZ is
// ignored meanwhile, so the write reports its failure instead of ending the
// process. Both are put back at the end.
#pragma once

#include <sys/resource.h>
#include <csignal>

namespace testing_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit Previous{};
  struct sigaction PreviousAction {};
};

}  // namespace testing_support
