// The texts of the opening screens, one table row per screen line. The
// banner pictures are stored whole, box and all, so each screen is written
// exactly as it is drawn here.
#include "ui/opening_texts.h"

#include "ui/cp437_literal.h"

namespace ui {

// Screen 1 and 3: the name in block letters, for rows 1 to 19 from column 13.
const std::array<std::string_view, 19> BannerRows = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░███████░░░░█████████░░░██░░░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░██░░░██░░░░░░░░░░███░░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░░░░░░██░░░░░░░░░░████░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░░░░░░███████░░░░░██░██░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░████░░░██░░░░░░░░░░██░░██░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░██░░░██░░░░░░░░░░██░░░████░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░██░░░██░░░░░░░░░░██░░░░███░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░███████░░░░█████████░░░██░░░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,
    "░░░░█████████░░░░███████░░░░████████░░░░██░░░░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░░░██░░░███░░░███░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░░░██░░░████░████░░░░"_cp437,
    "░░░░███████░░░░░██░░░░░██░░░████████░░░░██░███░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░██░░░░░░██░░█░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░██░░░░░██░░░░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░░██░░░░██░░░░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░░███████░░░░██░░░░░██░░░██░░░░░██░░░░"_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,
};

// Screen 2: the banner with the title box laid into rows 5 to 15, columns 24 to 54.
const std::array<std::string_view, 19> TitledBannerRows = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░███████░░░░█████████░░░██░░░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░██░░░██░░░░░░░░░░███░░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░██░░░░░░░░░░██░░░░░░░░░░████░░░██░░░░░░░░░░"_cp437,
    "░░░░░░░░░░█╔═════════════════════════════╗█░░░░░░░░░░"_cp437,
    "░░░░░░░░░░█║    G E N  F O R M  V1.0     ║█░░░░░░░░░░"_cp437,
    "░░░░░░░░░░█║     A SYSTEM GENERATOR      ║█░░░░░░░░░░"_cp437,
    "░░░░░░░░░░█║  FOR DBXL AND QUICKSILVER   ║█░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░║                             ║█░░░░░░░░░░"_cp437,
    "░░░░░░░░░░░║   A FREELY SHARED PROGRAM   ║░░░░░░░░░░░"_cp437,
    "░░░░███████║   COPY IT AND PASS IT ON    ║░░░░░██░░░░"_cp437,
    "░░░░██░░░░░║     WHOLE AND UNCHANGED     ║█░░░███░░░░"_cp437,
    "░░░░██░░░░░║   NO WARRANTY OF ANY KIND   ║██░████░░░░"_cp437,
    "░░░░███████║   PLEASE READ THE NOTICES   ║░███░██░░░░"_cp437,
    "░░░░██░░░░░╚═════════════════════════════╝░░█░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░██░░░░░██░░░░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░██░░░░░██░░░██░░░░██░░░░██░░░░░██░░░░"_cp437,
    "░░░░██░░░░░░░░░░░███████░░░░██░░░░░██░░░██░░░░░██░░░░"_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,
};

// Screen 4, rows 4 to 17 from column 10: every line but the last filled to 62
// characters by doubling blanks between words.
const std::array<std::string_view, 14> DisclaimerLines = {
    "DISCLAIMER.  This program is  given  away free of  charge  and"_cp437,
    "comes  as it is.  No one promises that it  works as described,"_cp437,
    "that  it suits any purpose of yours,  or that  the programs it"_cp437,
    "writes  for you are free of  mistakes.  No one  who wrote this"_cp437,
    "program  or passed  it on  to you can  be held  liable for any"_cp437,
    "damage or loss that comes from its use or from being unable to"_cp437,
    "use  it,  whether that is lost work,  lost data,  lost time or"_cp437,
    "lost  money,  and whether or not anyone knew that  such a loss"_cp437,
    "could  happen.  Read every program  that it writes before  you"_cp437,
    "rely  on it,  try it first on copies  of your files,  and keep"_cp437,
    "backups of anything that matters to you.  If you cannot accept"_cp437,
    "these terms, do not use this program.  The whole risk of using"_cp437,
    "it and the programs that it writes is yours:  you use them all"_cp437,
    "at your own risk."_cp437,
};

// Screen 5, rows 3 to 21 from column 7.
const std::array<std::string_view, 19> WhatIsLines = {
    "╔═══════════════════════════════════════════════════════════════╗"_cp437,
    "║                    WHAT IS  G E N  F O R M ?                  ║"_cp437,
    "║                                                               ║"_cp437,
    "║ G E N  F O R M is an applications generator for use with DBXL ║"_cp437,
    "║ or Quicksilver.  It will write the code necessary for a       ║"_cp437,
    "║ complete system.                                              ║"_cp437,
    "║                                                               ║"_cp437,
    "║                      How do I use it?                         ║"_cp437,
    "║                                                               ║"_cp437,
    "║ Using DBXL, create your database file, report  file and label ║"_cp437,
    "║ file.                                                         ║"_cp437,
    "║                                                               ║"_cp437,
    "║ Using your wordprocessor paint your data entry screen.  Save  ║"_cp437,
    "║ this as an ASCII file.                                        ║"_cp437,
    "║                                                               ║"_cp437,
    "║ Run G E N  F O R M, answer a few questions about your         ║"_cp437,
    "║ application, and it will do the rest!                         ║"_cp437,
    "║                                                               ║"_cp437,
    "╚═══════════════════════════════════════════════════════════════╝"_cp437,
};

// The tutor shows line 10 of that page spaced differently.
const std::string_view WhatIsTutorLine10 = "║ Using DBXL, create your database file, report file and label  ║"_cp437;

// Screen 6, rows 3 to 22 from column 8.
const std::array<std::string_view, 20> DistributionLines = {
    "╔═══════════════════════════════════════════════════════════════╗"_cp437,
    "║                     TERMS OF DISTRIBUTION                     ║"_cp437,
    "║                                                               ║"_cp437,
    "║ G E N  F O R M and its tutor are shared freely.  You may use  ║"_cp437,
    "║ them, copy them and give copies to anyone, free of charge.    ║"_cp437,
    "║                                                               ║"_cp437,
    "║ Please pass them on whole and unchanged, so that whoever gets ║"_cp437,
    "║ a copy from you gets the same programs that you did.          ║"_cp437,
    "║                                                               ║"_cp437,
    "║ Nobody may sell them or ask a fee for their use.  Asking only ║"_cp437,
    "║ for the plain cost of a disk or of sending a copy is fine.    ║"_cp437,
    "║                                                               ║"_cp437,
    "║ The programs that G E N  F O R M writes for you are yours, to ║"_cp437,
    "║ use, change, give away or sell as you wish.                   ║"_cp437,
    "║                                                               ║"_cp437,
    "║ There is no warranty of any kind: the disclaimer that you saw ║"_cp437,
    "║ a moment ago applies to both programs and to all they write.  ║"_cp437,
    "║                                                               ║"_cp437,
    "║                                                               ║"_cp437,
    "╚═══════════════════════════════════════════════════════════════╝"_cp437,
};

}  // namespace ui
