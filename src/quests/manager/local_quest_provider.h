#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "platform/base/liveness.h"
#include "quests/iquest_provider.h"

namespace Quenfold {

// Plays the quest server on the device from 18 built-in quests, stamping every answer with the
// device's time. Its state lives in memory: every start begins again from the built-in list.
class LocalQuestProvider : public QFModel, public IQuestProvider {
 public:
  LocalQuestProvider();
  ~LocalQuestProvider() override;

  void GetQuestsFromServer(DXLManager* dxl, QuestQFModule* module, OnQuests callback, Fail failCallback,
                           bool logQuests) override;
  void UpdateQuestsOnServer(DXLManager* dxl, QuestQFModule* module, const QuestEventCounts& questEvents,
                            OnProgress callback, Fail failCallback) override;
  void AcceptQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                           Fail failCallback) override;
  void ClaimRewardsFromServer(DXLManager* dxl, QuestQFModule* module, OnIds callback, Fail failCallback) override;
  void ResetQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                          Fail failCallback) override;
  int GetNumberOfResetIntervalsForTimestamps(int lastTime, int newTime, int resetHour) override;

  static std::vector<QuestModel> BuiltInQuests();

  // Seconds before each answer, so it always comes after the call, as a network answer would.
  float callBackDelay = 0.1f;
  std::vector<QuestModel> defaultQuests;
  std::vector<QuestModel> currentQuests;

 private:
  void Answer(std::function<void()> callback);

  platform::Liveness liveness_;
};

}  // namespace Quenfold
