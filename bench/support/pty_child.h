// What the benches that run a program on a pseudo-terminal share: a clock,
// starting and ending the child, and reading and writing the terminal's side
// of it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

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
// Command (its program's path first) run in Folder, in a child on a new
// pseudo-terminal of 80 x 25.
PtyChild StartCommandOnTerminal(const std::vector<std::string>& Command, const std::string& Folder);
// The CPU time (user and system) the child has used so far, in seconds; -1 when it cannot be read.
double CpuSeconds(pid_t Pid);
// Types EndKey, the key that ends the child's program, and waits for it.
void FinishChild(PtyChild& Child, const std::string& EndKey);

}  // namespace bench
