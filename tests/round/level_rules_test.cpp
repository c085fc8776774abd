/*
 * Pins down the rules that set an opponent's level, its bounds, its move timings and its chances
 * of using magic. The tests overwrite remote settings in autoOpponent, call PlayerAILevelHelper
 * and compare the numbers, using the log to prove that a rejected setting was reported and
 * replaced by a default. Level changes are also followed on the master bus, where the fixture
 * collects the announced levels in aiLevels. Settings are read again on each call, so a test can
 * change them between two expectations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "core/bus/sticky_channel.h"
#include "economy/support/test_magic_keeper.h"
#include "platform/system/log_sink.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/round_fixture.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::RoundTest {
namespace {

// Makes itself the current UserManager on construction and answers with a public field, so a test
// can switch the paying class without building another user.
class StatusUser : public UserManager {
 public:
  explicit StatusUser(PayingStatus s) : status(s) { SetInstance(this); }
  PayingStatus UserPayingStatus() const override { return status; }
  PayingStatus status;
};

class LevelRulesTest : public RoundTest {
 protected:
  // Announces of the level changes on the master bus.
  std::vector<int> WatchAiLevel() {
    EventBus::Instance().AddListener<PlayerPropertiesChannel::AiLevelPropertyUpdate>(
        static_cast<const void*>(this), [this](auto& e) { aiLevels.push_back(e.level); });
    return {};
  }
  // The bus is shared by all tests and the listener captures this, so it has to go before the
  // fixture does.
  ~LevelRulesTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  PlayerAILevelHelper helper;
  std::vector<int> aiLevels;
};

TEST_F(LevelRulesTest, DefaultBoundsAndDefaultLevel) {
  EXPECT_EQ(helper.minLevel(), 1);
  EXPECT_EQ(helper.maxLevel(), 50);
  EXPECT_EQ(helper.SanitizeLevel(0), 1);
  EXPECT_EQ(helper.SanitizeLevel(51), 50);
  EXPECT_EQ(helper.GetDefaultLevel(), 17);
}

TEST_F(LevelRulesTest, BadRemoteBoundsFallBackToTheDefaultsWithAnError) {
  // Levels past the timing table are allowed; below the first level is not.
  autoOpponent.max_level.OverwriteValue("70");
  EXPECT_EQ(helper.maxLevel(), 70);
  EXPECT_EQ(helper.SanitizeLevel(69), 69);
  autoOpponent.max_level.OverwriteValue("0");
  EXPECT_EQ(helper.maxLevel(), 50);
  // A maximum of 20 is valid, but a minimum of 20 is not below it, so the minimum falls back to 1.
  // The maximum stays in force: 30 is cut to 20.
  autoOpponent.max_level.OverwriteValue("20");
  autoOpponent.min_level.OverwriteValue("20");
  EXPECT_EQ(helper.minLevel(), 1);
  EXPECT_EQ(helper.SanitizeLevel(30), 20);
  // The bound is checked at each read and not remembered, so minLevel and SanitizeLevel each log
  // the same bad minimum.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 3u);  // 0, then the minimum twice
}

TEST_F(LevelRulesTest, MagicInStockRaisesTheLowerBound) {
  autoOpponent.dynamic_level_magic_based_enabled.OverwriteValue("true");
  EXPECT_EQ(helper.minLevel(), 1);  // no keeper announced
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Missing magic manager, using default value!"));
  // The two balances sit on either side of the threshold: 3 leaves the lower bound at 1, 4 raises
  // it to 16.
  for (int balance : {3, 4}) {
    TestMagicKeeper keeper(balance);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(&keeper));
    EXPECT_EQ(helper.minLevel(), balance > 3 ? 16 : 1);
    // The sticky event holds a pointer to the keeper of this pass. It is removed before the keeper
    // goes out of scope, or a later reader would be handed a dead object.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<MagicManager>>();
  }
}

TEST_F(LevelRulesTest, PayingClassesHaveTheirOwnLowerBound) {
  autoOpponent.min_level_per_paying_status.OverwriteValue("true");
  autoOpponent.min_level_regular.OverwriteValue("7");
  StatusUser user(PayingStatus::regular);
  EXPECT_EQ(helper.minLevel(), 7);
  // A class without a bound of its own logs an error and gets the default minimum of 1, not the 7
  // set for regular users.
  user.status = PayingStatus::any;
  EXPECT_EQ(helper.minLevel(), 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "min_level_per_paying_status split test enabled , but unknown paying status"));
}

TEST_F(LevelRulesTest, LevelChangesFollowTheModifiersWithinTheBounds) {
  struct Change {
    const char* name;
    void (*rule)(Player&);
    int from;
    int to;
  };
  // With the default modifiers a win adds 1, a loss takes 2 and used magic takes 7. Results are
  // clamped to 1 to 50: magic at level 3 would give -4 and ends at 1, and a win at 50 stays at 50.
  // The default divisor of 1 changes nothing.
  const std::vector<Change> changes{
      {"won", &PlayerAILevelHelper::UpdatePlayerRealLevelAtWon, 17, 18},
      {"won 4K", &PlayerAILevelHelper::UpdatePlayerRealLevelAtWon4K, 17, 18},
      {"lost", &PlayerAILevelHelper::UpdatePlayerRealLevelAtLose, 17, 15},
      {"lost 4K", &PlayerAILevelHelper::UpdatePlayerRealLevelAtLose4K, 17, 15},
      {"magic", &PlayerAILevelHelper::UpdatePlayerRealLevelAtUseMagic, 17, 10},
      {"magic at the bottom", &PlayerAILevelHelper::UpdatePlayerRealLevelAtUseMagic, 3, 1},
      {"won at the top", &PlayerAILevelHelper::UpdatePlayerRealLevelAtWon, 50, 50},
      {"divided by 1", &PlayerAILevelHelper::UpdatePlayerRealLevelAtLose_Divide, 17, 17},
  };
  WatchAiLevel();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Player user;
    user.isLocalPlayer = true;
    user.SetLevel(c.from, false);
    // Cleared after the starting level is set, so that only what the rule itself announces is
    // compared.
    aiLevels.clear();
    c.rule(user);
    EXPECT_EQ(user.GetLevel(false), c.to);
    EXPECT_EQ(QFPlayerPrefs::GetPref("TODO_level", -1), c.to);
    // A rule that ends on the level it started from must announce nothing, while the stored
    // preference has to match the level in either case.
    EXPECT_EQ(aiLevels, c.from == c.to ? std::vector<int>{} : std::vector<int>{c.to});
  }
}

TEST_F(LevelRulesTest, TheDivideRuleUsesAPositiveDivisorOnly) {
  Player user;
  for (const char* divisor : {"2", "0", "-3", "nan"}) {
    SCOPED_TRACE(divisor);
    autoOpponent.lose_modifier_divide_by.OverwriteValue(divisor);
    user.SetLevel(17, false);
    PlayerAILevelHelper::UpdatePlayerRealLevelAtLose_Divide(user);
    // 17 divided by 2 is 8.5 and is cut to 8. Zero, a negative number and nan leave the level at
    // 17 and log one error each, which makes the three counted below.
    EXPECT_EQ(user.GetLevel(false), std::string(divisor) == "2" ? 8 : 17);
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 3u);
}

TEST_F(LevelRulesTest, ARestoredMultiplierIsAnnouncedEvenWhenTheLevelStays) {
  int announced = 0;
  EventBus::Instance().AddListener<TournamentChannel::AfterMultiplierRestoredAndParamsUpdated>(
      static_cast<const void*>(this), [&](auto&) { ++announced; });
  WatchAiLevel();
  Player user;
  PlayerAILevelHelper::UpdatePlayerRealLevelAtRestoreMultiplier(user);
  EXPECT_EQ(announced, 1);
  // The tournament message and the level message are separate: listeners of the first are told
  // even though the level stays at 17 and the second is not sent.
  EXPECT_TRUE(aiLevels.empty());
  EXPECT_EQ(user.GetLevel(false), 17);
}

TEST_F(LevelRulesTest, RoundModifiersOfTheKnockoutRounds) {
  EXPECT_EQ(PlayerAILevelHelper::GetModifierForRound(1), -3);
  EXPECT_EQ(PlayerAILevelHelper::GetModifierForRound(2), 3);
  EXPECT_EQ(PlayerAILevelHelper::GetModifierForRound(3), 12);
  // A round without a modifier throws; it does not count as a modifier of 0.
  EXPECT_THROW(PlayerAILevelHelper::GetModifierForRound(4), NotImplementedException);
}

TEST_F(LevelRulesTest, TimingsByLevelAndTheFixedDelay) {
  auto timings = helper.GetMinMaxTimingsHintStrategy(17);
  EXPECT_FLOAT_EQ(timings["min_move"], 1.24f);
  EXPECT_FLOAT_EQ(timings["max_move"], 1.4f);
  EXPECT_FLOAT_EQ(timings["min_start"], 1.0f);
  EXPECT_FLOAT_EQ(timings["max_start"], 1.0f);
  EXPECT_FLOAT_EQ(timings["extra_fake_operations"], 75.0f);
  EXPECT_FLOAT_EQ(timings["min_stuck_seconds"], 90.0f);
  EXPECT_EQ(helper.GetTimingsForAllLevels().size(), 65u);
  EXPECT_FLOAT_EQ(helper.GetMinMaxMoveByLevel(65).second, 0.16f);
  // A fixed delay of zero is a real setting and not the same as having none: all four move and
  // start times become 0 instead of coming from the table.
  helper.fixedDelayHintStrategy = 0.0f;
  timings = helper.GetMinMaxTimingsHintStrategy(17);
  for (const char* name : {"min_move", "max_move", "min_start", "max_start"}) EXPECT_EQ(timings[name], 0.0f) << name;
  try {
    // The table ends at level 65, so 66 is the first level without values. The lookup throws
    // instead of reusing the last row.
    helper.GetMinMaxMoveByLevel(66);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Missing level move values for level 66");
  }
  // An unknown table name is reported, and the built-in table of 65 levels is still returned.
  autoOpponent.hint_strategy_level_timings.OverwriteValue("tv");
  EXPECT_EQ(helper.GetTimingsForAllLevels().size(), 65u);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "hint_strategy_level_timings in build is not implemented tv"));
}

TEST_F(LevelRulesTest, MagicChancesByScoreDifferenceAndExtraMagicLists) {
  struct Chance {
    std::int64_t difference;
    int chance;
  };
  // The steps include their lower edge: a lead of 4 gives no chance and 5 already gives 15. A
  // negative difference gives 0, and the last step has no upper end, so 1000 still finds 35.
  for (const Chance& c : {Chance{-10, 0}, Chance{4, 0}, Chance{5, 15}, Chance{24, 25}, Chance{1000, 35}}) {
    EXPECT_EQ(PlayerAILevelHelper::GetChanceForScoreDifference(helper.GetChancesForScoreDifferenceToUseMagic(), c.difference),
              c.chance)
        << c.difference;
  }
  EXPECT_EQ(helper.GetChancesForLevelToUseExtraMagic(), (std::vector<std::int32_t>{100, 50}));
  // Empty entries are skipped, so a doubled or trailing comma does no harm, but one entry that is
  // not a number rejects the whole list.
  EXPECT_EQ(PlayerAILevelHelper::ParseIntArray("1,,2,"), (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(PlayerAILevelHelper::ParseIntArray("1,x").has_value());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not parse {1,x} as int array!"));
  EXPECT_EQ(helper.GetChancesForLevelToUseMagic().back(), (std::pair<std::int32_t, std::int32_t>{100, 140}));
  EXPECT_EQ(helper.GetPlayerMagicCount(), 2);
  EXPECT_EQ(helper.GetOperationsCountToUseMagic(), 50);
}

}  // namespace
}  // namespace Quenfold::RoundTest
