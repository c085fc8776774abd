/*
 * Translates achievement records to and from JSON, for the player's stored list as well as for the
 * authored collection. Both read records through the same from_json, but the collection then
 * clones each one and is stricter about its outer array.
 */
#include "quests/achievements/achievement_storage.h"

#include "core/util/exceptions.h"

namespace Quenfold {

namespace {

// The search relies on Candy being the last currency value; one added after it would be read back
// as None, like an unknown name.
CurrencyName CurrencyFromStoredName(const std::string& name) {
  for (int value = 0; value <= static_cast<int>(CurrencyName::Candy); ++value) {
    if (name == ToString(static_cast<CurrencyName>(value))) return static_cast<CurrencyName>(value);
  }
  return CurrencyName::None;
}

template <class T>
void ReadStoredField(const Json& j, const char* key, T& into) {
  // A missing or null key leaves the target at the value it had, so callers set their defaults
  // beforehand.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(into);
}

}  // namespace

void to_json(Json& j, const Achievement& a) {
  j = Json::object();
  j["id"] = a.id;
  j["index"] = a.index;
  j["title"] = a.title;
  j["description"] = a.description;
  // Stored by name, so reordering the conditions doesn't affect existing files. The status below
  // is stored as its number, so its values must keep their meaning.
  j["condition"] = a.condition ? AchievementConditions::Info(*a.condition).name : "";
  j["requiredAmount"] = a.requiredAmount;
  j["currentAmount"] = a.currentAmount;
  j["itemRewardId"] = a.itemRewardId;
  j["status"] = static_cast<std::int32_t>(a.status);
  j["rewardCurrencyName"] = ToString(a.rewardCurrencyName);
  j["rewardCurrencyQuantity"] = a.rewardCurrencyQuantity;
}

void from_json(const Json& j, Achievement& a) {
  if (!j.is_object()) throw InvalidOperationException("An achievement must be an object");
  ReadStoredField(j, "id", a.id);
  ReadStoredField(j, "index", a.index);
  ReadStoredField(j, "title", a.title);
  ReadStoredField(j, "description", a.description);
  std::string condition;
  ReadStoredField(j, "condition", condition);
  a.condition = AchievementConditions::GetEnum(condition);
  // The default depends on the condition and must be set before currentAmount is read, so that a
  // record without that key starts from it.
  a.currentAmount = a.condition ? AchievementConditions::GetDefaultValue(*a.condition) : 0;
  ReadStoredField(j, "requiredAmount", a.requiredAmount);
  ReadStoredField(j, "currentAmount", a.currentAmount);
  ReadStoredField(j, "itemRewardId", a.itemRewardId);
  std::int32_t status = 0;
  ReadStoredField(j, "status", status);
  // Only 0 to 3 are cast; a stored 7 or -1 becomes LockedNotSeen.
  a.status = status >= 0 && status <= 3 ? static_cast<Achievement::AchievementStatus>(status)
                                        : Achievement::AchievementStatus::LockedNotSeen;
  std::string currency;
  ReadStoredField(j, "rewardCurrencyName", currency);
  a.rewardCurrencyName = CurrencyFromStoredName(currency);
  ReadStoredField(j, "rewardCurrencyQuantity", a.rewardCurrencyQuantity);
}

void to_json(Json& j, const AchievementsList& document) {
  j = Json::object();
  j["list"] = Json::array();
  for (const Achievement& a : document.list) j["list"].push_back(Json(a));
}

void from_json(const Json& j, AchievementsList& document) {
  document.list.clear();
  auto it = j.find("list");
  // A document without a list reads as empty, which LoadFromStorage treats like having no file.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw InvalidOperationException("\"list\" must be an array");
  for (const Json& entry : *it) document.list.push_back(entry.get<Achievement>());
}

AchievementCollection AchievementCollection::FromJson(std::string_view text) {
  const Json root = Json::parse(text);
  auto it = root.find("Achievements");
  // Here a missing array is an error, and one entry that is not an object fails the whole
  // collection.
  if (it == root.end() || !it->is_array()) throw InvalidOperationException("\"Achievements\" must be an array");
  AchievementCollection collection;
  for (const Json& entry : *it) {
    Achievement a = entry.get<Achievement>();
    // Authored records carry no progress: a fresh record of the same authored fields.
    collection.Achievements.push_back(a.Clone());
  }
  return collection;
}

}  // namespace Quenfold
