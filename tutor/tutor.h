// The tutorial's main program: runs the 38 pages on whatever backend is
// installed and returns the exit status.
#pragma once

namespace tutor {

int RunTutor();

}  // namespace tutor
