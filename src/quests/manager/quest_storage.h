#pragma once

#include <string>
#include <vector>

#include "quests/quest_model.h"

namespace Quenfold {

// Whole quest lists kept as JSON text in the device settings.
class QuestStorage {
 public:
  static constexpr const char* kQuestsKey = "questsLocalStorageKey";
  static constexpr const char* kNotClaimedQuestsKey = "notClaimedQuestsLocalStorageKey";
  static constexpr const char* kLastServerTimeKey = "questLastServerTimeKey";
  static constexpr const char* kUseLocalTimestampKey = "useLocalTimeStampKey";

  QuestStorage() = delete;

  // New records parsed afresh at every call; an absent or unreadable value gives an empty list
  // (the latter logged) and stays as it is.
  static std::vector<QuestModel> GetQuestsFromStorage(const std::string& storageKey);
  // Replaces the stored list; a failure is logged and the old value stays.
  static void SaveQuestsOnStorage(const std::vector<QuestModel>& quests, const std::string& storageKey);

  // Never decreases; a negative stored value reads as 0.
  static int GetLastQuestServerTimestamp();
  static void SetLastQuestServerTimestamp(int value);
  static bool GetUseLocalTimestamp();
  static void SetUseLocalTimestamp(bool value);

  // The stored form: {"list":[{...19 fields in record order...}]}.
  static std::string ToJson(const QuestList& quests);
  // Raises on text that is not such a list.
  static QuestList FromJson(const std::string& text);
};

}  // namespace Quenfold
