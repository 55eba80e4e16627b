// The one failure of the language layer: a line that cannot be read or an
// expression that cannot be worked out. Its text is what the user is shown
// in the error dialogue and what `genrun --check` lists.
#pragma once

#include <stdexcept>
#include <string>

namespace language {

struct LanguageError : std::runtime_error {
  explicit LanguageError(const std::string& Message) : std::runtime_error(Message) {}
};

// How deep expressions, blocks and DO calls may nest. Far above any real
// program, and low enough that the recursive parts never run out of stack.
inline constexpr int NestingLimit = 200;

// The longest character value: a string longer than this is an error.
inline constexpr size_t MaxStringLength = 65535;

}  // namespace language
