// How the benches report a delay measured over several runs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// One line: Label (which pads itself to the column of the figures), the mean
// and the longest of Delays (in seconds) shown in milliseconds, and Note in
// brackets; "not seen" when no run saw the moment at all.
inline void PrintDelays(const char* Label, const std::vector<double>& Delays, const char* Note) {
  if (Delays.empty()) {
    std::printf("%snot seen\n", Label);
    return;
  }
  double Total = 0;
  for (double D : Delays) Total += D;
  std::printf("%s%.3f ms on average, %.3f ms at most (%s)\n", Label, Total / static_cast<double>(Delays.size()) * 1000,
              *std::max_element(Delays.begin(), Delays.end()) * 1000, Note);
}

}  // namespace bench
