#include "classic_board/views/pile_view_finder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/moving_pile_model.h"

namespace Quenfold::RAVazuruzud {
namespace {

class PileViewFinderTest : public ClassicBoardTest {
 protected:
  void SetUp() override {
    board = MakeBoard(11);
    for (CardPileModel* pile : board->allPiles) pile->cards.clear();
  }
  // Puts face-up, free cards on the pile, bottom first.
  Card* Put(CardPileModel* pile, CardSuit suit, CardValue value) {
    Card* card = board->GetCardBySuitAndValue(suit, value);
    if (card == nullptr) {
      own.push_back(std::make_unique<Card>(suit, value));
      card = own.back().get();
    }
    card->TurnFaceUp(false);
    card->IsInteractable(true);
    pile->cards.push_back(card);
    return card;
  }
  CardPileModel* Find(const CardPileModel* source, const Card* card) {
    return PileViewFinder::GetPileSolutionForCardView(*board, source, card);
  }

  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::vector<std::unique_ptr<Card>> own;
};

TEST_F(PileViewFinderTest, ATapFindsTheFirstPileThatTakesTheCard) {
  CardPileModel* t0 = board->pilesTableau[0];
  CardPileModel* t1 = board->pilesTableau[1];
  CardPileModel* t2 = board->pilesTableau[2];
  CardPileModel* spades = board->pileFoundations.at(CardSuit::SPADE);

  // A top ace goes home.
  Card* ace = Put(t0, CardSuit::SPADE, CardValue::ACE);
  EXPECT_EQ(Find(t0, ace), spades);
  // Below the top it never goes to a foundation, and no tableau takes an ace.
  Put(t0, CardSuit::HEART, CardValue::KING);
  EXPECT_EQ(Find(t0, ace), nullptr);

  // A run goes to the first tableau that takes its bottom card.
  Card* nine = Put(t1, CardSuit::HEART, CardValue::NINE);
  Put(t1, CardSuit::SPADE, CardValue::EIGHT);
  Put(t2, CardSuit::CLUB, CardValue::TEN);
  EXPECT_EQ(Find(t1, nine), t2);
  // A moving pile stands for the pile its cards came from.
  MovingPileModel* moving = board->pileMovingFamily.front();
  moving->FromPileModel(t1);
  EXPECT_EQ(Find(moving, nine), t2);

  // The draw pile always answers the discard pile, even for a card that fits elsewhere.
  t0->cards.clear();
  Card* drawn = Put(board->pileDraw, CardSuit::SPADE, CardValue::ACE);
  EXPECT_EQ(Find(board->pileDraw, drawn), board->pileDiscard);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
