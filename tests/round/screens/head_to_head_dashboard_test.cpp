/*
 * Plays the practice duel with pad messages alone. The pad component sends moves, submits and
 * named actions, the focus dashboard passes them to the selected control, and the board's
 * controller turns them into focus changes, draws, taps and undos. Open has to run first in a
 * test, because it builds the screen and fills the pointers the other helpers use. Results are
 * read from the board state, after stepping frames until they show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board_view/dashboard/board_dashboard_controller.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "round/screens/head_to_head_screen_fixture.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/dashboard_controller_base.h"

namespace Quenfold::Testing {
namespace {

using BoardV2::Card;
using BoardV2::Pile;
using platform::MoveDirection;
using QFInput::ButtonState;

// The practice duel played with a pad: its messages go through the focus dashboard to the
// user's board, as the game's own controller sends them.
class HeadToHeadDashboardTest : public HeadToHeadScreenTest {
 protected:
  HeadToHeadDashboardTest() {
    // Both dashboards keep static state, so it is cleared before new components are added;
    // controls of an earlier test would otherwise still be listed.
    EventSystemDashboard::ResetForTests();
    ButtonDashboard::ResetForTests();
    platform::SceneObject* input = platform::SceneObject::Create("Input");
    pad = input->AddComponent<DashboardControllerBase>();
    dashboard = input->AddComponent<EventSystemDashboard>();
  }

  // Leaves the board built and selected; with `start` false the round itself has not begun. The
  // ASSERT macros return from the function they stand in, which is why this one returns void.
  void Open(bool start = true) {
    tournaments->StartPracticeMatch();
    platform::SceneObject* layer = GameObjectHelper::FindChildRecursive(root, "CanvasScreen");
    screen = HeadToHeadScreenTemplates::BuildScreen(layer);
    Step();
    driver = screen.Get()->GetComponent<GameSDR1BoardV2>();
    if (start) driver->StartGame();
    Step(240);
    platform::SceneObject* board = Find(GameSDR1BoardV2::kUserBoardResource);
    ASSERT_NE(board, nullptr);
    controller = board->GetComponent<BoardDashboardController>();
    ASSERT_NE(controller, nullptr);
    // A plain pointer into the user's board, valid only as long as the screen is open.
    state = driver->GetUserBoard()->boardController->boardState.get();
    // Pad messages go to the selected control, so without this the board would receive none.
    controller->Select();
    ASSERT_EQ(dashboard->currentSelectedGameObject(), controller->GetSceneObject());
  }
  Card* Focus() const { return controller->FocusedCard(); }
  // A card without a view, or a view without a frame, counts as not framed, and so does a frame
  // hidden by a parent.
  bool Framed(const Card* card) const {
    CardView* view = controller->GetSceneObject()->GetComponent<SolitaireBoardView>()->GetCardView(card);
    platform::SceneObject* frame =
        view ? GameObjectHelper::FindChildRecursive(view->GetSceneObject(), BoardDashboardController::kFrameName) : nullptr;
    return frame != nullptr && frame->ActiveInHierarchy();
  }
  // Checks before the first step, so a condition that already holds costs no frame. After 600
  // frames without success it returns false.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) Step();
    return done();
  }
  // Sends the whole life of a button, in order, so it does not matter which of the three phases an
  // action reacts to.
  void Press(const char* action) {
    for (ButtonState s : {ButtonState::OnPress, ButtonState::OnClick, ButtonState::OnRelease}) pad->ButtonEvent(s, action);
  }
  Pile& Column(int i) const { return *state->GetTableauPiles()[static_cast<std::size_t>(i)]; }
  Card* OpenCard(int column) const { return Column(column).GetLastCard().get(); }

  DashboardControllerBase* pad = nullptr;
  EventSystemDashboard* dashboard = nullptr;
  GameSDR1BoardV2* driver = nullptr;
  BoardDashboardController* controller = nullptr;
  BoardV2::BoardState* state = nullptr;
};

TEST_F(HeadToHeadDashboardTest, APadWalksTheColumnsDrawsTapsAndUndoes) {
  Open();
  // The board is the duel screen's one focusable control.
  ButtonDashboard::ButtonList* buttons = ButtonDashboard::ButtonsOf(HeadToHeadScreenTemplates::kScreenResource);
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->size(), 1u);
  EXPECT_EQ(buttons->front().Get(), controller);

  // The round starts with the first column's open card framed; each step right frames the next
  // column's, and the last card framed lets go of its frame.
  ASSERT_EQ(Focus(), OpenCard(0));
  EXPECT_TRUE(Framed(OpenCard(0)));
  pad->Move(MoveDirection::Right);
  EXPECT_EQ(Focus(), OpenCard(1));
  EXPECT_TRUE(Framed(OpenCard(1)));
  EXPECT_FALSE(Framed(OpenCard(0)));
  // The first step goes back from the second column to the first; the second step has nowhere to
  // go and must leave the focus alone.
  pad->Move(MoveDirection::Left);
  pad->Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), OpenCard(0)) << "nothing lies left of the first column";

  // "Draw" turns a card onto the discard pile.
  const int discard = state->GetDiscardPileCardsCount();
  Press("Draw");
  ASSERT_TRUE(StepUntil([&] { return state->GetDiscardPileCardsCount() == discard + 1; }));

  // Walking to a card a tap sends somewhere and submitting moves it there.
  Card* moved = nullptr;
  std::shared_ptr<Pile> from;
  // Twelve steps bound the search, so a deal without a movable card fails the assertion below
  // instead of looping.
  for (int i = 0; i < 12 && moved == nullptr; ++i) {
    Card* card = Focus();
    std::shared_ptr<Pile> pile = card ? state->GetPileForCard(card) : nullptr;
    std::shared_ptr<Pile> to;
    BoardV2::CardList run = pile ? pile->GetCardsBelow(card, true) : BoardV2::CardList{};
    // Asks the board's own rules for a target without moving anything. Both the answer and the
    // target pile are needed before the card is chosen.
    if (pile && driver->GetUserBoard()->boardController->FindPosition(run, *pile, to) && to) {
      moved = card;
      from = pile;
      break;
    }
    pad->Move(MoveDirection::Right);
  }
  ASSERT_NE(moved, nullptr) << "no open card of the practice deal can move";
  pad->Submit(ButtonState::OnRelease, MainPlayerInputChannel::Submit::kActionName);
  // Leaving the old pile is enough; the test does not insist on the pile found above.
  ASSERT_TRUE(StepUntil([&] { return state->GetPileForCard(moved) != from; }));
  // The focus may be empty while the card travels, so the test waits for a card that is both
  // focused and framed.
  EXPECT_TRUE(StepUntil([&] { return Focus() != nullptr && Framed(Focus()); })) << "the focus goes on after the move";

  // "Undo" takes the move back.
  Step(60);
  // The 60 frames before this let the move settle, so the undo meets a resting board.
  Press("Undo");
  EXPECT_TRUE(StepUntil([&] { return state->GetPileForCard(moved) == from; }));
}

TEST_F(HeadToHeadDashboardTest, APadDoesNothingBeforeTheRoundStarts) {
  Open(false);
  const int discard = state->GetDiscardPileCardsCount();
  Press("Draw");
  pad->Move(MoveDirection::Right);
  Step(60);
  EXPECT_EQ(state->GetDiscardPileCardsCount(), discard);
  // The board is selected here too, yet no card takes the focus until the round starts.
  EXPECT_EQ(Focus(), nullptr);
}

}  // namespace
}  // namespace Quenfold::Testing
