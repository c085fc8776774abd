/*
 * Converts quest lists to and from JSON text and keeps them, with two time settings, in the player
 * preferences. Saving runs each record through QuestRecordToJson; loading goes through FromJson,
 * which raises on malformed data. The public getters and setters catch those exceptions and log
 * them, so callers get an empty list or a default instead.
 */
#include "quests/manager/quest_storage.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

// The keys must match those in QuestRecordFromJson: a key renamed on one side is silently skipped
// when read. Enumerations are written as numbers, so reordering their values would change the
// meaning of lists already saved.
Json QuestRecordToJson(const QuestModel& q) {
  Json o = Json::object();
  o["project"] = q.project;
  o["rewardName"] = static_cast<int>(q.rewardName);
  o["rewardValue"] = q.rewardValue;
  o["questEvent"] = static_cast<int>(q.questEvent);
  o["multiplier"] = q.multiplier;
  o["requiredValue"] = q.requiredValue;
  o["difficulty"] = static_cast<int>(q.difficulty);
  o["questResetType"] = q.questResetType;
  o["title"] = q.title;
  o["objective"] = q.objective;
  o["id"] = q.id;
  o["acceptedAtTimestamp"] = q.acceptedAtTimestamp;
  o["progress"] = q.progress;
  o["finished"] = q.finished;
  o["finishedAtTimestamp"] = q.finishedAtTimestamp;
  o["claimed"] = q.claimed;
  o["secondsSinceLastUpdate"] = q.secondsSinceLastUpdate;
  o["serverTime"] = q.serverTime;
  o["status"] = static_cast<int>(q.status);
  return o;
}

// A missing or null key leaves `into` at its default, so lists saved before a field existed still
// load. A value of the wrong type raises.
template <class T>
void ReadStoredQuestField(const Json& o, const char* key, T& into) {
  auto found = o.find(key);
  if (found != o.end() && !found->is_null()) into = found->get<T>();
}

// An enumeration stored as its value; a value outside the enumeration is a broken list.
template <class E>
void ReadStoredQuestEnum(const Json& o, const char* key, E& into, int count) {
  // Starting from the current value lets a missing key keep the default, which then goes through
  // the same range check.
  int value = static_cast<int>(into);
  ReadStoredQuestField(o, key, value);
  if (value < 0 || value >= count) throw Exception(std::string("Stored quest has a bad ") + key);
  into = static_cast<E>(value);
}

QuestModel QuestRecordFromJson(const Json& o) {
  if (!o.is_object()) throw Exception("Stored quest is not an object");
  QuestModel q;
  ReadStoredQuestField(o, "project", q.project);
  // The bound is one past Candy, so Candy is the highest value accepted; a currency placed after
  // it would be refused here until the bound moves.
  ReadStoredQuestEnum(o, "rewardName", q.rewardName, static_cast<int>(CurrencyName::Candy) + 1);
  ReadStoredQuestField(o, "rewardValue", q.rewardValue);
  // The name table's size is the bound, so the table needs one entry for each event, in step with
  // the enumeration.
  ReadStoredQuestEnum(o, "questEvent", q.questEvent, static_cast<int>(kQuestEventNames.size()));
  ReadStoredQuestField(o, "multiplier", q.multiplier);
  ReadStoredQuestField(o, "requiredValue", q.requiredValue);
  ReadStoredQuestEnum(o, "difficulty", q.difficulty, static_cast<int>(kQuestDifficultyNames.size()));
  ReadStoredQuestField(o, "questResetType", q.questResetType);
  ReadStoredQuestField(o, "title", q.title);
  ReadStoredQuestField(o, "objective", q.objective);
  ReadStoredQuestField(o, "id", q.id);
  ReadStoredQuestField(o, "acceptedAtTimestamp", q.acceptedAtTimestamp);
  ReadStoredQuestField(o, "progress", q.progress);
  ReadStoredQuestField(o, "finished", q.finished);
  ReadStoredQuestField(o, "finishedAtTimestamp", q.finishedAtTimestamp);
  ReadStoredQuestField(o, "claimed", q.claimed);
  ReadStoredQuestField(o, "secondsSinceLastUpdate", q.secondsSinceLastUpdate);
  ReadStoredQuestField(o, "serverTime", q.serverTime);
  ReadStoredQuestEnum(o, "status", q.status, static_cast<int>(kQuestStatusNames.size()));
  return q;
}

}  // namespace

std::string QuestStorage::ToJson(const QuestList& quests) {
  Json list = Json::array();
  for (const QuestModel& quest : quests.list) list.push_back(QuestRecordToJson(quest));
  Json root = Json::object();
  root["list"] = std::move(list);
  return root.dump();
}

QuestList QuestStorage::FromJson(const std::string& text) {
  const Json root = Json::parse(text);
  if (!root.is_object()) throw Exception("Stored quest list is not an object");
  QuestList quests;
  auto found = root.find("list");
  // An object without a list counts as an empty list; a list of another type is treated as damage.
  if (found == root.end() || found->is_null()) return quests;
  if (!found->is_array()) throw Exception("Stored quest list has no array");
  // One bad record raises and so rejects the whole list, not just that record.
  for (const Json& item : *found) quests.list.push_back(QuestRecordFromJson(item));
  return quests;
}

std::vector<QuestModel> QuestStorage::GetQuestsFromStorage(const std::string& storageKey) {
  try {
    const std::string text = QFPlayerPrefs::GetPref(storageKey, std::string());
    // Empty text is the default for an absent key and must be caught here, because the parser
    // raises on it.
    if (text.empty()) return {};
    return FromJson(text).list;
  } catch (const std::exception& e) {
    Logger::Error(std::string("QuestStorage GetQuestsFromStorage failed: ") + e.what());
    return {};
  }
}

void QuestStorage::SaveQuestsOnStorage(const std::vector<QuestModel>& quests, const std::string& storageKey) {
  try {
    // The text is built in full before the preference is set, so a failure while serialising
    // leaves the stored value untouched.
    QFPlayerPrefs::SetPref(storageKey, ToJson(QuestList{quests}));
  } catch (const std::exception& e) {
    Logger::Error(std::string("QuestStorage SaveQuestsOnStorage failed: ") + e.what());
  }
}

int QuestStorage::GetLastQuestServerTimestamp() {
  try {
    // The default of -1 marks an absent value; it is then stored as 0, so later reads find a valid
    // number.
    int value = QFPlayerPrefs::GetPref(kLastServerTimeKey, -1);
    if (value < 0) {
      value = 0;
      QFPlayerPrefs::SetPref(kLastServerTimeKey, value);
    }
    return value;
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return 0;
  }
}

void QuestStorage::SetLastQuestServerTimestamp(int value) {
  try {
    const int stored = QFPlayerPrefs::GetPref(kLastServerTimeKey, 0);
    // With 500 stored, a late reply carrying 400 leaves 500, so time never runs backwards for
    // readers.
    QFPlayerPrefs::SetPref(kLastServerTimeKey, std::max(stored, value));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

bool QuestStorage::GetUseLocalTimestamp() {
  try {
    return QFPlayerPrefs::GetPref(kUseLocalTimestampKey, false);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // A value that cannot be read counts as false, the same as one never set.
    return false;
  }
}

void QuestStorage::SetUseLocalTimestamp(bool value) {
  try {
    QFPlayerPrefs::SetPref(kUseLocalTimestampKey, value);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
