#include "generator/genform.h"
#include "platform/terminal.h"

int main() {
  return platform::RunOnTerminal([] { return generator::RunGenform(); });
}
