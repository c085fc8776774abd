#pragma once

#include <cstdint>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

class AchievementManagerWithDXL;
class OrlunItemStorage;
class StatsManagerOrlun;

// Development builds: debug-menu commands that drive each reported statistic to a value, unlock
// every achievement, or unlock one Orlun item.
class DebugAchievements : public QFBehaviour {
 public:
  AchievementManagerWithDXL* achievementManager = nullptr;
  StatsManagerOrlun* orlunStatsManager = nullptr;
  OrlunItemStorage* itemStorage = nullptr;

  // A parameter of 0 or less does nothing; text that is no 32-bit number raises FormatException.
  void UpdateProgress(const std::string& parameter, AchievementCondition condition);
  void UpdateProgressBool(const std::string& parameter, AchievementCondition condition);
  // One condition a frame, each sent its hardest goal.
  platform::Routine UnlockAll();

 protected:
  void Start() override;

 private:
  void AddCommands();
  void SendValue(std::int64_t value, AchievementCondition condition);
  void SendYes(bool value, AchievementCondition condition);

  bool commandsAdded_ = false;
};

}  // namespace Quenfold
