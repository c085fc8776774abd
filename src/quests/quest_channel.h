#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the quests' messages that the bracket and the win screens use; the quests grow it.
struct QuestChannel : GameEvent {
  struct FinishedUpdateProgressForQuests;
  struct QuestModalOpened;
  struct QuestModalClosed;
};

// The quest progress sent after a round changed the local quests.
struct QuestChannel::FinishedUpdateProgressForQuests : QuestChannel {};
// A screen showing the quest panel came in or went; `modal` is that screen's behaviour.
struct QuestChannel::QuestModalOpened : QuestChannel {
  explicit QuestModalOpened(const void* modal) : modal(modal) {}
  const void* modal;
};
struct QuestChannel::QuestModalClosed : QuestChannel {
  explicit QuestModalClosed(const void* modal) : modal(modal) {}
  const void* modal;
};

}  // namespace Quenfold
