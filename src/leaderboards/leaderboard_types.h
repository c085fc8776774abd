#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/logger.h"

namespace Quenfold {

// The leaderboard kinds; member names appear as written in stored keys and in lower case on the wire.
struct LeaderboardTypes {
  enum class Types : std::int32_t {
    GLOBAL_WEEKLY = 0,
    ORLUN_DAILY = 1,
    ORLUN_HOF = 2,
    ORLUN_EVENT_DAILY = 3,
    ORLUN_EVENT_HOF = 4,
    TOURNAMENT_WEEKLY = 5,
  };
  // Every kind, in the order loops over all kinds run.
  static constexpr Types kAll[] = {Types::GLOBAL_WEEKLY,     Types::ORLUN_DAILY,     Types::ORLUN_HOF,
                                   Types::ORLUN_EVENT_DAILY, Types::ORLUN_EVENT_HOF, Types::TOURNAMENT_WEEKLY};

  static bool IsResetable(Types) { return true; }
  static bool IsTournamentType(Types type) { return type == Types::TOURNAMENT_WEEKLY; }
  static bool IsHOFType(Types type) { return type == Types::ORLUN_HOF || type == Types::ORLUN_EVENT_HOF; }
  static bool IsEventType(Types type) { return type == Types::ORLUN_EVENT_DAILY || type == Types::ORLUN_EVENT_HOF; }
  static bool IsORLType(Types type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 1 && value <= 4;
  }
  // The hall of fame of a daily Orlun kind; any other kind comes back unchanged, with an error log.
  static Types GetHOFVariant(Types type) {
    if (type == Types::ORLUN_DAILY) return Types::ORLUN_HOF;
    if (type == Types::ORLUN_EVENT_DAILY) return Types::ORLUN_EVENT_HOF;
    Logger::Error(ToString(type) + " does not have HOF variant!");
    return type;
  }
  static std::vector<Types> GetTypes(bool hofTypes) {
    if (hofTypes) return {Types::ORLUN_HOF, Types::ORLUN_EVENT_HOF};
    return {Types::ORLUN_DAILY, Types::ORLUN_EVENT_DAILY};
  }

  // The member name, as stored keys use it ("ORLUN_EVENT_HOF").
  static std::string ToString(Types type) {
    switch (type) {
      case Types::GLOBAL_WEEKLY: return "GLOBAL_WEEKLY";
      case Types::ORLUN_DAILY: return "ORLUN_DAILY";
      case Types::ORLUN_HOF: return "ORLUN_HOF";
      case Types::ORLUN_EVENT_DAILY: return "ORLUN_EVENT_DAILY";
      case Types::ORLUN_EVENT_HOF: return "ORLUN_EVENT_HOF";
      case Types::TOURNAMENT_WEEKLY: return "TOURNAMENT_WEEKLY";
    }
    return std::to_string(static_cast<std::int32_t>(type));
  }
  // The name the server knows the kind by ("orlun_event_hof").
  static std::string WireName(Types type) {
    std::string name = ToString(type);
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
  }
};

// The running variant's main leaderboard kind. Announced with StickyChannel::ProviderRequestAsync<ILeaderboardTypes>.
class ILeaderboardTypes {
 public:
  virtual ~ILeaderboardTypes() = default;
  virtual LeaderboardTypes::Types GetCurrentLeaderboardType() const = 0;
};

}  // namespace Quenfold
