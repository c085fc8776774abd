#include <gtest/gtest.h>

#include <functional>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/dashboard/solitaire_board_dashboard_controller.h"
#include "classic_board/game/classic_round_fixture.h"
#include "classic_board/views/card_shadows.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/pile_view_finder.h"
#include "core/base/game_object_helper.h"
#include "platform/ui/image.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/dashboard_controller_base.h"

namespace Quenfold::ClassicRoundTest {
namespace {

using platform::MoveDirection;
using QFInput::ButtonState;
using RAVazuruzud::Card;

// A practice round whose user board a pad plays: the pad's messages go through the focus
// dashboard to the board's controller, as the game's own remote sends them.
class ClassicRoundDashboard : public ClassicRound {
 protected:
  ClassicRoundDashboard() {
    EventSystemDashboard::ResetForTests();
    ButtonDashboard::ResetForTests();
    platform::SceneObject* input = platform::SceneObject::Create("Input");
    pad = input->AddComponent<DashboardControllerBase>();
    dashboard = input->AddComponent<EventSystemDashboard>();
  }

  void StartRound(std::int32_t deal) {
    Practice(deal);
    Open();
    StepUntilSetUp();
    game->StartGame();
    StepCounted(30);
    platform::SceneObject* board = game->solitaireBoardUser.Get();
    ASSERT_NE(board, nullptr);
    controller = board->GetComponent<SolitaireBoardDashboardController>();
    ASSERT_NE(controller, nullptr);
    model = BoardOf(user);
    ASSERT_NE(model, nullptr);
  }
  Card* Focus() const { return controller->selector->GetCurrentSelectedCard(); }
  // Steps until the condition holds or 10 s of frames went by; true when it holds.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) StepCounted();
    return done();
  }
  void Press(const char* action) {
    for (ButtonState state : {ButtonState::OnPress, ButtonState::OnClick, ButtonState::OnRelease}) {
      pad->ButtonEvent(state, action);
    }
  }
  bool Ringed(Card* card) {
    CardViewModel* view = controller->boardViewModel->ViewOf(card);
    platform::SceneObject* focus = view ? GameObjectHelper::FindChildRecursive(view->GetSceneObject(), "Focus") : nullptr;
    auto* ring = focus ? focus->GetComponent<platform::Image>() : nullptr;
    return ring != nullptr && ring->Enabled();
  }

  DashboardControllerBase* pad = nullptr;
  EventSystemDashboard* dashboard = nullptr;
  SolitaireBoardDashboardController* controller = nullptr;
  RAVazuruzud::SolitaireBoardModel* model = nullptr;
};

TEST_F(ClassicRoundDashboard, APadDrawsMovesAndUndoesThroughTheBoardsFocus) {
  StartRound(11);
  // The board's controller is the game screen's focusable control, and the focus takes it.
  ButtonDashboard::ButtonList* buttons = ButtonDashboard::ButtonsOf(RAVazuruzud::Game::kGameModalResource);
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->size(), 1u);
  EXPECT_EQ(buttons->front().Get(), controller);
  controller->Select();
  ASSERT_EQ(dashboard->currentSelectedGameObject(), controller->GetSceneObject());

  // The round starts with the first column's only face-up card focused and framed, on a shadow.
  Card* first = model->pilesTableau.front()->GetLastCard();
  ASSERT_EQ(Focus(), first);
  EXPECT_TRUE(Ringed(first));
  auto* shadows = screen->GetComponentInChildren<SolitaireBoardCardShadows>();
  ASSERT_NE(shadows, nullptr);
  EXPECT_EQ(shadows->activeShadows.size(), 1u);

  // "Draw" turns a card, and the focus follows it to the discard pile.
  const std::size_t drawn = model->pileDiscard->cards.size();
  Press("Draw");
  ASSERT_TRUE(StepUntil([&] { return model->pileDiscard->cards.size() == drawn + 1 && Focus() == model->pileDiscard->GetLastCard(); }));
  EXPECT_FALSE(Ringed(first));

  // Walking the focus to a card with somewhere to go and submitting moves it there.
  Card* moved = nullptr;
  CardPileModel* from = nullptr;
  CardPileModel* to = nullptr;
  for (int tries = 0; tries < 40 && moved == nullptr; ++tries) {
    Card* card = Focus();
    CardPileModel* pile = card ? model->GetPileForCard(card) : nullptr;
    CardPileModel* target = pile ? PileViewFinder::GetPileSolutionForCardView(*model, pile, card) : nullptr;
    if (target != nullptr && target != pile) {
      moved = card;
      from = pile;
      to = target;
      break;
    }
    Card* before = Focus();
    pad->Move(MoveDirection::Left);
    if (Focus() == before) {
      Press("Draw");
      StepCounted(40);
    }
  }
  ASSERT_NE(moved, nullptr) << "no card of the deal could move";
  pad->Submit(ButtonState::OnRelease, MainPlayerInputChannel::Submit::kActionName);
  ASSERT_TRUE(StepUntil([&] { return model->GetPileForCard(moved) == to; }));
  EXPECT_TRUE(StepUntil([&] { return Focus() != nullptr; })) << "the focus goes on after the move";

  // "Undo" takes the move back once the board has come to rest.
  ASSERT_TRUE(StepUntil([&] { return !model->IsBoardBusyWithAnimation(); }));
  Press("Undo");
  EXPECT_TRUE(StepUntil([&] { return model->GetPileForCard(moved) == from; }));
}

TEST_F(ClassicRoundDashboard, APadMovesNothingBeforeTheRoundStarts) {
  Practice(11);
  Open();
  StepUntilSetUp();
  platform::SceneObject* board = game->solitaireBoardUser.Get();
  ASSERT_NE(board, nullptr);
  controller = board->GetComponent<SolitaireBoardDashboardController>();
  ASSERT_NE(controller, nullptr);
  model = BoardOf(user);
  controller->Select();
  const std::size_t discard = model->pileDiscard->cards.size();
  Press("Draw");
  StepCounted(60);
  EXPECT_EQ(model->pileDiscard->cards.size(), discard);
  EXPECT_EQ(Focus(), nullptr);
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
