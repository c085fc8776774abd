/*
 * Checks the rules of the achievement conditions first and then the achievement record that relies
 * on them, without a manager or frame steps. Conditions come in three kinds: counted ones that
 * rise, ranks that improve as they fall, and yes/no ones that take a bool. The condition functions
 * judge a value against the goal or the current amount, and DoProgress applies such a judgement to
 * a record and moves its status. The later tests cover texts, ratios, validity and building a
 * record from a sheet row.
 */
#include "quests/achievement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "quests/achievement_condition.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Status = Achievement::AchievementStatus;
using C = AchievementCondition;

// The id joins the condition's name and the amount, so BasementFloor with 10 becomes
// "basement_floor_10". The item "sofa" serves as the reward, without which a record is not valid.
Achievement Goal(C condition, std::int64_t required) {
  return Achievement(std::string(AchievementConditions::Info(condition).name) + "_" + std::to_string(required), 0,
                     "ACH_TITLE", "", condition, required, "sofa", CurrencyName::None, 0);
}

TEST(AchievementConditionTest, TheDisplayOrderAndTheNamesBindEachCondition) {
  const auto all = AchievementConditions::All();
  EXPECT_EQ(all.front(), C::HighestScore);
  EXPECT_EQ(all[5], C::ReshuffleUsed);
  EXPECT_EQ(all.back(), C::BasementFloor);
  // The round trip also proves the names unique: if two conditions shared one, GetEnum would give
  // back the wrong condition for one of them.
  for (C condition : all) EXPECT_EQ(AchievementConditions::GetEnum(AchievementConditions::Info(condition).name), condition);
  // A piece of a name is no match, and an unknown name gives an empty optional rather than an
  // exception.
  EXPECT_FALSE(AchievementConditions::GetEnum("floor").has_value());
  // A rank starts at the largest 32-bit value because lower is better, so a first real rank counts
  // as progress.
  EXPECT_EQ(AchievementConditions::GetDefaultValue(C::RankReached), 2147483647);
  EXPECT_EQ(AchievementConditions::GetDefaultValue(C::LoggedInFacebook), 0);
}

TEST(AchievementConditionTest, EachOrderingJudgesValuesItsWayAndRefusesTheOtherKind) {
  struct Case {
    C condition;
    std::int64_t required, current, value;
    bool unlocks, progress;
  };
  // Unlocking compares the value with the goal, and progress compares it with the current amount.
  // Rank 12 after 50 is progress but misses the goal of 10. Rank -1 passes the goal yet is not
  // valid progress, so a caller needs both answers. Repeating the current amount, 3 after 3, is no
  // progress.
  for (const Case& c : {Case{C::RoundsPlayed, 10, 3, 10, true, true}, Case{C::RoundsPlayed, 10, 3, 4, false, true},
                        Case{C::RoundsPlayed, 10, 3, 3, false, false}, Case{C::RoundsPlayed, 10, 3, -5, false, false},
                        Case{C::RankReached, 10, 50, 12, false, true}, Case{C::RankReached, 10, 50, 10, true, true},
                        Case{C::RankReached, 10, 50, 60, false, false}, Case{C::RankReached, 10, 50, -1, true, false}}) {
    SCOPED_TRACE(std::string(ToString(c.condition)) + " " + std::to_string(c.value));
    EXPECT_EQ(AchievementConditions::NewValueUnlocks(c.condition, c.required, c.value), c.unlocks);
    EXPECT_EQ(AchievementConditions::NewValueIsValid(c.condition, c.current, c.value), c.progress);
  }
  // The yes/no form takes no current amount: true is progress, false is not.
  EXPECT_TRUE(AchievementConditions::NewValueIsValid(C::LoggedInFacebook, true));
  EXPECT_FALSE(AchievementConditions::NewValueIsValid(C::LoggedInFacebook, false));
  // Caught by hand rather than with EXPECT_THROW, so that the message, which names the ordering,
  // can be compared too.
  try {
    AchievementConditions::NewValueUnlocks(C::LoggedInFacebook, 1, 1);
    ADD_FAILURE() << "a number on a yes/no condition";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "int Achievement condition cannot be used with current ordering None");
  }
  try {
    AchievementConditions::NewValueIsValid(C::RoundsPlayed, true);
    ADD_FAILURE() << "a yes/no on a counted condition";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "bool value Achievement condition cannot be used with current ordering Ascending");
  }
}

TEST(AchievementTest, ARankGoalKeepsBetterRanksUnlocksAtItsGoalAndThenIgnoresEverything) {
  Achievement rank = Goal(C::RankReached, 10);
  EXPECT_EQ(rank.currentAmount, 2147483647);
  struct Step {
    std::int64_t value;
    bool unlocked;
    std::int64_t current;
    Status status;
  };
  // The steps build on one another. Rank 12 replaces the starting value, 10 meets the goal and
  // turns the status to New, and the better ranks 5 and 0 then leave the amount at 10.
  for (const Step& s : {Step{12, false, 12, Status::LockedNotSeen}, Step{10, true, 10, Status::New},
                        Step{5, false, 10, Status::New}, Step{0, false, 10, Status::New}}) {
    EXPECT_EQ(rank.DoProgress(s.value), s.unlocked) << s.value;
    EXPECT_EQ(rank.currentAmount, s.current);
    EXPECT_EQ(rank.status, s.status);
  }
  Achievement zero = Goal(C::RankReached, 10);
  // The typed zero selects the number form of DoProgress; a bare 0 would convert to bool just as
  // well.
  EXPECT_TRUE(zero.DoProgress(std::int64_t{0})) << "rank 0 is past the goal";
  Achievement facebook = Goal(C::LoggedInFacebook, 1);
  EXPECT_FALSE(facebook.DoProgress(false));
  EXPECT_TRUE(facebook.DoProgress(true));
  // The result reports the moment of unlocking, not the state, so a second true returns false.
  EXPECT_FALSE(facebook.DoProgress(true));
  Achievement unlocked = Goal(C::RoundsPlayed, 10);
  unlocked.status = Status::Unlocked;
  unlocked.currentAmount = 10;
  EXPECT_FALSE(unlocked.DoProgress(std::int64_t{50}));
  EXPECT_EQ(unlocked.currentAmount, 10);
  EXPECT_EQ(unlocked.Clone().status, Status::LockedNotSeen) << "a clone carries no progress";
  EXPECT_EQ(unlocked.Clone().currentAmount, 0);
}

TEST(AchievementTest, IdsRatiosAndTitlesAsTheyRead) {
  Achievement basement = Goal(C::BasementFloor, 10);
  EXPECT_EQ(basement.id, "basement_floor_10");
  // The short id keeps the first letter of each word of the condition's name and the whole amount.
  EXPECT_EQ(basement.shortId(), "bf_10");
  // The record stores a basement goal as a positive 10; the minus sign is added for display.
  EXPECT_EQ(basement.GetUIRequiredAmount(), -10);
  EXPECT_EQ(basement.GetTitleWithRequiredAmountAsString(), "ACH_TITLE: -10.");
  // Titles write amounts in full with thousands separators, and a yes/no condition shows no
  // amount.
  EXPECT_EQ(Goal(C::LifetimeScore, 1500000).GetTitleWithRequiredAmountAsString(), "ACH_TITLE: 1,500,000.");
  EXPECT_EQ(Goal(C::LoggedInFacebook, 1).GetTitleWithRequiredAmountAsString(), "ACH_TITLE.");
  Achievement untitled = Goal(C::RoundsPlayed, 5);
  untitled.title.clear();
  // Without a title the whole text is empty, so no stray ": 5." is left over.
  EXPECT_EQ(untitled.GetTitleWithRequiredAmountAsString(), "");

  struct Ratio {
    C condition;
    std::int64_t required, current;
    float ratio;
  };
  // A counted goal gives current / required, 4 / 10 = 0.4. A rank turns the fraction round, 10 /
  // 40 = 0.25, and a current rank of 0 gives 0 instead of dividing by zero. A yes/no condition
  // stays at 0 even when its amount is met.
  for (const Ratio& r : {Ratio{C::RoundsPlayed, 10, 0, 0.0f}, Ratio{C::RoundsPlayed, 10, 4, 0.4f},
                         Ratio{C::RankReached, 10, 40, 0.25f}, Ratio{C::RankReached, 10, 0, 0.0f},
                         Ratio{C::BasementFloor, 10, 5, 0.5f}, Ratio{C::LoggedInFacebook, 1, 1, 0.0f}}) {
    Achievement a = Goal(r.condition, r.required);
    a.currentAmount = r.current;
    EXPECT_FLOAT_EQ(a.GetRatio(), r.ratio) << ToString(r.condition) << " " << r.current;
  }
}

TEST(AchievementTest, ARecordIsValidWithAnIdAConditionAndAReward) {
  struct Case {
    const char* name;
    std::string id;
    bool condition;
    std::string item;
    CurrencyName currency;
    int quantity;
    bool valid;
  };
  // The reward may be an item or a currency with a quantity above zero. An item needs no quantity,
  // and a quantity without a currency does not count.
  for (const Case& c : {Case{"item", "a", true, "sofa", CurrencyName::None, 0, true},
                        Case{"magic", "a", true, "", CurrencyName::Magic, 1, true},
                        Case{"no quantity", "a", true, "", CurrencyName::Magic, 0, false},
                        Case{"no reward", "a", true, "", CurrencyName::None, 5, false},
                        Case{"no id", "", true, "sofa", CurrencyName::None, 0, false},
                        Case{"no condition", "a", false, "sofa", CurrencyName::None, 0, false}}) {
    // The condition is wrapped in an optional explicitly because both branches of the choice need
    // a common type with nullopt.
    Achievement a(c.id, 0, "T", "", c.condition ? std::optional<C>(C::MagicUsed) : std::nullopt, 5, c.item, c.currency,
                  c.quantity);
    EXPECT_EQ(a.IsValidAchievement(), c.valid) << c.name;
  }
}

TEST(AchievementTest, ASheetRowBuildsARecordAndSkipsCellsThatDoNotParse) {
  // Spaces around a number are accepted, so " 4 " gives 4, and a column the row lacks leaves its
  // field empty.
  const Achievement a = Achievement::BuildAchievementFromDictionary(
      {{"Id", "magic_used_5"}, {"Item ID (0)", "lamp"}, {"Title", "ACH_MAGIC"}, {"Condition ID", "magic_used"},
       {"Index", " 4 "}, {"Count", "5"}});
  EXPECT_EQ(a.id, "magic_used_5");
  EXPECT_EQ(a.condition, C::MagicUsed);
  EXPECT_EQ(a.index, 4);
  EXPECT_EQ(a.requiredAmount, 5);
  EXPECT_TRUE(a.description.empty());
  // "many" and "1.5" are not whole numbers, so those fields stay 0 while the rest of the row is
  // still read. The current amount comes from the condition, here the starting rank.
  const Achievement bad = Achievement::BuildAchievementFromDictionary(
      {{"Id", "x"}, {"Condition ID", "rank_reached"}, {"Count", "many"}, {"Index", "1.5"}});
  EXPECT_EQ(bad.requiredAmount, 0);
  EXPECT_EQ(bad.index, 0);
  EXPECT_EQ(bad.currentAmount, 2147483647);
  // An unknown condition name leaves the condition empty, which the validity check then rejects.
  EXPECT_FALSE(Achievement::BuildAchievementFromDictionary({{"Condition ID", "nothing"}}).condition.has_value());
}

}  // namespace
}  // namespace Quenfold
