#pragma once

namespace Quenfold {

// Stand-in: the quests' keeper; the quests grow it. Announced with
// StickyChannel::ProviderRequestAsync<QuestManager>.
class QuestManager {
 public:
  virtual ~QuestManager() = default;
  // Quests moved on since the quests panel was last shown; the leaderboard modals offer the panel then.
  virtual bool DidQuestsChanged() const { return false; }
};

}  // namespace Quenfold
