// What the benches that run a program on a pseudo-terminal share: a clock,
// starting and ending the child, and reading and writing the terminal's side
// of it.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

double MonotonicSeconds();
// Reads what the child sends until it has been quiet for Quiet seconds.
std::string ReadUntilQuiet(int Master, double Quiet);
// Types Bytes at the child.
void Send(int Master, const std::string& Bytes);

struct PtyChild {
  pid_t Pid = -1;
  int Master = -1;
};

// Program run on the terminal backend in a child, on a new pseudo-terminal
// of 80 x 25; a bench that cannot have one ends at once.
PtyChild StartOnTerminal(int (*Program)());
// Types EndKey, the key that ends the child's program, and waits for it.
void FinishChild(PtyChild& Child, const std::string& EndKey);

}  // namespace bench
