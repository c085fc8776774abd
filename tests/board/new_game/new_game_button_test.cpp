/*
 * Checks when the new game button is offered and hidden, by recording the EnableNewGameButton
 * events published on the bus of a dealt and started board. Tests either play through real taps
 * and deck resets or hand payloads straight to the manager's listeners. Each event's flag is
 * appended to offers, so a test can tell a missing event from one that says false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "board/hints/hint.h"
#include "board/new_game/new_game_button_manager.h"

namespace Quenfold::BoardTest {
namespace {

using BoardV2::NewGameButtonManager;

class NewGameButtonTest : public BoardTest {
 protected:
  NewGameButtonTest() {
    board = MakeBoard(3);
    SetStarted(*board, true);
    manager = board->managers->AddComponent<NewGameButtonManager>(board.get());
    board->myBus->AddListener<BoardChannel::EnableNewGameButton>(
        this, [this](BoardChannel::EnableNewGameButton& e) { offers.push_back(e.enabled); });
  }
  // offers is destroyed before board, so the listener that writes to it must be gone by then.
  ~NewGameButtonTest() override { board->myBus->RemoveAllListeners(this); }

  void DrawAll() {
    while (State(*board).GetDrawPileCardsCount() > 0) ASSERT_TRUE(Tap(*board, State(*board).GetDrawPile().GetLastCard()));
  }
  void DrawOne() { ASSERT_TRUE(Tap(*board, State(*board).GetDrawPile().GetLastCard())); }
  // Runs a payload's callbacks as the board would for a valid payload, without applying it.
  void Hear(MovePayload& payload) {
    manager->AttachListeners(payload);
    payload.TriggerValidCallback();
    payload.TriggerProcessFinishedCallback();
    // Cleared so that hearing the same payload again does not run its callbacks twice.
    payload.ClearListeners();
  }

  std::unique_ptr<SolitaireBoardModel> board;
  NewGameButtonManager* manager = nullptr;
  std::vector<bool> offers;
};

TEST_F(NewGameButtonTest, TwoDeckResetsOfferTheButtonAtTheNextCardMoveOnce) {
  DrawAll();
  ASSERT_TRUE(ResetDeck(*board));
  DrawAll();
  ASSERT_TRUE(ResetDeck(*board));
  EXPECT_TRUE(offers.empty()) << "a deck reset itself never offers";
  DrawOne();
  EXPECT_EQ(offers, std::vector<bool>{true});
  DrawAll();
  ASSERT_TRUE(ResetDeck(*board));
  DrawOne();
  EXPECT_EQ(offers, std::vector<bool>{true});

  // Auto-win hides it again, every time; the offer is not made a second time.
  board->myBus->Publish(BoardChannel::AutoWin());
  board->myBus->Publish(BoardChannel::AutoWin());
  EXPECT_EQ(offers, (std::vector<bool>{true, false, false}));
  manager->Reset();
  EXPECT_FALSE(manager->newGameEventSent);
  EXPECT_EQ(manager->deckResetCount, 0);
}

TEST_F(NewGameButtonTest, UndoneResetsAndHintsDoNotCount) {
  MovePayload* reset = MovePayload::ResetDrawDeck();
  reset->moveCardSource = MovePayload::Source::PlayerInput;
  Hear(*reset);
  Hear(*reset);
  MovePayload* undone = MovePayload::ResetDrawDeck();
  undone->moveCardSource = MovePayload::Source::Undo;
  Hear(*undone);
  BoardV2::Hint::Hint* hint = BoardV2::Hint::Hint::DeckResetHint();
  Hear(*hint);
  // Two player resets were heard, yet after the undo and the hint the count stands at 1, so the
  // draw below offers nothing.
  EXPECT_EQ(manager->deckResetCount, 1);
  // These payloads never went through the board, so the test returns them itself.
  hint->ReleaseNow();
  reset->ReleaseNow();
  undone->ReleaseNow();
  DrawOne();
  EXPECT_TRUE(offers.empty());
}

TEST_F(NewGameButtonTest, EmptyDrawAndDiscardPilesOfferAtTheMoveThatEmptiesThem) {
  // Every stock card is drawn and then moved off the discard pile (as a dealt card move, which no
  // rule refuses), until both piles are empty.
  auto& state = State(*board);
  while (state.GetDrawPileCardsCount() + state.GetDiscardPileCardsCount() > 0) {
    if (state.GetDrawPileCardsCount() > 0) DrawOne();
    // There is a card here in each round: either one was just drawn, or the draw pile is empty and
    // the loop condition puts the rest on the discard pile.
    CardPtr top = state.GetDiscardPile().GetLastCard();
    MovePayload* move = MovePayload::CardDeal({top}, state.GetPile(Pile::Type::DeckDiscard, 0),
                                              state.GetTableauPiles()[0]);
    // Worked out before the move changes the counts: an empty draw pile and one discard left means
    // this move takes the last card.
    bool emptiesBoth = state.GetDrawPileCardsCount() == 0 && state.GetDiscardPileCardsCount() == 1;
    board->ProcessMovePayload(*move);
    if (!emptiesBoth) {
      EXPECT_TRUE(offers.empty());
    }
  }
  EXPECT_EQ(offers, std::vector<bool>{true});
}

TEST_F(NewGameButtonTest, NothingIsCountedBeforeTheRoundStarts) {
  SetStarted(*board, false);
  DrawAll();
  ASSERT_TRUE(ResetDeck(*board));
  DrawAll();
  ASSERT_TRUE(ResetDeck(*board));
  // Started only now, so that the draw itself would be heard and the missing offer must come from
  // the uncounted resets.
  SetStarted(*board, true);
  DrawOne();
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(manager->deckResetCount, 0);
}

}  // namespace
}  // namespace Quenfold::BoardTest
