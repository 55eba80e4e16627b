// What the terminal backend costs: bytes sent per character typed into a
// 60-wide field, bytes for a full repaint, and how long after its prompt an
// entry field appears (the CPU a program uses while it waits is
// waiting_bench's). The field runs in a child process on a pseudo-terminal
// (forkpty), with the real backend and the real field editor; the parent
// types and counts what arrives on the other side.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/delays.h"
#include "bench/support/pty_child.h"
#include "console/console.h"
#include "platform/pc.h"
#include "platform/screen_renderer.h"
#include "ui/field_editor.h"

using bench::FinishChild;
using bench::MonotonicSeconds;
using bench::PtyChild;
using bench::ReadUntilQuiet;
using bench::Send;
using bench::StartOnTerminal;

namespace {

constexpr int FieldWidth = 60;

// The program in the child: a work-screen-like page and one 60-wide field.
int FieldProgram() {
  console::DetectDisplay();
  console::ClearScreen();
  console::MoveTo(1, 33);
  console::PutText("G E N  F O R M");
  ui::AskAnswer("Prompt for Search ", {.MaxLength = FieldWidth, .Row = 10, .Column = 1});
  return 0;
}

// A prompt with an entry field that holds a text, so its drawing can be seen.
const std::string LatencyPrompt = "Index on ";
const std::string LatencyText = "LASTNAME";

int PromptProgram() {
  console::DetectDisplay();
  console::ClearScreen();
  ui::AskAnswer(LatencyPrompt, {.MaxLength = 20, .Row = 10, .Column = 1, .Text = LatencyText});
  return 0;
}

PtyChild StartField(int (*Program)() = FieldProgram) { return StartOnTerminal(Program); }

void Finish(PtyChild& C) { FinishChild(C, "\r"); }

struct Spread {
  double Mean = 0;
  size_t Least = 0, Most = 0;
};

Spread Summarise(const std::vector<size_t>& Counts) {
  Spread S;
  if (Counts.empty()) return S;
  size_t Total = 0;
  for (size_t N : Counts) Total += N;
  S.Mean = static_cast<double>(Total) / static_cast<double>(Counts.size());
  S.Least = *std::min_element(Counts.begin(), Counts.end());
  S.Most = *std::max_element(Counts.begin(), Counts.end());
  return S;
}

void TypingOnTerminal() {
  PtyChild C = StartField();
  const std::string First = ReadUntilQuiet(C.Master, 0.3);
  std::vector<size_t> Ascii, Umlaut;
  for (int I = 0; I < 40; ++I) {
    Send(C.Master, std::string(1, static_cast<char>('a' + I % 26)));
    Ascii.push_back(ReadUntilQuiet(C.Master, 0.05).size());
  }
  for (int I = 0; I < 10; ++I) {
    Send(C.Master, "\xc3\xa4");  // ä: code page 437 0x84, two bytes of UTF-8 on the way back
    Umlaut.push_back(ReadUntilQuiet(C.Master, 0.05).size());
  }
  Finish(C);
  const Spread A = Summarise(Ascii), U = Summarise(Umlaut);
  std::printf("first screen with the prompt and field:   %zu bytes\n", First.size());
  std::printf(
      "typing into a 60-wide field, ASCII:       %.2f bytes a character (least %zu, most %zu; "
      "target about 1 + its UTF-8 length)\n",
      A.Mean, A.Least, A.Most);
  std::printf(
      "typing into a 60-wide field, a umlaut:    %.2f bytes a character (least %zu, most %zu; "
      "target about 1 + its UTF-8 length)\n",
      U.Mean, U.Least, U.Most);
}

// Reads until Text has arrived (or a second has passed); the time it came.
double ArrivalOf(int Master, std::string& Seen, const std::string& Text) {
  const double Deadline = MonotonicSeconds() + 1.0;
  while (Seen.find(Text) == std::string::npos) {
    const int Left = static_cast<int>((Deadline - MonotonicSeconds()) * 1000);
    if (Left <= 0) return -1;
    pollfd Ready{Master, POLLIN, 0};
    if (poll(&Ready, 1, Left) <= 0) continue;
    char Buffer[8192];
    const ssize_t Count = read(Master, Buffer, sizeof Buffer);
    if (Count <= 0) return -1;
    Seen.append(Buffer, static_cast<size_t>(Count));
  }
  return MonotonicSeconds();
}

// From the prompt's first byte on the terminal to its entry field, text and all.
void FieldAfterPrompt() {
  std::vector<double> Delays;
  for (int Run = 0; Run < 10; ++Run) {
    PtyChild C = StartField(PromptProgram);
    std::string Seen;
    const double Prompt = ArrivalOf(C.Master, Seen, LatencyPrompt.substr(0, 1));
    const double Field = ArrivalOf(C.Master, Seen, LatencyText);
    if (Prompt >= 0 && Field >= 0) Delays.push_back(Field - Prompt);
    ReadUntilQuiet(C.Master, 0.1);
    Finish(C);
  }
  bench::PrintDelays("entry field after its prompt:             ", Delays, "target < 1 ms");
}

// Full repaints straight from the renderer.
void Repaints() {
  platform::Machine M;
  const auto Repaint = [&M] {
    platform::ScreenRenderer R;
    std::string Out;
    R.Render(M, Out);
    return Out.size();
  };
  std::printf("full repaint, blank screen:               %zu bytes\n", Repaint());
  const auto Put = [&M](int Row, int Column, const std::string& Text, unsigned char Attr) {
    for (size_t I = 0; I < Text.size(); ++I)
      M.Screen[(Row - 1) * platform::ScreenColumns + Column - 1 + static_cast<int>(I)] = {
          static_cast<unsigned char>(Text[I]), Attr};
  };
  Put(1, 33, "G E N  F O R M", 7);
  Put(3, 18, "A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER", 7);
  const char* Prompts[] = {"Your Name ",
                           "Screen File Name with extension ",
                           "Database to use - without extension ",
                           "Report Form - with extension ",
                           "Label Form - with extension ",
                           "Index on ",
                           "Prompt for Search ",
                           "System Title "};
  int Row = 5;
  for (const char* Prompt : Prompts) {
    Put(Row, 1, std::string(Prompt) + std::string(30, ' '), 30);
    Row += 2;
  }
  std::printf("full repaint, work screen:                %zu bytes\n", Repaint());
  for (int R = 1; R <= 25; ++R) {
    std::string Line;
    for (int Col = 0; Col < 80; ++Col) Line += static_cast<char>(Col % 3 == 0 ? 0xC4 : 'A' + (R + Col) % 26);
    Put(R, 1, Line, static_cast<unsigned char>(R % 2 ? 0x1E : 0x70));
  }
  std::printf("full repaint, every cell a character:     %zu bytes (a third are 3-byte box lines)\n", Repaint());
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Repaints();
  TypingOnTerminal();
  FieldAfterPrompt();
  return 0;
}
