/*
 * Runs the detective-magic rules against an in-memory tutorial storage and checks what happens to
 * the tutorial step, its finished mark and the stored slug as one event follows another. The
 * tutorial storage reaches the rules as a sticky bus event, so it has to be published before an
 * event starts. Each start replaces the events manager, while the tutorial storage and the player
 * prefs carry over, and this lets a later event see what an earlier one left. A second fixture
 * needs no events manager: it turns tableau cards face up until a chosen number is left face down,
 * then asks the static face-down condition.
 */
#include "events/rules/detective_magic_event_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "events/events_manager_fixture.h"
#include "support/fake_ftue_storage.h"
#include "support/test_game.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using DashboardEvents::DetectiveMagicEventRules;

// The Orlun tutorial's steps by flow, and its finished marks.
class TutorialSteps : public FakeFtueStorage {
 public:
  // A key that was never set reads as step 0. The lookup uses find because operator[] would insert
  // the key and cannot be called in a const method.
  int GetStepFor(std::string_view key) const override {
    const auto found = steps.find(std::string(key));
    return found != steps.end() ? found->second : 0;
  }
  void SetStepFor(int value, std::string_view key, bool) override { steps[std::string(key)] = value; }
  bool HasFinished(std::string_view key) const override { return finished.count(std::string(key)) > 0; }
  // Clearing erases the key instead of storing false, because HasFinished tests for the key's
  // presence and never looks at the value.
  void SetFinished(bool value, std::string_view key) override {
    if (value) {
      finished[std::string(key)] = true;
    } else {
      finished.erase(std::string(key));
    }
  }
  std::map<std::string, int> steps;
  std::map<std::string, bool> finished;
};

// Detective-magic events on the loopback list, one after the other, their rules made by the events
// manager; the Orlun tutorial storage announced.
class DetectiveMagicTest : public EventsManagerTest {
 protected:
  // The event's slug is appended to the supported list, so the types already there stay supported.
  // The sticky event carries a pointer to this fixture's own storage.
  DetectiveMagicTest() {
    modules.Add(&module);
    module.supported_events.OverwriteValue(module.supported_events.AsString() + ",magic_discover");
    DetectiveMagicEventRules::Register();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&tutorial));
  }
  // The sticky event points into this fixture, so it is removed here, before the tutorial member
  // is destroyed.
  ~DetectiveMagicTest() override { EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>(); }

  // May be called again within a test. The old manager goes before the new one is made, so rules
  // pointers from an earlier call must not be used afterwards.
  DetectiveMagicEventRules* Start(const std::string& slug, bool repeatFTUE) {
    auto event = Running(slug, "magic_discover");
    event.hasFTUE = true;
    event.repeatFTUE = repeatFTUE;
    service.SetEvents({event});
    manager.reset();
    Make();
    Announce();
    EXPECT_TRUE(Settle());
    return Rules();
  }
  DetectiveMagicEventRules* Rules() {
    return dynamic_cast<DetectiveMagicEventRules*>(manager->GetEventInternalManager("magic_discover"));
  }
  int TutorialStep() const { return tutorial.GetStepFor(DetectiveMagicEventRules::kFtueKey); }

  TestModuleManager modules;
  TutorialSteps tutorial;
};

TEST_F(DetectiveMagicTest, TheTutorialGoesFromPopupToFreeMagicAndANewEventMayStartItAgain) {
  DetectiveMagicEventRules* first = Start("magic_discover_1", false);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsEventFTUEEnabled());
  EXPECT_FALSE(first->HasSeenFTUEPopup());
  EXPECT_FALSE(first->IsFTUEComplete());
  first->MarkPopupSeen();
  EXPECT_TRUE(first->HasSeenFTUEPopup());
  first->MarkFTUEComplete();
  EXPECT_TRUE(first->IsFTUEComplete());
  EXPECT_TRUE(tutorial.HasFinished(DetectiveMagicEventRules::kFtueKey));
  EXPECT_EQ(QFPlayerPrefs::GetPref(DetectiveMagicEventRules::kLastSlugKey, ""), "magic_discover_1");
  EXPECT_THROW(first->GetCurrentProgress(), NotImplementedException);

  struct Case {
    const char* slug;
    bool repeatFTUE;
    int step;
  };
  // The cases build on each other, as the slug stored by one is the previous slug for the next.
  // The first restarts the slug just finished and keeps step 2. Of the two new slugs, the one
  // without repeatFTUE is expected at step 0 with the finished mark gone.
  for (const Case& c : {Case{"magic_discover_1", false, 2}, Case{"magic_discover_2", true, 2},
                        Case{"magic_discover_3", false, 0}}) {
    ASSERT_NE(Start(c.slug, c.repeatFTUE), nullptr);
    EXPECT_EQ(TutorialStep(), c.step) << c.slug;
    EXPECT_EQ(tutorial.HasFinished(DetectiveMagicEventRules::kFtueKey), c.step == 2) << c.slug;
    EXPECT_EQ(QFPlayerPrefs::GetPref(DetectiveMagicEventRules::kLastSlugKey, ""), c.slug);
  }
}

// No event has stored a slug yet, so step 1 survives even without repeatFTUE, the setting under
// which a later new slug goes back to 0.
TEST_F(DetectiveMagicTest, TheFirstEventEverKeepsTheTutorialWhereItIs) {
  tutorial.steps[DetectiveMagicEventRules::kFtueKey] = 1;
  ASSERT_NE(Start("magic_discover_1", false), nullptr);
  EXPECT_EQ(TutorialStep(), 1);
}

}  // namespace
}  // namespace Quenfold::EventsTest

namespace Quenfold::BoardTest {
namespace {

// The round's user board with this many face-down tableau cards.
class DetectiveMagicBoardTest : public BoardTest {
 protected:
  // Walks the piles in order and uses count up as it goes: with 3, the first three blocked cards
  // met stay as they are and the others are turned up.
  void KeepFaceDown(BoardV2::SolitaireBoardModel& board, int count) {
    for (const BoardV2::PilePtr& pile : State(board).GetTableauPiles()) {
      for (const BoardV2::CardPtr& card : pile->GetBlockedCards()) {
        if (count > 0) {
          --count;
        } else {
          card->face = BoardV2::Card::Face::Up;
        }
      }
    }
  }
};

TEST_F(DetectiveMagicBoardTest, TheTutorialWantsMoreThanTwoFaceDownCards) {
  EXPECT_FALSE(DashboardEvents::DetectiveMagicEventRules::Condition_FaceDownCards()) << "no round";
  // 2 and 3 sit on either side of the limit: two face-down cards are not enough, three are.
  for (const auto& [down, offered] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {21, true}, {0, false}}) {
    auto board = MakeBoard(7);
    KeepFaceDown(*board, down);
    TestGame game;
    game.SetUserBoard(board.get());
    EXPECT_EQ(DashboardEvents::DetectiveMagicEventRules::Condition_FaceDownCards(), offered) << down;
    // The game was handed a raw pointer, so it lets go of the board before this pass destroys it.
    game.SetUserBoard(nullptr);
  }
}

}  // namespace
}  // namespace Quenfold::BoardTest
