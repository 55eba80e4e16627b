// Turns the bytes a terminal sends for key presses into the PC keyboard
// queue's entries: one character for an ordinary key, character 0 followed by
// the scan code for a special key. Knows nothing of time: the terminal backend
// calls Expire when no byte followed an unfinished sequence within the escape
// delay, which is how a lone Esc is told apart from the start of a sequence.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace platform {

class KeyDecoder {
 public:
  // Appends every key completed by these bytes to Queue.
  void Feed(std::string_view Bytes, std::deque<std::string>& Queue);
  // The bytes so far end in the middle of something: an Esc that may begin a
  // sequence, a sequence cut short, part of a UTF-8 character.
  bool Pending() const { return !Held.empty(); }
  // Nothing more came: a lone Esc is the Esc key; anything else unfinished is dropped.
  void Expire(std::deque<std::string>& Queue);

 private:
  std::string Held;
};

}  // namespace platform
