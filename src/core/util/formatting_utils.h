#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// Short number texts that players see ("1.23 bil", "2.5 mil", "1.5k") and whole numbers with
// group separators. The game knows one culture, "en-US", which is also the current one; the
// invariant culture writes the same separators.
class FormattingUtils {
 public:
  static constexpr const char* EN_US = "en-US";

  static std::string DoubleToShortString(double value);
  static std::string DoubleToShortStringSmall(double value);
  static std::string DoubleToShortStringSmallLocalized(double value, const std::string& cultureName);
  static std::string LongToShortStringSmallLocalized(std::int64_t value, const std::string& cultureName);
  // "#,##0": rounded half away from zero, a group separator every three digits.
  static std::string GetFormattedNumberLocalized(double value, const std::string& cultureName);
  // The same for a whole number: 1234567 is "1,234,567", -1500 is "-1,500".
  static std::string GetFormattedNumberLocalized(std::int64_t number);
};

}  // namespace Quenfold
