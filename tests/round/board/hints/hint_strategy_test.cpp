/*
 * Asks the hint strategies for a proposal on positions laid out by hand, dealt or shaken at
 * random, and compares its text form with the expected move. Describe hands the hint back to its
 * pool, so a hint is not used again once described. The table tests fix the order in which
 * proposals win over each other, and the random test holds the conditions' single walk against a
 * plain search over pairs of piles. The last tests cover when the Orlun strategy proposes magic
 * and what it needs for that.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/hints/hint_condition.h"
#include "round/board/hints/hints_fixture.h"

namespace Quenfold::AidsTest {
namespace {

struct FallbackCase {
  const char* name;
  int drawCards;
  int discardCards;
  int deckResets;
  const char* base;
  const char* baseWithoutMagic;
  const char* orlun;
};

class HintFallbackTest : public HintsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(HintFallbackTest, WithoutACardMoveTheStrategiesFallBackInTheirOrder) {
  const FallbackCase& c = GetParam();
  SolitaireBoardModel& base = InertBoard(false, c.drawCards, c.discardCards);
  // The reset count is set directly instead of being played, so the piles stay exactly as the case
  // lays them out.
  Get<BoardV2::PlayerGameDataBoardV2>(base)->deckResetCountSinceLastFoundationMove = c.deckResets;
  EXPECT_EQ(Describe(Strategy(base).GetAvailableHint()), c.base);
  EXPECT_EQ(Describe(Strategy(base).GetAvailableHintWihtoutMagic()), c.baseWithoutMagic);

  SolitaireBoardModel& orlun = InertBoard(true, c.drawCards, c.discardCards);
  Get<BoardV2::PlayerGameDataBoardV2>(orlun)->deckResetCountSinceLastFoundationMove = c.deckResets;
  EXPECT_EQ(Describe(Strategy(orlun).GetAvailableHint()), c.orlun);
}

// InertBoard lays the Sixes in the order Spade, Heart, Club, so with three draw cards the Club Six
// is last and is the one to draw.
constexpr const char* kDraw = "DrawCard DeckDraw>DeckDiscard ClubSix";

// Two deck resets since the last foundation move put magic ahead of a possible draw on the base
// board; one does not. With the draw pile empty, two discard cards make a deck turn worth
// proposing, a single one does not, and then only the base strategy with magic has an answer.
INSTANTIATE_TEST_SUITE_P(Positions, HintFallbackTest,
                         ::testing::Values(FallbackCase{"Draw", 3, 0, 0, kDraw, kDraw, kDraw},
                                           FallbackCase{"MagicAfterResets", 3, 0, 2, "Magic", kDraw, kDraw},
                                           FallbackCase{"OneResetIsNotEnough", 3, 0, 1, kDraw, kDraw, kDraw},
                                           FallbackCase{"TurnTheDeck", 0, 2, 0, "ResetDeck", "ResetDeck", "ResetDeck"},
                                           FallbackCase{"MagicWhenNothingIsLeft", 0, 1, 0, "Magic", "none", "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintsTest, PileMovesComeInTheirOrder) {
  struct Case {
    const char* name;
    void (*arrange)(SolitaireBoardModel& board);
    const char* expected;
  };
  // Each case adds to a board without moves. The Club Four of the last case fits tableau 6 because
  // InertBoard gives that pile a red card of value 1 + 6 / 2 = 4, the Five of Hearts.
  const Case cases[] = {
      {"KingOnEmptyPile",
       [](SolitaireBoardModel& b) {
         Tableau(b, 6).cards.clear();
         // Face down, the Two leaves the king as the only face-up card of its pile, with hidden
         // cards beneath it to uncover.
         Tableau(b, 0).cards.back()->face = Card::Face::Down;  // the Two of Hearts
         Place(b, Suit::Club, Value::King, Tableau(b, 0), Card::Face::Up);
       },
       "CardMove Tableau 0>Tableau 6 ClubKing"},
      {"WholeFaceUpPileOntoAnother",
       [](SolitaireBoardModel& b) {
         Tableau(b, 2).cards.clear();
         Place(b, Suit::Spade, Value::Ten, Tableau(b, 2), Card::Face::Up);
         Tableau(b, 4).cards.clear();
         Place(b, Suit::Heart, Value::Nine, Tableau(b, 4), Card::Face::Up);
       },
       "CardMove Tableau 4>Tableau 2 HeartNine"},
      {"PileMoveBeforeDiscardKing",
       [](SolitaireBoardModel& b) {
         Tableau(b, 2).cards.clear();
         Place(b, Suit::Spade, Value::Ten, Tableau(b, 2), Card::Face::Up);
         Tableau(b, 4).cards.clear();
         Place(b, Suit::Heart, Value::Nine, Tableau(b, 4), Card::Face::Up);
         // The empty pile makes the discard king movable too, so the case decides between two
         // possible moves.
         Tableau(b, 6).cards.clear();
         Place(b, Suit::Heart, Value::King, State(b).GetDiscardPile(), Card::Face::Up);
       },
       "CardMove Tableau 4>Tableau 2 HeartNine"},
      {"DiscardKingOntoEmptyPile",
       [](SolitaireBoardModel& b) {
         Tableau(b, 6).cards.clear();
         Place(b, Suit::Heart, Value::King, State(b).GetDiscardPile(), Card::Face::Up);
       },
       "CardMove DeckDiscard>Tableau 6 HeartKing"},
      {"DiscardToFoundationBeforeAnything",
       [](SolitaireBoardModel& b) {
         // Both aces could go to a foundation; the one in the discard pile has to win.
         Place(b, Suit::Club, Value::Ace, Tableau(b, 3), Card::Face::Up);
         Place(b, Suit::Spade, Value::Ace, State(b).GetDiscardPile(), Card::Face::Up);
       },
       "CardMove DeckDiscard>Foundation Spade SpadeAce"},
      {"DiscardOntoATableau",
       [](SolitaireBoardModel& b) { Place(b, Suit::Club, Value::Four, State(b).GetDiscardPile(), Card::Face::Up); },
       "CardMove DeckDiscard>Tableau 6 ClubFour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolitaireBoardModel& board = InertBoard();
    c.arrange(board);
    EXPECT_EQ(Describe(Strategy(board).GetAvailableHint()), c.expected);
  }
}

// The foundation and tableau conditions walk their piles once each; what they find is what asking
// each pair of piles in the walk's order finds first, on positions of every kind: many deals,
// cards turned and moved at random, piles emptied.
TEST_F(HintsTest, TheConditionsFindWhatTheFirstMatchingPairOfPilesFinds) {
  using namespace BoardV2::Hint;
  // The slow but plain reference: the first list is the outer loop, a pile is not paired with
  // itself, and the first hint found ends the search.
  auto firstOfPairs = [](BaseHintCondition& condition, const std::vector<PilePtr>& firsts,
                         const std::vector<PilePtr>& seconds, SolitaireBoardModel& board) -> Hint* {
    for (const PilePtr& first : firsts) {
      for (const PilePtr& second : seconds) {
        if (first == second) continue;
        if (Hint* hint = condition.EvaluatePiles(first, second, board)) return hint;
      }
    }
    return nullptr;
  };
  // A fixed seed gives the same sequence of random numbers on each run, so the deal and shake in a
  // failure's trace can be found again.
  std::mt19937 random(31);
  int found = 0;
  for (int deal = 1; deal <= 40; ++deal) {
    SolitaireBoardModel& board = MakeAidedBoard(deal, {.autoWin = false});
    BoardV2::BoardState& state = State(board);
    for (int shake = 0; shake < 6; ++shake) {
      SCOPED_TRACE("deal " + std::to_string(deal) + " shake " + std::to_string(shake));
      HintCondition::CardsToFoundation toFoundation;
      HintCondition::UnlockCardOrEmptySpace unlock;
      HintCondition::MoveKingFromPile king;
      // The discard pile comes before the tableau piles, since the order of this list decides
      // which of several possible moves the reference finds first.
      std::vector<PilePtr> fromPiles{state.GetPile(Pile::Type::DeckDiscard, 0)};
      for (const PilePtr& tableau : state.GetTableauPiles()) fromPiles.push_back(tableau);
      EXPECT_EQ(Describe(toFoundation.Evaluate(board)),
                Describe(firstOfPairs(toFoundation, fromPiles, state.GetFoundations(), board)));
      Hint* walked = unlock.Evaluate(board);
      // Counted before the comparison below, because Describe gives the hint back to its pool.
      found += walked != nullptr;
      EXPECT_EQ(Describe(walked), Describe(firstOfPairs(unlock, state.GetTableauPiles(), state.GetTableauPiles(), board)));
      EXPECT_EQ(Describe(king.Evaluate(board)),
                Describe(firstOfPairs(king, state.GetTableauPiles(), state.GetTableauPiles(), board)));
      // Cards turned up and moved between any two piles, a pile now and then emptied.
      std::vector<PilePtr> piles;
      for (const auto& [type, ofType] : state.Piles()) {
        for (const PilePtr& pile : ofType) piles.push_back(pile);
      }
      for (int move = 0; move < 12; ++move) {
        // Both picks may be the same pile; the card is then taken out and added again. No card
        // rule is asked, so positions arise that play would not reach.
        Pile& from = *piles[random() % piles.size()];
        Pile& to = *piles[random() % piles.size()];
        if (from.cards.empty()) continue;
        CardPtr card = from.cards[random() % from.cards.size()];
        card->face = random() % 3 == 0 ? Card::Face::Down : Card::Face::Up;
        from.RemoveCard(card.get());
        to.AddCard(card);
      }
      if (random() % 4 == 0) {
        // Emptied piles give kings a place to go. The cards move to the draw pile, so none is lost
        // to later shakes.
        Pile& emptied = *state.GetTableauPiles()[random() % state.GetTableauPiles().size()];
        while (!emptied.cards.empty()) {
          CardPtr card = emptied.cards.back();
          emptied.RemoveCard(card.get());
          state.GetDrawPile().AddCard(card);
        }
      }
    }
  }
  // The positions reach both answers.
  EXPECT_GT(found, 0);
}

TEST_F(HintsTest, OrlunSuggestsMagicOnlyAfterARunOfDraws) {
  struct Case {
    int drawCards;
    bool magicComes;
  };
  for (const Case c : {Case{3, true}, Case{19, false}}) {
    SCOPED_TRACE(c.drawCards);
    SolitaireBoardModel& board = InertBoard(true, c.drawCards);
    bool sawMagic = false;
    // With 3 cards each fourth move is a deck turn, which makes up to seven turns in 30 moves.
    // With 19 cards the 30 moves are 19 draws, one turn and 10 more draws, and magic must not show
    // up after any of them.
    for (int move = 0; move < 30 && !sawMagic; ++move) {
      if (State(board).GetDrawPileCardsCount() == 0) {
        ASSERT_TRUE(ResetDeck(board));
      } else {
        ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard()));
      }
      Step();
      sawMagic = Describe(Strategy(board).GetAvailableHint()) == "Magic";
    }
    EXPECT_EQ(sawMagic, c.magicComes);
  }
}

TEST_F(HintsTest, TheOrlunMagicConditionNeedsTheBalanceKeeper) {
  // With nothing to draw and one discard card, no other proposal ends the search before the magic
  // condition is asked.
  SolitaireBoardModel& board = InertBoard(true, 0, 1);
  // Without its listeners the keeper no longer answers on the bus. The cast matters because
  // listeners are removed by owner address, which has to be that of the ListenerOwner part.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&magicKeeper));
  try {
    Strategy(board).GetAvailableHint();
    FAIL() << "no error";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Did not get magic manager when checking magic hint!");
  }
}

}  // namespace
}  // namespace Quenfold::AidsTest
