#include "core/util/formatting_utils.h"

#include <cmath>
#include <cstdlib>

#include <fmt/core.h>

#include "core/util/invariant_text.h"

namespace Quenfold {
namespace {

// The value divided by `divisor`, with up to two decimals (half away from zero, no trailing
// zeros), then the suffix: the custom pattern "0,,.## mil" and its kin.
std::string Scaled(double value, double divisor, const char* suffix) {
  double hundredths = std::round(value / divisor * 100.0);
  std::string text = fmt::format("{:.2f}", hundredths / 100.0);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text + suffix;
}

std::string DefaultText(double value) { return InvariantText::FormatDouble(value); }

// The same for whole numbers, in integers so no rounding error creeps in: `unit` is the divisor
// over 100.
std::string ScaledWhole(std::int64_t value, std::int64_t unit, const char* suffix) {
  std::int64_t hundredths = (value + unit / 2) / unit;  // positive values only
  std::string text = std::to_string(hundredths / 100);
  if (std::int64_t cents = hundredths % 100; cents != 0) {
    text += cents % 10 == 0 ? fmt::format(".{}", cents / 10) : fmt::format(".{:02}", cents);
  }
  return text + suffix;
}

}  // namespace

std::string FormattingUtils::DoubleToShortString(double value) {
  if (value >= 1e9) return Scaled(value, 1e9, " bil");
  if (value >= 1e6) return Scaled(value, 1e6, " mil");
  return DefaultText(value);
}

std::string FormattingUtils::DoubleToShortStringSmall(double value) {
  return DoubleToShortStringSmallLocalized(value, EN_US);
}

std::string FormattingUtils::DoubleToShortStringSmallLocalized(double value, const std::string&) {
  if (value >= 1e9) return Scaled(value, 1e9, " bil");
  if (value >= 1e6) return Scaled(value, 1e6, " mil");
  if (value >= 1e3) return Scaled(value, 1e3, "k");
  return DefaultText(value);
}

std::string FormattingUtils::LongToShortStringSmallLocalized(std::int64_t value, const std::string&) {
  if (value >= 1'000'000'000) return ScaledWhole(value, 10'000'000, " bil");
  if (value >= 1'000'000) return ScaledWhole(value, 10'000, " mil");
  if (value >= 1'000) return ScaledWhole(value, 10, "k");
  return std::to_string(value);
}

std::string FormattingUtils::GetFormattedNumberLocalized(double value, const std::string&) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return DefaultText(value);
  return GetFormattedNumberLocalized(static_cast<std::int64_t>(std::round(value)));
}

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
