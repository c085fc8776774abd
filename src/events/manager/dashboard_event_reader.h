#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/json.h"
#include "economy/paying_status.h"
#include "events/dashboard_event.h"

namespace Quenfold {

// Reads the server's event list: each entry becomes a DashboardEvent, and one bad entry is
// logged and rejects the whole list.
struct DashboardEventReader {
  static bool TryParse(const std::string& text, std::vector<std::unique_ptr<DashboardEvent>>& list);
  static bool TryParse(const Json& node, std::unique_ptr<DashboardEvent>& event);
  static PayingStatus GetPayinStatusFromString(const std::string* text);
  static bool AbovePayingStatusFromString(const std::string* text);
  static DashboardEvent::EligibleLeaderboard GetEligibleLeaderboardFromString(const std::string* text);
  static DashboardEvent::ChallengeType GetChallengeType(const std::string& text);
  static std::vector<std::int32_t> GetPlatformsFromArray(const Json& array);
  static std::int32_t ParseRuntimePlatform(const std::string& text);
};

// The file form of one event: every field but the countdown and the status cache.
void to_json(Json& json, const DashboardEvent& event);
void from_json(const Json& json, DashboardEvent& event);

}  // namespace Quenfold
