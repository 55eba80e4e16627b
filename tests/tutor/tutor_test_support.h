// Running the tutor on the script backend and looking at each prompt: every
// answer is released long after the one before, so the program stands waiting
// at each navigation prompt, and the screen is kept as it stood there.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/script_backend.h"
#include "tests/support/script_session.h"
#include "tutor/tutor.h"

namespace tutor_test {

using Screen = std::array<platform::Cell, platform::ScreenRows * platform::ScreenColumns>;

inline unsigned char CharOf(const Screen& S, int Row, int Column) {
  return S[static_cast<size_t>((Row - 1) * platform::ScreenColumns + Column - 1)].Char;
}
inline unsigned char AttrOf(const Screen& S, int Row, int Column) {
  return S[static_cast<size_t>((Row - 1) * platform::ScreenColumns + Column - 1)].Attr;
}
inline std::string TextOf(const Screen& S, int Row, int Column, int Length) {
  std::string Text;
  for (int C = Column; C < Column + Length && C <= platform::ScreenColumns; ++C)
    Text += static_cast<char>(CharOf(S, Row, C));
  return Text;
}
inline std::string Blanks(int Count) { return std::string(static_cast<size_t>(Count), ' '); }

// A moment at which the program waited for the user.
struct Waiting {
  double At;  // virtual time when it began to wait
  Screen Shown;
  int CursorRow, CursorColumn;  // from 1
  bool CursorVisible;
};

class WaitRecorder : public platform::ScriptBackend {
 public:
  std::vector<Waiting> Waits;

  void CollectKeys(std::deque<std::string>& Queue) override {
    // The first empty poll of a prompt comes before the field editor has drawn
    // its window; the picture is taken at the next one, when the key arrives.
    if (Pending) {
      Waits.push_back({WaitBegan, platform::Pc().Screen, CursorRow(), CursorColumn(), CursorVisible()});
      Pending = false;
    }
    const double Before = Elapsed();
    try {
      ScriptBackend::CollectKeys(Queue);
    } catch (const platform::ScriptExhausted&) {
      // Waiting for an answer the script does not give: the last prompt.
      Waits.push_back({Before, platform::Pc().Screen, CursorRow(), CursorColumn(), CursorVisible()});
      throw;
    }
    if (Elapsed() > Before) Pending = true, WaitBegan = Before;
  }

 private:
  bool Pending = false;
  double WaitBegan = 0;
};

constexpr double AnswerSpacing = 1000;  // far longer than any page takes to draw

struct TutorRun {
  std::vector<Waiting> Prompts;  // one per navigation prompt, in order
  bool Ended = false;            // false: still waiting when the answers ran out
  int Status = -1;
};

// Fresh program start on Backend, then the tutor with one answer per prompt;
// each answer is the keys typed there ("\r" Enter, "\x1b" Esc).
inline TutorRun RunTutor(WaitRecorder& Backend, const std::vector<std::string>& Answers) {
  testing_support::ScriptSession Session;  // resets every layer to program start
  platform::Install(Backend);
  for (size_t K = 0; K < Answers.size(); ++K) Backend.At(AnswerSpacing * static_cast<double>(K + 1)).Type(Answers[K]);
  TutorRun Run;
  try {
    Run.Status = tutor::RunTutor();
    Run.Ended = true;
  } catch (const platform::ScriptExhausted&) {
  }
  Run.Prompts = Backend.Waits;
  return Run;
}

// Enter on each page until the given page is shown, then Extra.
inline std::vector<std::string> EnterUntil(int Page, std::vector<std::string> Extra = {}) {
  std::vector<std::string> Answers(static_cast<size_t>(Page - 1), "\r");
  Answers.insert(Answers.end(), Extra.begin(), Extra.end());
  return Answers;
}

// When the answer to the prompt before was released.
inline double ReleaseOfAnswer(size_t Number) { return AnswerSpacing * static_cast<double>(Number); }

// The tutor from its start with Enter on each page until Page is shown, then
// the Extra answers, all typed ahead; it is left waiting at the next prompt.
inline void RunTutorUntil(platform::ScriptBackend& Script, int Page, const std::vector<std::string>& Extra = {}) {
  for (int K = 1; K < Page; ++K) Script.Type("\r");
  for (const std::string& Answer : Extra) Script.Type(Answer);
  EXPECT_THROW(tutor::RunTutor(), platform::ScriptExhausted);
}

}  // namespace tutor_test
