/*
 * Checks which hint HintStrategy and HintStrategyOrlun propose for Klondike positions laid out by
 * hand. Arrange() turns short texts into piles on the fixture's board, and Proposal() asks a new
 * strategy and returns its answer as text to compare. Tests about history keep one strategy alive
 * instead, because what it answers depends on events published on the board's bus between the
 * questions. The Orlun test also puts a magic keeper on the global bus as a sticky event and has
 * to take it off again.
 */
#include "classic_board/hints/hint_strategy.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "classic_board/model/board_state.h"
#include "classic_board/model/classic_board_fixture.h"
#include "classic_board/model/i_card_rules.h"
#include "core/bus/sticky_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/support/test_magic_keeper.h"
#include "core/storage/qf_player_prefs.h"

namespace Quenfold::HintPowerUp {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

class HintStrategyTest : public RAVazuruzud::ClassicBoardTest {
 protected:
  void SetUp() override { board = MakeBoard(7); }

  // "KS*" is the King of spades face up, "TD" the ten of diamonds face down.
  Card* CardOf(const std::string& text) {
    // The index in each string is cast straight to the enum, so the string order must match the
    // enum order: "TD" gives value 9 and suit 1, "KS*" value 12 and suit 0.
    const std::string values = "A23456789TJQK", suits = "SDHC";
    return board->GetCardBySuitAndValue(static_cast<CardSuit>(suits.find(text[1])),
                                        static_cast<CardValue>(values.find(text[0])));
  }
  // Lays out a position: "t0", ... "t6", "draw", "discard", "fS" ... "fC" name piles, bottom card
  // first. Every card not named waits face down on a moving pile, out of play.
  void Arrange(const std::map<std::string, std::string>& piles) {
    std::map<std::string, CardPileModel*> byName{{"draw", board->pileDraw}, {"discard", board->pileDiscard}};
    for (int i = 0; i < 7; ++i) byName["t" + std::to_string(i)] = board->pilesTableau[static_cast<std::size_t>(i)];
    // The suit's number picks its letter from "SDHC", the same order CardOf() reads, so "fH" is
    // the foundation of hearts.
    for (const auto& [suit, pile] : board->pileFoundations) byName[std::string("f") + "SDHC"[static_cast<int>(suit)]] = pile;
    MovingPileModel* spare = board->pileMovingFamily.back();
    // This empties the piles' card lists but leaves cardModelToPileModel alone. That map still
    // knows the whole deck, which the loop over unplaced cards below relies on.
    for (CardPileModel* pile : board->allPiles) pile->cards.clear();
    std::map<Card*, bool> placed;
    for (const auto& [name, list] : piles) {
      // An empty text yields no words, so {"t6", ""} leaves the pile empty, just as not naming it
      // does.
      std::istringstream words(list);
      for (std::string word; words >> word;) {
        Card* card = CardOf(word);
        const bool up = word.size() > 2 && word[2] == '*';
        if (up) card->TurnFaceUp(false); else card->TurnFaceDown();
        byName.at(name)->cards.push_back(card);
        // The board keeps a card's place twice, in the pile's list and in this map. Both must be
        // written, or lookups by card would still give the pile from the deal.
        board->cardModelToPileModel[card] = byName.at(name);
        placed[card] = true;
      }
    }
    // The binding is by reference, so assigning to pile rewrites the map entry itself. Changing
    // values while looping is fine because no key is added.
    for (auto& [card, pile] : board->cardModelToPileModel)
      if (!placed.count(card)) {
        card->TurnFaceDown();
        spare->cards.push_back(card);
        pile = spare;
      }
    // Whether a card can be played depends on its neighbours, so this waits until all cards lie in
    // place. Moving piles, the spare one included, are skipped.
    for (CardPileModel* pile : board->allPiles)
      if (pile->pileType != CardPileType::Moving) board->cardRules->UpdateCardsInteractableProperty(pile, Source::HINT);
  }
  std::string Describe(const std::unique_ptr<Hint>& hint) { return hint ? hint->ToString() : "none"; }
  // Builds a strategy for each question, so no history passes from one row of the table to the
  // next.
  std::string Proposal() {
    HintStrategy strategy(board.get());
    return Describe(strategy.getAvailableHint());
  }

  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board;
};

TEST_F(HintStrategyTest, PriorityTable) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> position;
    std::string expected;
  };
  // Most rows offer rival moves so that the order shows. With "3C 9H* 8S*" the nine takes the
  // eight along and uncovers the three, while in "TC* 9H*" the ten is already playable, so moving
  // the nine to the other ten gains nothing and the draw is proposed. Two discards are worth a
  // reset, but a single one leads to magic.
  const Case cases[] = {
      {"the discard's card to a foundation before a tableau card",
       {{"t0", "AH*"}, {"discard", "AC*"}, {"draw", "5D"}},
       "Hint: CardMoveCard A\u2663 UP source=Deck_Discard dest=Foundation"},
      {"a tableau card to a foundation, left to right",
       {{"t2", "9S 2H*"}, {"t4", "AD*"}, {"fH", "AH*"}},
       "Hint: CardMoveCard 2\u2665 UP source=Pile dest=Foundation"},
      {"a run that uncovers a blocked card",
       {{"t0", "3C 9H* 8S*"}, {"t1", "TC*"}, {"t2", "TS*"}},
       "Hint: CardMoveCard 9\u2665 UP source=Pile dest=Pile"},
      {"a run whose bottom card empties its pile",
       {{"t3", "7D*"}, {"t5", "8C*"}},
       "Hint: CardMoveCard 7\u2666 UP source=Pile dest=Pile"},
      {"a King over a face-down card to an empty tableau",
       {{"t0", "QS*"}, {"t1", "2C KS*"}, {"t2", "JC*"}, {"t3", "4D*"}, {"t4", "5D*"}, {"t5", "6D*"}, {"t6", ""}},
       "Hint: CardMoveCard K\u2660 UP source=Pile dest=Pile"},
      {"a King from the discard to an empty tableau",
       {{"t0", "3D*"}, {"t1", "3C*"}, {"discard", "KH*"}},
       "Hint: CardMoveCard K\u2665 UP source=Deck_Discard dest=Pile"},
      {"the discard's card onto a face-up tableau card",
       {{"t0", "8S*"}, {"t1", "2D 9C*"}, {"discard", "5S 8H*"}},
       "Hint: CardMoveCard 8\u2665 UP source=Deck_Discard dest=Pile"},
      {"a bottom King is never moved to an empty tableau",
       {{"t0", "KS*"}, {"t1", "5D*"}, {"draw", "4C"}},
       "Hint: DrawCardCard 4\u2663 DOWN source=Deck_Draw dest=Deck_Discard"},
      {"a run over an interactable card is left alone",
       {{"t0", "TC* 9H*"}, {"t1", "TS*"}, {"draw", "4C"}},
       "Hint: DrawCardCard 4\u2663 DOWN source=Deck_Draw dest=Deck_Discard"},
      {"an empty draw pile and several discards",
       {{"t0", "5D*"}, {"discard", "2C* 9C*"}},
       "Hint: ResetDeck source=Deck_Draw dest=null"},
      {"an empty draw pile and one discard card", {{"t0", "5D*"}, {"discard", "9C*"}}, "Hint: Magic source=null dest=null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.position);
    EXPECT_EQ(Proposal(), c.expected);
  }
}

TEST_F(HintStrategyTest, ACardInTransitIsNeverProposed) {
  Arrange({{"t0", "AH*"}, {"t1", "8D*"}, {"t2", "9C*"}, {"draw", "4C"}});
  // Without these flags the ace could go to its foundation and the eight onto the nine of clubs.
  // With both cards barred, the draw is what remains.
  CardOf("AH")->hasViewInTransit = true;
  CardOf("8D")->hasViewInTransit = true;
  EXPECT_EQ(Proposal(), "Hint: DrawCardCard 4\u2663 DOWN source=Deck_Draw dest=Deck_Discard");
}

TEST_F(HintStrategyTest, MagicAfterTwoResetsUnlessSwitchedOff) {
  Arrange({{"t0", "5D*"}, {"draw", "4C 3C"}, {"discard", "2C*"}});
  // One strategy serves the whole test, so earlier events still count at each question.
  HintStrategy strategy(board.get());
  // The answers follow the net number of resets: one gives a draw, two give magic, and the undo
  // goes back to one and a draw. The last reset makes two again, but with magic disabled the
  // answer stays a draw.
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::DrawCard);
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::Magic);
  board->myBus->Publish(BoardChannel::UndoDeckReset());
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::DrawCard);
  board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  board->myBus->Publish(BoardChannel::MagicStateEvent(MagicPowerUp::MagicState::Disabled));
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::DrawCard);
  // No card to draw, a single discard and magic switched off leave nothing to propose, so the
  // result is null and the log gives the pile counts.
  Arrange({{"t0", "5D*"}, {"discard", "2C*"}});
  EXPECT_EQ(strategy.getAvailableHint(), nullptr);
  EXPECT_TRUE(logs.Contains("getAvailableHint return NULL discard:1 draw:0 magic state: False isLocalPlayer: False"));
}

TEST_F(HintStrategyTest, OrlunVariantWaitsForFifteenDrawOrResetMoves) {
  Arrange({{"t0", "5D*"}, {"t1", "2S 3S 6H*"}, {"draw", "4C 3C"}, {"discard", "2C*"}});
  HintStrategyOrlun strategy(board.get());
  board->boardState->numFlipsSinceLastFoundationMove = 2;
  // No magic balance: never magic.
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::DrawCard);
  // Each event carries no cards and names the same pile twice, so the position stays as it is, yet
  // each adds one entry to the history. Fourteen entries are one short of a full run.
  for (int i = 0; i < 14; ++i)
    board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(std::vector<Card*>{}, board->pileMovingFamily[3],
                                                                board->pileMovingFamily[3], Source::HINT, false, false,
                                                                false));
  EXPECT_EQ(strategy.lastHintTypes.Count(), 14);
  EXPECT_FALSE(strategy.AreLastHintsDrawReset());
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(std::vector<Card*>{}, board->pileMovingFamily[3],
                                                              board->pileMovingFamily[3], Source::HINT, false, false,
                                                              false));
  EXPECT_TRUE(strategy.AreLastHintsDrawReset());
  EXPECT_EQ(strategy.lastHintTypes.Count(), 15);
  // Counts the two and three of spades under the six. The draw pile's cards are face down too but
  // are not included.
  EXPECT_EQ(strategy.GetNumberOfFaceDownCards(), 2);
  EXPECT_EQ(strategy.GetMagicQuantity(), 0);
  // The history is full now, but with a magic quantity of 0 the answer is still a draw.
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::DrawCard);

  // With magic in hand the full history brings magic before the draw.
  QFPlayerPrefs::ResetForTests();
  TestMagicKeeper magic(3);
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(&magic));
  EXPECT_EQ(strategy.GetMagicQuantity(), 3);
  EXPECT_EQ(strategy.getAvailableHint()->type, HintType::Magic);
  // One move with a real card move on offer breaks the run.
  Arrange({{"t0", "5D*"}, {"t1", "2S 3S 6H*"}, {"t2", "6C*"}, {"draw", "4C 3C"}, {"discard", "2C*"}});
  // The five of diamonds can now go onto the six of clubs, so the entry this move adds is not a
  // draw or reset. The count stays at 15 because the history is capped and an older entry makes
  // room.
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(std::vector<Card*>{}, board->pileMovingFamily[3],
                                                              board->pileMovingFamily[3], Source::HINT, false, false,
                                                              false));
  EXPECT_FALSE(strategy.AreLastHintsDrawReset());
  EXPECT_EQ(strategy.lastHintTypes.Count(), 15);
  // The sticky event holds a pointer to the local keeper, so it must leave the global bus before
  // the keeper goes out of scope, or a later test could be handed a dead object.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<MagicManager>>();
}

}  // namespace
}  // namespace Quenfold::HintPowerUp
