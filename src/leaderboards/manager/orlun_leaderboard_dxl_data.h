#pragma once

#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

class DXLManager;
class DashboardEventsManager;

// Per Orlun kind, in the cloud document's custom data: the last finished version seen, the
// finished version whose end the player was last shown, and the live event of the latest reply.
// Nothing is kept here; every call reads the document afresh.
class OrlunLeaderboardDXLData : public QFModel {
 public:
  static constexpr const char* dataKey = "leaderboard_data";
  static constexpr const char* typesArrayKey = "types_array";
  static constexpr const char* typeKey = "type";
  static constexpr const char* versionKey = "version";
  static constexpr const char* lastRewardVersionKey = "last_reward_version";
  static constexpr const char* activeEventKey = "active_event";
  static constexpr const char* kOldCurrentDataKey = "current_leaderboard_data";
  static constexpr const char* kOldVersionViewedKey = "orlun_ldb_reward_version_viewed";

  struct LeaderboardDXLData {
    LeaderboardTypes::Types type = LeaderboardTypes::Types::ORLUN_DAILY;
    int version = -1;
    int lastRewardVersion = -1;
    std::string activeEvent;
  };

  OrlunLeaderboardDXLData();
  ~OrlunLeaderboardDXLData() override;

  void SaveCurrentDataInDXL(LeaderboardTypes::Types type, int version, bool triggerSendUpdate);
  std::string GetLastActiveEventBundleFromDXL(LeaderboardTypes::Types type);
  // -1 when the kind has no record.
  int GetLdbLastRewardVersionViewed(LeaderboardTypes::Types type);
  void SetLdbLastRewardVersionViewed(LeaderboardTypes::Types type, int newVersion);

  // The records as the document holds them, up to the first damaged one.
  std::vector<LeaderboardDXLData> GetCurrentDataFromDXL() const;
  static Json GetLeaderboardDXLDataJSON(const std::vector<LeaderboardDXLData>& records);
  std::string GetActiveDashboardEvent() const;

  DXLManager* dxlManager = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;

 private:
  bool IsLdbTypeInDXLData(const std::vector<LeaderboardDXLData>& records, LeaderboardTypes::Types type) const;
  void RemoveOldLeaderboardDataFromDXL(const std::string& key);
  void Publish(const std::vector<LeaderboardDXLData>& records, bool triggerSendUpdate);
  const Json* CustomData() const;
};

}  // namespace Quenfold
