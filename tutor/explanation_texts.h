// The fixed texts of the explanation pages and sample screens (pages 1 to 11,
// 28 and 29), in code page 437.
#pragma once

#include <string_view>
#include <vector>

namespace tutor {

struct PlacedText {
  int Row;
  int Column;
  std::string_view Text;
};

struct ExplanationPageTexts {
  int Page;
  std::vector<PlacedText> Texts;  // for pages 10 and 11: their part (b)
};

const std::vector<ExplanationPageTexts>& ExplanationTexts();

}  // namespace tutor
