#pragma once

#include "core/base/qf_model.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

class DXLManager;
class DashboardEventsManager;
class IOrlunLeaderboardRun;

// Which of the four Orlun boards is the player's: daily or hall of fame by the run's flag, the
// event variant while a live event with a board of its own runs. Answered afresh at every call.
class OrlunLeaderboardTypeManager : public QFModel, public ILeaderboardTypes {
 public:
  static constexpr const char* isLastLeaderboardTypeKey = "is_last_ldb_event_type";

  OrlunLeaderboardTypeManager();
  ~OrlunLeaderboardTypeManager() override;

  LeaderboardTypes::Types GetCurrentLeaderboardType() const override;
  // The board of the round being played: an event that ended during the round still counts.
  LeaderboardTypes::Types GetLeaderboardTypeForCurrentGame() const;

  bool IsEventLeaderboardValid() const;
  bool IsLastLdbEventTypeInDXL() const;
  void SaveIsLastLdbEventTypeInDXL(bool isEventType) const;
  void AtGameStart();

  bool roundStartedWithEventLdb = false;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  IOrlunLeaderboardRun* storageManager = nullptr;
  DXLManager* dxlManager = nullptr;

 private:
  LeaderboardTypes::Types KindOf(bool event) const;
};

}  // namespace Quenfold
