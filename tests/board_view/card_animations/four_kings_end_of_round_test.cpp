// The round's end queue of the tournament flows: after a Won4K round the celebration comes first,
// plays to its end and closes, then the results; after a Lost4K round the results come at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board_view/card_animations/card_3d.h"
#include "board_view/card_animations/four_kings_animation_modal.h"
#include "board_view/card_animations/four_kings_templates.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/game_node.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold::Testing {
namespace {

using QF = RAVazuruzud::QFNavigationChannel;
using CardAnimations::FourKingsAnimationModal;

// A result in which only the type varies. Won and Won4K count as wins and any other type as a
// loss, so Lost4K makes IsAnyWin false and IsAnyLose true.
class FixedResult : public IEndGameResult {
 public:
  explicit FixedResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 52; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return result == ResultType::Won || result == ResultType::Won4K; }
  bool IsAnyLose() const override { return !IsAnyWin(); }
  ResultType result;
};

// Hands out whatever result the test has put in the field. It is null until then, so a test sets
// it before it opens the end screen.
class Tournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  void SetCooldownTimeStarted(std::int64_t) override {}
  std::shared_ptr<IEndGameResult> result;
};

// Builds what the end queue needs: the modal and 3D card templates, a classic board with 52 cards
// home, a flow with both screens and a published tournament manager.
class FourKingsEndOfRoundTest : public NavigationTest {
 public:
  FourKingsEndOfRoundTest() {
    // The modal keeps its list of animations in static state, which would otherwise carry over
    // from one test to the next. It is reset here and again in the destructor.
    FourKingsAnimationModal::ResetForTests();
    bundle->AddTemplate(Navigation::FourKingsAnimationNode::kFeatureSlug, "default",
                        Navigation::FourKingsAnimationNode::kModalResource, CardAnimations::BuildFourKingsModal);
    bundle->AddTemplate(Navigation::FourKingsAnimationNode::kFeatureSlug, "default", "3DCard", CardAnimations::Card3D::Build);
    BuildNavigationScene();
    // The user's classic board with every card home.
    SceneObject* board = SceneObject::Create("SolitaireBoardUser");
    auto* view = board->AddComponent<SolitaireBoardViewModel>();
    SceneObject::Create("AnimationLayer");
    for (RAVazuruzud::CardSuit suit : RAVazuruzud::kCardSuits) {
      SceneObject* pileObject = SceneObject::Create("Pile", board);
      // The piles stand 200 apart in one row: suit number 0 at x 200, number 2 at 200 + 200 * 2 =
      // 600.
      pileObject->GetTransform().SetPosition({200.0f + 200.0f * static_cast<float>(suit), 1500.0f, 0.0f});
      auto* pile = pileObject->AddComponent<CardPileViewModel>();
      view->pileFoundationsView[suit] = pile;
      for (int v = 0; v < 13; ++v) pile->GetCardViews().push_back(SceneObject::Create("Card", pileObject)->AddComponent<CardViewModel>());
    }
    // The end screen is registered without a node of its own. What it leads to is the list stored
    // under its name in flow->screens.
    flow->registrations.emplace_back(ScreenName<QF::GameEndMetaScreen>(), nullptr);
    flow->registrations.emplace_back(ScreenName<QF::FourKingsAnimationScreen>(), &fourKings);
    flow->registrations.emplace_back(ScreenName<QF::GameResultsScreen>(), &results);
    // The order of this list is what the tests check: the celebration stands before the results.
    flow->screens[ScreenName<QF::GameEndMetaScreen>()] = {std::make_shared<QF::FourKingsAnimationScreen>(),
                                                          std::make_shared<QF::GameResultsScreen>()};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    // The event carries the address of a member of this fixture and is kept by the bus, so the
    // destructor has to remove it before the member is gone.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }
  ~FourKingsEndOfRoundTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    FourKingsAnimationModal::ResetForTests();
  }

  // Takes the name from a default-made screen, so the keys used for registration match the name
  // that an opened screen reports.
  template <class Screen>
  static std::string ScreenName() {
    return Screen().name();
  }
  // The results node writes to the shared journal when it is attached. The entry stays there, so
  // this answers whether the results have come up at all, not whether they are on top.
  bool ResultsShown() const { return std::find(journal->begin(), journal->end(), "Attach:results") != journal->end(); }

  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  Tournaments tournaments;
  Navigation::FourKingsAnimationNode fourKings;
  RecordingNode results{"results", journal};
};

// The result is set before the end screen is opened. Two frames later the modal must be up and the
// results must not be attached yet.
TEST_F(FourKingsEndOfRoundTest, AFourKingsWinIsCelebratedBeforeTheResults) {
  tournaments.result = std::make_shared<FixedResult>(ResultType::Won4K);
  bus().Publish(NavigationChannel::Open(std::make_shared<QF::GameEndMetaScreen>()));
  Step(2);
  ASSERT_NE(fourKings.modal(), nullptr);
  EXPECT_FALSE(ResultsShown());
  FourKingsAnimationModal* modal = fourKings.modalView()->myContentGO->GetComponentInChildren<FourKingsAnimationModal>();
  ASSERT_NE(modal, nullptr);
  // A chosen player shows that an animation was really started and that the modal did not merely
  // open.
  EXPECT_NE(modal->currentAnimationPlayer, nullptr);
  // Shown to its end (a figure takes about ten seconds, a path less), then the results.
  int frames = 0;
  // The wait is capped at 1800 frames, 30 s at 60 frames a second, so a celebration that never
  // ends fails the check below and does not hang the test.
  while (!ResultsShown() && frames < 60 * 30) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(ResultsShown());
  // More than 120 frames, or 2 s, must pass. Results that came up at once would satisfy the check
  // above but not this one.
  EXPECT_GT(frames, 60 * 2) << "the celebration ran before the results";
  EXPECT_EQ(fourKings.modal(), nullptr);
}

// The same queue is opened with a loss. After the same two frames the celebration has been passed
// over and the results are attached.
TEST_F(FourKingsEndOfRoundTest, AFourKingsLossGoesStraightToTheResults) {
  tournaments.result = std::make_shared<FixedResult>(ResultType::Lost4K);
  bus().Publish(NavigationChannel::Open(std::make_shared<QF::GameEndMetaScreen>()));
  Step(2);
  EXPECT_EQ(fourKings.modal(), nullptr);
  EXPECT_TRUE(ResultsShown());
}

}  // namespace
}  // namespace Quenfold::Testing
