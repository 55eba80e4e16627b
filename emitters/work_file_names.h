// The names of the work files a generator run writes in the current directory
// and the program emitters read. They are removed at the end of a good run.
#pragma once

#include <string>

namespace emitters {

inline const std::string ScreenWorkFile = "SCREEN.DAT";  // the screen file's lines, each ended by "<"
inline const std::string Pos1WorkFile = "POS1.DAT";      // one GET line per slot
inline const std::string Ns1WorkFile = "NS1.DAT";        // the screen's lines with the slots blanked
inline const std::string Ns2WorkFile = "NS2.DAT";        // one SAY line per line of NS1.DAT
inline const std::string SaysWorkFile = "SAYS.DAT";      // one SAY line per slot, from the memory variable
inline const std::string Says2WorkFile = "SAYS2.DAT";    // one SAY line per slot, from the field

}  // namespace emitters
