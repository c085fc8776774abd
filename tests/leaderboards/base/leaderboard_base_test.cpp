/*
 * Checks what a leaderboard keeps in the player prefs: unsent points, the last recorded version
 * and the reward of a finished version. The tests call the leaderboard, then read or write the
 * prefs under hand-built keys, so both the stored form and the value handed back are pinned. A
 * points key joins session, kind and version; recording a version decides which key later points
 * go to, so the order of calls inside a test matters. Rank fetches go to a recorder, and the last
 * test covers calls the base class answers by throwing.
 */
#include "leaderboards/base/leaderboard_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using Types = LeaderboardTypes::Types;

// Replaces the fetch with a log, so a test can see which kinds were asked for, in order and with
// repeats, without a request.
class RecordingLeaderboard : public LeaderboardBase {
 public:
  void FetchRankDataFromServer(Types type) override { fetched.push_back(type); }
  std::vector<Types> fetched;
};

// The stores start empty for each test: the settings behind the player prefs are dropped too.
class LeaderboardBaseTest : public StorageTest {
 protected:

  // Spells the key out by hand instead of asking the leaderboard, so a change of format, which
  // would orphan points already stored, fails here. For version 7 of the weekly board the key ends
  // in _GLOBAL_WEEKLY_7.
  static std::string WinsKey(const std::string& type, int version, const std::string& session = QFSessionID::Get()) {
    return "ldb_wins_" + session + "_" + type + "_" + std::to_string(version);
  }
  RecordingLeaderboard leaderboard;
};

TEST_F(LeaderboardBaseTest, KindsNamesAndQueries) {
  struct Case {
    Types type;
    const char* name;
    const char* wire;
    bool hof, event, orlun, tournament;
  };
  // The flags are independent: ORLUN_EVENT_HOF is hall of fame, event and orlun at once, while
  // GLOBAL_WEEKLY is none of them.
  const Case cases[] = {
      {Types::GLOBAL_WEEKLY, "GLOBAL_WEEKLY", "global_weekly", false, false, false, false},
      {Types::ORLUN_DAILY, "ORLUN_DAILY", "orlun_daily", false, false, true, false},
      {Types::ORLUN_HOF, "ORLUN_HOF", "orlun_hof", true, false, true, false},
      {Types::ORLUN_EVENT_DAILY, "ORLUN_EVENT_DAILY", "orlun_event_daily", false, true, true, false},
      {Types::ORLUN_EVENT_HOF, "ORLUN_EVENT_HOF", "orlun_event_hof", true, true, true, false},
      {Types::TOURNAMENT_WEEKLY, "TOURNAMENT_WEEKLY", "tournament_weekly", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeaderboardTypes::ToString(c.type), c.name);
    EXPECT_EQ(LeaderboardTypes::WireName(c.type), c.wire);
    EXPECT_EQ(LeaderboardTypes::IsHOFType(c.type), c.hof);
    EXPECT_EQ(LeaderboardTypes::IsEventType(c.type), c.event);
    EXPECT_EQ(LeaderboardTypes::IsORLType(c.type), c.orlun);
    EXPECT_EQ(LeaderboardTypes::IsTournamentType(c.type), c.tournament);
  }
  EXPECT_EQ(LeaderboardTypes::GetHOFVariant(Types::ORLUN_DAILY), Types::ORLUN_HOF);
  EXPECT_EQ(LeaderboardTypes::GetHOFVariant(Types::ORLUN_EVENT_DAILY), Types::ORLUN_EVENT_HOF);
  EXPECT_EQ(LeaderboardTypes::GetHOFVariant(Types::GLOBAL_WEEKLY), Types::GLOBAL_WEEKLY);
  EXPECT_EQ(LeaderboardTypes::GetTypes(true), (std::vector<Types>{Types::ORLUN_HOF, Types::ORLUN_EVENT_HOF}));
}

TEST_F(LeaderboardBaseTest, UnsentPointsKeyAndItsReads) {
  // The key names the member as declared and the version, "_0" before any is recorded.
  EXPECT_EQ(leaderboard.PointsKey(Types::ORLUN_EVENT_HOF), WinsKey("ORLUN_EVENT_HOF", 0));
  const std::string key = leaderboard.PointsKey(Types::GLOBAL_WEEKLY);
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::optional<int> integer;
    std::int64_t expected;
  };
  // A plain int is still accepted next to the text form, and 9000000000 needs the text because it
  // does not fit in 32 bits. Text that is not wholly a number, such as 12abc, counts as 0 rather
  // than 12.
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, 0}, {"old int", std::nullopt, 4, 4},
      {"text", "9000000000", std::nullopt, 9'000'000'000LL}, {"negative", "-3", std::nullopt, 0},
      {"junk", "12abc", std::nullopt, 0},               {"empty", "", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::DeletePref(key);
    if (c.text) QFPlayerPrefs::SetPref(key, *c.text);
    if (c.integer) QFPlayerPrefs::SetPref(key, *c.integer);
    EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::GLOBAL_WEEKLY), c.expected);
  }

  QFPlayerPrefs::DeletePref(key);
  leaderboard.AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 3);
  leaderboard.AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
  EXPECT_EQ(QFPlayerPrefs::GetPref(key, std::string()), "4");
  // 3 + 1 - 6 leaves -2 in the store, while the read after it gives 0: the debt is kept but not
  // reported as negative points.
  leaderboard.AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, -6);
  EXPECT_EQ(QFPlayerPrefs::GetPref(key, std::string()), "-2");
  EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::GLOBAL_WEEKLY), 0);
  leaderboard.SetPointsAbsolute(Types::ORLUN_DAILY, 1200);
  EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::ORLUN_DAILY), 1200);

  leaderboard.FetchRanksIfDirty();
  EXPECT_EQ(leaderboard.fetched, std::vector<Types>{Types::ORLUN_DAILY});
}

TEST_F(LeaderboardBaseTest, RecordingAVersion) {
  // Points earned before any version was known go to the first one recorded.
  leaderboard.AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
  leaderboard.SetLastKnownVersion(Types::GLOBAL_WEEKLY, 7);
  // The point moves from the _0 key to the _7 key, so it is neither lost nor counted twice.
  EXPECT_FALSE(QFPlayerPrefs::HasKey(WinsKey("GLOBAL_WEEKLY", 0)));
  EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::GLOBAL_WEEKLY), 1);
  leaderboard.AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
  EXPECT_TRUE(QFPlayerPrefs::HasKey(WinsKey("GLOBAL_WEEKLY", 7)));

  // The same version again keeps the points earned offline or during a request.
  leaderboard.SetLastKnownVersion(Types::GLOBAL_WEEKLY, 7);
  EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::GLOBAL_WEEKLY), 2);

  // Going from one known version to the next differs from the first recording: the 2 points belong
  // to version 7 and are deleted, not carried into 8.
  leaderboard.SetLastKnownVersion(Types::GLOBAL_WEEKLY, 8);
  EXPECT_FALSE(QFPlayerPrefs::HasKey(WinsKey("GLOBAL_WEEKLY", 7)));
  EXPECT_EQ(leaderboard.GetCurrentVersion(Types::GLOBAL_WEEKLY), 8);
  EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::GLOBAL_WEEKLY), 0);

  // A held reply's version wins over the recorded one.
  leaderboard.currentRank[Types::GLOBAL_WEEKLY] =
      std::make_shared<LeaderboardRanksServerData>(Types::GLOBAL_WEEKLY, LeaderboardRows{}, 60, 9);
  EXPECT_EQ(leaderboard.GetCurrentVersion(Types::GLOBAL_WEEKLY), 9);
  EXPECT_EQ(leaderboard.GetLastVersion(Types::GLOBAL_WEEKLY), 0);
}

TEST_F(LeaderboardBaseTest, StartUpCleanUpDropsOnlyStaleKeys) {
  // Counts of 1, 2 and 20 stale keys check that the clean-up gets through several removals in one
  // pass. One key is an older tournament version, the rest belong to other sessions.
  for (int stale : {1, 2, 20}) {
    SCOPED_TRACE(stale);
    // The passes share one leaderboard and one store, so the store is emptied before the next set
    // is laid down.
    KeyValueSettings::DeleteAll();
    leaderboard.SetLastKnownVersion(Types::TOURNAMENT_WEEKLY, 5);
    leaderboard.SetPointsAbsolute(Types::TOURNAMENT_WEEKLY, 3);
    leaderboard.SetPointsAbsolute(Types::ORLUN_DAILY, 4);
    std::vector<std::string> staleKeys{WinsKey("TOURNAMENT_WEEKLY", 4)};
    for (int i = 1; i < stale; ++i) staleKeys.push_back(WinsKey("ORLUN_DAILY", 0, "other-session-" + std::to_string(i)));
    for (const std::string& key : staleKeys) QFPlayerPrefs::SetPref(key, std::string("1"));

    leaderboard.ClearOldLeaderboardWinsPlayerPrefs();
    for (const std::string& key : staleKeys) EXPECT_FALSE(QFPlayerPrefs::HasKey(key)) << key;
    // Survivors need both this session and the current version: TOURNAMENT_WEEKLY at 5 and
    // ORLUN_DAILY, with no version recorded, at 0.
    EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 3);
    EXPECT_EQ(leaderboard.GetPointsToIncrement(Types::ORLUN_DAILY), 4);
  }
}

TEST_F(LeaderboardBaseTest, RewardOfAFinishedVersion) {
  QFPlayerPrefs::SetPref("ldb_last_week_version_ORLUN_HOF", 11);
  leaderboard.AfterRanksUpdate(Types::ORLUN_HOF, 11, 0, CurrencyName::Coins);
  EXPECT_EQ(leaderboard.GetLastVersionRewardQuantity(Types::ORLUN_HOF), 0);
  leaderboard.AfterRanksUpdate(Types::ORLUN_HOF, 11, 1, CurrencyName::Coins);
  EXPECT_EQ(leaderboard.GetLastVersionRewardQuantity(Types::ORLUN_HOF), 1);
  EXPECT_EQ(QFPlayerPrefs::GetPref("ldb_reward_c_ORLUN_HOF_11", std::string()), "Coins");
  EXPECT_EQ(leaderboard.GetLastVersionRewardCurrency(Types::ORLUN_HOF), CurrencyName::Coins);

  leaderboard.ClearLastVersionReward(Types::ORLUN_HOF);
  EXPECT_EQ(leaderboard.GetLastVersionRewardQuantity(Types::ORLUN_HOF), 0);
  // With the entry gone the currency falls back to Magic, so a caller must look at the quantity to
  // tell whether a reward exists.
  EXPECT_EQ(leaderboard.GetLastVersionRewardCurrency(Types::ORLUN_HOF), CurrencyName::Magic);
}

TEST_F(LeaderboardBaseTest, AddressAndWhatTheManagersMustProvide) {
  EXPECT_EQ(LeaderboardBase::GetLeaderboardApiUrl(4, "Ranks"),
            ConfigManager::ConfigUrls().Qfapi_base() + "/leaderboard/v4/Ranks");
  EXPECT_EQ(leaderboard.GetLeaderboardApiVersion(), 1);
  EXPECT_THROW(leaderboard.SendUserDataToServer(false), NotImplementedException);
  EXPECT_THROW(leaderboard.GetRewardAmountForRank(1), NotImplementedException);
  // Without a connection, asking for ranks retries the user data first.
  EXPECT_THROW(leaderboard.HasRanksFor(Types::GLOBAL_WEEKLY), NotImplementedException);
  // With the flag set the user data is not sent first, and the answer is simply no, as no ranks
  // are held yet.
  leaderboard.connectionEstablished = true;
  EXPECT_FALSE(leaderboard.HasRanksFor(Types::GLOBAL_WEEKLY));
}

}  // namespace
}  // namespace Quenfold
