#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// Numbers as players read them.
class FormattingUtils {
 public:
  // Thousands grouped by commas: 1234567 is "1,234,567", -1500 is "-1,500".
  static std::string GetFormattedNumberLocalized(std::int64_t number);
};

}  // namespace Quenfold
