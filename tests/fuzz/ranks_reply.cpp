// A ranks reply of any bytes through the reply readers of every API version (the weekly, the daily
// and the Orlun ones with landmarks): each is taken or refused with the readers' own error, never
// anything else, and a taken one keeps at most one user row, three rows around it and four shown.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "platform/scene/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quenfold;
  QuenfoldFuzz::Run run;
  const Json reply = Json::parse(QuenfoldFuzz::Text(data, size), nullptr, false);
  if (reply.is_discarded()) return 0;
  auto engine = std::make_unique<platform::Engine>();
  for (bool switchPointsAndRank : {true, false}) {
    try {
      LeaderboardRanksServerData ranks(LeaderboardTypes::Types::ORLUN_DAILY, &reply, switchPointsAndRank);
      int users = 0;
      for (const auto& row : ranks.serverRanks) users += row->isUser ? 1 : 0;
      QuenfoldFuzz::Check(users <= 1, "a taken reply has at most one user row");
      QuenfoldFuzz::Check(ranks.modalRanks3.size() <= 3, "at most three rows around the user");
      QuenfoldFuzz::Check(ranks.GetSecondsUntilReset() >= 0, "the reset is never in the past");
      QuenfoldFuzz::Check(ranks.UserIsInLeaderboard() == (users == 1), "the user's row is among the rows around it");
    } catch (const LeaderboardDataException&) {
      // refused with the reader's own error
    }
  }
  for (LeaderboardTypes::Types type : {LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardTypes::Types::ORLUN_HOF}) {
    try {
      OrlunLeaderboardRanksServerData orlun(type, &reply);
      QuenfoldFuzz::Check(orlun.modalRanks4().size() <= 4, "at most four rows shown");
      OrlunLeaderboardLandmarksRanksServerData landmarks(type, &reply);
      QuenfoldFuzz::Check(landmarks.modalRanks4Old.size() <= 4, "at most four old rows shown");
      QuenfoldFuzz::Check(!LeaderboardTypes::IsHOFType(type) || !landmarks.HasLeaderboardLandmarks(),
                          "a hall of fame has no landmarks");
      landmarks.UserIsInTopFourBeforeAnimation();
      landmarks.UserIsInTopFourLandmarkBeforeAnimation();
      landmarks.UserIsInTopFourLandmark();
      landmarks.HasLandmarkPassedInNewData();
      landmarks.GetRanksRowsFromAll();
    } catch (const LeaderboardDataException&) {
      // refused with the reader's own error
    }
  }
  return 0;
}
