#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/paying_status.h"

namespace Quenfold {

// The buckets of one table: labels such as "2-5" and their inclusive bounds.
struct CurrencyConverterLoggingDictionaryEntry {
  std::vector<std::string> labels;
  std::vector<std::pair<float, float>> values;
};

// Turns an amount into the label of its bucket ("1", "2-5", "21+"), so that analytics report
// ranges instead of raw numbers. Holds one table per key, in the order they were added.
class CurrencyConverterLoggingDictionary {
 public:
  static constexpr const char* labelSeparator = ",";
  static constexpr const char* valueSeperator = "-";
  static constexpr const char* finalLabelSign = "+";
  static constexpr const char* defaultKey = "default";

  CurrencyConverterLoggingDictionary() = default;
  // The definition becomes the table "default".
  explicit CurrencyConverterLoggingDictionary(std::string_view definition);
  explicit CurrencyConverterLoggingDictionary(const std::vector<std::pair<std::string, std::string>>& definitions);

  // Raises for a key already held and for an empty or malformed definition.
  void UpdateConversionTrackingSteps(const std::string& key, std::string_view definition);

  // The label of the first bucket holding the value; none without one or without the table.
  std::optional<std::string> GetLabel(float value, const std::string& key) const;
  std::optional<std::string> GetLabel(float value) const { return GetLabel(value, defaultKey); }
  std::optional<std::string> GetLabel(float value, PayingStatus status) const { return GetLabel(value, ToString(status)); }

  std::vector<std::pair<std::string, CurrencyConverterLoggingDictionaryEntry>> dictionary;
};

}  // namespace Quenfold
