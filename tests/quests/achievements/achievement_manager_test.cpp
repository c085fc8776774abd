/*
 * Puts the achievement manager through loading, cloud merging, progress reports, paging, saving
 * and identity switches. Progress goes in as bus messages, and results are read from the goals'
 * statuses, the messages the manager publishes, the cloud data it sends and the stored file. Two
 * rules run through the tests: a goal unlocked by a report becomes New and is announced, while one
 * unlocked by the cloud becomes Unlocked without an announcement. For ranks a smaller number is
 * better, so their goals are compared the other way round.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "net/split_test_channel.h"
#include "quests/achievements/achievement_fixture.h"
#include "round/game_channel.h"
#include "support/fake_end_game_result.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold::AchievementTest {
namespace {

using C = AchievementCondition;
using S = Achievement::AchievementStatus;

TEST_F(AchievementManagerTest, AFreshListIsTheValidAuthoredRecordsAllLockedAndUnseen) {
  Achievement noReward = Goal(C::ReachFloor, 7);
  // With the item cleared the record has no reward at all, because a goal made with an item has no
  // currency. The rank goal below has no item either but gives magic, so it stays in the list.
  noReward.itemRewardId.clear();
  Achievement noCondition = Goal(C::ReachFloor, 8);
  noCondition.condition.reset();
  AchievementCloud cloud;
  cloud.Load("");
  auto& m = Start({Goal(C::ReachFloor, 10), noReward, noCondition, Goal(C::RankReached, 10, "")});
  EXPECT_EQ(Ids(m.GetAchievements()), (std::vector<std::string>{"floor_reached_10", "rank_reached_10"}));
  for (const auto& a : m.GetAchievements()) EXPECT_EQ(a->status, S::LockedNotSeen);
  // A rank counts downwards, so a goal with no report yet starts at the largest 32-bit value;
  // starting at 0 would look better than any rank.
  EXPECT_EQ(Find("rank_reached_10")->currentAmount, 2147483647);

  // The cloud data goes out once the document manager is known, with no ids yet.
  EXPECT_TRUE(cloudData.empty());
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  // Checked with ASSERT because the next lines index the first element.
  ASSERT_EQ(cloudData.size(), 1u);
  EXPECT_EQ(cloudData[0]["version"], 1);
  EXPECT_EQ(cloudData[0]["unlocked_ids"], "");
}

TEST_F(AchievementManagerTest, TheCloudIdsUnlockTheirRecordsWithoutAnnouncingUnlocks) {
  struct Case {
    const char* ids;
    std::vector<std::string> unlocked;
  };
  // An empty piece between two commas and an id without a number are passed over too. The floor
  // goal at 50 is in no row's result, although "fr_100" lies beyond it: a cloud id unlocks its own
  // record and not the easier ones.
  const Case cases[] = {
      {"fr_100,,rr_10", {"floor_reached_100", "rank_reached_10"}},
      // An id of a newer build is skipped; the others still merge.
      {"zz_5,fr_100", {"floor_reached_100"}},
      {"nounderscore,rank_reached_10", {"rank_reached_10"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    // The cases share one data folder, so the stores and both files are cleared each time.
    // Otherwise the first case's unlocks would be loaded again in the second.
    ResetStores();
    std::filesystem::remove(DataDir() / "achievementsLocalStorageKey.dat");
    std::filesystem::remove(DataDir() / "achievementsLocalStorageKey.bck");
    Heard<AchievementChannel::AchievementsFinishedLoading> loaded;
    Heard<AchievementChannel::AchievementsUnlocked> unlocks;
    auto& m = Start({Goal(C::ReachFloor, 100), Goal(C::RankReached, 10), Goal(C::ReachFloor, 50)});
    AchievementCloud cloud;
    cloud.Load(c.ids);
    m.MergeWithDocument(cloud.currentDocument);
    std::vector<std::string> unlocked;
    for (const auto& a : m.GetAchievements()) {
      if (a->IsUnlocked()) {
        unlocked.push_back(a->id);
        EXPECT_EQ(a->status, S::Unlocked);
      }
    }
    EXPECT_EQ(unlocked, c.unlocked);
    // Loading is announced once per merge, also when the document brings no ids.
    EXPECT_EQ(loaded.messages.size(), 1u);
    EXPECT_TRUE(unlocks.messages.empty());
  }
}

TEST_F(AchievementManagerTest, AMissingOrFailedDocumentMergesNothing) {
  Heard<AchievementChannel::AchievementsFinishedLoading> loaded;
  auto& m = Start({Goal(C::ReachFloor, 100)});
  m.MergeWithDocument(nullptr);
  // This document exists but holds no data, as opposed to the null one above. Neither may count as
  // a finished load.
  DXLDocument failed(std::nullopt, "quenfold");
  m.MergeWithDocument(&failed);
  EXPECT_TRUE(loaded.messages.empty());
}

// An id that is already long comes back unchanged, so both forms can stand in the same cloud list.
TEST_F(AchievementManagerTest, LongIdsComeFromShortOnesAndAnUnknownPrefixIsRefused) {
  EXPECT_EQ(AchievementManagerWithDXL::GetAchievementIdLong("fr_100"), "floor_reached_100");
  EXPECT_EQ(AchievementManagerWithDXL::GetAchievementIdLong("floor_reached_100"), "floor_reached_100");
  EXPECT_EQ(AchievementManagerWithDXL::GetAchievementIdLong("bf_10"), "basement_floor_10");
  // The text is compared as well as the type. It names the whole id and then its two halves, "zz"
  // and "5".
  try {
    AchievementManagerWithDXL::GetAchievementIdLong("zz_5");
    FAIL() << "an unknown prefix was taken";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Could not find matching achievement id for zz_5 zz 5");
  }
}

// A report of 60 passes the goals at 50 and 10 but not 100. Both come in a single message and in
// list order, so 50 is named before 10 although it is the larger.
TEST_F(AchievementManagerTest, OneReportPastTwoGoalsUnlocksBothInListOrder) {
  Heard<AchievementChannel::AchievementsUnlocked> unlocks;
  Heard<AchievementChannel::UnlockedAchievementsChanged> counts;
  auto& m = Start({Goal(C::ReachFloor, 50), Goal(C::ReachFloor, 10), Goal(C::ReachFloor, 100), Goal(C::RankReached, 10)});
  Report(C::ReachFloor, 60, true);
  ASSERT_EQ(unlocks.messages.size(), 1u);
  EXPECT_EQ(Ids(unlocks.messages[0].achivements), (std::vector<std::string>{"floor_reached_50", "floor_reached_10"}));
  EXPECT_TRUE(unlocks.messages[0].fromStartUp);
  // The count is sent once for the whole report and already covers both goals.
  ASSERT_EQ(counts.messages.size(), 1u);
  EXPECT_EQ(counts.messages[0].numberOfUnlockedAchievements, 2);
  EXPECT_EQ(counts.messages[0].GetNewUnlockedAchievements().size(), 2u);
  EXPECT_EQ(Find("floor_reached_100")->currentAmount, 60);
  ASSERT_FALSE(cloudData.empty());
  EXPECT_EQ(cloudData.back()["unlocked_ids"], "fr_50,fr_10");

  // Progress alone announces nothing; a condition without goals is ignored.
  Report(C::ReachFloor, 70);
  Report(C::UndoUsed, 1000);
  EXPECT_EQ(unlocks.messages.size(), 1u);
  EXPECT_EQ(Find("floor_reached_100")->currentAmount, 70);
  EXPECT_EQ(m.GetNumberOfUnlockedAchievements(), 2);
}

TEST_F(AchievementManagerTest, AYesNoReportUnlocksTheFirstLockedGoalOnly) {
  Heard<AchievementChannel::AchievementsUnlocked> unlocks;
  // The amounts 1 and 2 serve to give the two goals different ids; a yes/no report compares no
  // number with them.
  Start({Goal(C::LoggedInFacebook, 1, "a"), Goal(C::LoggedInFacebook, 2, "b")});
  EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(true, C::LoggedInFacebook, false));
  ASSERT_EQ(unlocks.messages.size(), 1u);
  EXPECT_EQ(Ids(unlocks.messages[0].achivements), (std::vector<std::string>{"facebook_log_in_1"}));
  // "No" on a yes/no condition is the numeric form, which that condition refuses: nothing changes.
  EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(false, C::LoggedInFacebook, false));
  EXPECT_EQ(unlocks.messages.size(), 1u);
  EXPECT_FALSE(Find("facebook_log_in_2")->IsUnlocked());
}

TEST_F(AchievementManagerTest, GoalsPerConditionShowUnlockedOnesThenTheNextAndHideLockedReshuffles) {
  auto& m = Start({Goal(C::ReachFloor, 100), Goal(C::ReachFloor, 10), Goal(C::ReachFloor, 50), Goal(C::RankReached, 100),
                   Goal(C::RankReached, 1), Goal(C::RankReached, 10), Goal(C::ReshuffleUsed, 5), Goal(C::ReshuffleUsed, 25),
                   Goal(C::LoggedInFacebook, 1, "x"), Goal(C::LoggedInFacebook, 2, "y"), Goal(C::HighestScore, 500)});
  // Nothing is unlocked yet, so each condition shows one goal: the nearest floor, 10, and the
  // easiest rank, 100. The reshuffle goals are missing because their condition shows nothing while
  // locked.
  EXPECT_EQ(Ids(m.GetNextAchievements()),
            (std::vector<std::string>{"highest_score_500", "rank_reached_100", "floor_reached_10", "facebook_log_in_2"}));
  Report(C::ReachFloor, 60);
  Report(C::RankReached, 10);
  // The status is set by hand so that 25 is unlocked while 5 is still locked. The list then shows
  // 25 and leaves 5 out.
  Find("reshuffle_used_25")->status = S::Unlocked;
  EXPECT_EQ(Ids(m.GetNextAchievements()),
            (std::vector<std::string>{"highest_score_500", "reshuffle_used_25", "rank_reached_100", "rank_reached_10",
                                      "rank_reached_1", "floor_reached_10", "floor_reached_50", "floor_reached_100",
                                      "facebook_log_in_2"}));
  // A report of rank 10 meets the goals at 100 and at 10 but not the one at 1.
  EXPECT_EQ(Ids(m.GetUnlockedAchievementsForCondition(C::RankReached)),
            (std::vector<std::string>{"rank_reached_100", "rank_reached_10"}));

  // The last goal is the hardest one: the highest floor but the smallest rank. A null id stands
  // for a condition without goals.
  struct Last {
    C condition;
    const char* id;
  };
  for (const Last& last : {Last{C::ReachFloor, "floor_reached_100"}, Last{C::RankReached, "rank_reached_1"},
                           Last{C::LoggedInFacebook, "facebook_log_in_1"}, Last{C::UndoUsed, nullptr}}) {
    auto found = m.GetLastAchievement(last.condition);
    // Both sides turn null into "none" first, because a std::string must not be built from a null
    // pointer.
    EXPECT_EQ(found ? found->id : std::string("none"), last.id ? last.id : "none") << ToString(last.condition);
  }
}

// A page holds six here, so eight goals make one page of six and one of two.
TEST_F(AchievementManagerTest, PagesSplitTheListAtTheSettingsCount) {
  std::vector<Achievement> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(Goal(C::RoundsPlayed, i * 10));
  auto& m = Start(eight);
  struct Case {
    int page;
    std::size_t count;
  };
  EXPECT_EQ(m.GetNumberOfPages(true), 2);
  EXPECT_EQ(m.GetNumberOfPages(false), 1);  // the goals: the one next round count
  // Pages past the end and below zero give an empty list instead of failing.
  for (const Case& c : {Case{0, 6}, Case{1, 2}, Case{2, 0}, Case{-1, 0}}) {
    EXPECT_EQ(m.GetAchievementsForPage(c.page, true).size(), c.count) << c.page;
  }
  // The second page starts at the seventh goal, so it holds the amounts 70 and 80.
  EXPECT_EQ(Ids(m.GetAchievementsForPage(1, true)), (std::vector<std::string>{"rounds_played_70", "rounds_played_80"}));
}

TEST_F(AchievementManagerTest, TheMostRelevantGoalForASlotIsTheClosestLockedOneTiesToTheEarlier) {
  // The measure is the share of the goal reached, not the amount left. Goals that reward an item
  // outside the slot's list take no part.
  auto& m = Start({Goal(C::RoundsPlayed, 10, "chair"), Goal(C::TotalFloors, 10, "chair"), Goal(C::GaveUp, 2, "chair"),
                   Goal(C::ReshuffleUsed, 2, "chair"), Goal(C::UndoUsed, 100, "lamp"), Goal(C::ReachFloor, 5, "lamp")});
  const std::vector<std::string> both{"chair", "lamp"};
  // Nothing counted yet: every ratio is 0, the first candidate stays.
  EXPECT_EQ(m.GetMostRelevantAchievementForSlot(both)->id, "rounds_played_10");
  Report(C::GaveUp, 1);       // giving up is never suggested
  Report(C::TotalFloors, 5);  // 0.5
  Report(C::UndoUsed, 50);    // 0.5, later: the tie keeps total floors
  EXPECT_EQ(m.GetMostRelevantAchievementForSlot(both)->id, "total_floors_10");
  Report(C::TotalFloors, 10);  // unlocked, so no longer a candidate
  // Giving up also stands at 1 of 2 and comes earlier in the list, so it would win this tie if it
  // were a candidate.
  EXPECT_EQ(m.GetMostRelevantAchievementForSlot(both)->id, "undo_used_100");
  // No goal rewards this item, so the answer is null and a caller has to check for it.
  EXPECT_EQ(m.GetMostRelevantAchievementForSlot({"sofa"}), nullptr);
}

// The second unlock comes so soon that the first one's save may still be under way. The file is
// then read back by a separate reader, and neither unlock may be lost.
TEST_F(AchievementManagerTest, TwoUnlocksHalfASecondApartAreBothInTheFileAfterTheLastSave) {
  Start({Goal(C::RoundsPlayed, 1), Goal(C::TotalFloors, 1)});
  Report(C::RoundsPlayed, 1);
  Step(30);  // 0.5 s
  Report(C::TotalFloors, 1);
  // At the same 60 frames a second this is two seconds without a report, which leaves room for a
  // delayed save.
  Step(120);
  int unlocked = 0;
  for (const Achievement& a : StoredList()) unlocked += a.IsUnlocked() ? 1 : 0;
  EXPECT_EQ(unlocked, 2);
}

TEST_F(AchievementManagerTest, SeenMarksBecomeStatusesOnlyWhenTheScreenCloses) {
  auto& m = Start({Goal(C::RoundsPlayed, 1), Goal(C::RoundsPlayed, 5), Goal(C::TotalFloors, 1)});
  Report(C::RoundsPlayed, 1);
  // With two goals to a page, page 0 holds both rounds goals and the floors goal falls on page 1,
  // which is never marked.
  m.achievementsPerPage = 2;
  m.MarkAchievementsAsSeenFromPage(0, true);
  // Marking the same page twice must have no further effect.
  m.MarkAchievementsAsSeenFromPage(0, true);
  EXPECT_EQ(Find("rounds_played_1")->status, S::New);
  EXPECT_EQ(Find("rounds_played_5")->status, S::LockedNotSeen);
  // Only now do the marks take hold: New becomes Unlocked and LockedNotSeen becomes Locked. The
  // goal on the unmarked page keeps its status.
  m.SaveChanges();
  EXPECT_EQ(Find("rounds_played_1")->status, S::Unlocked);
  EXPECT_EQ(Find("rounds_played_5")->status, S::Locked);
  EXPECT_EQ(Find("total_floors_1")->status, S::LockedNotSeen);
  Step(120);
  for (const Achievement& a : StoredList()) {
    if (a.id == "rounds_played_5") {
      EXPECT_EQ(a.status, S::Locked);
    }
  }
}

TEST_F(AchievementManagerTest, TheStoredListKeepsProgressTakesNewRewardsAndAppendsNewGoals) {
  auto& first = Start({Goal(C::RoundsPlayed, 10, "chair"), Goal(C::RankReached, 10)});
  Report(C::RoundsPlayed, 4);
  // Rank 3 is better than 10, so this goal is unlocked before the list is saved.
  Report(C::RankReached, 3);
  first.SaveAchievementsOnStorage();
  // The next manager reads the file as soon as it is built, so the write has to be finished first.
  // That Start also destroys the manager this reference names.
  first.Storage().Flush();

  // The same goal comes back with another reward and there is one new goal. The stored progress
  // must survive while the reward is taken from the authored list.
  auto& m = Start({Goal(C::RoundsPlayed, 10, "lamp"), Goal(C::RankReached, 10), Goal(C::TotalFloors, 5)});
  EXPECT_EQ(Ids(m.GetAchievements()), (std::vector<std::string>{"rounds_played_10", "rank_reached_10", "total_floors_5"}));
  EXPECT_EQ(Find("rounds_played_10")->currentAmount, 4);
  EXPECT_EQ(Find("rounds_played_10")->itemRewardId, "lamp");
  EXPECT_EQ(Find("rank_reached_10")->status, S::New);
  EXPECT_EQ(Find("rank_reached_10")->condition, C::RankReached);
  // The cache follows the loaded list: the stored progress goes on from 4.
  Report(C::RoundsPlayed, 10);
  EXPECT_TRUE(Find("rounds_played_10")->IsUnlocked());
}

TEST_F(AchievementManagerTest, AnIdentitySwitchRestartsFromTheAssetThenAppliesTheNewDocument) {
  auto& m = Start({Goal(C::RoundsPlayed, 10), Goal(C::ReachFloor, 100)});
  Report(C::RoundsPlayed, 10);
  // The unlock is put in the file on purpose, so that a restart which read the file back would be
  // caught below.
  m.SaveAchievementsOnStorage();
  m.Storage().Flush();
  AchievementCloud next;
  next.Load("fr_100");
  // The last argument marks an identity switch. The old player's unlocked goal is locked again,
  // and the new document's "fr_100" is applied on top of that.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(&next, nullptr, next.currentDocument, true));
  EXPECT_EQ(Find("rounds_played_10")->status, S::LockedNotSeen);
  EXPECT_EQ(Find("floor_reached_100")->status, S::Unlocked);
  // The restarted list is what the reports advance now.
  Report(C::RoundsPlayed, 10);
  EXPECT_EQ(Find("rounds_played_10")->status, S::New);

  // Without an identity switch the list stays and the document merges in.
  next.Load("rp_10");
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(&next, nullptr, next.currentDocument, false));
  EXPECT_EQ(Find("rounds_played_10")->status, S::New);
}

TEST_F(AchievementManagerTest, AModuleSwitchedOffKeepsTheManagerQuietUntilASplitTestSwitchesItOn) {
  // Set before Start, so the manager finds the module switched off when it is built.
  module.enabled.OverwriteValue("FALSE");
  Heard<AchievementChannel::AchievementsUnlocked> unlocks;
  auto& m = Start({Goal(C::RoundsPlayed, 1)});
  Report(C::RoundsPlayed, 1);
  EXPECT_FALSE(m.IsRunning());
  EXPECT_TRUE(unlocks.messages.empty());
  // The value changes before the message goes out, so a manager that reads the setting on hearing
  // it finds it on. The report sent while it was off unlocked nothing, so the next one makes the
  // single message.
  module.enabled.OverwriteValue("TRUE");
  EventBus::Instance().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, nullptr));
  Report(C::RoundsPlayed, 1);
  EXPECT_EQ(unlocks.messages.size(), 1u);
}

TEST_F(AchievementManagerTest, TheTutorialStepStartsAtOneAndAFinishedRoundMovesItToTwo) {
  // Keeps one step in memory and ignores writes to other keys, so a step set for another tutorial
  // can't disturb the test.
  class Steps : public FakeFtueStorage {
   public:
    int GetStepFor(std::string_view) const override { return step; }
    void SetStepFor(int value, std::string_view key, bool) override {
      if (key == AchievementManagerWithDXL::kFtueKey) step = value;
    }
    int step = 0;
  } ftue;
  // Published before Start; the event is sticky, so the manager built afterwards still receives
  // the storage.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&ftue));
  Start({Goal(C::RoundsPlayed, 1)});
  EXPECT_EQ(ftue.step, 1);
  // A stop without a result is not a finished round, so the step stays at 1.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_EQ(ftue.step, 1);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<FakeEndGameResult>(ResultType::Won)));
  EXPECT_EQ(ftue.step, 2);
  // The storage is a local of this test and the fixture's destructor removes only the document
  // manager's provider, so this one has to be taken back here. The checks above are EXPECTs, so
  // this line is reached even when one of them fails.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>();
}

}  // namespace
}  // namespace Quenfold::AchievementTest
