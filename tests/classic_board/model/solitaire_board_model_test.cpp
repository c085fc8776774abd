/*
 * Checks the dealt board against the deal generator and pinned layouts, then its lookups, its
 * face-change messages and its reaction to messages put on its bus. Cards are compared as number
 * codes or as layout text, so a wrong order, suit or face shows up. Tests that need the state
 * before the deal build the board undealt and call StartDeal themselves. Messages published
 * directly on the board's bus stand for the moves and resets that would normally cause them.
 */
#include "classic_board/model/solitaire_board_model_klondike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic_board/model/board_state.h"
#include "classic_board/model/classic_board_fixture.h"
#include "shuffle_lists/deal_solver.h"

namespace Quenfold::RAVazuruzud {
namespace {

using BoardTest = ClassicBoardTest;

// The same numbering as DealLayout, so codes compare directly: a card whose value is 2 and whose
// suit is 3 gives 2 * 4 + 3 = 11.
int CodeOf(const Card& card) { return static_cast<int>(card.Value()) * 4 + static_cast<int>(card.Suit()); }

// Tableaus bottom first ("*" marks a face-up card), then the draw pile bottom first.
std::string Layout(const SolitaireBoardModel& board) {
  std::string text;
  auto name = [](const Card* c) {
    // The suit is cut to its first letter, so a face-up six of hearts reads "6H*" and a face-down
    // one "6H".
    return std::string(CardDebug::CardValueText(c->Value())) + CardSuitName(c->Suit())[0] + (c->IsFaceUp() ? "*" : "");
  };
  for (const CardPileModel* pile : board.pilesTableau) {
    for (const Card* card : pile->cards) text += name(card) + " ";
    text += "| ";
  }
  for (const Card* card : board.pileDraw->cards) text += name(card) + " ";
  return text;
}

TEST_F(BoardTest, DealTable) {
  for (std::int32_t deal : {1, 16, 599, 123456, -7, 31999}) {
    SCOPED_TRACE(deal);
    auto board = MakeBoard(deal);
    const auto layout = ShuffleLists::DealLayout(deal);
    // Column i holds i + 1 cards and shows just its top one. The columns take 1 + 2 + ... + 7 = 28
    // cards, which leaves 52 - 28 = 24 for the draw pile.
    for (std::size_t i = 0; i < 7; ++i) {
      const CardPileModel* pile = board->pilesTableau[i];
      ASSERT_EQ(pile->cards.size(), i + 1);
      ASSERT_EQ(layout.tableau[i].size(), i + 1);
      for (std::size_t k = 0; k <= i; ++k) {
        EXPECT_EQ(CodeOf(*pile->cards[k]), layout.tableau[i][k]);
        EXPECT_EQ(pile->cards[k]->IsFaceUp(), k == i);
        EXPECT_EQ(pile->cards[k]->IsInteractable(), k == i);
      }
    }
    ASSERT_EQ(board->pileDraw->GetCardsCount(), 24);
    for (std::size_t k = 0; k < 24; ++k) {
      EXPECT_EQ(CodeOf(*board->pileDraw->cards[k]), layout.stock[k]);
      EXPECT_TRUE(board->pileDraw->cards[k]->IsFaceDown());
    }
    // The top of the draw pile can be used although it is face down, unlike the face-down cards of
    // the tableau.
    EXPECT_TRUE(board->pileDraw->GetLastCard()->IsInteractable());
    EXPECT_EQ(board->pileDiscard->GetCardsCount(), 0);
    for (const auto& [suit, foundation] : board->pileFoundations) EXPECT_EQ(foundation->GetCardsCount(), 0);
    for (const MovingPileModel* moving : board->pileMovingFamily) EXPECT_FALSE(moving->HasCards());
    ExpectMapExact(*board);
    EXPECT_TRUE(board->dealWasDone);
    // A second board of the same number must come out the same, so nothing may carry over from one
    // deal to the next.
    EXPECT_EQ(Layout(*board), Layout(*MakeBoard(deal)));
  }
}

TEST_F(BoardTest, PinnedLayouts) {
  // DealTable compares two pieces of code with each other and would miss a change that shifted
  // both alike. These literal layouts catch it.
  EXPECT_EQ(Layout(*MakeBoard(1)), "6H* | 2H 9S* | 6C 10S 8S* | 3D 6S QC 8D* | 8C 6D 7D JH 2S* | 8H 10H 4C 10D 3C 7C* | 4D AS 4H QH 10C 5S 4S* | "
            "3S AH AC JC QD 9D KC 2C 3H KH QS AD 5C 9C KS KD 5H 7S 7H 5D JS 9H 2D JD ");
  EXPECT_EQ(Layout(*MakeBoard(16)), "10S* | QH 5C* | AS 4C JD* | QC 4H 9D 4D* | JC KS JH 8H 3C* | 9C JS 2H 7C 3D 7D* | 8D 9H 4S 2C 3H 2D 8S* | "
            "6D 7H 6S 3S KH 6H KC 7S 9S AH 8C QD 6C AD 5D 10C 10D 2S 5H 5S KD AC QS 10H ");
  EXPECT_EQ(Layout(*MakeBoard(599)), "6S* | 3C 4H* | 10D AC 7S* | 6H 5C 4S 6C* | 2D 3S 9H AH AD* | 4D 8C 5S AS 10H 3H* | JH KD 9C 8S KH QD 2C* | "
            "JS 10C 10S 4C 3D JC KC KS 9S 8H 9D 5D QS QC 2S 8D 7C 7D 2H 6D QH JD 7H 5H ");
}

TEST_F(BoardTest, ConstructionAndLookups) {
  auto board = MakeBoard(5, false);
  // The two deck piles, eight moving piles, four foundations and seven columns make 21. The order
  // counts too: the moving piles begin at index 2.
  EXPECT_EQ(board->allPiles.size(), 2u + 8u + 4u + 7u);
  EXPECT_EQ(board->allPiles[2], board->pileMovingFamily.front());
  EXPECT_EQ(board->pileMovingFamily.front()->GetCardsCount(), 52);
  EXPECT_EQ(board->deckResetMovingPile, board->pileMovingFamily[1]);
  EXPECT_EQ(board->deckResetMovingPile->reserved, "flatDeckReset");
  // Moving pile 0 still holds the undealt deck and is not free. With true the reserved pile 1 is
  // skipped as well, which gives pile 2; with false pile 1 may be handed out.
  EXPECT_EQ(board->GetFirstFreeMovingPile(true), board->pileMovingFamily[2]);
  EXPECT_EQ(board->GetFirstFreeMovingPile(false), board->pileMovingFamily[1]);
  EXPECT_EQ(board->ToString(), "Board for null");
  ExpectMapExact(*board);

  board->StartDeal();
  Card* card = board->GetCardBySuitAndValue(CardSuit::HEART, CardValue::QUEEN);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(board->isMyCard(card));
  // Same suit and value as the board's own queen, but another object: the lookups go by identity,
  // and a foreign card gives null instead of an exception.
  Card stranger(CardSuit::HEART, CardValue::QUEEN);
  EXPECT_FALSE(board->isMyCard(&stranger));
  EXPECT_EQ(board->GetPileForCard(&stranger), nullptr);
  EXPECT_EQ(board->GetTableauPileForCard(&stranger), nullptr);
  CardPileModel* pile = board->GetPileForCard(card);
  // Where the queen lies depends on the deal, so the tableau lookup is compared just when she is
  // in a column.
  if (pile->pileType == CardPileType::Pile) {
    EXPECT_EQ(board->GetTableauPileForCard(card), pile);
  }
  EXPECT_EQ(board->GetPileNumberForTableauPile(board->pilesTableau[4]), 4);
  EXPECT_EQ(board->GetSuitForFoundationPile(board->pileFoundations.at(CardSuit::HEART)), CardSuit::HEART);
  // A pile of the wrong kind must throw, since any returned suit or number would look valid to the
  // caller.
  EXPECT_THROW(board->GetSuitForFoundationPile(board->pileDraw), Exception);
  EXPECT_THROW(board->GetPileNumberForTableauPile(board->pileDraw), Exception);
  // The columns hide 0 + 1 + ... + 6 = 21 cards; the draw pile is not counted.
  EXPECT_EQ(board->GetBlockedCardsCount(), 21);
}

TEST_F(BoardTest, FaceChangesAreRepublishedOnlyAfterTheDeal) {
  auto board = MakeBoard(3, false);
  Record(*board);
  board->pileMovingFamily.front()->GetLastCard()->TurnFaceUp(false);
  EXPECT_TRUE(heard.empty());
  // Turned back so that the deal starts from a face-down deck.
  board->pileMovingFamily.front()->GetLastCard()->TurnFaceDown();
  board->StartDeal();
  // Drops whatever the deal itself published, so that the comparison below sees just the one turn.
  heard.clear();
  // No real count is -1, so the 21 expected below also proves that the message came.
  int faceDown = -1;
  board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
      &recorder, [&](BoardChannel::CheckFaceDownCards& e) { faceDown = e.numberOfFaceDownPlayingCards; });
  // The bottom card of the last column lies under six others, five of them face down, so turning
  // it cannot free it.
  Card* hidden = board->pilesTableau[6]->cards[0];
  hidden->TurnFaceUp(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"turned", "faceDown"}));
  // Still under face-down cards, it stays locked.
  EXPECT_EQ(faceDown, 21);
  EXPECT_FALSE(hidden->IsInteractable());
}

TEST_F(BoardTest, DeckResetCounterAndTheAllCardsNotice) {
  auto board = MakeBoard(3);
  auto endBus = EventBus::BusFactory();
  // The notice that the game is finished goes out on this separate bus, so the listener sits here
  // and not on the board's own bus.
  board->endGameManagerBus = endBus;
  int finished = 0;
  endBus->AddListener<BoardChannel::UserFinishedGame>(&recorder, [&](BoardChannel::UserFinishedGame& e) {
    EXPECT_TRUE(e.finished4k);
    EXPECT_FALSE(e.isStuck);
    ++finished;
  });
  // Two resets and one undone reset leave 1 + 1 - 1 = 1.
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  board->myBus->Publish(BoardChannel::UndoDeckReset());
  EXPECT_EQ(board->boardState->numFlipsSinceLastFoundationMove, 1);
  // The card list is empty, so the arrival at a foundation is by itself enough to set the counter
  // back to 0.
  board->myBus->Publish(BoardChannel::AfterCardsReachedDestination({}, board->pileDiscard,
                                                                   board->pileFoundations.at(CardSuit::CLUB),
                                                                   board.get(), Source::PLAYER_INPUT));
  EXPECT_EQ(board->boardState->numFlipsSinceLastFoundationMove, 0);
  board->myBus->Publish(BoardChannel::PlayerSentAllCards());
  EXPECT_EQ(finished, 1);
  board->myBus->Publish(BoardChannel::AutoWin());
  EXPECT_TRUE(board->autoWinRunning);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
