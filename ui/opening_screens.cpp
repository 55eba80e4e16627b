/*
 * Shows six screens in a fixed order, pausing after each, and ends on a cleared screen. Banners go
 * to absolute positions and overwrite one another, while text pages clear the screen and advance
 * line by line. The shared Instant flag is read once on entry, so it must be set before the call.
 */
#include "ui/opening_screens.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "ui/opening_texts.h"

namespace ui {

namespace {

OpeningState TheOpening;

// Seconds each of the six screens stays up.
struct Pauses {
  double Banner, TitledBanner, BannerAgain, Disclaimer, WhatIs, Distribution;
};

constexpr Pauses GeneratorPauses{1, 4, 2, 20, 30, 15};  // 72 s in all
constexpr Pauses TutorPauses{1, 4, 2, 10, 10, 8};       // 35 s in all

template <typename Rows>
void WriteBanner(const Rows& Banner) {
  for (int Row = 1; Row <= static_cast<int>(Banner.size()); ++Row) {
    console::MoveTo(Row, 13);
    console::PutText(std::string(Banner[static_cast<size_t>(Row - 1)]));
  }
}

// A fresh screen whose text starts at FirstRow, one line per row from Column.
template <typename Lines>
void WritePage(int FirstRow, int Column, const Lines& Page) {
  console::ClearScreen();
  // Counts on the cleared screen leaving the cursor in row 1: FirstRow 4 takes three line ends.
  for (int Row = 1; Row < FirstRow; ++Row) console::EndLine();
  bool First = true;
  for (std::string_view Line : Page) {
    // Ending the line before each row but the first leaves the cursor on the last row.
    if (!First) console::EndLine();
    First = false;
    console::TabTo(Column);
    console::PutText(std::string(Line));
  }
}

}  // namespace

OpeningState& Opening() { return TheOpening; }
void ResetOpening() { TheOpening = OpeningState{}; }

void ShowOpeningScreens(OpeningVariant Variant) {
  // Instant outranks the variant; the empty braces make all six pauses zero.
  const Pauses& Pause = TheOpening.Instant                     ? Pauses{}
                        : Variant == OpeningVariant::Generator ? GeneratorPauses
                                                               : TutorPauses;

  console::ClearScreen();
  WriteBanner(BannerRows);
  console::Delay(Pause.Banner);
  WriteBanner(TitledBannerRows);
  console::Delay(Pause.TitledBanner);
  // Covers the same 19 by 53 cells, so the title box vanishes without a clear.
  WriteBanner(BannerRows);
  console::Delay(Pause.BannerAgain);

  WritePage(4, 10, DisclaimerLines);
  console::Delay(Pause.Disclaimer);

  // A copy, so the tutor's replacement of index 9 leaves the shared table intact.
  auto WhatIs = WhatIsLines;
  if (Variant == OpeningVariant::Tutor) WhatIs[9] = WhatIsTutorLine10;
  WritePage(3, 7, WhatIs);
  console::Delay(Pause.WhatIs);

  WritePage(3, 8, DistributionLines);
  console::Delay(Pause.Distribution);

  console::ClearScreen();
}

}  // namespace ui
