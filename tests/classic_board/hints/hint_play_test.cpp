/*
 * Plays the hints of the real strategy on many Klondike deals and checks each card move against
 * the card rules before making it. Moves go through the board's own bus, and the helpers then turn
 * the cards and refresh what the rules keep, because the board has no view or player here. Random
 * draws, resets and magic are mixed in to reach positions that following hints alone would seldom
 * meet. After each step the board's card map is checked, so an error shows at the move that caused
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/board_state.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/model/i_card_rules.h"

namespace Quenfold::HintPowerUp {
namespace {

using RAVazuruzud::Card;

// Plays hints on a board through its own bus, as the opponent engine does, mixed with random
// draws, resets and immediate magic.
class HintPlayTest : public RAVazuruzud::ClassicBoardTest {
 protected:
  void Draw(RAVazuruzud::SolitaireBoardModel& board) {
    // An empty draw pile is left as it is. The card is turned face up after the move, once it lies
    // on the discard pile.
    Card* top = board.pileDraw->GetLastCard();
    if (top == nullptr) return;
    board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, board.pileDraw, board.pileDiscard,
                                                               Source::PLAYER_INPUT, false, false, false));
    top->TurnFaceUp(false);
  }
  void Reset(RAVazuruzud::SolitaireBoardModel& board) {
    // A reset is played only with the draw pile used up and cards to bring back. At other times
    // the random roll does nothing.
    if (board.pileDiscard->cards.empty() || !board.pileDraw->cards.empty()) return;
    // The discard is handed over from its top down: with A, B, C and C on top, the order is C, B,
    // A. A ends up on top of the draw pile and is drawn first again.
    std::vector<Card*> back(board.pileDiscard->cards.rbegin(), board.pileDiscard->cards.rend());
    board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, board.pileDiscard, board.pileDraw,
                                                               Source::PLAYER_INPUT, false, false, false));
    for (Card* card : back) card->TurnFaceDown();
    // Refreshed after the cards are turned down, so that the rules see them in their final state.
    board.cardRules->UpdateCardsInteractableProperty(board.pileDraw, Source::PLAYER_INPUT);
    board.myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  }
  // Magic sends the lowest card missing from a foundation there, from wherever it is.
  void Magic(RAVazuruzud::SolitaireBoardModel& board) {
    for (const auto& [suit, foundation] : board.pileFoundations) {
      const Card* top = foundation->GetLastCard();
      // A king on top means this suit is complete, so the next one is tried. One card is moved per
      // call.
      if (top != nullptr && top->Value() == RAVazuruzud::CardValue::KING) continue;
      // With a five on top the six of that suit is fetched, and with an empty foundation the ace.
      // The card may be buried or face down, so its pile is looked up from the board.
      Card* card = board.GetCardBySuitAndValue(
          suit, top ? static_cast<RAVazuruzud::CardValue>(static_cast<int>(top->Value()) + 1) : RAVazuruzud::CardValue::ACE);
      board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, board.GetPileForCard(card), foundation,
                                                                 Source::MAGIC, false, false, false));
      card->TurnFaceUp(false);
      board.cardRules->UpdateCardsInteractableProperty(foundation, Source::MAGIC);
      return;
    }
  }
  // Checks a card-move hint against the rules, then plays it.
  void Play(RAVazuruzud::SolitaireBoardModel& board, const Hint& hint) {
    switch (hint.type) {
      case HintType::CardMove: {
        // The run is read before the move is published, since the source pile no longer holds it
        // afterwards.
        const std::vector<Card*> run = hint.pileSource->GetVisibleCardsAfter(hint.cardToMove);
        EXPECT_TRUE(board.cardRules->CardCanBeMovedFrom(hint.cardToMove, hint.pileSource)) << hint.ToString();
        EXPECT_TRUE(board.cardRules->CanAddCards(run, hint.pileDestination, hint.pileSource)) << hint.ToString();
        board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(hint.cardToMove, hint.pileSource,
                                                                   hint.pileDestination, Source::HINT, false, false,
                                                                   false));
        // Counts card moves alone, so the final check cannot be met by draws and resets.
        ++checked;
        break;
      }
      case HintType::DrawCard: Draw(board); break;
      case HintType::ResetDeck: Reset(board); break;
      case HintType::Magic: Magic(board); break;
    }
  }
  int checked = 0;
};

TEST_F(HintPlayTest, PlayedDealsKeepEveryCardAndEveryHintFollowsTheRules) {
  // The fixed seed and the plain remainder give the same rolls on each run, so a failure can be
  // repeated from the deal number in its trace.
  std::mt19937 random(20261229);
  int positions = 0;
  // Positions are counted over all deals, and the limit is looked at between deals, so the last
  // one is still played to its end.
  for (std::int32_t deal = 1; positions < 10000; ++deal) {
    SCOPED_TRACE(deal);
    auto board = MakeBoard(deal);
    HintStrategy strategy(board.get());
    // Draws and resets can go round for ever in a stuck deal, so each deal is cut off after 400
    // steps.
    for (int step = 0; step < 400; ++step) {
      const int roll = static_cast<int>(random() % 100);
      // Of 100 rolls, 0 to 5 draw, 6 to 8 reset, 9 and 10 use magic, and the other 89 ask for a
      // hint.
      if (roll < 6) {
        Draw(*board);
      } else if (roll < 9) {
        Reset(*board);
      } else if (roll < 11) {
        Magic(*board);
      } else {
        std::unique_ptr<Hint> hint = strategy.getAvailableHint();
        ++positions;
        // The strategy has nothing left to offer, which ends this deal. The position has been
        // counted already, so the outer loop still gets nearer to its limit.
        if (!hint) break;
        Play(*board, *hint);
      }
      // The checks in Play do not stop the test by themselves. Returning here avoids playing on
      // from a broken position and burying the first failure under later ones.
      if (HasFailure()) return;
      ExpectMapExact(*board);
      int home = 0;
      for (const auto& [suit, foundation] : board->pileFoundations) home += foundation->GetCardsCount();
      if (home == 52) break;
    }
  }
  // Guards against a run that passes because hardly any card moves were proposed and checked.
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace Quenfold::HintPowerUp
