// The texts of the opening screens, in code page 437.
#pragma once

#include <array>
#include <string_view>

namespace ui {

extern const std::array<std::string_view, 19> BannerRows;        // 53 characters each
extern const std::array<std::string_view, 19> TitledBannerRows;  // 53 characters each
extern const std::array<std::string_view, 14> DisclaimerLines;
extern const std::array<std::string_view, 19> WhatIsLines;  // 65 characters each
extern const std::string_view WhatIsTutorLine10;
extern const std::array<std::string_view, 20> DistributionLines;  // 65 characters each

}  // namespace ui
