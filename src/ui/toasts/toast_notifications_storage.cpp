#include "ui/toasts/toast_notifications_storage.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Quenfold {

namespace {

template <class T>
T Read(const Json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->template get<T>();
}

}  // namespace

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

void from_json(const Json& j, RewardToastNotification& toast) {
  toast.priority = static_cast<BaseToastNotification::Priority>(
      Read<std::int32_t>(j, "priority", static_cast<std::int32_t>(BaseToastNotification::Priority::None)));
  toast.message = Read<std::string>(j, "message", "");
  toast.autoHide = Read<bool>(j, "autoHide", false);
  toast.hasCloseButton = Read<bool>(j, "hasCloseButton", false);
  toast.timeOnScreen = Read<float>(j, "timeOnScreen", -1.0f);
  // Beyond a float's range it would be written as null: a time without end, as -1 means.
  if (!std::isfinite(toast.timeOnScreen)) toast.timeOnScreen = -1.0f;
  toast.internalPriority = Read<std::int32_t>(j, "internalPriority", BaseToastNotification::kNoInternalPriority);
  toast.rank = Read<std::int32_t>(j, "rank", 0);
  toast.rewardAmount = Read<std::int32_t>(j, "rewardAmount", 0);
  toast.rewardPayedOut = Read<bool>(j, "rewardPayedOut", false);
  toast.rewardName = static_cast<CurrencyName>(Read<int>(j, "rewardName", 0));
  toast.rewardSource = static_cast<CurrencyUpdateSource>(Read<int>(j, "rewardSource", 0));
  toast.secondaryRewardAmount = Read<std::int32_t>(j, "secondaryRewardAmount", 0);
  toast.secondaryRewardName = Read<std::string>(j, "secondaryRewardName", "");
  toast.secondaryRewardSource = static_cast<CurrencyUpdateSource>(Read<int>(j, "secondaryRewardSource", 0));
}

void to_json(Json& j, const TostNotificationDictionary& document) {
  Json list = Json::array();
  for (const auto& toast : document.myList) {
    if (toast) list.push_back(*toast);
  }
  j = Json::object();
  j["myList"] = std::move(list);
}

void from_json(const Json& j, TostNotificationDictionary& document) {
  document.myList.clear();
  auto it = j.find("myList");
  if (it == j.end() || !it->is_array()) return;
  for (const Json& item : *it) {
    auto toast = std::make_shared<RewardToastNotification>();
    item.get_to(*toast);
    document.myList.push_back(std::move(toast));
  }
}

}  // namespace Quenfold
