/*
 * Parses bucket definitions such as "1,2-5,21+" into labels with numeric bounds, and finds the
 * label for an amount. Each definition is split at commas, and the form of each piece decides its
 * bounds. Lookup picks the table by key, then scans its buckets in the order written.
 */
#include "economy/converters/currency_converter_logging_dictionary.h"

#include <charconv>

#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {

// Pieces between separators, empty ones dropped.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into the given text and must not outlive it.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Text that is not a whole number reads as 0.
int Integer(std::string_view text) {
  text = InvariantText::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Two to the power of 31, which no 32-bit int exceeds even after rounding to float.
constexpr float kUnbounded = 2147483648.0f;

}  // namespace

CurrencyConverterLoggingDictionary::CurrencyConverterLoggingDictionary(std::string_view definition) {
  UpdateConversionTrackingSteps(defaultKey, definition);
}

CurrencyConverterLoggingDictionary::CurrencyConverterLoggingDictionary(
    const std::vector<std::pair<std::string, std::string>>& definitions) {
  for (const auto& [key, definition] : definitions) UpdateConversionTrackingSteps(key, definition);
}

void CurrencyConverterLoggingDictionary::UpdateConversionTrackingSteps(const std::string& key,
                                                                       std::string_view definition) {
  for (const auto& held : dictionary) {
    if (held.first == key) throw ArgumentException("An item with the same key has already been added. Key: " + key);
  }
  dictionary.emplace_back(key, CurrencyConverterLoggingDictionaryEntry{});
  if (definition.empty()) throw ArgumentException("CurrencyConverterLoggingDictionary init string null or empty!");
  CurrencyConverterLoggingDictionaryEntry& entry = dictionary.back().second;
  for (std::string_view label : Split(definition, labelSeparator[0])) {
    std::pair<float, float> bounds;
    // "2-5" gives 2 to 5, "21+" gives 21 and up, and "1" gives 1 to 1. The dash is tested first,
    // so "-5" counts as a range with one end missing and raises: negative bounds cannot be
    // written.
    if (label.find(valueSeperator[0]) != std::string_view::npos) {
      const std::vector<std::string_view> ends = Split(label, valueSeperator[0]);
      if (ends.size() != 2) throw ArgumentException("CurrencyConverterLoggingDictionary init string malformed!");
      bounds = {static_cast<float>(Integer(ends[0])), static_cast<float>(Integer(ends[1]))};
    } else if (const std::size_t plus = label.find(finalLabelSign[0]); plus != std::string_view::npos) {
      bounds = {static_cast<float>(Integer(label.substr(0, plus))), kUnbounded};
    } else {
      const float single = static_cast<float>(Integer(label));
      bounds = {single, single};
    }
    // Both lists grow together, since GetLabel uses one index for the two.
    entry.labels.emplace_back(label);
    entry.values.push_back(bounds);
  }
}

// Where buckets overlap, the earlier one wins. An amount in a gap, such as 5.5 between "2-5" and
// "6-10", gives no label silently, whereas a missing table is also logged as an error.
std::optional<std::string> CurrencyConverterLoggingDictionary::GetLabel(float value, const std::string& key) const {
  for (const auto& [held, entry] : dictionary) {
    if (held != key) continue;
    for (std::size_t i = 0; i < entry.values.size(); ++i) {
      if (entry.values[i].first <= value && value <= entry.values[i].second) return entry.labels[i];
    }
    return std::nullopt;
  }
  Logger::Error("Could not find key " + key + " in logging dictionary!");
  return std::nullopt;
}

}  // namespace Quenfold
