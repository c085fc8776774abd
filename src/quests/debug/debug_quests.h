#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class QuestManager;

// Development builds: the quest commands of the debug menu. They come only when the quest
// manager is already announced as the component starts.
class DebugQuests : public QFBehaviour {
 public:
  QuestManager* questsManager = nullptr;

  // Seconds from the fetch time to the next daily reset at resetHour o'clock UTC.
  static int SecondsUntilNextReset(int fromTimestamp, int resetHour);

 protected:
  void Start() override;

 private:
  void AddCommands();
};

}  // namespace Quenfold

namespace Quenfold {

// On the boot object: puts the quest commands on their own object once the quest manager is
// announced, so they find it at their start.
class DebugQuestsPlacer : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold
