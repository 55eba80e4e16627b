/*
 * Ignores SIGXFSZ before lowering the limit and restores the limit before the signal action, so
 * the lowered limit is never in force with the signal active.
 */
#include "tests/support/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t Bytes) {
  struct sigaction Ignore {};
  Ignore.sa_handler = SIG_IGN;
  sigemptyset(&Ignore.sa_mask);
  if (::getrlimit(RLIMIT_FSIZE, &Previous) != 0 || ::sigaction(SIGXFSZ, &Ignore, &PreviousAction) != 0)
    throw std::runtime_error("cannot set up a file-size limit");
  rlimit Lower = Previous;
  // Only the soft limit changes; an unprivileged process could not raise a lowered hard limit
  // again.
  Lower.rlim_cur = Bytes;
  // The destructor does not run when the constructor throws, so the signal action is put back
  // here.
  if (::setrlimit(RLIMIT_FSIZE, &Lower) != 0) {
    ::sigaction(SIGXFSZ, &PreviousAction, nullptr);
    throw std::runtime_error("cannot lower the file-size limit");
  }
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &Previous);
  ::sigaction(SIGXFSZ, &PreviousAction, nullptr);
}

}  // namespace testing_support
