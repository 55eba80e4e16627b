// What genrun's GET editor costs on a real terminal: bytes sent per character
// typed into a GET, and how soon after a READ starts its first GET stands
// ready under the cursor. The program runs in a child process on a
// pseudo-terminal (forkpty) with the real backend and the real screen module;
// the parent types and counts what arrives on the other side. The child tells
// the moment its READ starts through a pipe, on the same monotonic clock.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/support/delays.h"
#include "bench/support/pty_child.h"
#include "console/console.h"
#include "runner/screen.h"
#include "values/value.h"

using bench::FinishChild;
using bench::MonotonicSeconds;
using bench::PtyChild;
using bench::ReadUntilQuiet;
using bench::Send;
using bench::StartOnTerminal;

namespace {

int StartPipe[2] = {-1, -1};

// The add program's page: its background text and the ten GETs of the sample.
int AddPageProgram() {
  close(StartPipe[0]);
  console::DetectDisplay();
  runner::Screen S;
  S.SetColour("W/B,,B");
  S.Clear();
  S.Say(2, 1, "           C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S");
  S.Say(4, 1, " First Name:                  Last Name:                     ");
  S.Say(6, 1, "    Company:                               ");
  S.Say(8, 1, "     Street:                                                     ");
  S.Say(10, 1, "       City:                            State:     Zip Code:           ");
  S.Say(12, 1, "  Telephone:  Home:               Work:             ");
  struct Field {
    int Row, Column, Width;
    const char* Picture;
  };
  const Field Fields[] = {{4, 14, 15, "!XXXXXXXXXXXXXX"},
                          {4, 42, 20, "!XXXXXXXXXXXXXXXXXXX"},
                          {6, 14, 30, ""},
                          {8, 14, 25, ""},
                          {8, 41, 25, ""},
                          {10, 14, 25, "!XXXXXXXXXXXXXXXXXXXXXXXX"},
                          {10, 48, 2, "!!"},
                          {10, 62, 10, "99999XXXXX"},
                          {12, 21, 12, "999-XX9-9999"},
                          {12, 41, 12, "999-XX9-9999"}};
  for (const Field& F : Fields) {
    runner::GetField G;
    G.Value = values::Value::Character(std::string(static_cast<std::size_t>(F.Width), ' '));
    G.Picture = F.Picture;
    G.Store = [](const values::Value&) {};
    S.AddGet(F.Row, F.Column, G);
  }
  S.Say(23, 0, "");  // the cursor away from the first GET, so that READ has to move it
  console::Delay(0.2);
  const double Start = MonotonicSeconds();
  if (write(StartPipe[1], &Start, sizeof Start) != static_cast<ssize_t>(sizeof Start)) return 1;
  S.Read();
  return 0;
}

PtyChild StartChild() {
  if (pipe(StartPipe) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  PtyChild C = StartOnTerminal(AddPageProgram);
  close(StartPipe[1]);
  return C;
}

// The moment the child's READ started, or -1.
double ReadStart() {
  double Start = -1;
  pollfd Ready{StartPipe[0], POLLIN, 0};
  if (poll(&Ready, 1, 2000) <= 0 || read(StartPipe[0], &Start, sizeof Start) != static_cast<ssize_t>(sizeof Start))
    return -1;
  return Start;
}

// The first bytes the READ sends: the time they came.
double FirstOutput(int Master) {
  pollfd Ready{Master, POLLIN, 0};
  if (poll(&Ready, 1, 2000) <= 0) return -1;
  const double At = MonotonicSeconds();
  char Buffer[8192];
  if (read(Master, Buffer, sizeof Buffer) <= 0) return -1;
  return At;
}

void Finish(PtyChild& C) {
  FinishChild(C, "\x1b");
  close(StartPipe[0]);
}

struct Result {
  double FirstGetSeconds = -1;
  std::vector<size_t> BytesPerKey;
};

Result OneRun(bool Type) {
  Result R;
  PtyChild C = StartChild();
  ReadUntilQuiet(C.Master, 0.1);  // the page, before the READ
  const double Start = ReadStart();
  const double Shown = FirstOutput(C.Master);
  if (Start >= 0 && Shown >= 0) R.FirstGetSeconds = Shown - Start;
  ReadUntilQuiet(C.Master, 0.05);
  if (Type) {
    // Fourteen of the first GET's fifteen places: the fifteenth would go on
    // to the next GET.
    for (int I = 0; I < 14; ++I) {
      Send(C.Master, std::string(1, static_cast<char>('a' + I)));
      R.BytesPerKey.push_back(ReadUntilQuiet(C.Master, 0.05).size());
    }
  }
  Finish(C);
  return R;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const Result Typed = OneRun(true);
  if (Typed.BytesPerKey.size() > 1) {
    // The first key also brings the terminal from the page's colour to the
    // GET's; every later one should be the character alone.
    const std::vector<size_t>& Keys = Typed.BytesPerKey;
    size_t Later = 0;
    for (size_t I = 1; I < Keys.size(); ++I) Later += Keys[I];
    std::printf(
        "typing into a GET, ASCII:                 %.2f bytes a character after the first (%zu for the first, "
        "with the GET's colour; most %zu; target 1)\n",
        static_cast<double>(Later) / static_cast<double>(Keys.size() - 1), Keys[0],
        *std::max_element(Keys.begin() + 1, Keys.end()));
  }
  std::vector<double> Delays;
  if (Typed.FirstGetSeconds >= 0) Delays.push_back(Typed.FirstGetSeconds);
  for (int Run = 0; Run < 9; ++Run) {
    const Result R = OneRun(false);
    if (R.FirstGetSeconds >= 0) Delays.push_back(R.FirstGetSeconds);
  }
  bench::PrintDelays("first GET after the READ starts:          ", Delays, "ten GETs; target < 1 ms");
  return 0;
}
