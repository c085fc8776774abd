/*
 * Drives a BasementTutorial purely through bus events and card calls, then checks which popups it
 * opens and how far its stored step moves. The fixture hands the tutorial a map-backed step
 * storage over the global bus, and listeners there record opened screens, pauses and resumes. A
 * second bus, the board, is passed in with each StartGame and records how the round was ended.
 * Tests set a stored step and a power value, trigger the tutorial, then close the recorded screen
 * to let it carry on.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/board/basement_tutorial.h"
#include "board/model/board_channel.h"
#include "core/bus/event_bus_weak.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "round/game_channel.h"
#include "support/fake_ftue_storage.h"

namespace {

using namespace BasementTesting;
using BoardV2::LightCard;
using Kind = LightCard::LightType;

// Step storage kept in a plain map, so a test can set a flow's step directly and read back what
// the tutorial wrote.
class Steps : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view flow) const override {
    // A flow that was never written reads as step 0, the state of a new player.
    auto found = steps.find(std::string(flow));
    return found == steps.end() ? 0 : found->second;
  }
  // The flag is ignored and the value simply overwrites the old one, so any rule against going
  // backwards has to come from the caller.
  void SetStepFor(int value, std::string_view flow, bool) override { steps[std::string(flow)] = value; }
  std::map<std::string, int> steps;
};

// A started tutorial with the step storage announced, a round running and the opened popups recorded.
class BasementTutorialTest : public BasementTest {
 protected:
  BasementTutorialTest() {
    // The event's tutorial flag is raised before Start(), and tests that need it off clear it
    // later on the same event object.
    events.event->hasFTUE = true;
    Start();
    IEventBus& bus = EventBus::Instance();
    // The tutorial gets its storage by this announcement and not as a constructor argument. The
    // raw pointer stays valid because steps is declared before tutorial and is therefore destroyed
    // after it.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&steps));
    bus.AddListener<NavigationChannel::Open>(&records, [this](NavigationChannel::Open& e) {
      // The screen is kept by shared pointer so that CloseLast can later announce the closing of
      // the very object that was opened.
      opened.push_back(e.screen);
      if (dynamic_cast<BasementNavigationChannel::TutorialPopup*>(e.screen.get())) ++tutorialPopups;
      if (dynamic_cast<BasementNavigationChannel::RewardScreen*>(e.screen.get())) ++rewardScreens;
    });
    bus.AddListener<GameChannel::PauseGame>(&records, [this](auto&) { ++pauses; });
    bus.AddListener<GameChannel::ResumeGame>(&records, [this](auto&) { ++resumes; });
    bus.AddListener<BasementChannel::PowerTutorialFinished>(&records, [this](auto&) { ++powerFinished; });
    // The end of a round is announced on the board bus, not the global one, so this listener sits
    // there. An ending without a custom result is recorded as Won, which keeps it distinct from
    // the expected LosePower.
    board->AddListener<BoardChannel::UserFinishedGame>(&records, [this](BoardChannel::UserFinishedGame& e) {
      endings.push_back(e.customResultType.value_or(ResultType::Won));
    });
  }
  // The handlers capture this and write to members of this class, so they must leave the global
  // bus before those members are destroyed.
  ~BasementTutorialTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&records)); }

  // Passing the board here gives the tutorial the bus on which it later ends the round; the
  // players and the last argument are not needed.
  void StartRound() { EventBus::Instance().Publish(std::make_shared<GameChannel::StartGame>(std::vector<IRoundPlayer*>{}, board, nullptr)); }
  // The popup on top closes.
  void CloseLast() {
    // The screen stays in opened after closing, so a second call announces the same screen again.
    // The reward test relies on that.
    ASSERT_FALSE(opened.empty());
    EventBus::Instance().Publish(std::make_shared<NavigationChannel::AutoClose>(opened.back()));
  }
  void Consume(Kind kind) {
    LightCard card(nullptr, 1);
    card.InitCard(kind, 0);
    tutorial.BeforeConsumeCard(card);
  }
  // Stores the power first and announces it second, because the tutorial looks up the stored value
  // when the event arrives.
  void ShowPower(int power) {
    storage->SetHealthPoints(power);
    EventBus::Instance().Publish(std::make_shared<BasementChannel::UpdatePowerVisually>(true));
  }
  int FlowStep() { return steps.GetStepFor(BasementTutorial::kFlow); }

  Steps steps;
  BasementTutorial tutorial;
  std::shared_ptr<IEventBus> board = EventBusWeak::Create();
  std::vector<std::shared_ptr<QFScreen>> opened;
  int tutorialPopups = 0, rewardScreens = 0, pauses = 0, resumes = 0, powerFinished = 0;
  std::vector<ResultType> endings;
};

// Each row writes the stored step, consumes one card and checks both the popup request and the new
// step. A charger at step 0 jumps straight to 3, and a battery at 2 goes to 4, so a card moves the
// flow to its own step rather than one further.
TEST_F(BasementTutorialTest, EachKindOfLightCardTeachesItselfOnce) {
  struct Case {
    const char* name;
    int stepBefore;
    Kind kind;
    bool shows;
    int stepAfter;
  };
  const Case cases[] = {
      {"the first lamp", 0, Kind::Lamp, true, 1},
      {"a later lamp", 1, Kind::Lamp, false, 1},
      {"a charger before any lamp", 0, Kind::Charger, true, 3},
      {"a charger after the charger step", 3, Kind::Charger, false, 3},
      {"the first battery", 2, Kind::Battery, true, 4},
      {"a battery after the battery step", 4, Kind::Battery, false, 4},
      {"the first generator part", 4, Kind::Generator, true, 5},
      {"a later generator part", 5, Kind::Generator, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound();  // clears the popup flags of the previous case
    steps.steps[BasementTutorial::kFlow] = c.stepBefore;
    LightCard card(nullptr, 1);
    card.InitCard(c.kind, 0);
    // BeforeConsumeCard decides on the popup and moves the step; the question on the next line
    // only reads that decision, so the order matters.
    tutorial.BeforeConsumeCard(card);
    EXPECT_EQ(tutorial.ShouldShowTutorialModal(card), c.shows);
    // The card type is compared only where a popup is due, since the other rows make no promise
    // about it.
    if (c.shows) {
      EXPECT_EQ(tutorial.GetLightCardType(), c.kind);
    }
    EXPECT_EQ(FlowStep(), c.stepAfter);
  }
  // The event's tutorial off: the steps move, no popup is asked for.
  StartRound();
  steps.steps[BasementTutorial::kFlow] = 0;
  events.event->hasFTUE = false;
  LightCard lamp(nullptr, 2);
  lamp.InitCard(Kind::Lamp, 0);
  tutorial.BeforeConsumeCard(lamp);
  EXPECT_FALSE(tutorial.ShouldShowTutorialModal(lamp));
}

TEST_F(BasementTutorialTest, TheLastGeneratorPartAsksForTheRewardAndItsCallbackRunsOnce) {
  // Four parts are already stored, so the card consumed next is the fifth and completes the
  // generator.
  storage->SetGeneratorParts(4);
  Consume(Kind::Generator);
  LightCard card(nullptr, 1);
  EXPECT_TRUE(tutorial.ShouldShowRewardModal(card));
  int continued = 0;
  tutorial.ShowRewardModal([&] { ++continued; });
  EXPECT_EQ(rewardScreens, 1);
  // Another screen closing runs nothing; the reward closing runs it, once.
  EventBus::Instance().Publish(
      std::make_shared<NavigationChannel::AutoClose>(std::make_shared<BasementNavigationChannel::TutorialPopup>()));
  EXPECT_EQ(continued, 0);
  CloseLast();
  // Announces the same reward screen a second time; the count must stay at 1, so the callback is
  // dropped after its first run.
  CloseLast();
  EXPECT_EQ(continued, 1);

  // With the checkpoint passed the part fixes nothing.
  StartRound();
  storage->SetPassedCheckpoint(true);
  Consume(Kind::Generator);
  EXPECT_FALSE(tutorial.ShouldShowRewardModal(card));
}

// Walks one round through the power values 80, 20 and 0, closing each popup before the next drop.
// The flow must already be at step 1, the lamp step, for the power to be explained at all.
TEST_F(BasementTutorialTest, ThePowerIsExplainedInThreeStepsAsItDrains) {
  StartRound();
  steps.steps[BasementTutorial::kFlow] = 1;
  ShowPower(100);  // a full battery shows nothing
  EXPECT_EQ(tutorialPopups, 0);

  ShowPower(80);
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 1);
  EXPECT_EQ(FlowStep(), 2);
  EXPECT_TRUE(tutorial.IsPowerTutorial());
  EXPECT_EQ(pauses, 1);
  CloseLast();
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(tutorial.IsPowerTutorial());

  ShowPower(20);
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 2);
  CloseLast();
  EXPECT_TRUE(tutorial.ShouldShowPowerTutorial() == false);

  // Power is changed without an event here, which shows that ShouldShowPowerTutorial reads the
  // stored value itself.
  storage->SetHealthPoints(0);
  EXPECT_TRUE(tutorial.ShouldShowPowerTutorial());
  ShowPower(0);
  EXPECT_EQ(tutorialPopups, 3);
  // The third step counts as complete as soon as its popup is open, before it is closed.
  EXPECT_TRUE(tutorial.PowerFTUEComplete());
  CloseLast();
  // Three popups were closed but the game resumed only twice: closing the last one, at zero power,
  // ends the round with LosePower instead. PowerTutorialFinished is still sent for all three.
  EXPECT_EQ(resumes, 2);
  EXPECT_EQ(powerFinished, 3);
  EXPECT_EQ(endings, std::vector<ResultType>{ResultType::LosePower});
  // Complete: nothing more.
  ShowPower(10);
  EXPECT_EQ(tutorialPopups, 3);
}

TEST_F(BasementTutorialTest, ThePowerStepsComeOnlyInTheirOrder) {
  StartRound();
  steps.steps[BasementTutorial::kFlow] = 1;
  ShowPower(20);  // straight below 30 %: the first step has not been shown
  EXPECT_EQ(tutorialPopups, 0);
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 0);
  // The flow moves on to step 2 even though no popup opened and the power step stayed at 0; the
  // two counters are separate.
  EXPECT_EQ(FlowStep(), 2);

  // Before the first lamp, with the event's tutorial off, or outside a started round: nothing.
  tutorial.ClearPowerFTUEStep();
  steps.steps[BasementTutorial::kFlow] = 0;
  ShowPower(80);
  EXPECT_EQ(tutorialPopups, 0);
  steps.steps[BasementTutorial::kFlow] = 1;
  events.event->hasFTUE = false;
  ShowPower(70);
  EXPECT_FALSE(tutorial.ShouldShowPowerTutorial());
  EXPECT_EQ(tutorialPopups, 0);
  events.event->hasFTUE = true;
  EventBus::Instance().Publish(std::make_shared<GameChannel::StopGame>());
  ShowPower(60);
  EXPECT_EQ(tutorialPopups, 0);
  // The power step has reached 1 by now although no popup was opened, so the step alone does not
  // prove that the player saw anything.
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 1);

  // The stored step never goes back.
  tutorial.SavePowerFTUEStep(0);
  EXPECT_EQ(tutorial.GetPowerFTUEStep(), 1);
}

}  // namespace
