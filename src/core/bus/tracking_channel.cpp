#include "core/bus/tracking_channel.h"

#include "core/util/invariant_text.h"

namespace Quenfold {

const char* ToString(TrackingBase::Extras extra) {
  using E = TrackingBase::Extras;
  switch (extra) {
    case E::REF: return "ref";
    case E::SOURCE_APP: return "s_app";
    case E::TARGET_APP: return "t_app";
    case E::BANNER: return "bn";
    case E::BANNER_VERSION: return "bv";
    case E::ZONE: return "zo";
    case E::WWW_REQUEST_STATUS: return "req_stat";
    case E::CONNECTION_TYPE: return "con_type";
    case E::MEDIA_SOURCE: return "ms";
    case E::CAMPAIGN_NAME: return "cn";
    case E::ROUND_NUMBER: return "rn";
    case E::EVENT_SLUG: return "es";
    case E::ABTEST_VERSION: return "ab_v";
    case E::PAYING_STATUS: return "ps";
    case E::LDB_TYPE: return "ldb_t";
    case E::DXL_ID: return "dxl";
    case E::MULTIPLIER: return "mu";
    case E::USER_LABEL: return "u_lbl";
    case E::BUDGET_STATUS: return "bs";
  }
  return "";
}

void TrackingChannel::LogEvent::AddCurrency(CurrencyName name, int quantity) {
  if (!currencies) currencies = std::make_shared<CurrenciesDictionary>();
  currencies->Add(name, quantity);
}

void TrackingChannel::LogEvent::AddExtras(TrackingBase::Extras key, const std::optional<std::string>& v) {
  if (!extras) extras = std::make_shared<TrackingExtrasSerializableDictionary>();
  extras->Add(key, v.value_or(""));
}

std::string TrackingChannel::LogEvent::FormatString(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == ' ') c = '_';
  }
  return InvariantText::ToLower(out);
}

std::string TrackingChannel::LogEvent::GetCurrencyNameSimpleString(CurrencyName name) {
  switch (name) {
    case CurrencyName::Magic: return "m";
    case CurrencyName::Diamonds: return "d";
    case CurrencyName::PiggyBank: return "pb";
    case CurrencyName::Reshuffle: return "r";
    default:
      Logger::Error(std::string("Currency name: ") + Quenfold::ToString(name) + " unknown!");
      return "";
  }
}

namespace {
template <class N>
std::string F(N number) {
  return TrackingChannel::LogEvent::FormatString(std::to_string(number));
}
}  // namespace

std::string TrackingChannel::LogEvent::ToString() const {
  return FormatString(category) + "." + FormatString(action) + "." + FormatString(label);
}

std::string TrackingChannel::LogEvent::GetGAEventToString() const {
  return "category: " + FormatString(category) + " | action: " + FormatString(action) +
         " | label: " + FormatString(label) + " | value: " + F(value);
}

std::string TrackingChannel::LogEvent::GetQFEventToString() const {
  std::string out = GetGAEventToString() + " | timestamp: " + F(timestamp) + " | ai_level: " + F(ai_level);
  if (currencies) {
    for (const auto& [name, quantity] : currencies->Entries()) {
      out += " | " + GetCurrencyNameSimpleString(name) + ": " + F(quantity);
    }
  }
  return out;
}

Json TrackingChannel::LogEvent::GetAsJsonForQfAnalytics() const {
  Json j = Json::object();
  j["v"] = F(value);
  j["c"] = FormatString(category);
  j["a"] = FormatString(action);
  j["l"] = FormatString(label);
  j["i"] = F(ai_level);
  j["t"] = F(timestamp);
  if (currencies) {
    for (const auto& [name, quantity] : currencies->Entries()) j[GetCurrencyNameSimpleString(name)] = F(quantity);
  }
  if (extras) {
    for (const auto& [key, text] : extras->Entries()) j[Quenfold::ToString(key)] = text;
  }
  return j;
}

void to_json(Json& j, const TrackingChannel::LogEvent& e) {
  j = Json::object();
  j["category"] = e.category;
  j["action"] = e.action;
  j["label"] = e.label;
  j["value"] = e.value;
  j["ai_level"] = e.ai_level;
  j["timestamp"] = e.timestamp;
  j["currencies"] = e.currencies ? Json(*e.currencies) : Json(nullptr);
  j["extras"] = e.extras ? Json(*e.extras) : Json(nullptr);
}

void from_json(const Json& j, TrackingChannel::LogEvent& e) {
  e.category = j.value("category", std::string());
  e.action = j.value("action", std::string());
  e.label = j.value("label", std::string());
  e.value = j.value("value", std::int64_t{0});
  e.ai_level = j.value("ai_level", std::int32_t{0});
  e.timestamp = j.value("timestamp", std::int64_t{0});
  e.currencies.reset();
  e.extras.reset();
  if (auto it = j.find("currencies"); it != j.end() && !it->is_null()) {
    e.currencies = std::make_shared<TrackingChannel::CurrenciesDictionary>();
    from_json(*it, static_cast<SerializableDictionary<CurrencyName, int>&>(*e.currencies));
  }
  if (auto it = j.find("extras"); it != j.end() && !it->is_null()) {
    e.extras = std::make_shared<TrackingExtrasSerializableDictionary>();
    from_json(*it, static_cast<SerializableDictionary<TrackingBase::Extras, std::string>&>(*e.extras));
  }
}

}  // namespace Quenfold
