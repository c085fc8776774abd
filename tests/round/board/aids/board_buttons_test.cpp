/*
 * Clicks the undo and hint buttons of a running round and checks how often a click takes effect.
 * Each button is bound to a board by Init, and the game clock is moved between clicks to fall
 * inside or outside the button's waiting time.
 */
#include <gtest/gtest.h>

#include "board/hints/hint.h"
#include "board/hints/hint_button.h"
#include "board/undo/undo_button_board_v2.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using Blocked = InputBlocker::BlockedComponent;

class BoardButtonsTest : public AidsTest {
 protected:
  template <class Button>
  Button& MakeButton(SolitaireBoardModel& board) {
    auto* object = platform::SceneObject::Create("Button", &engine().Root());
    auto* button = object->AddComponent<Button>();
    button->Init(&board);
    return *button;
  }
};

TEST_F(BoardButtonsTest, TheUndoButtonUndoesOncePerDoubleTapAndOnlyWhileUndoIsOpen) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  auto& button = MakeButton<BoardV2::Undo::UndoButtonBoardV2>(board);
  button.OnClick();  // nothing to undo: the input is locked
  EXPECT_EQ(State(board).GetDiscardPile().Count(), 0);

  // Two draws leave two cards to undo, so a double tap that undid twice would show as an empty
  // discard pile.
  for (int draw = 0; draw < 2; ++draw) {
    ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard()));
    Step();
  }
  RunUntil(1.0f);
  // Both clicks come in the same frame and only the first counts: the pile goes from 2 to 1. The
  // click a second later is accepted again and takes it to 0, after which the undo input is
  // locked.
  button.OnClick();
  button.OnClick();
  Step();
  EXPECT_EQ(State(board).GetDiscardPile().Count(), 1);
  RunUntil(2.0f);
  button.OnClick();
  Step();
  EXPECT_EQ(State(board).GetDiscardPile().Count(), 0);
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Undo));
}

TEST_F(BoardButtonsTest, TheHintButtonShowsTheBestHintAtMostEveryTwoSeconds) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.autoWin = false});
  StartRound(board);
  auto& log = AddPayloadLog(board);
  int shown = 0;
  board.myBus->AddListener<BoardChannel::HintActionEventValid>(this, [&](auto&) { ++shown; });
  auto& button = MakeButton<BoardV2::Hint::HintButton>(board);
  button.OnClick();
  RunUntil(1.0f);
  button.OnClick();
  EXPECT_EQ(shown, 1);
  // At 2.5 seconds the two-second wait since the first click is over, so only the pause can hold
  // this click back.
  RunUntil(2.5f);
  SetPaused(board, true);  // a paused round shows no hint
  button.OnClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(log.From(MovePayload::Source::Hint).size(), 1u);
  SetPaused(board, false);
  Step(2);
  // Hints are pooled payloads; once the shown one has run its course, none may still be checked
  // out.
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<BoardV2::Hint::Hint>(), 0);
}

}  // namespace
}  // namespace Quenfold::AidsTest
