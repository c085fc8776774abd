#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_condition.h"

namespace Quenfold {

class AchievementManager;
class BasementPlayerStorage;
class DashboardEventsManager;
class DXLManager;
class IEventBus;
class IEndGameResult;
class OrlunScoreQFModule;
class PlayerDaysPlayedBase;
class PlayerStorageOrlunBase;

// The lifetime statistics of the Orlun run: counted from round, board, currency and achievement
// messages into the Orlun storage, each change an achievement can test reported as
// AchievementChannel::AchievementConditionChanged. Once its services are known it replays every
// statistic, marked as coming from start-up, once per device-flag reset. Announced with
// StickyChannel::ProviderRequestAsync<StatsManagerOrlun>.
class StatsManagerOrlun : public QFModel {
 public:
  static constexpr const char* kElevatorEvent = "the_elevator";
  static constexpr int kNoRank = 2147483647;

  StatsManagerOrlun();
  ~StatsManagerOrlun() override;

  virtual int TotalRoundsPlayed() const { return GetTotalRoundsPlayed(); }
  int GetTotalRoundsPlayed() const;
  int GetDaysPlayed() const;
  // The basement's best floor while it is active and counts for achievements; else -1.
  int GetBasementFloorReached() const;
  // Writes the statistic behind the condition without a report. A value outside 32 bits for a
  // 32-bit statistic raises OverflowException and stores nothing.
  void ForceSetStatValue(std::int64_t newValue, AchievementCondition condition);
  void ForceSetStatValue(bool newValue, AchievementCondition condition);

  DXLManager* dxl = nullptr;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  PlayerStorageOrlunBase* storageOrlun = nullptr;
  BasementPlayerStorage* storageBasementOrlun = nullptr;
  PlayerDaysPlayedBase* playerDaysPlayed = nullptr;
  AchievementManager* achievementManager = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  bool startAchievementsSend = false;

 private:
  void Subscribe();
  void OnRoundEnd(const IEndGameResult* result);
  // Raises a stored total through its setter, reporting (new, old); never lowers it.
  template <class Get, class Set>
  void RaiseTotal(int newValue, AchievementCondition condition, Get get, Set set, bool fromStartUp = false);
  void SetWinStreak(int value);
  void SetLoseStreak(int value);
  void UpdateHighestMultiplier(bool fromStartUp);
  void Report(AchievementCondition condition, std::int64_t newValue, std::int64_t oldValue, bool fromStartUp,
              bool isBool = false);
  void TryStartUpReplay();
  OrlunScoreQFModule* ScoreModule();

  OrlunScoreQFModule* scoreModuleOrlun = nullptr;
  // Reports made before the achievement manager was announced: the latest of each condition (from
  // the old value of its first), in the order the conditions first came, so at most one a condition.
  std::vector<AchievementChannel::AchievementConditionChanged> heldSends_;
  // The modules have loaded without an achievement manager: this game has none, nothing is held.
  bool noAchievements_ = false;
};

}  // namespace Quenfold
