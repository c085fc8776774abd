#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"
#include "quests/quest_model.h"

namespace Quenfold {

class QFBehaviour;

// The quest messages between the quest manager, the quest views, the round trackers and the
// screens that embed quest panels.
struct QuestChannel : GameEvent {
  struct QuestsUpdated;
  struct FinishedUpdateProgressForQuests;
  struct PayOutRewardForQuest;
  struct RemoveNotClaimedQuest;
  struct SendQuestProgressToServer;
  struct ForceUpdateQuestsUI;
  struct QuestModalOpened;
  struct QuestModalClosed;
};

// The manager's list changed; `questList` is its current list.
struct QuestChannel::QuestsUpdated : QuestChannel {
  explicit QuestsUpdated(std::vector<QuestModel> questList) : questList(std::move(questList)) {}
  std::vector<QuestModel> questList;
};
// A progress reply changed at least one quest.
struct QuestChannel::FinishedUpdateProgressForQuests : QuestChannel {};
// A claimed quest's reward waits for a view: the first view credits it, answers true and sets
// `answered`, so other live views only celebrate.
struct QuestChannel::PayOutRewardForQuest : QuestChannel {
  PayOutRewardForQuest(QuestModel quest, std::function<void(bool)> uiResponse)
      : quest(std::move(quest)), uiResponse(std::move(uiResponse)) {}
  QuestModel quest;
  std::function<void(bool)> uiResponse;
  bool answered = false;
};
// A view paid the quest's reward.
struct QuestChannel::RemoveNotClaimedQuest : QuestChannel {
  explicit RemoveNotClaimedQuest(QuestModel quest) : quest(std::move(quest)) {}
  QuestModel quest;
};
// A tournament round ended and its quest events were logged.
struct QuestChannel::SendQuestProgressToServer : QuestChannel {};
struct QuestChannel::ForceUpdateQuestsUI : QuestChannel {
  explicit ForceUpdateQuestsUI(std::vector<QuestModel> questsToShow) : questsToShow(std::move(questsToShow)) {}
  std::vector<QuestModel> questsToShow;
};
// A screen showing the quest panel came in or went; `modal` is that screen's behaviour.
struct QuestChannel::QuestModalOpened : QuestChannel {
  explicit QuestModalOpened(const QFBehaviour* modal) : modal(modal) {}
  const QFBehaviour* modal;
};
struct QuestChannel::QuestModalClosed : QuestChannel {
  explicit QuestModalClosed(const QFBehaviour* modal) : modal(modal) {}
  const QFBehaviour* modal;
};

}  // namespace Quenfold
