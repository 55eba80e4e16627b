#include "tutor/walkthrough_build.h"

namespace tutor::walkthrough {

// The pauses stand in for the work of the six emitters, so the finish time
// comes out nine seconds after the start time.
const WalkthroughPageSteps& BuildPage() {
  static const WalkthroughPageSteps Page = {
      38,
      {
          ClearTheScreen(),
          WriteWithTime(1, 9, "G E N  F O R M    is now building your system. Start "),
          Write(2, 55, "Finish"),
          Write(5, 9, "Creating CLIEMENU.PRG"),
          Wait(2),
          Write(7, 9, "Creating CLIEADD.PRG"),
          Wait(1),
          Write(9, 9, "Creating CLIEEDIT.PRG"),
          Wait(2),
          Write(11, 9, "Creating CLIEVIEW.PRG"),
          Wait(1),
          Write(13, 9, "Creating CLIEDELT.PRG"),
          Wait(2),
          Write(15, 9, "Creating CLIEPRNT.PRG"),
          Wait(1),
          WriteTime(2, 62),
          Write(17, 10, "Copy these files to your DBXL or Quicksilver Directory and you"),
          Write(18, 10, "you are ready to start using your new system."),
          Write(20, 9, "Thank you for using G E N   F O R M TUTOR.  Please refer to the"),
          Write(21, 9, "the READ1ST.TXT. included on the disk before you run G E N  F O R M"),
      },
      {}};
  return Page;
}

}  // namespace tutor::walkthrough
