// What the benches that run a program on a pseudo-terminal share: a clock,
// and reading and writing the terminal's side of it.
#pragma once

#include <string>

namespace bench {

double MonotonicSeconds();
// Reads what the child sends until it has been quiet for Quiet seconds.
std::string ReadUntilQuiet(int Master, double Quiet);
// Types Bytes at the child.
void Send(int Master, const std::string& Bytes);

}  // namespace bench
