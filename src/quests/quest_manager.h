#pragma once

namespace Quenfold {

// Stand-in: the quests' keeper; the quests grow it. Announced with
// StickyChannel::ProviderRequestAsync<QuestManager>.
class QuestManager {
 public:
  virtual ~QuestManager() = default;
};

}  // namespace Quenfold
