#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/bus/sticky_channel.h"
#include "core/bus/tracking_extras.h"
#include "core/util/bounded_json.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "core/util/serializable_dictionary.h"
#include "economy/currency.h"

namespace Quenfold {

// Analytics events. Sticky, so the bus keeps the last 50 of each type for providers that
// subscribe late.
struct TrackingChannel : StickyChannel {
  TrackingChannel() : newChannelName("TrackingChannel") {}

  std::string newChannelName;

  class CurrenciesDictionary : public SerializableDictionary<CurrencyName, int> {};
  struct LogEvent;

  // Records as stored text, in the object-to-JSON form of the record.
  template <class T>
  static std::string Serialize(const T& record) {
    return Json(record).dump();
  }
  template <class T>
  static T Deserialize(std::string_view text) {
    return ParseBoundedJson(text).template get<T>();
  }
  // Logs the failure and leaves the record empty.
  template <class T>
  static bool TryDeserialize(std::string_view text, std::optional<T>& record) {
    try {
      record = Deserialize<T>(text);
      return true;
    } catch (const std::exception& e) {
      Logger::Exception(e);
      record.reset();
      return false;
    }
  }
};

// One analytics event.
struct TrackingChannel::LogEvent : TrackingChannel {
  std::string category;
  std::string action;
  std::string label;
  std::int64_t value = 0;
  std::int32_t ai_level = 0;
  std::int64_t timestamp = 0;  // Unix milliseconds when the producer made it
  std::shared_ptr<CurrenciesDictionary> currencies;
  std::shared_ptr<TrackingExtrasSerializableDictionary> extras;
  static constexpr std::size_t kUsualExtras = 10;

  void AddCurrency(CurrencyName name, int quantity);
  // A missing value is stored as the empty text.
  void AddExtras(const TrackingBase::Extras& key, std::optional<std::string> value);

  // Blanks to "_", then lower case.
  static std::string FormatString(std::string_view text);
  // "m", "d", "pb" or "r"; any other currency logs an error and gives "".
  static std::string GetCurrencyNameSimpleString(CurrencyName name);

  // "category.action.label", each formatted.
  std::string ToString() const;
  std::string GetGAEventToString() const;
  // Adds GetGAEventToString's text to `out`.
  void AppendGAEventText(std::string& out) const;
  // The development build's debug line of the event: "LogEvent <GA text> extras: <extras JSON>".
  void WriteDebugLine() const;
  std::string GetQFEventToString() const;
  virtual Json GetAsJsonForQfAnalytics() const;
};

void to_json(Json& j, const TrackingChannel::LogEvent& e);
void from_json(const Json& j, TrackingChannel::LogEvent& e);

}  // namespace Quenfold
