/*
 * Turns a tracking call into an event on the bus and gives that event its text and JSON forms.
 * TrackingBase::LogEvent fills a TrackingChannel::LogEvent and publishes it. The event can then be
 * written as formatted text, as flat JSON with short member names, as a full record that can be
 * read back, or as a debug line. Extras are shared constants known by their address, so loading a
 * record looks up the constant instead of making a new one. The debug line is built by hand in a
 * buffer kept per thread, with the JSON library as the fallback for unusual extras.
 */
#include "core/bus/tracking_channel.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "platform/base/json_plain_text.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"

namespace Quenfold {

using Extras = TrackingBase::Extras;
// The number is what to_json stores for an extra, so changing one changes the meaning of stored
// records. GetFullName and the table of JSON starts also index by it: a new extra needs a line in
// both and a larger range check and kSize.
const Extras Extras::REF{1, "ref"};
const Extras Extras::SOURCE_APP{2, "s_app"};
const Extras Extras::TARGET_APP{3, "t_app"};
const Extras Extras::BANNER{4, "bn"};
const Extras Extras::BANNER_VERSION{5, "bv"};
const Extras Extras::ZONE{6, "zo"};
const Extras Extras::WWW_REQUEST_STATUS{7, "req_stat"};
const Extras Extras::CONNECTION_TYPE{8, "con_type"};
const Extras Extras::MEDIA_SOURCE{9, "ms"};
const Extras Extras::CAMPAIGN_NAME{10, "cn"};
const Extras Extras::ROUND_NUMBER{11, "rn"};
const Extras Extras::EVENT_SLUG{12, "es"};
const Extras Extras::ABTEST_VERSION{13, "ab_v"};
const Extras Extras::PAYING_STATUS{14, "ps"};
const Extras Extras::LDB_TYPE{15, "ldb_t"};
const Extras Extras::DXL_ID{16, "dxl"};
const Extras Extras::MULTIPLIER{17, "mu"};
const Extras Extras::USER_LABEL{18, "u_lbl"};
const Extras Extras::BUDGET_STATUS{19, "bs"};

std::string Extras::GetFullName(int value) {
  static constexpr const char* kFullNames[] = {
      "REF", "SOURCE_APP", "TARGET_APP", "BANNER", "BANNER_VERSION", "ZONE", "WWW_REQUEST_STATUS",
      "CONNECTION_TYPE", "MEDIA_SOURCE", "CAMPAIGN_NAME", "ROUND_NUMBER", "EVENT_SLUG", "ABTEST_VERSION",
      "PAYING_STATUS", "LDB_TYPE", "DXL_ID", "MULTIPLIER", "USER_LABEL", "BUDGET_STATUS"};
  // The names stand in value order without a slot for 0, so value 11 reads index 10,
  // "ROUND_NUMBER".
  if (value < 1 || value > 19) throw NotImplementedException();
  return kFullNames[value - 1];
}

// The plain form: no currencies, level or default extras; every source replaces it.
void TrackingBase::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                            std::int64_t value, const ExtrasList* extras) {
  // Tracking must not break the caller: a standard exception raised while the event is filled or
  // published is logged and goes no further.
  try {
    TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    e.timestamp = platform::Clock::UnixNowMilliseconds();
    if (extras != nullptr) {
      // Each key is dereferenced, so the list may hold absent texts but no null keys.
      for (const auto& [key, text] : *extras) e.AddExtras(*key, text);
    }
    EventBus::Instance().Publish(e);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

namespace {

// Text that JSON writes as it is: printable ASCII without quotes or backslashes.
bool WrittenAsItIs(std::string_view text) { return platform::IsPlainJsonText(text); }

// The opening `"name":"` of each of the game's extras, by its value; made once.
struct TrackingExtraJsonStarts {
  // Values 1 to 19 index the arrays directly and slot 0 stays empty. The writer marks the values
  // it has seen in 32 bits, so the size must not pass 32.
  static constexpr int kSize = 20;
  // Kept so the writer can check that a key is the very constant its slot was made from, not just
  // one with the same value.
  std::array<const Extras*, kSize> extra{};
  std::array<std::string, kSize> start;
};

const TrackingExtraJsonStarts& TrackingExtraStarts() {
  static const TrackingExtraJsonStarts made = [] {
    TrackingExtraJsonStarts starts;
    for (const Extras* e : {&Extras::REF, &Extras::SOURCE_APP, &Extras::TARGET_APP, &Extras::BANNER,
                            &Extras::BANNER_VERSION, &Extras::ZONE, &Extras::WWW_REQUEST_STATUS,
                            &Extras::CONNECTION_TYPE, &Extras::MEDIA_SOURCE, &Extras::CAMPAIGN_NAME,
                            &Extras::ROUND_NUMBER, &Extras::EVENT_SLUG, &Extras::ABTEST_VERSION,
                            &Extras::PAYING_STATUS, &Extras::LDB_TYPE, &Extras::DXL_ID, &Extras::MULTIPLIER,
                            &Extras::USER_LABEL, &Extras::BUDGET_STATUS}) {
      const int value = e->Value();
      // An extra left out here keeps a null slot, which sends each event that uses it through the
      // JSON library.
      if (value < 0 || value >= TrackingExtraJsonStarts::kSize || !WrittenAsItIs(e->Name())) continue;
      starts.extra[value] = e;
      // ROUND_NUMBER, for example, fills slot 11 with "rn":" and the writer adds only the text and
      // the closing quote.
      starts.start[value] = "\"" + e->Name() + "\":\"";
    }
    return starts;
  }();
  return made;
}

// The extras' JSON object as a JSON library writes it, made by hand for the usual extras (every
// event has some, and a development build writes each event): distinct registered extras with
// plain texts. Anything else goes through the library.
void AppendTrackingExtrasJson(std::string& out, const TrackingExtrasSerializableDictionary* extras) {
  if (extras == nullptr) {
    out += "{}";
    return;
  }
  const TrackingExtraJsonStarts& starts = TrackingExtraStarts();
  // Marks where the object begins, so a half-written one can be taken back without touching the
  // text before it.
  const std::size_t start = out.size();
  const auto& entries = extras->Entries();
  out += '{';
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Extras* key = entries[i].first;
    // A null key gets -1, which fails the range check before it can index the table or match an
    // empty slot.
    const int value = key != nullptr ? key->Value() : -1;
    const bool known = value >= 0 && value < TrackingExtraJsonStarts::kSize && starts.extra[value] == key;
    // One bit for each value: ROUND_NUMBER sets bit 11, and meeting it again finds the bit set.
    const std::uint32_t bit = known ? (std::uint32_t{1} << value) : 0;
    if (!known || (seen & bit) != 0 || !WrittenAsItIs(entries[i].second)) {
      Json members = Json::object();
      for (const auto& [k, text] : entries) members[Quenfold::ToString(k)] = text;
      // Drops what the loop has written so far; the library's object holds all entries from the
      // first one, not just the rest.
      out.resize(start);
      out += members.dump();
      return;
    }
    seen |= bit;
    if (i > 0) out += ',';
    out += starts.start[value];
    out += entries[i].second;
    out += '"';
  }
  out += '}';
}

// Blanks to "_", then lower case, added to `out`.
void AppendTrackingFormatted(std::string& out, std::string_view text) {
  // Only the added part is changed, since `out` may already hold text that must keep its capitals
  // and blanks. "Buy Item" is added as "buy_item"; bytes other than blanks and A to Z stay as they
  // are.
  const std::size_t start = out.size();
  out += text;
  for (std::size_t i = start; i < out.size(); ++i) {
    char& c = out[i];
    if (c == ' ') {
      c = '_';
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
}

// A number's text is the same formatted.
void AppendTrackingNumber(std::string& out, std::int64_t number) {
  // The longest 64-bit number, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room and its error code needs no check.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

}  // namespace

// Built in one reused buffer: a development build writes a line for every event.
void TrackingChannel::LogEvent::WriteDebugLine() const {
  if (!Logger::Enabled()) return;
  thread_local std::string reused;
  thread_local bool reusedBusy = false;
  // A listener of the log that tracks an event of its own writes its line in a buffer of its own.
  std::string own;
  std::string& line = reusedBusy ? own : reused;
  // Remembers the earlier state so that a nested call puts back true, not false: the outer call is
  // still using the shared buffer when the inner one returns.
  const bool wasBusy = std::exchange(reusedBusy, true);
  line.clear();
  DebugLog::AppendLineStart(line);
  line += "LogEvent ";
  AppendGAEventText(line);
  line += " extras: ";
  AppendTrackingExtrasJson(line, extras.get());
  line += ' ';
  try {
    DebugLog::Text(line);
  } catch (...) {
    // Put back before the exception goes on; a flag left true would make later lines on this
    // thread use a fresh buffer each time.
    reusedBusy = wasBusy;
    throw;
  }
  reusedBusy = wasBusy;
}

bool TrackingBase::Logging() const { return enabledLogging && platform::Application::IsDebugBuild(); }

std::string ToString(const Extras* extra) { return extra ? extra->Name() : std::string(); }

void to_json(Json& j, const Extras* const& extra) { j = extra ? Json(extra->Value()) : Json(nullptr); }

void from_json(const Json& j, const Extras*& extra) {
  const int value = j.get<int>();
  // The result is the registered constant itself, so comparisons by address, such as
  // IsNumericValue, still work on a loaded extra.
  for (const Extras* e : Extras::All()) {
    if (e->Value() == value) {
      extra = e;
      return;
    }
  }
  throw ArgumentException("No tracking extra has the value " + std::to_string(value));
}

void TrackingChannel::LogEvent::AddCurrency(CurrencyName name, int quantity) {
  // Made on first use, so a null pointer means an event without currencies. Copies of an event
  // share the dictionary, and an amount added through one copy shows in the others.
  if (!currencies) currencies = std::make_shared<CurrenciesDictionary>();
  currencies->Add(name, quantity);
}

void TrackingChannel::LogEvent::AddExtras(const TrackingBase::Extras& key, std::optional<std::string> v) {
  if (!extras) {
    extras = std::make_shared<TrackingExtrasSerializableDictionary>();
    // The default extras of an event, with room for a caller's own.
    extras->Reserve(kUsualExtras);
  }
  // Only the address of the key is kept, so the key must outlive the event, as the static
  // constants do.
  extras->Add(&key, v ? std::move(*v) : std::string());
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
      // The empty name lets the caller finish building its text or JSON instead of failing on a
      // currency without a short name.
      Logger::Error(std::string("Currency name: ") + Quenfold::ToString(name) + " unknown!");
      return "";
  }
}

namespace {
// Whole numbers come out as their plain decimal text, since they hold no blanks or capitals: -5
// gives "-5".
template <class N>
std::string F(N number) {
  return TrackingChannel::LogEvent::FormatString(std::to_string(number));
}
}  // namespace

std::string TrackingChannel::LogEvent::ToString() const {
  return FormatString(category) + "." + FormatString(action) + "." + FormatString(label);
}

std::string TrackingChannel::LogEvent::GetGAEventToString() const {
  std::string out;
  AppendGAEventText(out);
  return out;
}

// Shared by GetGAEventToString and the debug line, so the two agree. An event "Shop", "Buy Item",
// "Gold" with value 5 gives "category: shop | action: buy_item | label: gold | value: 5".
void TrackingChannel::LogEvent::AppendGAEventText(std::string& out) const {
  out += "category: ";
  AppendTrackingFormatted(out, category);
  out += " | action: ";
  AppendTrackingFormatted(out, action);
  out += " | label: ";
  AppendTrackingFormatted(out, label);
  out += " | value: ";
  AppendTrackingNumber(out, value);
}

// Extends the GA text, with one part per currency at the end: 5 Diamonds add " | d: 5". Extras are
// not part of it.
std::string TrackingChannel::LogEvent::GetQFEventToString() const {
  std::string out = GetGAEventToString() + " | timestamp: " + F(timestamp) + " | ai_level: " + F(ai_level);
  if (currencies) {
    for (const auto& [name, quantity] : currencies->Entries()) {
      out += " | " + GetCurrencyNameSimpleString(name) + ": " + F(quantity);
    }
  }
  return out;
}

// Numbers are sent as text. Currencies and extras sit beside the fixed members in one flat object,
// where a later write to the same name replaces the earlier one, so a new short name must differ
// from all the others used here.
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

// Unlike the analytics form, this keeps the texts unformatted and the numbers as numbers, so
// from_json can restore the event as it was.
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
  // A member absent from the record falls back to empty text or 0, so records written without it
  // still load.
  e.category = j.value("category", std::string());
  e.action = j.value("action", std::string());
  e.label = j.value("label", std::string());
  e.value = j.value("value", std::int64_t{0});
  e.ai_level = j.value("ai_level", std::int32_t{0});
  e.timestamp = j.value("timestamp", std::int64_t{0});
  // The target may already hold an event; without the reset its old dictionaries would survive a
  // record that has none.
  e.currencies.reset();
  e.extras.reset();
  if (auto it = j.find("currencies"); it != j.end() && !it->is_null()) {
    e.currencies = std::make_shared<TrackingChannel::CurrenciesDictionary>();
    // The cast picks the from_json of the base dictionary, which fills the new object in place.
    from_json(*it, static_cast<SerializableDictionary<CurrencyName, int>&>(*e.currencies));
  }
  if (auto it = j.find("extras"); it != j.end() && !it->is_null()) {
    e.extras = std::make_shared<TrackingExtrasSerializableDictionary>();
    from_json(*it, static_cast<SerializableDictionary<const TrackingBase::Extras*, std::string>&>(*e.extras));
  }
}

}  // namespace Quenfold
