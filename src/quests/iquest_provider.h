#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quests/quest_model.h"

namespace Quenfold {

class DXLManager;
class QuestQFModule;

// Counted events in the order each was first counted; that order is the order they are sent in.
using QuestEventCounts = std::vector<std::pair<QuestEvent, int>>;

// Where the quest manager's requests go: the quest server or the device's built-in list. Each
// request ends in exactly one of its two callbacks. Announced with
// StickyChannel::ProviderRequestAsync<IQuestProvider>.
class IQuestProvider {
 public:
  using Fail = std::function<void()>;
  using OnQuests = std::function<void(std::vector<QuestModel>)>;
  using OnProgress = std::function<void(std::vector<QuestModel>, int serverTime)>;
  using OnId = std::function<void(std::string id, int serverTime)>;
  using OnIds = std::function<void(std::vector<std::string> ids, int serverTime)>;

  virtual ~IQuestProvider() = default;

  virtual void GetQuestsFromServer(DXLManager* dxl, QuestQFModule* module, OnQuests callback, Fail failCallback,
                                   bool logQuests) = 0;
  virtual void UpdateQuestsOnServer(DXLManager* dxl, QuestQFModule* module, const QuestEventCounts& questEvents,
                                    OnProgress callback, Fail failCallback) = 0;
  virtual void AcceptQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                                   Fail failCallback) = 0;
  virtual void ClaimRewardsFromServer(DXLManager* dxl, QuestQFModule* module, OnIds callback, Fail failCallback) = 0;
  virtual void ResetQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                                  Fail failCallback) = 0;
  // Daily reset moments (resetHour o'clock UTC) after lastTime and at or before newTime.
  virtual int GetNumberOfResetIntervalsForTimestamps(int lastTime, int newTime, int resetHour) = 0;
};

}  // namespace Quenfold
