/*
 * Plays moves on a Klondike board and checks that undo requests restore piles, card faces,
 * counters and the button state. Moves and requests are events on the board's bus: the UndoManager
 * records moves in undoHistory, takes the latest record back on an UndoActionEvent and reports
 * through UndoButtonChangeState, which the fixture collects. Pause, resume and round end arrive
 * over the global bus instead. The manager is built on a raw board pointer, so a test that makes
 * several boards drops the old manager first. The last test covers the usage cap on its own.
 */
#include "classic_board/undo/undo_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "classic_board/model/board_state.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/undo/limited_usage_model.h"
#include "classic_board/undo/undo_history.h"
#include "core/bus/event_bus.h"
#include "round/game_channel.h"

namespace Quenfold::UndoPowerUp {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::ClassicBoardTest;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Animated = BoardChannel::MoveCardsFromPileToPileWithAnimation;

class UndoManagerTest : public ClassicBoardTest {
 protected:
  void Make(bool oneWayFoundations = true, std::shared_ptr<LimitedUsageModel> cap = nullptr) {
    board = MakeBoard(11, true, !oneWayFoundations);
    // Registered before the manager is built, so a button state sent during its construction would
    // be collected too.
    board->myBus->AddListener<BoardChannel::UndoButtonChangeState>(
        &recorder, [this](BoardChannel::UndoButtonChangeState& e) { buttonStates.push_back(e.shouldBeActive); });
    manager = std::make_unique<UndoManager>(nullptr, board.get(), std::move(cap));
  }
  void Move(Card* card, CardPileModel* to, Source source = Source::PLAYER_INPUT) {
    // The source pile is looked up at the moment of the call, so callers name only the card and
    // its target. The helper checks no card rules, which lets tests put a card on a pile the game
    // might refuse. The first of the three flags marks a rollback, as the drag test shows.
    board->myBus->Publish(
        BoardChannel::MoveCardsFromPileToPile(card, board->GetPileForCard(card), to, source, false, false, false));
  }
  void Undo(bool pay = true) { board->myBus->Publish(BoardChannel::UndoActionEvent(pay)); }
  // Gives the last state reported, or false when nothing has been reported since the list was
  // cleared.
  bool Button() const { return !buttonStates.empty() && buttonStates.back(); }
  // A tableau whose top card lies on a face-down card.
  CardPileModel* CoveredTableau() const { return board->pilesTableau[1]; }

  // Declared before manager, so it is destroyed after the manager that points to it.
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<UndoManager> manager;
  std::vector<bool> buttonStates;
};

TEST_F(UndoManagerTest, UndoTable) {
  struct Case {
    const char* name;
    bool animated;
  };
  for (const Case c : {Case{"immediate", false}, Case{"animated", true}}) {
    SCOPED_TRACE(c.name);
    Make();
    board->moveWithAnimations = c.animated;
    // In animated mode the result is checked only once the queue has been completed; the immediate
    // case makes the same call so that both share one path.
    auto settle = [&] { board->CompleteAnimationQueue(); };
    CardPileModel* t1 = CoveredTableau();
    Card* top = t1->GetLastCard();
    Card* under = t1->cards[0];
    ASSERT_TRUE(under->IsFaceDown());
    // The move that uncovers a face-down card.
    Move(top, board->pilesTableau[6]);
    EXPECT_TRUE(under->IsFaceUp());
    EXPECT_TRUE(Button());
    // A draw.
    Card* drawn = board->pileDraw->GetLastCard();
    Move(drawn, board->pileDiscard);
    // Two records, undone last in, first out: the first Undo() takes back the draw and leaves one,
    // so the button stays on; the second takes back the tableau move, leaves none and turns the
    // button off.
    EXPECT_EQ(manager->undoHistory->GetAvailableMovesCount(), 2);

    Undo();
    settle();
    EXPECT_EQ(board->pileDraw->GetLastCard(), drawn);
    EXPECT_TRUE(drawn->IsFaceDown());
    EXPECT_TRUE(Button());
    Undo();
    settle();
    EXPECT_EQ(t1->cards, (std::vector<Card*>{under, top}));
    // The undo has to reverse the flip that the move caused, not just bring the top card back.
    EXPECT_TRUE(under->IsFaceDown());
    EXPECT_TRUE(top->IsFaceUp());
    EXPECT_FALSE(Button());
    EXPECT_FALSE(manager->HasAvailableMoves());
    ExpectMapExact(*board);

    // Nothing left: the request resets and turns the button off.
    buttonStates.clear();
    Undo();
    // Comparing the whole list shows that exactly one event is sent.
    EXPECT_EQ(buttonStates, std::vector<bool>{false});
    // Make() replaces board before manager, so without this the old manager would still exist when
    // its board is destroyed.
    manager.reset();
  }
}

TEST_F(UndoManagerTest, UndoingADeckResetRestoresTheDiscardOrderAndTheCounter) {
  Make();
  while (board->pileDraw->GetCardsCount() > 0) Move(board->pileDraw->GetLastCard(), board->pileDiscard);
  std::vector<Card*> before = board->pileDiscard->cards;
  // Discards a, b, c are handed over as c, b, a, which leaves a last and so first to be drawn
  // again.
  std::vector<Card*> reset(before.rbegin(), before.rend());
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(reset, board->pileDiscard, board->pileDraw,
                                                              Source::PLAYER_INPUT, false, false, false));
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  for (Card* card : board->pileDraw->cards) card->TurnFaceDown();
  ASSERT_EQ(board->pileDiscard->GetCardsCount(), 0);
  // Read after the reset, so the undo has to take exactly one off this value rather than clear the
  // counter.
  const int flips = board->boardState->numFlipsSinceLastFoundationMove;
  Undo();
  EXPECT_EQ(board->pileDiscard->cards, before);
  EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](Card* c) { return c->IsFaceUp(); }));
  EXPECT_EQ(board->pileDraw->GetCardsCount(), 0);
  EXPECT_EQ(board->boardState->numFlipsSinceLastFoundationMove, flips - 1);
  ExpectMapExact(*board);
}

TEST_F(UndoManagerTest, MovesThatWipeTheHistory) {
  Make();
  Card* ace = board->GetCardBySuitAndValue(RAVazuruzud::CardSuit::SPADE, RAVazuruzud::CardValue::ACE);
  CardPileModel* spades = board->pileFoundations.at(RAVazuruzud::CardSuit::SPADE);
  Move(board->pileDraw->GetLastCard(), board->pileDiscard);
  // Magic wipes everything before it.
  Move(ace, spades, Source::MAGIC);
  // The magic move clears the draw recorded before it and leaves no record of its own.
  EXPECT_FALSE(manager->HasAvailableMoves());
  EXPECT_FALSE(Button());
  // Undoing a move onto a one-way foundation takes the card off it, which wipes the rest.
  Card* two = board->GetCardBySuitAndValue(RAVazuruzud::CardSuit::SPADE, RAVazuruzud::CardValue::TWO);
  // Magic brings the card to a known pile while keeping the history empty, so the two moves that
  // follow are the only records.
  Move(two, board->pileDraw, Source::MAGIC);
  EXPECT_FALSE(manager->HasAvailableMoves());
  Move(two, board->pileDiscard);
  two->TurnFaceUp(false);
  Move(two, spades);
  ASSERT_EQ(manager->undoHistory->GetAvailableMovesCount(), 2);
  Undo();
  EXPECT_FALSE(manager->HasAvailableMoves());
  EXPECT_FALSE(Button());
}

TEST_F(UndoManagerTest, DragsRecordThePileTheCardsLeft) {
  Make();
  MovingPileModel* moving = board->GetFirstFreeMovingPile(true);
  CardPileModel* t1 = CoveredTableau();
  Card* top = t1->GetLastCard();
  // Lifted for a drag: not a move.
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, t1, moving, Source::PLAYER_INPUT, false, false, false));
  // The drop event will name the moving pile as its source, so the pile the card really left has
  // to be noted here.
  moving->FromPileModel(t1);
  EXPECT_FALSE(manager->HasAvailableMoves());
  // Dropped back: a rollback, not a move.
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, moving, t1, Source::PLAYER_INPUT, true, false, false));
  EXPECT_FALSE(manager->HasAvailableMoves());
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, t1, moving, Source::PLAYER_INPUT, false, false, false));
  moving->FromPileModel(t1);
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, moving, board->pilesTableau[6],
                                                              Source::PLAYER_INPUT, false, false, false));
  ASSERT_EQ(manager->undoHistory->GetAvailableMovesCount(), 1);
  // Read only before Undo(), which takes this record out of the history and would leave the
  // reference dangling.
  const UndoData& d = manager->undoHistory->history.back();
  EXPECT_EQ(d.originalSource, t1);
  // Lifting the top card exposed a face-down one, so going back to t1 must also turn that card
  // down again.
  EXPECT_TRUE(d.shouldTurnLastCardDownOnDestination);
  Undo();
  EXPECT_EQ(t1->GetLastCard(), top);
  EXPECT_TRUE(t1->cards[0]->IsFaceDown());
}

TEST_F(UndoManagerTest, RefusedRequests) {
  Make();
  Move(board->pileDraw->GetLastCard(), board->pileDiscard);
  struct Case {
    const char* name;
    // Plain function pointers accept only lambdas without captures, so each case works through its
    // arguments or the global bus.
    void (*block)(SolitaireBoardModelKlondike&, UndoManager&);
    void (*unblock)(SolitaireBoardModelKlondike&, UndoManager&);
  };
  const Case cases[] = {
      {"busy", [](auto&, UndoManager& m) { m.isBusy = true; }, [](auto&, UndoManager& m) { m.isBusy = false; }},
      {"power-ups blocked", [](SolitaireBoardModelKlondike& b, auto&) { b.powerupBlockers = 1; },
       [](SolitaireBoardModelKlondike& b, auto&) { b.powerupBlockers = 0; }},
      {"auto win", [](SolitaireBoardModelKlondike& b, auto&) { b.autoWinRunning = true; },
       [](SolitaireBoardModelKlondike& b, auto&) { b.autoWinRunning = false; }},
      {"paused", [](auto&, auto&) { EventBus::Instance().Publish(GameChannel::PauseGame()); },
       [](auto&, auto&) { EventBus::Instance().Publish(GameChannel::ResumeGame()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.block(*board, *manager);
    Undo();
    // One move was recorded before the loop; an accepted request would bring the count to 0.
    EXPECT_EQ(manager->undoHistory->GetAvailableMovesCount(), 1);
    // Lifted before the next case, so that one reason at a time is in force.
    c.unblock(*board, *manager);
  }
  // During an animation.
  board->moveWithAnimations = true;
  board->myBus->Publish(Animated(board->pileDraw->GetLastCard(), board->pileDraw, board->pileDiscard,
                                 Source::PLAYER_INPUT, false));
  ASSERT_TRUE(board->IsBoardBusyWithAnimation());
  // Taken as a reading, so the check holds whether or not the running move has been recorded
  // already.
  const int recorded = manager->undoHistory->GetAvailableMovesCount();
  Undo();
  EXPECT_EQ(manager->undoHistory->GetAvailableMovesCount(), recorded);
  board->CompleteAnimationQueue();
  // After the round every request is refused.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // Resuming lifts a pause, but it must not lift the refusal that began with the round's end.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  Undo();
  EXPECT_EQ(manager->undoHistory->GetAvailableMovesCount(), recorded);
}

TEST_F(UndoManagerTest, ACapOfOneIsChargedOnBothPaths) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "immediate");
    auto cap = std::make_shared<LimitedUsageModel>(1, "undo");
    Make(true, cap);
    board->moveWithAnimations = animated;
    // Three records: the free undo leaves 2 and the cap at 1, the paid one leaves 1 and the cap at
    // 0, and the third request is refused, so 1 remains.
    for (int i = 0; i < 3; ++i) Move(board->pileDraw->GetLastCard(), board->pileDiscard);
    // A free undo first.
    Undo(false);
    board->CompleteAnimationQueue();
    EXPECT_EQ(cap->quantityLeft, 1);
    Undo();
    board->CompleteAnimationQueue();
    EXPECT_TRUE(cap->IsDepleted());
    EXPECT_FALSE(Button());
    Undo();
    EXPECT_EQ(manager->undoHistory->GetAvailableMovesCount(), 1);
    // A depleted cap keeps the button off after new moves.
    buttonStates.clear();
    Move(board->pileDraw->GetLastCard(), board->pileDiscard);
    // Empty means that no event is sent at all, not even one with false.
    EXPECT_TRUE(buttonStates.empty());
    manager.reset();
  }
}

TEST_F(UndoManagerTest, NeedsAFreeMovingPile) {
  // Make() would build the manager outside EXPECT_THROW, so only the board is made here.
  board = MakeBoard(11);
  for (MovingPileModel* pile : board->pileMovingFamily) pile->SetReserved(std::string("taken"));
  EXPECT_THROW(UndoManager(nullptr, board.get()), Exception);
}

TEST(LimitedUsageModelTest, UsesResetsAndListeners) {
  LimitedUsageModel model(2, "undo");
  int updates = 0;
  int depleted = 0;
  model.AtQuantityUpdate.push_back([&] { ++updates; });
  // An exception from a listener must not leave Use() or keep the depletion listeners from being
  // called.
  model.AtQuantityUpdate.push_back([] { throw Exception("listener"); });
  model.AtDepletion.push_back([&] { ++depleted; });
  model.Use();
  model.Use();
  EXPECT_TRUE(model.IsDepleted());
  EXPECT_EQ(updates, 2);
  // The quantity goes 2, 1, 0: each use raises an update, and only the one that reaches 0 raises
  // depletion.
  EXPECT_EQ(depleted, 1);
  // Nothing left: nothing changes and nothing is raised.
  model.Use();
  EXPECT_EQ(model.quantityLeft, 0);
  EXPECT_EQ(updates, 2);
  // Changes only the amount that Reset() restores; what is left stays at 0 until then.
  model.OverwriteOriginalQuantity(5);
  EXPECT_EQ(model.quantityLeft, 0);
  model.Reset();
  EXPECT_EQ(model.quantityLeft, 5);
  // The overwrite and the reset together raise a single update.
  EXPECT_EQ(updates, 3);
}

}  // namespace
}  // namespace Quenfold::UndoPowerUp
