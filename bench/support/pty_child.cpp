#include "bench/support/pty_child.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace bench {

double MonotonicSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

std::string ReadUntilQuiet(int Master, double Quiet) {
  std::string Bytes;
  double LastData = MonotonicSeconds();
  for (;;) {
    pollfd Ready{Master, POLLIN, 0};
    const int Left = static_cast<int>((LastData + Quiet - MonotonicSeconds()) * 1000);
    if (Left <= 0) break;
    if (poll(&Ready, 1, Left) > 0) {
      char Buffer[8192];
      const ssize_t Count = read(Master, Buffer, sizeof Buffer);
      if (Count <= 0) break;
      Bytes.append(Buffer, static_cast<size_t>(Count));
      LastData = MonotonicSeconds();
    }
  }
  return Bytes;
}

void Send(int Master, const std::string& Bytes) {
  if (write(Master, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size())) std::perror("write");
}

}  // namespace bench
