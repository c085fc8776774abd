/*
 * Holds the result of one finished leaderboard and converts it to and from JSON. The JSON library
 * finds both converters by argument-dependent lookup, so they must stay in the struct's namespace.
 * The map at the end keeps at most one result per leaderboard type.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// The player's result on a finished leaderboard; -1 in every number until known.
struct LastLeaderboardData {
  int lastLeaderboardRank = -1;
  int lastLeaderboardReward = -1;
  int lastLeaderboardSecondaryReward = -1;
  std::string lastLeaderboardSecondaryRewardType;
  std::int64_t lastLeaderboardScore = -1;
  int lastVersion = -1;

  // A fresh record reads "LastLeaderboardData rank:-1, reward:-1, score:-1"; the secondary reward
  // and the version are left out.
  std::string ToString() const {
    return "LastLeaderboardData rank:" + std::to_string(lastLeaderboardRank) + ", reward:" +
           std::to_string(lastLeaderboardReward) + ", score:" + std::to_string(lastLeaderboardScore);
  }
};

// These key names must match the ones from_json reads, or saved records no longer load.
inline void to_json(Json& json, const LastLeaderboardData& data) {
  json = Json{{"lastLeaderboardRank", data.lastLeaderboardRank},
              {"lastLeaderboardReward", data.lastLeaderboardReward},
              {"lastLeaderboardSecondaryReward", data.lastLeaderboardSecondaryReward},
              {"lastLeaderboardSecondaryRewardType", data.lastLeaderboardSecondaryRewardType},
              {"lastLeaderboardScore", data.lastLeaderboardScore},
              {"lastVersion", data.lastVersion}};
}

// Every key is required: at() throws when one is absent, and get throws on a mismatched type such
// as text for a number. Fields are assigned in turn, so a throw midway leaves the earlier ones
// already overwritten.
inline void from_json(const Json& json, LastLeaderboardData& data) {
  data.lastLeaderboardRank = json.at("lastLeaderboardRank").get<int>();
  data.lastLeaderboardReward = json.at("lastLeaderboardReward").get<int>();
  data.lastLeaderboardSecondaryReward = json.at("lastLeaderboardSecondaryReward").get<int>();
  data.lastLeaderboardSecondaryRewardType = json.at("lastLeaderboardSecondaryRewardType").get<std::string>();
  data.lastLeaderboardScore = json.at("lastLeaderboardScore").get<std::int64_t>();
  data.lastVersion = json.at("lastVersion").get<int>();
}

using LastLeaderboardDataDictionary = std::map<LeaderboardTypes::Types, LastLeaderboardData>;

}  // namespace Quenfold
