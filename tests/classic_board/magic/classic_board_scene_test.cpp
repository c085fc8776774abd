// The classic board's development scene on a tall phone (1080 x 2340): both boards fit, a tapped
// ace flies home and its floating number flies to the score, which then shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "classic_board/card.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/board_widgets.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/scoring_effects.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/app/launch.h"
#include "platform/display/canvas_presenter.h"
#include "platform/input/pointer_event_data.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "support/core_fixture.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardValue;

// Screen size is process-wide state here, so the fixture puts it back after the test, and it also
// holds the search for a deal the test can play.
class ClassicBoardSceneTest : public CoreTest {
 protected:
  // Runs even when an assertion ends the test early, so a later test doesn't start with the 2340
  // pixel tall screen.
  void TearDown() override {
    platform::Screen::SetSize(1080, 1920);
    CoreTest::TearDown();
  }
  void Shot(const std::string& name) {
    const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // The picture is written under a name ending in the process id and then renamed, so two runs
    // at once never write into the same file and the final name never shows a half-written image.
    const std::filesystem::path own = dir / (name + "." + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(own, &error)) << error;
    std::filesystem::path kept = own;
    // Dropping the last extension removes just the process id: "a.png.123" becomes "a.png".
    std::filesystem::rename(own, kept.replace_extension());
  }
  // The first deal whose first tableau column shows an ace.
  static std::int32_t AceDeal() {
    Player someone("Search");
    for (std::int32_t deal = 1; deal < 400; ++deal) {
      RAVazuruzud::SolitaireBoardModelKlondike board(deal, &someone, nullptr,
                                                     std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
      board.StartDeal();
      if (board.pilesTableau[0]->GetLastCard()->Value() == CardValue::ACE) return deal;
    }
    // Reached if none of the deals 1 to 399 qualifies. Deal 1 then has no ace on the first column,
    // and the tap test fails at its foundation check.
    return 1;
  }
};

TEST_F(ClassicBoardSceneTest, OnATallPhoneBothBoardsFitAndATappedAceScores) {
  // The size must be set before the scene is built, because the layout is checked against it
  // without any later resize.
  platform::Screen::SetSize(1080, 2340);
  LaunchOptions options;
  options.deal = AceDeal();
  Launch launch(options, nullptr);
  const Launches::Install* create = Launches::FindScene("classic-board");
  ASSERT_NE(create, nullptr);
  (*create)(launch);
  Step(30);
  auto* user = platform::Engine::Current().FindObject("SolitaireBoardUser")->GetComponent<SolitaireBoardViewModel>();
  ASSERT_TRUE(user->viewsCreated);
  // Every pile of the user's board lies whole on the screen, in its pixels: 1080 wide, 2340 tall.
  for (const auto& [pile, view] : user->pileModelToViewModel) {
    // Moving piles carry cards in flight and have no fixed place of their own to check.
    if (pile->IsMovingPile()) continue;
    const platform::Vector3 at = view->GetSceneObject()->GetTransform().Position();
    // The margins apply to the view's position: x must stay within 70 to 1010 and y within 98 to
    // 2242.
    EXPECT_GE(at.x, 70.0f) << pile->ToString();
    EXPECT_LE(at.x, 1080.0f - 70.0f) << pile->ToString();
    EXPECT_GE(at.y, 98.0f) << pile->ToString();
    EXPECT_LE(at.y, 2340.0f - 98.0f) << pile->ToString();
  }
  Shot("classic_board_1080x2340.png");

  Card* ace = user->getModel()->pilesTableau[0]->GetLastCard();
  CardViewModel* aceView = user->ViewOf(ace);
  platform::PointerEventData tap;
  const platform::Vector3 at = aceView->GetSceneObject()->GetTransform().Position();
  // Press and release share one point, so the event describes a tap with no drag distance.
  tap.position = tap.pressPosition = {at.x, at.y};
  // The handler is called directly, so this covers what a click does and not how a pointer finds
  // the card.
  aceView->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>()->OnPointerClick(tap);
  // Forty frames are about 0.67 s: the move has reached the model, while the floating number must
  // still exist for the next checks.
  Step(40);
  EXPECT_EQ(user->getModel()->cardModelToPileModel.at(ace)->pileType, CardPileType::Foundation);
  auto* numbers = user->scoreAnimationsGO.Get()->GetComponent<ScoringAnimationsViewModel>();
  platform::SceneObject* number = numbers->lastFloatingScoreInstance.Get();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<platform::Text>()->GetText().front(), '+');
  Shot("classic_board_floating_number.png");
  Step(120);
  platform::SceneObject* label = nullptr;
  // There can be a score view for more than one board, so the label is chosen by the model it
  // shows.
  for (RAVazuruzud::ScoreView* score :
       platform::Engine::Current().Root().GetComponentsInChildren<RAVazuruzud::ScoreView>())
    if (score->board == user->getModel()) label = score->GetSceneObject();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->GetComponent<platform::Text>()->GetText(), "0");
}

}  // namespace
}  // namespace Quenfold
