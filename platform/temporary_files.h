// The hidden temporary files a program is writing, which a signal that ends
// it must not leave behind. A name is marked before its file is created and
// unmarked once it has been renamed into place or removed; the handler of an
// ending signal removes every marked file with nothing but unlink(), which is
// safe in a signal handler, since the names are prepared beforehand in
// static storage.
#pragma once

#include <string>

namespace platform {

// Marks Path (as the file system spells it, relative to the current
// directory or absolute). Returns the mark, or -1 when every place for one is
// taken (then the file is not removed on a signal, which loses nothing but
// tidiness).
int MarkTemporaryFile(const std::string& Path);
void UnmarkTemporaryFile(int Mark);

// Removes every marked file. Safe in a signal handler.
void RemoveMarkedTemporaryFiles();

// For a program without the terminal session (which does the same in its own
// handlers): every ending signal (ending_signals.h) removes the marked files
// and then ends the program as that signal does. A signal the caller
// ignores stays ignored.
void RemoveTemporaryFilesOnEndingSignals();

}  // namespace platform
