/*
 * Turns the waiting reward toasts into JSON and back, field by field. The helpers at the top read
 * one member each: an absent or null one gives the fallback, and one of the wrong kind or outside
 * its range throws DamagedFieldError. The toast's reader is built from these helpers, and the
 * document's reader runs it on the items of the stored list. Writer and reader share no table of
 * keys, so a key changed in one has to change in the other.
 */
#include "ui/toasts/toast_notifications_storage.h"

#include <cmath>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/stored_fields.h"

namespace Quenfold {

namespace {

using StoredFields::Find;
using StoredFields::Int32;
using StoredFields::Within;

// One past the last accepted number, handed to StoredFields::Enum as the bound. A currency added
// behind Candy has to move this line, or its stored toasts fall outside the range.
constexpr std::int32_t kCurrencyNames = static_cast<std::int32_t>(CurrencyName::Candy) + 1;
constexpr std::int32_t kUpdateSources = static_cast<std::int32_t>(CurrencyUpdateSource::WelcomeGift) + 1;

// Strict about the kind: a stored 1 or "true" throws and is not taken as true.
bool Bool(const Json& record, const char* key, bool fallback) {
  const Json* member = Find(record, key);
  if (!member || member->is_null()) return fallback;
  if (!member->is_boolean()) throw DamagedFieldError(key, std::string("is ") + member->type_name() + ", not true or false");
  return member->get<bool>();
}

// Whole numbers count as numbers too, so a stored 5 reads as 5.0.
float Float(const Json& record, const char* key, float fallback) {
  const Json* member = Find(record, key);
  if (!member || member->is_null()) return fallback;
  if (!member->is_number()) throw DamagedFieldError(key, std::string("is ") + member->type_name() + ", not a number");
  return member->get<float>();
}

// A stored amount is paid out as it stands: one below zero would take currency away.
std::int32_t Amount(const Json& record, const char* key) {
  // An absent amount falls back to 0, which passes the check; a stored -5 throws.
  const std::int32_t amount = Int32(record, key, 0);
  if (amount < 0) throw DamagedFieldError(key, "holds " + std::to_string(amount) + ", below zero");
  return amount;
}

BaseToastNotification::Priority PriorityOf(const Json& record) {
  using Priority = BaseToastNotification::Priority;
  const Json* member = Find(record, "priority");
  if (!member || member->is_null()) return Priority::None;
  std::int32_t number = 0;
  Within("priority", [&] { number = StoredFields::Int32Of(*member); });
  // The known values are None and the unbroken run from ChallengeEventReward to ItemUnlocked. A
  // new priority numbered outside that run would be written without complaint and refused when
  // read back.
  const bool known = number == static_cast<std::int32_t>(Priority::None) ||
                     (number >= static_cast<std::int32_t>(Priority::ChallengeEventReward) &&
                      number <= static_cast<std::int32_t>(Priority::ItemUnlocked));
  if (!known) throw DamagedFieldError("priority", "holds " + std::to_string(number) + ", no toast priority");
  return static_cast<Priority>(number);
}

}  // namespace

// Enums are stored as their numbers, so reordering the enumerators changes what toasts already on
// disk mean.
void to_json(Json& j, const RewardToastNotification& toast) {
  j = Json::object();
  j["priority"] = static_cast<std::int32_t>(toast.priority);
  j["message"] = toast.message;
  j["autoHide"] = toast.autoHide;
  j["hasCloseButton"] = toast.hasCloseButton;
  j["timeOnScreen"] = toast.timeOnScreen;
  j["internalPriority"] = toast.internalPriority;
  j["rank"] = toast.rank;
  j["rewardAmount"] = toast.rewardAmount;
  j["rewardPayedOut"] = toast.rewardPayedOut;
  j["rewardName"] = static_cast<int>(toast.rewardName);
  j["rewardSource"] = static_cast<int>(toast.rewardSource);
  j["secondaryRewardAmount"] = toast.secondaryRewardAmount;
  j["secondaryRewardName"] = toast.secondaryRewardName;
  j["secondaryRewardSource"] = static_cast<int>(toast.secondaryRewardSource);
}

// Fields are set one after another, so a throw halfway leaves the toast partly filled. The list
// reader below therefore passes a fresh toast and keeps it only after this returns.
void from_json(const Json& j, RewardToastNotification& toast) {
  StoredFields::RequireObject(j);
  toast.priority = PriorityOf(j);
  toast.message = StoredFields::Text(j, "message", "");
  toast.autoHide = Bool(j, "autoHide", false);
  toast.hasCloseButton = Bool(j, "hasCloseButton", false);
  toast.timeOnScreen = Float(j, "timeOnScreen", -1.0f);
  // Beyond a float's range it would be written as null: a time without end, as -1 means.
  if (!std::isfinite(toast.timeOnScreen)) toast.timeOnScreen = -1.0f;
  toast.internalPriority = Int32(j, "internalPriority", BaseToastNotification::kNoInternalPriority);
  toast.rank = Int32(j, "rank", 0);
  toast.rewardAmount = Amount(j, "rewardAmount");
  toast.rewardPayedOut = Bool(j, "rewardPayedOut", false);
  toast.rewardName = StoredFields::Enum(j, "rewardName", CurrencyName::None, kCurrencyNames);
  toast.rewardSource = StoredFields::Enum(j, "rewardSource", CurrencyUpdateSource::StartingAmount, kUpdateSources);
  toast.secondaryRewardAmount = Amount(j, "secondaryRewardAmount");
  toast.secondaryRewardName = StoredFields::Text(j, "secondaryRewardName", "");
  toast.secondaryRewardSource =
      StoredFields::Enum(j, "secondaryRewardSource", CurrencyUpdateSource::StartingAmount, kUpdateSources);
}

void to_json(Json& j, const TostNotificationDictionary& document) {
  Json list = Json::array();
  for (const auto& toast : document.myList) {
    // Null entries are skipped, so each stored item is an object that the reader can accept.
    if (toast) list.push_back(*toast);
  }
  j = Json::object();
  j["myList"] = std::move(list);
}

// The old list goes first, and the new one moves in only after the whole loop. A document without
// a list, or one whose reading throws, therefore ends up empty and not half filled.
void from_json(const Json& j, TostNotificationDictionary& document) {
  document.myList.clear();
  StoredFields::RequireObject(j);
  const Json* list = StoredFields::List(j, "myList");
  if (!list) return;
  std::vector<std::shared_ptr<RewardToastNotification>> read;
  StoredFields::ForEach(*list, "myList", [&read](const Json& item) {
    auto toast = std::make_shared<RewardToastNotification>();
    from_json(item, *toast);
    read.push_back(std::move(toast));
  });
  document.myList = std::move(read);
}

}  // namespace Quenfold
