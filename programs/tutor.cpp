#include "platform/terminal.h"
#include "tutor/tutor.h"

int main() { return platform::RunOnTerminal(tutor::RunTutor); }
