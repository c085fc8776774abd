/*
 * Checks how a ranks reply becomes leaderboard rows, and how those rows become the few shown
 * around the user, with slots and ranks before and after the rank-up. Small helpers build the
 * replies as JSON and pass them through the real parser, which drops unusable rows and settles
 * duplicate user rows; the animation step then works on that result. Replies that cannot be used
 * end in an exception. Other tests cover the reset countdown, removal by rank, saved
 * last-leaderboard data and the player made for a row.
 */
#include "leaderboards/base/leaderboard_ranks_server_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "round/players/player.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Types = LeaderboardTypes::Types;

class LeaderboardRanksServerDataTest : public CoreTest {
 protected:
  // The clock is set to this absolute second, not moved on by it: 100 followed by 400 means 300
  // seconds have passed.
  void AtSecond(double seconds) { engine().GetTime().Advance(0.0f, seconds); }

  // Zero leaves oldRank or oldPoints out of the row altogether, so it looks like one without old
  // data, which decides between duplicate user rows.
  static Json Row(int rank, std::int64_t points, bool isMe, int oldRank = 0, std::int64_t oldPoints = 0) {
    Json row{{"rank", rank}, {"points", points}, {"name", "p" + std::to_string(rank)}, {"fbid", "0"},
             {"country", 7}, {"isMe", isMe}};
    if (oldRank != 0) row["oldRank"] = oldRank;
    if (oldPoints != 0) row["oldPoints"] = oldPoints;
    return row;
  }
  static Json Reply(Json players, int resetAt = 600, int version = 12) {
    return Json{{"status", 200},
                {"data", {{"players", std::move(players)}, {"version_payload", {{"reset_at", resetAt}, {"version", version}}}}}};
  }
  // ParseRanksJson is a member, so an empty data object is made just to call it. The rows returned
  // have already lost incomplete entries and duplicate user rows.
  static LeaderboardRows Rows(const std::vector<Json>& rows) {
    LeaderboardRanksServerData data(Types::GLOBAL_WEEKLY, LeaderboardRows{}, 0, 0);
    Json reply = Reply(Json(rows));
    return data.ParseRanksJson(&reply, "players");
  }
};

TEST_F(LeaderboardRanksServerDataTest, ParsesRowsPayloadAndLastVersion) {
  Json reply = Reply(Json::array({Row(1, 50, false), Row(2, 40, true, 4, 10)}));
  reply["data"]["last_version"] = {{"rank", "3"}, {"points", "9000000000"}, {"reward", 25}, {"version", 11}};
  reply["data"]["players"][0]["rank"] = "1";  // numbers may come as text
  reply["data"]["players"][1]["oldPoints"] = 5'000'000'000LL;
  LeaderboardRanksServerData data(Types::ORLUN_DAILY, &reply, false);

  ASSERT_EQ(data.serverRanks.size(), 2u);
  EXPECT_EQ(data.serverRanks[0]->rank, 1);
  EXPECT_EQ(data.serverRanks[0]->oldPoints, 50);  // other players: their points
  EXPECT_EQ(data.serverRanks[1]->oldPoints, 5'000'000'000LL);
  EXPECT_EQ(data.serverRanks[1]->visibleRankBeforeAnim, 4);
  EXPECT_EQ(data.GetCurrentVersion(), 12);
  EXPECT_EQ(data.GetCurrentVersionRank(), 2);
  EXPECT_EQ(data.GetCurrentVersionPoints(), 40);
  EXPECT_TRUE(data.HasLastVersionData());
  EXPECT_EQ(data.GetLastVersionPoints(), 9'000'000'000LL);
  EXPECT_EQ(data.GetLastVersionReward(), 25);
  EXPECT_EQ(data.GetLastVersionVersion(), 11);
}

TEST_F(LeaderboardRanksServerDataTest, RejectsRepliesItCannotUse) {
  struct Case {
    const char* name;
    std::optional<Json> reply;
    std::string messageStart;
  };
  // Two user rows that both carry old data are refused because nothing tells which one is right;
  // with old data in one row or none, a choice is still possible.
  const Case cases[] = {
      {"no reply", std::nullopt, LeaderboardRanksServerData::kEmpty},
      {"no players", Json{{"data", Json::object()}}, LeaderboardRanksServerData::kMalformed},
      {"players not an array", Json{{"data", {{"players", 3}}}}, LeaderboardRanksServerData::kMalformed},
      {"data not an object", Json{{"data", "x"}}, LeaderboardRanksServerData::kMalformed},
      {"negative reset", Reply(Json::array(), -5), LeaderboardRanksServerData::kStaleData},
      {"two user rows with old data", Reply(Json::array({Row(1, 5, true, 2, 1), Row(2, 4, true, 3, 1)})),
       LeaderboardRanksServerData::kDuplicateUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LeaderboardRanksServerData data(Types::GLOBAL_WEEKLY, c.reply ? &*c.reply : nullptr, true);
      ADD_FAILURE() << "accepted";
    } catch (const LeaderboardDataException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
    }
  }
}

TEST_F(LeaderboardRanksServerDataTest, SkipsIncompleteRowsAndKeepsOneUserRow) {
  Json incomplete = Row(2, 4, false);
  incomplete.erase("country");
  LeaderboardRows rows = Rows({Row(1, 5, false), incomplete, "junk", Row(3, 3, false)});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->orderInServerData, 1);  // skipped rows do not count

  struct Case {
    const char* name;
    std::vector<Json> rows;
    std::vector<int> userRanksLeft;
    std::vector<int> othersLeft;
  };
  // In the third case ranks 1, 3 and 4 are the user's; only 4 has old data, so it stays although
  // it comes last, and 2 and 5 keep their order. Without old data the earliest user row wins.
  const Case cases[] = {
      {"one with old data wins", {Row(1, 5, true), Row(2, 4, true, 3, 1)}, {2}, {}},
      {"none with old data: the first stays", {Row(1, 5, true), Row(2, 4, true)}, {1}, {}},
      {"copies among others, old data last",
       {Row(1, 6, true), Row(2, 5, false), Row(3, 4, true), Row(4, 3, true, 6, 1), Row(5, 2, false)}, {4}, {2, 5}},
      {"copies among others, none with old data",
       {Row(1, 6, false), Row(2, 5, true), Row(3, 4, true), Row(4, 3, false), Row(5, 2, true)}, {2}, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> left;
    std::vector<int> others;
    for (const auto& row : Rows(c.rows)) (row->isUser ? left : others).push_back(row->rank);
    EXPECT_EQ(left, c.userRanksLeft);
    EXPECT_EQ(others, c.othersLeft);
  }
}

TEST_F(LeaderboardRanksServerDataTest, ResetCountsDownOnTheClockAndMissingPayloadReadsZero) {
  AtSecond(100);
  Json reply = Reply(Json::array(), 600);
  LeaderboardRanksServerData data(Types::GLOBAL_WEEKLY, &reply, true);
  AtSecond(400);
  // 600 seconds counted from second 100 leave 300 at second 400; at 800 the time is 100 past and
  // the result stops at 0.
  EXPECT_EQ(data.GetSecondsUntilReset(), 300);
  EXPECT_TRUE(data.IsFromLastVersion());
  AtSecond(800);
  EXPECT_EQ(data.GetSecondsUntilReset(), 0);

  // Unlike missing players, a missing version payload is accepted and its values read as 0.
  Json bare{{"data", {{"players", Json::array()}}}};
  LeaderboardRanksServerData noPayload(Types::GLOBAL_WEEKLY, &bare, true);
  EXPECT_EQ(noPayload.version_payload_seconds, 0);
  EXPECT_EQ(noPayload.GetCurrentVersion(), 0);
  EXPECT_FALSE(noPayload.HasLastVersionData());
  EXPECT_FALSE(noPayload.UserIsInLeaderboard());
  EXPECT_TRUE(noPayload.modalRanks3.empty());
}

// Each row as slot before/after, rank before/after.
struct Slots {
  int before, after, rankBefore, rankAfter;
  bool operator==(const Slots&) const = default;
};
std::vector<Slots> SlotsOf(const LeaderboardRows& rows) {
  std::vector<Slots> slots;
  for (const auto& r : rows)
    slots.push_back({r->orderInModalBeforeAnim, r->orderInModalAfterAnim, r->visibleRankBeforeAnim, r->visibleRankAfterAnim});
  return slots;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Slots;
// without it a failed comparison prints raw bytes.
void PrintTo(const Slots& s, std::ostream* os) { *os << s.before << "/" << s.after << " r" << s.rankBefore << "/" << s.rankAfter; }

TEST_F(LeaderboardRanksServerDataTest, PreparesTheRowsAroundTheUserForTheRankUp) {
  struct Case {
    const char* name;
    std::vector<Json> rows;
    bool putUserInLastPlace;
    std::vector<Slots> expected;
  };
  // In the first case the user goes from slot 2 to slot 0 while the others move down one. The
  // ranks before are worked back: rows 2 and 3 showed 1 and 2 without the user above them, and the
  // user shows 3, the place below them, not its oldRank of 2. With nothing below the user the
  // slots stay put and oldRank is the rank before: 5 becomes 3.
  const Case cases[] = {
      {"user first of three, was second",
       {Row(1, 30, true, 2, 10), Row(2, 20, false), Row(3, 15, false)},
       true,
       {{2, 0, 3, 1}, {0, 1, 1, 2}, {1, 2, 2, 3}}},
      {"user last of three: nothing below, no animation",
       {Row(1, 30, false), Row(2, 20, false), Row(3, 15, true, 5, 1)},
       true,
       {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 5, 3}}},
      {"user alone", {Row(4, 30, true, 6, 1)}, true, {{0, 0, 6, 4}}},
      {"no user row", {Row(1, 30, false)}, true, {}},
      {"nearest above and below of five",
       {Row(1, 50, false), Row(2, 40, false), Row(3, 30, true), Row(4, 20, false), Row(5, 10, false)},
       true,
       {{0, 0, 2, 2}, {1, 1, 3, 3}, {2, 2, 4, 4}}},
      {"sorted by old points: user rose from the last slot",
       {Row(1, 30, true, 3, 5), Row(2, 20, false), Row(3, 15, false)},
       false,
       {{2, 0, 3, 1}, {0, 1, 1, 2}, {1, 2, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LeaderboardRows rows = Rows(c.rows);
    // The last flag picks how the starting slot is found: true puts the user at the bottom, false
    // sorts by old points, where 5 falls behind 20 and 15 and gives the same slot 2.
    EXPECT_EQ(SlotsOf(LeaderboardRanksServerData::ProcessRanksForAnimations(3, rows, true, c.putUserInLastPlace)),
              c.expected);
  }
  EXPECT_THROW(LeaderboardRanksServerData::ProcessRanksForAnimations(0, Rows({Row(1, 1, true)}), true, true),
               InvalidOperationException);
}

TEST_F(LeaderboardRanksServerDataTest, WithoutSwitchTheUserKeepsItsOldRankAndPoints) {
  const LeaderboardRows rows = Rows({Row(1, 30, true, 2, 10), Row(2, 20, false), Row(3, 15, false)});
  // The third argument turns the rank switch off: the user still starts in slot 2 but shows its
  // own old rank 2 and old points 10, where the switched case showed rank 3. The row it passed
  // still shows 1 before.
  const LeaderboardRows modal = LeaderboardRanksServerData::ProcessRanksForAnimations(3, rows, false, true);
  EXPECT_EQ(modal[0]->orderInModalBeforeAnim, 2);
  EXPECT_EQ(modal[0]->visibleRankBeforeAnim, 2);
  EXPECT_EQ(modal[0]->visiblePointsBeforeAnim, 10);
  EXPECT_EQ(modal[1]->visibleRankBeforeAnim, 1);

  LeaderboardRanksServerData data(Types::GLOBAL_WEEKLY, rows, 100, 3);
  EXPECT_TRUE(data.UserIsInLeaderboardAndHasRankUpAnimation());
}

TEST_F(LeaderboardRanksServerDataTest, ClearPlayersUnderRankRenumbers) {
  const LeaderboardRows rows = Rows({Row(1, 30, false), Row(2, 20, false), Row(3, 15, true)});
  // Under means a smaller rank number: rank 1 goes, rank 2 itself stays, and the positions are
  // numbered again from 0.
  const LeaderboardRows kept = LeaderboardRanksServerData::ClearPlayersUnderRank(2, rows);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->rank, 2);
  EXPECT_EQ(kept[0]->orderInServerData, 0);
  EXPECT_EQ(kept[1]->orderInServerData, 1);
  EXPECT_TRUE(LeaderboardRanksServerData::ClearPlayersUnderRank(1, {}).empty());
}

TEST_F(LeaderboardRanksServerDataTest, LastLeaderboardDataStartsUnknownAndRoundTrips) {
  LastLeaderboardData fresh;
  EXPECT_EQ(fresh.ToString(), "LastLeaderboardData rank:-1, reward:-1, score:-1");
  LastLeaderboardData data{3, 40, 2, "Coins", 9'000'000'000LL, 12};
  const LastLeaderboardData back = Json(data).get<LastLeaderboardData>();
  EXPECT_EQ(back.lastLeaderboardScore, 9'000'000'000LL);
  EXPECT_EQ(back.lastLeaderboardSecondaryRewardType, "Coins");
  EXPECT_EQ(back.lastVersion, 12);
}

TEST_F(LeaderboardRanksServerDataTest, ARowsPlayerGetsAPictureOnlyForARealId) {
  struct Case {
    const char* fbid;
    const char* photo;
  };
  // The id becomes part of the address, so anything but digits, or digits that are only zeros,
  // gives no picture; ../../x would otherwise alter the path.
  const Case cases[] = {
      {"1234567", "https://graph.facebook.com/1234567/picture"},
      {"0", ""},
      {"000", ""},
      {"", ""},
      {"12a4", ""},
      {"../../x", ""},
  };
  for (const Case& c : cases) {
    LeaderboardRanksRow row(c.fbid, 4, 0, 90, 0, 7, "Ann", false, 0, "id-4");
    const std::shared_ptr<Player> player = row.GetDummyPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetPhotoPath(), c.photo) << c.fbid;
    EXPECT_EQ(player->GetFacebookId(), c.fbid);
    EXPECT_EQ(player->GetFirstName(), "Ann_ldb");
    EXPECT_EQ(player->GetCountry(), 7);
    EXPECT_TRUE(player->isLdbPlayer);
    // The row keeps the player it made, so repeated calls give the same pointer; a clone does not
    // share it, so changing one row's player leaves the other's alone.
    EXPECT_EQ(row.GetDummyPlayer(), player) << "made once";
    EXPECT_EQ(row.Clone()->GetDummyPlayer() == player, false) << "a clone makes its own";
  }
}

}  // namespace
}  // namespace Quenfold
