/*
 * Runs the tableau test dealer on undealt boards and checks where the cards land and which are
 * turned up. One test goes through DealCards, one sets the dealer's fields by hand to reach its
 * second layout, and one takes a card out of the deck first. In all of them the deck starts in the
 * first moving pile and must leave it.
 */
#include "classic_board/model/deck_dealer_test_tableau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/model/classic_board_fixture.h"

namespace Quenfold::RAVazuruzud {
namespace {

using Strings = std::vector<std::string>;

// The cards' texts without the lock the board's rules add.
Strings Texts(const CardPileModel& pile) {
  Strings out;
  for (const Card* card : pile.cards) {
    const std::string text = card->ToString();
    // "Card 3♠ DOWN locked" becomes "Card 3♠ DOWN". Without the suffix find returns npos and the
    // text stays whole.
    out.push_back(text.substr(0, text.find(" locked")));
  }
  return out;
}

class TestTableauDealerTest : public ClassicBoardTest {};

TEST_F(TestTableauDealerTest, DealsTheFixedLayoutAndTurnsOnlyTheAcesAndTheLoneThrees) {
  auto board = MakeBoard(1, false);
  CardPileModel* initial = board->pileMovingFamily.front();
  ASSERT_EQ(initial->cards.size(), 52u);
  // All faces are set down first, so an UP in the expected table can come just from the dealer.
  for (Card* card : initial->cards) card->TurnFaceDown();
  DeckDealerTestTableau dealer;
  EXPECT_EQ(dealer.ToString(), "[DeckDealerTestTableau]");
  dealer.DealCards(board->pileDraw, board->pilesTableau, initial, *board->myBus);

  EXPECT_TRUE(initial->cards.empty());
  // Bottom card first. The columns take 3 + 3 + 1 + 1 + 4 = 12 cards, so 40 remain for the draw
  // pile.
  const std::vector<Strings> tableau = {
      {"Card 3♠ DOWN", "Card 2♠ DOWN", "Card A♠ UP"},
      {"Card 3♦ DOWN", "Card 2♦ DOWN", "Card A♦ UP"},
      {"Card 3♥ UP"},
      {"Card 3♣ UP"},
      {"Card K♠ DOWN", "Card K♦ DOWN", "Card K♥ DOWN", "Card K♣ DOWN"},
      {},
      {},
  };
  ASSERT_EQ(board->pilesTableau.size(), tableau.size());
  for (std::size_t i = 0; i < tableau.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Texts(*board->pilesTableau[i]), tableau[i]);
  }
  const Strings draw = Texts(*board->pileDraw);
  ASSERT_EQ(draw.size(), 40u);
  EXPECT_EQ(draw.front(), "Card 4♠ DOWN");
  EXPECT_EQ(draw.back(), "Card Q♣ DOWN");
  ExpectMapExact(*board);
}

TEST_F(TestTableauDealerTest, TheUnusedLayoutPutsNineToKingOfEachSuitOnItsPile) {
  auto board = MakeBoard(1, false);
  DeckDealerTestTableau dealer;
  // DealCards would run the other layout, so its inputs are set here by hand. The cache is built
  // from them before the cards are dealt.
  dealer.initialDeckPile = board->pileMovingFamily.front();
  dealer.finalDeckPile = board->pileDraw;
  dealer.pilesList = board->pilesTableau;
  dealer.eventBus = board->myBus.get();
  dealer.BuildCache();
  dealer.DealCardsToPiles();
  EXPECT_EQ(dealer.indexToDeal, 52);
  for (std::size_t i = 0; i < 4; ++i) {
    // King at the bottom up to a face-up nine makes five cards; four such columns take 20 and
    // leave 52 - 20 = 32 to draw.
    ASSERT_EQ(board->pilesTableau[i]->cards.size(), 5u);
    EXPECT_EQ(board->pilesTableau[i]->cards.front()->Value(), CardValue::KING);
    EXPECT_TRUE(board->pilesTableau[i]->cards.back()->IsFaceUp());
  }
  EXPECT_EQ(board->pileDraw->cards.size(), 32u);
}

TEST_F(TestTableauDealerTest, ACardMissingFromThePileIsLoggedAndLeftOut) {
  auto board = MakeBoard(1, false);
  CardPileModel* initial = board->pileMovingFamily.front();
  Card* missing = initial->SearchCard(CardSuit::SPADE, CardValue::ACE);
  ASSERT_NE(missing, nullptr);
  // Takes the ace out of the pile alone. The board's map still lists it, which is why
  // ExpectMapExact is not used here.
  std::erase(initial->cards, missing);
  DeckDealerTestTableau dealer;
  dealer.DealCards(board->pileDraw, board->pilesTableau, initial, *board->myBus);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "DeckDealerTestTableau: the initial pile has no A\u2660"));
  // The two cards below the gap stay face down: the turn belongs to the ace and does not pass to
  // the next card. The draw pile still gets its 40, as 51 - 11 = 40.
  EXPECT_EQ(Texts(*board->pilesTableau[0]), (Strings{"Card 3\u2660 DOWN", "Card 2\u2660 DOWN"}));
  EXPECT_EQ(board->pileDraw->cards.size(), 40u);
  EXPECT_TRUE(initial->cards.empty());
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
