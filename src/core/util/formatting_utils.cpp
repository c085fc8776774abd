#include "core/util/formatting_utils.h"

#include <string>

namespace Quenfold {

std::string FormattingUtils::GetFormattedNumberLocalized(std::int64_t number) {
  const bool negative = number < 0;
  // Through the unsigned value, so the smallest number has a magnitude too.
  std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(number) + 1 : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace Quenfold
