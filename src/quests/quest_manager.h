#pragma once

namespace Quenfold {

// Stand-in: the quests' keeper; the quests grow it. Announced with
// StickyChannel::ProviderRequestAsync<QuestManager>.
class QuestManager {
 public:
  virtual ~QuestManager() = default;

  // Whether the quests changed since last asked; asking clears the change.
  virtual bool DidQuestsChanged() {
    const bool changed = questsChanged;
    questsChanged = false;
    return changed;
  }

  // The quest progress of the last round is being sent to the server.
  bool isUpdateRequestRunning = false;
  bool questsChanged = false;
};

}  // namespace Quenfold
