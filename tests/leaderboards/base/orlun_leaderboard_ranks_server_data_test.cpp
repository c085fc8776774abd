/*
 * Checks the rows an orlun board shows: up to four, led by the top player or a landmark when there
 * is one, with the user and its neighbours after it. Helpers build replies whose extra keys add a
 * leader, landmarks and old rows, and the tests compare the ranks picked and their slots. The
 * daily board uses landmarks while the hall of fame ignores them. The last test runs the canned
 * replies through both parsers and sets the static counter and flags they depend on.
 */
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "leaderboards/base/leaderboard_mockup_server_data.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Types = LeaderboardTypes::Types;
using Mock = Leaderboard::Testing::LeaderboardMockupServerData;

// The default ldbid follows from the rank, so rows of the same rank in players, top_player or
// landmarks carry the same identity.
Json OrlunRow(int rank, long long points, bool me = false, int oldRank = 0, const std::string& ldbid = "") {
  Json row = {{"rank", rank}, {"points", points}, {"name", "p" + std::to_string(rank)}, {"fbid", "0"},
              {"country", 0}, {"isMe", me},       {"ldbid", ldbid.empty() ? "id" + std::to_string(rank) : ldbid}};
  if (oldRank > 0) row["oldRank"] = oldRank;
  return row;
}

// Extra keys land inside data beside players, and one with an existing name replaces it.
Json OrlunReply(std::vector<Json> players, Json extra = Json::object()) {
  Json data = {{"players", players}, {"version_payload", {{"reset_at", 600}, {"version", 3}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) data[it.key()] = it.value();
  return Json{{"status", 200}, {"data", data}};
}

std::vector<int> Ranks(const LeaderboardRows& rows) {
  std::vector<int> ranks;
  for (const auto& row : rows) ranks.push_back(row->rank);
  return ranks;
}
std::vector<int> OrlunSlots(const LeaderboardRows& rows) {
  std::vector<int> slots;
  for (const auto& row : rows) slots.push_back(row->orderInModalAfterAnim);
  return slots;
}

class OrlunRanksDataTest : public CoreTest {};

TEST_F(OrlunRanksDataTest, TopRowAndFourRows) {
  struct Case {
    const char* name;
    Json reply;
    std::vector<int> ranks;
    std::vector<int> slots;
    int topRank;
  };
  // Slot 0 is the leader's when there is one. A user who is third, or fourth with nobody below,
  // gets ranks 1 to 4; fourth with a row below, rank 2 gives way so that 3 and 5 surround the
  // user. Without a leader slot 1 stays free and the rows take 0, 2 and 3.
  const Case cases[] = {
      {"a leader with 0 points is none", OrlunReply({OrlunRow(10, 9), OrlunRow(11, 8, true), OrlunRow(12, 7)}, {{"top_player", OrlunRow(1, 0)}}),
       {10, 11, 12}, {0, 2, 3}, -1},
      {"user third under the leader: four rows from rank 1",
       OrlunReply({OrlunRow(1, 9), OrlunRow(2, 8), OrlunRow(3, 7, true), OrlunRow(4, 6)}, {{"top_player", OrlunRow(1, 9)}, {"top_rank", "1"}}),
       {1, 2, 3, 4}, {0, 1, 2, 3}, 1},
      {"user fourth and last: in the top four", OrlunReply({OrlunRow(1, 9), OrlunRow(2, 8), OrlunRow(3, 7), OrlunRow(4, 6, true)}, {{"top_player", OrlunRow(1, 9)}}),
       {1, 2, 3, 4}, {0, 1, 2, 3}, 1},
      {"user fourth with a row below: leader then three", OrlunReply({OrlunRow(1, 9), OrlunRow(2, 8), OrlunRow(3, 7), OrlunRow(4, 6, true), OrlunRow(5, 5)}, {{"top_player", OrlunRow(1, 9)}}),
       {1, 3, 4, 5}, {0, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrlunLeaderboardRanksServerData data(Types::ORLUN_DAILY, &c.reply);
    EXPECT_EQ(Ranks(data.modalRanks4()), c.ranks);
    EXPECT_EQ(OrlunSlots(data.modalRanks4()), c.slots);
    EXPECT_EQ(data.leaderboardFirstPlace() != nullptr, c.topRank > 0);
  }
}

TEST_F(OrlunRanksDataTest, DailyLandmarkTakesTheLeadersPlaceAndHallOfFameHasNoLandmarks) {
  // One reply holds a leader, a landmark and old rows so that the two kinds can be compared on the
  // same data. Daily puts 5000 on top, then the nearest row above the user, the user and the one
  // below; 5008 is passed over.
  const Json reply = OrlunReply({OrlunRow(4999, 99), OrlunRow(5000, 90), OrlunRow(5008, 12), OrlunRow(5010, 11), OrlunRow(5011, 10, true), OrlunRow(5012, 9)},
                           {{"top_player", OrlunRow(1, 1000)}, {"top_landmark", OrlunRow(5000, 90)},
                            {"landmarks", {OrlunRow(20, 5), OrlunRow(35, 4), Json{{"rank", 36}, {"points", 1}}}},
                            {"players_old", {OrlunRow(34, 9), OrlunRow(35, 4), OrlunRow(36, 3, true)}}});
  OrlunLeaderboardLandmarksRanksServerData daily(Types::ORLUN_DAILY, &reply);
  ASSERT_NE(daily.leaderboardFirstPlace(), nullptr);
  EXPECT_EQ(daily.leaderboardFirstPlace()->rank, 5000);
  EXPECT_EQ(Ranks(daily.modalRanks4()), (std::vector<int>{5000, 5010, 5011, 5012}));
  EXPECT_EQ(OrlunSlots(daily.modalRanks4()), (std::vector<int>{0, 1, 2, 3}));
  // The incomplete landmark is skipped; the passed one is the one ranked lowest.
  ASSERT_EQ(daily.leaderboardLandmakrs.size(), 2u);
  EXPECT_EQ(daily.leaderboardLandmakrs[1]->orderInServerData, 1);
  ASSERT_NE(daily.leaderboardLandmarkPassed(), nullptr);
  EXPECT_EQ(daily.leaderboardLandmarkPassed()->rank, 35);
  // Old rows start at the landmark passed: 35 and the user at 36 remain, 34 is dropped. The new
  // rows around 5011 do not contain landmark 35, hence the false answer for the new data.
  EXPECT_EQ(Ranks(daily.modalRanks4Old), (std::vector<int>{35, 36}));
  EXPECT_TRUE(daily.UserIsInTopFourLandmarkBeforeAnimation());
  EXPECT_FALSE(daily.HasLandmarkPassedInNewData());
  EXPECT_FALSE(daily.UserIsInTopFourLandmark());

  OrlunLeaderboardLandmarksRanksServerData hof(Types::ORLUN_HOF, &reply);
  EXPECT_FALSE(hof.HasLeaderboardLandmarks());
  EXPECT_FALSE(hof.OldRanksAvailable());
  EXPECT_EQ(hof.leaderboardFirstPlace()->rank, 1);
}

TEST_F(OrlunRanksDataTest, LandmarksWithoutOldRowsAreRefused) {
  const Json reply = OrlunReply({OrlunRow(5, 9, true)}, {{"landmarks", {OrlunRow(20, 5)}}});
  EXPECT_THROW(OrlunLeaderboardLandmarksRanksServerData(Types::ORLUN_DAILY, &reply), LeaderboardDataException);
}

TEST_F(OrlunRanksDataTest, EveryCannedReplyParses) {
  int count = 0;
  // AllTexts hands the number of texts back through count, so it has to run before the loop reads
  // it.
  const char* const* texts = Mock::AllTexts(count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const Json reply = Json::parse(texts[i]);
    EXPECT_NO_THROW(LeaderboardRanksServerData(Types::GLOBAL_WEEKLY, &reply, true));
    EXPECT_NO_THROW(OrlunLeaderboardLandmarksRanksServerData(Types::ORLUN_DAILY, &reply));
  }
  // Each call reports a new version, with the one before finished and paying 1.
  Mock::sdr1_landmarks_version = 23;
  // The counter goes up before the reply is built, so 23 gives 24 and then 25, with 23 and 24 as
  // the finished versions.
  for (int expected : {24, 25}) {
    const WebRequest::Result result = Mock::SDR1LandmarksData();
    EXPECT_EQ(result.statusCode, 200);
    const Json reply = Json::parse(*result.response);
    LeaderboardRanksServerData data(Types::GLOBAL_WEEKLY, &reply, true);
    EXPECT_EQ(data.GetCurrentVersion(), expected);
    EXPECT_EQ(data.GetLastVersionVersion(), expected - 1);
    EXPECT_EQ(data.GetLastVersionReward(), 1);
    EXPECT_TRUE(data.HasLastVersionData());
  }
  EXPECT_EQ(Mock::GetErrorResponse().statusCode, 500);
  // The hall-of-fame data follows the flags.
  Mock::IsInHof = false;
  Mock::beforeReset = false;
  const Json before = Json::parse(*Mock::GetHOFData().response);
  EXPECT_EQ(LeaderboardRanksServerData(Types::ORLUN_HOF, &before, true).GetLastVersionReward(), 5);
  // The flag is static and outlives the test, so it is set back for whatever reads it next.
  Mock::beforeReset = true;
}

}  // namespace
}  // namespace Quenfold
