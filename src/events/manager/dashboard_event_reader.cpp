/*
 * Turns the server's event list into DashboardEvent objects, and writes and reads the stored form
 * of a single event. The list overload of TryParse walks the "data" array and hands each entry to
 * the entry overload, which reads members through the lenient helpers and maps texts to
 * enumerations with the static functions further down. Bad values are reported by throwing, and
 * the two TryParse functions turn that into a log line, an empty result and false. The stored form
 * is a separate path: to_json and from_json share key names that differ from the server's and must
 * change together.
 */
#include "events/manager/dashboard_event_reader.h"

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "core/util/exceptions.h"
#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {


// Folds three cases into nullptr: the node is not an object, the key is missing, or its value is
// null. The conversions below therefore need one test for "no value". The pointer refers into node
// and is valid only while node lives unchanged.
const Json* EventMember(const Json& node, const char* key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  return it == node.end() || it->is_null() ? nullptr : &*it;
}

// The reader's conversions: a missing member reads as false or 0, a number as not 0, a text as
// the word "true" or a number.
bool EventBool(const Json& node, const char* key) {
  const Json* value = EventMember(node, key);
  if (value == nullptr) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0.0;
  // Case is ignored, so "True" reads as true, but "1" or "yes" as text reads as false, although
  // the number 1 reads as true.
  if (value->is_string()) return InvariantText::ToLower(value->get<std::string>()) == "true";
  return false;
}

std::int64_t EventInt(const Json& node, const char* key) {
  const Json* value = EventMember(node, key);
  if (value == nullptr) return 0;
  // Must come before the signed read: the library keeps non-negative integers as unsigned, and
  // converting one above INT64_MAX to a signed value would give a wrong, negative number instead
  // of an error.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    throw OverflowException(std::string(key) + " is out of range");
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number()) {
    // A time past what the game counts in is damage, not a wrapped number.
    const double number = value->get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The limit lies just under 2^63 (about 9.22e18), which keeps the cast below defined. The cast
    // drops the fraction, so 1.9 becomes 1.
    if (!(number > -9.2e18 && number < 9.2e18)) throw OverflowException(std::string(key) + " is out of range");
    return static_cast<std::int64_t>(number);
  }
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    std::int64_t number = 0;
    // Reads the leading digits and ignores what follows: "48h" gives 48 and "48.5" gives 48. When
    // no number can be read, as with "abc" or a leading blank, number keeps its 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
  }
  // Arrays and objects end up here and read as 0, the same as a missing member.
  return 0;
}

// Server hours and counters are small; anything past an int is damage.
int EventSmallInt(const Json& node, const char* key) {
  // Reads in 64 bits first so that the range can be tested before narrowing: 3000000000 fits
  // EventInt but throws here.
  const std::int64_t value = EventInt(node, key);
  if (value < INT32_MIN || value > INT32_MAX) throw OverflowException(std::string(key) + " is out of range");
  return static_cast<int>(value);
}

// Keeps a missing or null member (nullopt) apart from an empty text, which is returned as it is.
// Other values come back as their JSON text, so the number 5 reads as "5" and true as "true".
std::optional<std::string> EventText(const Json& node, const char* key) {
  const Json* value = EventMember(node, key);
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

}  // namespace

// The result is all or nothing: list is emptied first and again on each failure after entries may
// have been added, so a caller never sees part of a server answer. An empty "data" array is a
// success with an empty list, while a missing or null "data" is a failure.
bool DashboardEventReader::TryParse(const std::string& text, std::vector<std::unique_ptr<DashboardEvent>>& list) {
  list.clear();
  try {
    const Json root = Json::parse(text);
    // A root that is not an object also gives nullptr here and ends in the same message as a
    // missing field.
    const Json* data = EventMember(root, "data");
    if (data == nullptr) {
      Logger::Error("Could not parse DashboardEvent, data field is empty.");
      return false;
    }
    if (!data->is_array()) throw InvalidCastException("data is not an array");
    for (const Json& entry : *data) {
      std::unique_ptr<DashboardEvent> event;
      // The entry overload has already logged the reason, so this path returns without a second
      // message.
      if (!TryParse(entry, event)) {
        list.clear();
        return false;
      }
      // Entries are appended in the server's order, and ownership passes to the list.
      list.push_back(std::move(event));
    }
    return true;
  } catch (const std::exception& error) {
    Logger::Error("Could not parse DashboardEvents from " + text + ". Message : " + error.what());
    list.clear();
    return false;
  }
}

// Reads one entry. The name, slug, active flag and limited-items counter sit on the entry itself,
// the rest under "options". On false, event is null and the reason is logged.
bool DashboardEventReader::TryParse(const Json& node, std::unique_ptr<DashboardEvent>& event) {
  event.reset();
  try {
    if (!node.is_object()) throw InvalidCastException("an event entry is not an object");
    // Stands in for missing options so that the reads below need no null test: each then finds
    // nothing and yields its default. It is static because the reference bound to it must stay
    // valid for the whole function.
    static const Json kNoOptions = Json::object();
    const Json* found = EventMember(node, "options");
    const Json& options = found != nullptr ? *found : kNoOptions;
    // The event is built in a local object and handed over only at the end, so an exception from
    // any read destroys the half-filled one.
    auto made = std::make_unique<DashboardEvent>();
    made->name = EventText(node, "name").value_or("");
    made->slug = EventText(node, "slug").value_or("");
    made->enabled = EventBool(node, "active");
    made->startDateTime = EventInt(options, "start_datetime");
    made->eventDurationInHours = EventSmallInt(options, "duration");
    made->preEventDurationInHours = EventSmallInt(options, "preevent_duration");
    made->postEventDurationInHours = EventSmallInt(options, "postevent_duration");
    made->hasEventCompleted = EventBool(options, "has_event_completed");
    const std::optional<std::string> paying = EventText(options, "eligible_payer_status");
    // The same text feeds two fields: the status names the group and a plus sign extends it
    // upwards. "regular+" gives regular with abovePayingStatus true, "whale" gives whale with
    // false. A missing text gives nonPayer with true.
    made->eligiblePayingStatus = GetPayinStatusFromString(paying ? &*paying : nullptr);
    made->abovePayingStatus = AbovePayingStatusFromString(paying ? &*paying : nullptr);
    const std::optional<std::string> leaderboard = EventText(options, "eligible_leaderboard");
    made->eligibleLeaderboard = GetEligibleLeaderboardFromString(leaderboard ? &*leaderboard : nullptr);
    made->functionalityBundle = EventText(options, "functionality_bundle").value_or("");
    made->endDateTime = EventInt(options, "end_datetime");
    made->preEventPopup = EventBool(options, "preevent_popup");
    made->activeEventPopup = EventBool(options, "activeevent_popup");
    made->completeEventPopup = EventBool(options, "completeevent_popup");
    made->postEventPopup = EventBool(options, "postevent_popup");
    // Either option turns the label on, so an event with "challenge_label" set is shown with a
    // title label and, further down, is also marked as a challenge.
    made->titleLabel = EventBool(options, "event_title_label") || EventBool(options, "challenge_label");
    made->hasRewardNotification = EventBool(options, "reward_notification");
    made->isDailyChallenge = EventBool(options, "daily_challenge");
    made->separateLeaderboard = EventBool(options, "has_leaderboard");
    made->hasFTUE = EventBool(options, "has_ftue");
    made->repeatFTUE = EventBool(options, "repeatable_ftue");
    // Read only when present, so that a missing option leaves the value DashboardEvent was
    // constructed with instead of overwriting it with the helper's 0.
    if (EventMember(options, "limited_items_start") != nullptr)
      made->startingLimitedItems = EventSmallInt(options, "limited_items_start");
    made->endingLimitedItems = 0;
    if (EventMember(options, "limited_items_end") != nullptr)
      made->endingLimitedItems = EventSmallInt(options, "limited_items_end");
    // The presence of the counter decides, not its value: a counter of 0 still makes this a
    // limited event, with none counted, while a missing or null counter makes it an unlimited one.
    made->limitedItems = EventMember(node, "limited_items_counter") != nullptr;
    if (made->limitedItems) made->currentLimitedItems = EventSmallInt(node, "limited_items_counter");
    made->isChallenge = EventBool(options, "challenge_label");
    if (made->isChallenge) made->challengeType = DashboardEvent::GetChallengeType(EventBool(options, "challenge_type"));
    // Without this option eligiblePlatforms stays unset, which is a different state from an empty
    // list; the stored form keeps the two apart as null and [].
    if (const Json* platforms = EventMember(options, "eligible_platforms")) {
      made->eligiblePlatforms = GetPlatformsFromArray(*platforms);
    }
    // Runs once the fields are filled and before the event is handed out, so an exception raised
    // by the check leaves the caller with null.
    made->CheckSanity();
    event = std::move(made);
    return true;
  } catch (const std::exception& error) {
    Logger::Error("Could not parse DashboardEvent from " + node.dump() + ". Message : " + error.what());
    event.reset();
    return false;
  }
}

// Null and empty text fall back to nonPayer; an unknown text throws, which makes the entry
// overload reject the entry and, through it, the whole list.
PayingStatus DashboardEventReader::GetPayinStatusFromString(const std::string* text) {
  if (text == nullptr || text->empty()) {
    Logger::Info("GetPayinStatusFromString is null or empty, using default case: NonPayer_Plus");
    return PayingStatus::nonPayer;
  }
  // Searches within the text instead of comparing it whole, because the status may carry a plus
  // sign: "dolphin+" has to match "dolphin". Case matters, and the first name found wins.
  if (text->find("non-payer") != std::string::npos) return PayingStatus::nonPayer;
  if (text->find("regular") != std::string::npos) return PayingStatus::regular;
  if (text->find("dolphin") != std::string::npos) return PayingStatus::dolphin;
  if (text->find("whale") != std::string::npos) return PayingStatus::whale;
  throw ArgumentException("Unknown paying status for dashboard event: " + *text);
}

// Returns true for a missing text, which together with the nonPayer fallback of
// GetPayinStatusFromString makes an event without a status open to every paying group. Otherwise a
// plus sign anywhere in the text decides.
bool DashboardEventReader::AbovePayingStatusFromString(const std::string* text) {
  if (text == nullptr || text->empty()) {
    Logger::Info("AbovePayingStatusFromString is null or empty, using default case: NonPayer_Plus");
    return true;
  }
  return text->find('+') != std::string::npos;
}

// Compares the whole text with case, so "hof" throws where "HoF" is accepted. Note that the
// server's word for Daily is "leaderboard". Missing text means All.
DashboardEvent::EligibleLeaderboard DashboardEventReader::GetEligibleLeaderboardFromString(const std::string* text) {
  if (text == nullptr || text->empty()) {
    Logger::Info("GetEligibleLeaderboardFromString is null or empty, using default case: All");
    return DashboardEvent::EligibleLeaderboard::All;
  }
  if (*text == "leaderboard") return DashboardEvent::EligibleLeaderboard::Daily;
  if (*text == "HoF") return DashboardEvent::EligibleLeaderboard::HOF;
  if (*text == "all") return DashboardEvent::EligibleLeaderboard::All;
  throw ArgumentException("Unknown eligible leaderboard for dashboard events: " + *text);
}

// Unlike the leaderboard and platform names, this text is compared without regard to case, so
// "Individual" and "individual" are equal. Empty text means Collective.
DashboardEvent::ChallengeType DashboardEventReader::GetChallengeType(const std::string& text) {
  if (text.empty()) return DashboardEvent::ChallengeType::Collective;
  const std::string lower = InvariantText::ToLower(text);
  if (lower == "individual") return DashboardEvent::ChallengeType::Individual;
  if (lower == "collective") return DashboardEvent::ChallengeType::Collective;
  throw ArgumentException("Unknown Challenge type received from server!");
}

// Converts item by item, keeping order and duplicates. One unknown name throws and discards the
// list built so far.
std::vector<std::int32_t> DashboardEventReader::GetPlatformsFromArray(const Json& array) {
  if (!array.is_array()) throw InvalidCastException("eligible_platforms is not an array");
  std::vector<std::int32_t> platforms;
  for (const Json& item : array) {
    // An item that is not a text is passed on as its JSON text, so the number 5 arrives as "5",
    // matches no platform and is named in the exception.
    platforms.push_back(ParseRuntimePlatform(item.is_string() ? item.get<std::string>() : item.dump()));
  }
  return platforms;
}

// Names must match exactly and in lower case: "android" is accepted, "Android" throws. The
// constants returned are the numbers kept in eligiblePlatforms and in the stored form.
std::int32_t DashboardEventReader::ParseRuntimePlatform(const std::string& text) {
  if (text == "android") return DashboardEvent::kPlatformAndroid;
  if (text == "ios") return DashboardEvent::kPlatformIPhone;
  if (text == "editor") return DashboardEvent::kPlatformEditor;
  if (text == "canvas") return DashboardEvent::kPlatformWeb;
  throw ArgumentException("Unknow paltform " + text);
}

// Enumerations are stored as their numbers, so reordering their values changes the meaning of
// events already stored. A key added here needs a matching read in from_json, which throws when a
// key is missing.
void to_json(Json& json, const DashboardEvent& e) {
  json = Json{{"name", e.name},
              {"slug", e.slug},
              {"enabled", e.enabled},
              {"startDateTime", e.startDateTime},
              {"eventDurationInHours", e.eventDurationInHours},
              {"preEventDurationInHours", e.preEventDurationInHours},
              {"postEventDurationInHours", e.postEventDurationInHours},
              {"hasEventCompleted", e.hasEventCompleted},
              {"eligiblePayingStatus", static_cast<int>(e.eligiblePayingStatus)},
              {"eligibleLeaderboard", static_cast<int>(e.eligibleLeaderboard)},
              {"functionalityBundle", e.functionalityBundle},
              {"endDateTime", e.endDateTime},
              {"abovePayingStatus", e.abovePayingStatus},
              {"preEventPopup", e.preEventPopup},
              {"activeEventPopup", e.activeEventPopup},
              {"completeEventPopup", e.completeEventPopup},
              {"postEventPopup", e.postEventPopup},
              {"titleLabel", e.titleLabel},
              {"isChallenge", e.isChallenge},
              {"challengeType", static_cast<int>(e.challengeType)},
              {"eligiblePlatforms", e.eligiblePlatforms ? Json(*e.eligiblePlatforms) : Json(nullptr)},
              {"hasRewardNotification", e.hasRewardNotification},
              {"isDailyChallenge", e.isDailyChallenge},
              {"separateLeaderboard", e.separateLeaderboard},
              {"hasFTUE", e.hasFTUE},
              {"repeatFTUE", e.repeatFTUE},
              {"limitedItems", e.limitedItems},
              {"startingLimitedItems", e.startingLimitedItems},
              {"endingLimitedItems", e.endingLimitedItems},
              {"currentLimitedItems", e.currentLimitedItems},
              {"eventCompletedByUser", e.eventCompletedByUser},
              {"preEventSeen", e.preEventSeen},
              {"postEventSeen", e.postEventSeen},
              {"activeSeen", e.activeSeen},
              {"completeSeen", e.completeSeen},
              {"sessionCountDuringActivePeriod", e.sessionCountDuringActivePeriod},
              {"eventStartedByUser", e.eventStartedByUser}};
}

namespace {
// A stored enumeration number outside its values is damage.
template <class Enum>
Enum StoredEnum(const Json& json, const char* key, int last) {
  const int value = json.at(key).get<int>();
  // last is inclusive: with last 2, a stored 2 passes and 3 throws. The test is needed because the
  // cast would accept any number without complaint.
  if (value < 0 || value > last) throw std::out_of_range(std::string(key) + " is out of range");
  return static_cast<Enum>(value);
}
}  // namespace

// Strict where the server reader is lenient: at() throws on a missing key and a flag must be a
// JSON boolean. Fields are assigned as they are read, so after an exception e holds a mix of old
// and new values and should be discarded.
void from_json(const Json& json, DashboardEvent& e) {
  e.name = json.at("name").get<std::string>();
  e.slug = json.at("slug").get<std::string>();
  e.enabled = json.at("enabled").get<bool>();
  e.startDateTime = json.at("startDateTime").get<std::int64_t>();
  e.eventDurationInHours = json.at("eventDurationInHours").get<int>();
  e.preEventDurationInHours = json.at("preEventDurationInHours").get<int>();
  e.postEventDurationInHours = json.at("postEventDurationInHours").get<int>();
  e.hasEventCompleted = json.at("hasEventCompleted").get<bool>();
  // The last argument is the highest value accepted. A new enumeration value past it needs a
  // higher limit here, or events stored with it will no longer load.
  e.eligiblePayingStatus = StoredEnum<PayingStatus>(json, "eligiblePayingStatus", 4);
  e.eligibleLeaderboard = StoredEnum<DashboardEvent::EligibleLeaderboard>(json, "eligibleLeaderboard", 2);
  e.functionalityBundle = json.at("functionalityBundle").get<std::string>();
  e.endDateTime = json.at("endDateTime").get<std::int64_t>();
  e.abovePayingStatus = json.at("abovePayingStatus").get<bool>();
  e.preEventPopup = json.at("preEventPopup").get<bool>();
  e.activeEventPopup = json.at("activeEventPopup").get<bool>();
  e.completeEventPopup = json.at("completeEventPopup").get<bool>();
  e.postEventPopup = json.at("postEventPopup").get<bool>();
  e.titleLabel = json.at("titleLabel").get<bool>();
  e.isChallenge = json.at("isChallenge").get<bool>();
  e.challengeType = StoredEnum<DashboardEvent::ChallengeType>(json, "challengeType", 1);
  const Json& platforms = json.at("eligiblePlatforms");
  // Null restores the unset state; an array, even an empty one, is restored as a list.
  if (platforms.is_null()) {
    e.eligiblePlatforms.reset();
  } else {
    e.eligiblePlatforms = platforms.get<std::vector<std::int32_t>>();
  }
  e.hasRewardNotification = json.at("hasRewardNotification").get<bool>();
  e.isDailyChallenge = json.at("isDailyChallenge").get<bool>();
  e.separateLeaderboard = json.at("separateLeaderboard").get<bool>();
  e.hasFTUE = json.at("hasFTUE").get<bool>();
  e.repeatFTUE = json.at("repeatFTUE").get<bool>();
  e.limitedItems = json.at("limitedItems").get<bool>();
  e.startingLimitedItems = json.at("startingLimitedItems").get<int>();
  e.endingLimitedItems = json.at("endingLimitedItems").get<int>();
  e.currentLimitedItems = json.at("currentLimitedItems").get<int>();
  e.eventCompletedByUser = json.at("eventCompletedByUser").get<bool>();
  e.preEventSeen = json.at("preEventSeen").get<bool>();
  e.postEventSeen = json.at("postEventSeen").get<bool>();
  e.activeSeen = json.at("activeSeen").get<bool>();
  e.completeSeen = json.at("completeSeen").get<bool>();
  e.sessionCountDuringActivePeriod = json.at("sessionCountDuringActivePeriod").get<int>();
  e.eventStartedByUser = json.at("eventStartedByUser").get<bool>();
  // The cached status and a running countdown were based on the values just replaced, so both are
  // dropped at the end to keep them from describing the former event.
  e.statusCache.reset();
  e.StopTimer();
}

}  // namespace Quenfold
