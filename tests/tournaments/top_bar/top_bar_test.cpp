/*
 * Places the tournament top bar on a game or bracket screen and checks which widgets it fills in,
 * how they are set to animate, and how the score and the bar move at the end. TopBarTest::Place
 * builds the scene around a fake tournament whose stage decides the expected flags. The second
 * half taps an info bubble and records the messages it sends. There the round state, the time
 * since the last tap and the end of the tweens decide what is sent, so the tests step frames
 * between actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "economy/shop_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "navigation/core/insertable.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/navigation_fixture.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "round/game/game_header_views.h"
#include "round/game_channel.h"
#include "support/test_module_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/top_bar/game_top_holder_manager.h"
#include "tournaments/tournament_channel.h"
#include "round/shuffle_model.h"
#include "tournaments/itournament.h"

namespace Quenfold::Testing {
namespace {

using Parent = GameTopHolderManager::ParentModal;

// A tournament at a stage: 1 to 3 before that round, 4 after the won final.
class Stage : public ITournament {
 public:
  explicit Stage(int stage) : stage(stage) {}
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  // Stage 4 still reports round 3, because the won final starts no further round; only
  // IsFinishedWithFinalePlayed tells it apart from stage 3.
  int GetRoundNumber() const override { return stage > 3 ? 3 : stage; }
  bool IsFinishedWithFinalePlayed() const override { return stage > 3; }
  int stage;
};

TEST(TopBarSlots, AreNamedAfterTheScreenTheyAreOn) {
  EXPECT_EQ(GameTopHolderManager::SlotName(Parent::Game, "tournament_score_slot"), "game_tournament_score_slot");
  EXPECT_EQ(GameTopHolderManager::SlotName(Parent::Game, "round_slot"), "game_round_slot");
  EXPECT_EQ(GameTopHolderManager::SlotName(Parent::Tree, "multiplier_slot"), "tree_multiplier_slot");
  // A value outside the enumeration has no prefix, so it must throw and not produce a slot name
  // that matches nothing.
  EXPECT_THROW(GameTopHolderManager::SlotName(static_cast<Parent>(7), "round_slot"), NotImplementedException);
}

// The bar placed on a screen with its three slots, over a sample tournament at a stage.
class TopBarTest : public NavigationTest {
 public:
  // Sets up in order: module and widget assets, scene, announced manager, slots, and the bar last.
  // The slot labels are built from the same parent the bar is given, so bar and slots agree on
  // names such as tree_round_slot.
  void Place(Parent parent, int stage) {
    modules.Add(&scoreModule);
    for (const char* resource : {GameTopHolderManager::kScoreResource, GameTopHolderManager::kMultiplierResource,
                                 GameTopHolderManager::kRoundResource}) {
      FeatureInventory* widgets = RuntimeFeatureBundle::InBuild()->Find(GameTopHolderManager::kFeature);
      ASSERT_NE(widgets, nullptr);
      // The test's own bundle gets references to the widgets of the built-in one, so the flags are
      // checked on the real templates.
      bundle->AddAsset(GameTopHolderManager::kFeature, "default", resource, widgets->GetResourceReferenceFromFirstSkin(resource));
    }
    BuildNavigationScene();
    sample = std::make_unique<Stage>(stage);
    tournaments.tournamentModel = sample.get();
    // The manager is announced before the bar is created; the message is sticky, so it is still
    // there for a component that arrives later.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    SceneObject* screen = platform::CreateUiObject("Screen", root);
    for (const char* name : {GameTopHolderManager::kScoreSlot, GameTopHolderManager::kMultiplierSlot,
                             GameTopHolderManager::kRoundSlot}) {
      const std::string label = GameTopHolderManager::SlotName(parent, name);
      platform::CreateUiObject(label, screen)->AddComponent<Slot>(std::vector<std::string>{label});
    }
    destination = platform::CreateUiObject("Leaderboard", screen);
    destination->GetTransform().SetPosition({100.0f, 1800.0f, 0.0f});
    bar = screen->AddComponent<GameTopHolderManager>();
    // The screen type and the destination are set before the first frame runs, since the widgets'
    // settings depend on the screen the bar is on.
    bar->parentModalType = parent;
    bar->scoreTransitionAnimationDestination = destination;
    Step(3);
  }
  void TearDown() override {
    // The sticky message holds the address of the tournaments member, so it must leave the bus
    // before this fixture is destroyed.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    NavigationTest::TearDown();
  }
  // Searches from the scene root and not from the bar, so a widget is found whichever slot it was
  // put in.
  template <class View>
  View* Widget() {
    return root->GetComponentInChildren<View>(true);
  }

  TestModuleManager modules;
  LeaderboardTournamentScoreQFModule scoreModule;
  // Declared before the manager, which keeps a plain pointer to it, so the manager is destroyed
  // first.
  std::unique_ptr<Stage> sample;
  TournamentManager tournaments;
  GameTopHolderManager* bar = nullptr;
  SceneObject* destination = nullptr;
};

// Before round 1 nothing older to show; later the multiplier counts up from before the round won;
// after the final both stand still, the multiplier on its older value.
struct WidgetCase {
  int stage;
  bool multiplierAnimates, multiplierOld, roundAnimates, roundOld;
};
class TopBarOnTheBracket : public TopBarTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(TopBarOnTheBracket, TheWidgetsCountUpFromTheValuesBeforeTheRoundWon) {
  const WidgetCase& c = GetParam();
  Place(Parent::Tree, c.stage);
  auto* multiplier = Widget<GameMultiplierView>();
  auto* round = Widget<GameRoundView>();
  ASSERT_NE(multiplier, nullptr);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(multiplier->GetSceneObject()->Name(), GameTopHolderManager::kMultiplierName);
  EXPECT_EQ(multiplier->animateAtStart, c.multiplierAnimates);
  EXPECT_EQ(multiplier->useOldValue, c.multiplierOld);
  EXPECT_EQ(round->animateAtStart, c.roundAnimates);
  EXPECT_EQ(round->useOldValue, c.roundOld);
}

// Stage 1 and stage 2 differ only in the multiplier's older value: the round widget uses its older
// value from the start. At stage 4 the multiplier keeps the older value without animating, and the
// round widget does neither.
INSTANTIATE_TEST_SUITE_P(Stages, TopBarOnTheBracket,
                         ::testing::Values(WidgetCase{1, true, false, true, true}, WidgetCase{2, true, true, true, true},
                                           WidgetCase{4, false, true, false, false}));

TEST_F(TopBarTest, OnTheGameScreenTheWidgetsKeepTheirTemplatesSettings) {
  // Stage 2 would turn all four flags on for the bracket, so the false values below show that the
  // game screen leaves them alone.
  Place(Parent::Game, 2);
  ASSERT_NE(Widget<GameRoundView>(), nullptr);
  EXPECT_FALSE(Widget<GameRoundView>()->useOldValue);
  EXPECT_FALSE(Widget<GameMultiplierView>()->animateAtStart);
  EXPECT_EQ(Widget<GameTournamentScoreView>()->GetSceneObject()->Name(), GameTopHolderManager::kScoreName);
}

TEST_F(TopBarTest, AtTheCupTheScoreFliesToTheLeaderboardAndTheBarSlidesAway) {
  Place(Parent::Tree, 4);
  ASSERT_NE(bar->scoreGO.Get(), nullptr);
  // Read before the animation starts, because the slide is checked as a distance of 500 from here
  // and not as a fixed position.
  const float barY = bar->GetSceneObject()->GetTransform().LocalPosition().y;
  bar->StartScoreTransitionAnimation();
  SceneObject* score = bar->scoreGO.Get();
  // The score moves under the destination within the call, before any frame has run; the position
  // follows over the frames below.
  EXPECT_EQ(score->Parent(), destination);
  EXPECT_TRUE(score->ActiveSelf());
  EXPECT_NE(score->GetComponent<Navigation::NodeTransitionCommonElement>(), nullptr);
  for (int frame = 0; frame < 70; ++frame) Step();
  EXPECT_NEAR(score->GetTransform().Position().x, 100.0f, 0.5f);
  EXPECT_NEAR(score->GetTransform().Position().y, 1800.0f, 0.5f);
  EXPECT_NEAR(bar->GetSceneObject()->GetTransform().LocalPosition().y, barY + 500.0f, 0.5f);
}

// An info bubble with one opening and one closing tween.
class BubbleTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    EventBus::ResetForTests();
    bubble = platform::CreateUiObject("Bubble")->AddComponent<GameTopItemsInfoBubbleClickHandler>();
    bubble->tweensIdIn = "BUBBLE_IN";
    bubble->tweensIdOut = "BUBBLE_OUT";
    for (const char* id : {"BUBBLE_IN", "BUBBLE_OUT"}) {
      // Empty 0.2 s tweens stand in for the animations and are found by id. Auto-kill is off so
      // that they survive their first run: one test opens the bubble twice and needs BUBBLE_IN
      // again.
      platform::TweenSystem::Current().DelayedCall(0.2f, [] {}).SetId(id).SetAutoKill(false).Pause();
    }
    EventBus::Instance().AddListener<TournamentChannel::ShopHelpBubbleClicked>(
        &owner, [this](TournamentChannel::ShopHelpBubbleClicked& e) { clicks.emplace_back(e.open, e.playSound); });
    EventBus::Instance().AddListener<ShopChannel::BalanceInfoBubbleOpened>(
        &owner, [this](ShopChannel::BalanceInfoBubbleOpened& e) { opened.push_back(e.bubbleOpened); });
    Step();
  }
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(&owner);
    UiTest::TearDown();
  }
  void Tap() {
    platform::PointerEventData data;
    bubble->OnPointerClick(data);
  }
  // Steps whole frames until at least the given time has passed, so it may overshoot by part of a
  // frame.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Step();
  }

  GameTopItemsInfoBubbleClickHandler* bubble = nullptr;
  ListenerOwner owner;
  // Each entry is the open flag, then the sound flag, in the order the messages arrive.
  std::vector<std::pair<bool, bool>> clicks;
  // Filled when a tween ends and not at the tap, so it lags behind clicks.
  std::vector<bool> opened;
};

TEST_F(BubbleTest, TapsCountOnlyWhileARoundRuns) {
  Tap();
  EXPECT_TRUE(clicks.empty());
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  Tap();
  EXPECT_EQ(clicks.size(), 1u);
  EventBus::Instance().Publish(GameChannel::StopGame());
  // Waits out the half second between taps, so the last tap is refused because the round stopped
  // and not because it came too soon.
  Run(0.6f);
  Tap();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(BubbleTest, TwoTapsWithinHalfASecondOpenOnceThenALaterTapCloses) {
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  Tap();
  Run(0.2f);
  Tap();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(true, true));
  EXPECT_TRUE(bubble->bubbleIsOpened);
  // Brings the time since the first tap to about 0.6 s, past the half-second limit, so the next
  // tap counts.
  Run(0.4f);
  EXPECT_EQ(opened, std::vector<bool>{true}) << "the opening tween ended";
  Tap();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1], std::make_pair(false, true));
  Run(0.3f);
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(BubbleTest, TouchingElsewhereClosesQuietlyAndTheBlockerClosesWithoutATap) {
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  Tap();
  Run(0.3f);
  platform::BaseEventData data;
  // Only about 0.3 s after the opening tap, so closing by deselection is not held back by the
  // limit on taps. Its second flag is false: no sound.
  bubble->OnDeselect(data);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1], std::make_pair(false, false));
  EXPECT_FALSE(bubble->bubbleIsOpened);
  // Open again; the screen's blocker closes it with no tap message.
  Run(0.6f);
  Tap();
  Run(0.3f);
  ASSERT_TRUE(bubble->bubbleIsOpened);
  EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
  EXPECT_FALSE(bubble->bubbleIsOpened);
  // Opening, deselecting and reopening make three messages; the blocker must not add a fourth.
  EXPECT_EQ(clicks.size(), 3u);
}

}  // namespace
}  // namespace Quenfold::Testing
