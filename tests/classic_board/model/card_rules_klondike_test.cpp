/*
 * Checks the Klondike rules without a board: which card may go onto which pile, which cards may be
 * picked up, when a move clears the undo history, and which card a hint names. The piles are
 * filled by hand and passed straight to the rules, and the move events are built but never
 * published. The constructor's flag says whether foundation cards may be moved off again. It
 * changes pick-up and history, while the placement table must come out the same with either value.
 */
#include "classic_board/model/card_rules_klondike.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_hint.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/moving_pile_model.h"
#include "support/core_fixture.h"

namespace Quenfold::RAVazuruzud {
namespace {

using Source = BoardChannel::MoveCardSource;

// Holds one pile of each kind the rules tell apart. Cards are declared before the piles and so are
// destroyed after them, which matters because the piles keep plain pointers.
class CardRulesKlondikeTest : public CoreTest {
 protected:
  // A foundation accepts one suit, so it has to be told which before any placement is asked about.
  CardRulesKlondikeTest() { spades.SuitType(CardSuit::SPADE); }

  // A card; flags: "u" face up, "i" interactable, "m" carried by magic.
  Card* Make(CardSuit suit, CardValue value, const std::string& flags = "ui") {
    // The vector may grow and move its owners, but the cards themselves stay put, so the returned
    // pointers remain valid for the whole test.
    cards.push_back(std::make_unique<Card>(suit, value));
    Card* card = cards.back().get();
    if (flags.find('u') != std::string::npos) card->TurnFaceUp(false);
    if (flags.find('i') != std::string::npos) card->IsInteractable(true);
    card->ignoreArrangeCardForMagicCard = flags.find('m') != std::string::npos;
    return card;
  }

  std::vector<std::unique_ptr<Card>> cards;
  CardPileModel tableau{CardPileType::Pile};
  CardPileModel emptyTableau{CardPileType::Pile};
  CardPileModel draw{CardPileType::Deck_Draw};
  DeckDiscardPileModel discard;
  FoundationPileModel spades;
  MovingPileModel moving;
};

TEST_F(CardRulesKlondikeTest, PlacementTable) {
  tableau.AddCard(Make(CardSuit::CLUB, CardValue::TEN));  // black 10, face up
  // The same black ten as a target, but face down, so that the only difference from the accepted
  // red nine is the card's face.
  CardPileModel downTen(CardPileType::Pile);
  downTen.AddCard(Make(CardSuit::SPADE, CardValue::TEN, ""));
  spades.AddCard(Make(CardSuit::SPADE, CardValue::ACE));
  draw.AddCard(Make(CardSuit::HEART, CardValue::SIX, ""));

  struct Case {
    const char* name;
    Card* card;
    CardPileModel* to;
    CardPileModel* from;
    bool expected;
  };
  const Case cases[] = {
      {"a king onto an empty tableau", Make(CardSuit::CLUB, CardValue::KING), &emptyTableau, &tableau, true},
      {"a queen onto an empty tableau", Make(CardSuit::CLUB, CardValue::QUEEN), &emptyTableau, &tableau, false},
      {"a red 9 onto a face-up black 10", Make(CardSuit::HEART, CardValue::NINE), &tableau, &emptyTableau, true},
      {"a red 9 onto a face-down black 10", Make(CardSuit::HEART, CardValue::NINE), &downTen, &emptyTableau, false},
      {"a black 9 onto a black 10", Make(CardSuit::SPADE, CardValue::NINE), &tableau, &emptyTableau, false},
      {"a locked red 9 onto a black 10", Make(CardSuit::HEART, CardValue::NINE, "u"), &tableau, &emptyTableau, false},
      {"the spade two onto its foundation", Make(CardSuit::SPADE, CardValue::TWO), &spades, &tableau, true},
      {"the spade three onto its foundation", Make(CardSuit::SPADE, CardValue::THREE), &spades, &tableau, false},
      {"the heart two onto the spade foundation", Make(CardSuit::HEART, CardValue::TWO), &spades, &tableau, false},
      {"a locked spade two onto its foundation", Make(CardSuit::SPADE, CardValue::TWO, "u"), &spades, &tableau, false},
      {"magic's locked spade two onto its foundation", Make(CardSuit::SPADE, CardValue::TWO, "um"), &spades, &tableau,
       true},
      {"the draw pile's card onto the discard", draw.GetLastCard(), &discard, &draw, true},
      {"a tableau card onto the discard", Make(CardSuit::CLUB, CardValue::FIVE), &discard, &tableau, false},
      {"anything onto the draw pile", Make(CardSuit::CLUB, CardValue::FIVE), &draw, &discard, false},
      {"anything onto a moving pile", Make(CardSuit::CLUB, CardValue::FIVE), &moving, &tableau, false},
  };
  // Neither setting may alter a placement, since the flag concerns taking cards off a foundation
  // and not putting them on.
  for (bool fromFoundation : {false, true}) {
    CardRulesKlondike rules(fromFoundation);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromFoundation ? " (foundation cards move)" : ""));
      // The list form refuses locked cards outright; magic asks with the single card.
      if (!c.card->ignoreArrangeCardForMagicCard) {
        // The braces choose the list overload even for one card.
        EXPECT_EQ(rules.CanAddCards(std::vector<Card*>{c.card}, c.to, c.from), c.expected);
      }
      // The draw pile's top card is face down and locked, and its move to the discard is asked
      // through the list form alone.
      if (c.from != &draw) {
        EXPECT_EQ(rules.CanAddCards(c.card, c.to, c.from), c.expected);
      }
    }
  }
}

TEST_F(CardRulesKlondikeTest, RunsGoOnlyOntoATableau) {
  CardRulesKlondike rules(false);
  tableau.AddCard(Make(CardSuit::SPADE, CardValue::TEN));
  // Red nine and black eight, lowest in the column first. The nine has to fit the black ten and
  // the eight travels with it.
  const std::vector<Card*> run{Make(CardSuit::HEART, CardValue::NINE), Make(CardSuit::CLUB, CardValue::EIGHT)};
  EXPECT_TRUE(rules.CanAddCards(run, &tableau, &emptyTableau));
  EXPECT_FALSE(rules.CanAddCards(run, &spades, &emptyTableau));
  EXPECT_FALSE(rules.CanAddCards(run, &discard, &draw));
  // Locking just the last card is enough to refuse the whole run, although the nine itself still
  // fits.
  run.back()->IsInteractable(false);
  EXPECT_FALSE(rules.CanAddCards(run, &tableau, &emptyTableau));
  // An empty list is answered with false and an error in the log, not treated as trivially
  // allowed.
  EXPECT_FALSE(rules.CanAddCards(std::vector<Card*>{}, &tableau, &emptyTableau));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "CanAddCards but no cards provided"));
}

TEST_F(CardRulesKlondikeTest, PickUpAndHistory) {
  spades.AddCard(Make(CardSuit::SPADE, CardValue::ACE));
  Card* drawTop = Make(CardSuit::HEART, CardValue::SIX, "");
  // Two cards are needed to show that the draw pile gives up its top card and not the one under
  // it.
  draw.AddCard(Make(CardSuit::HEART, CardValue::FIVE, ""));
  draw.AddCard(drawTop);
  BoardChannel::MoveCardsFromPileToPile undoFromFoundation(spades.GetLastCard(), &spades, &tableau, Source::UNDO,
                                                           false, false, false);
  BoardChannel::MoveCardsFromPileToPile magic(drawTop, &draw, &spades, Source::MAGIC, false, false, false);
  BoardChannel::MoveCardsFromPileToPile plain(drawTop, &draw, &discard, Source::PLAYER_INPUT, false, false, false);

  CardRulesKlondike locked(false);
  EXPECT_FALSE(locked.CardCanBeMovedFrom(spades.GetLastCard(), &spades));
  // The draw pile's top may be taken although it is face down and locked. In a column, a face-down
  // card is refused even when it is marked interactable.
  EXPECT_TRUE(locked.CardCanBeMovedFrom(drawTop, &draw));
  EXPECT_FALSE(locked.CardCanBeMovedFrom(draw.GetFirstCard(), &draw));
  EXPECT_FALSE(locked.CardCanBeMovedFrom(Make(CardSuit::CLUB, CardValue::TWO, "i"), &tableau));
  // With foundation cards locked, undoing a move off the foundation clears the history. With them
  // free, the same event leaves it alone. A magic move clears it in both settings.
  EXPECT_TRUE(locked.MoveShouldResetHistory(undoFromFoundation));
  EXPECT_TRUE(locked.MoveShouldResetHistory(magic));
  EXPECT_FALSE(locked.MoveShouldResetHistory(plain));

  CardRulesKlondike open(true);
  EXPECT_TRUE(open.CardCanBeMovedFrom(spades.GetLastCard(), &spades));
  EXPECT_FALSE(open.MoveShouldResetHistory(undoFromFoundation));
  EXPECT_TRUE(open.MoveShouldResetHistory(magic));
  open.UpdateCardsInteractableProperty(&spades, Source::PLAYER_INPUT);
  EXPECT_TRUE(spades.GetLastCard()->IsInteractable());
  // The same ace is judged again by the stricter rules, which shows that an update can also
  // withdraw a permission given earlier.
  locked.UpdateCardsInteractableProperty(&spades, Source::PLAYER_INPUT);
  EXPECT_FALSE(spades.GetLastCard()->IsInteractable());
}

// A face-up card stays free as long as the cards above it form one run of alternating colours and
// falling values. In the last case queen of hearts on king of clubs is such a run, but the king
// doesn't fit the nine of spades, so the nine is locked.
TEST_F(CardRulesKlondikeTest, InteractabilityWalk) {
  struct Case {
    const char* name;
    // Bottom first: suit, value, face up.
    std::vector<std::tuple<CardSuit, CardValue, bool>> pile;
    std::vector<bool> interactable;
  };
  const Case cases[] = {
      {"a run of 8 hearts, 7 spades, 6 diamonds over face-down cards",
       {{CardSuit::CLUB, CardValue::TWO, false},
        {CardSuit::HEART, CardValue::EIGHT, true},
        {CardSuit::SPADE, CardValue::SEVEN, true},
        {CardSuit::DIAMOND, CardValue::SIX, true}},
       {false, true, true, true}},
      {"the 8 of hearts under the 7 of hearts",
       {{CardSuit::HEART, CardValue::EIGHT, true}, {CardSuit::HEART, CardValue::SEVEN, true}},
       {false, true}},
      {"a face-down top card", {{CardSuit::HEART, CardValue::EIGHT, false}}, {false}},
      {"a break in the middle of the face-up cards",
       {{CardSuit::SPADE, CardValue::NINE, true},
        {CardSuit::CLUB, CardValue::KING, true},
        {CardSuit::HEART, CardValue::QUEEN, true}},
       {false, true, true}},
  };
  CardRulesKlondike rules(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardPileModel pile(CardPileType::Pile);
    // Every card starts out interactable, face-down ones too, so each false in the table must have
    // been set by the rules.
    for (const auto& [suit, value, up] : c.pile) pile.AddCard(Make(suit, value, up ? "ui" : "i"));
    rules.UpdateCardsInteractableProperty(&pile, Source::PLAYER_INPUT);
    for (std::size_t i = 0; i < c.interactable.size(); ++i)
      EXPECT_EQ(pile.cards[i]->IsInteractable(), c.interactable[i]) << "card " << i;
  }
  // Piles of one active card, and a moving pile where every card may be picked up.
  discard.AddCards({Make(CardSuit::CLUB, CardValue::TWO), Make(CardSuit::CLUB, CardValue::THREE)});
  // Both discard cards were free before. The update has to lock the lower one, not just leave the
  // top one open.
  rules.UpdateCardsInteractableProperty(&discard, Source::PLAYER_INPUT);
  EXPECT_FALSE(discard.GetFirstCard()->IsInteractable());
  EXPECT_TRUE(discard.GetLastCard()->IsInteractable());
  // These cards begin locked, one of them face down, and don't form a run, yet all become free
  // because a moving pile sets no such conditions.
  moving.AddCards({Make(CardSuit::CLUB, CardValue::FOUR, "u"), Make(CardSuit::CLUB, CardValue::FIVE, "")});
  rules.UpdateCardsInteractableProperty(&moving, Source::PLAYER_INPUT);
  EXPECT_TRUE(moving.GetFirstCard()->IsInteractable());
  EXPECT_TRUE(moving.GetLastCard()->IsInteractable());
}

// In a column the hint is one lower in a fixed partner suit: spade with diamond, heart with club.
// On a foundation it is one higher in the same suit. The ends don't wrap: an ace hints at an ace
// and a king at a king.
TEST_F(CardRulesKlondikeTest, FittingCardHints) {
  struct Case {
    CardSuit suit;
    CardValue value;
    bool onFoundation;
    CardSuit hintSuit;
    CardValue hintValue;
  };
  const Case cases[] = {
      {CardSuit::SPADE, CardValue::FIVE, false, CardSuit::DIAMOND, CardValue::FOUR},
      {CardSuit::DIAMOND, CardValue::FIVE, false, CardSuit::SPADE, CardValue::FOUR},
      {CardSuit::HEART, CardValue::TEN, false, CardSuit::CLUB, CardValue::NINE},
      {CardSuit::CLUB, CardValue::TEN, false, CardSuit::HEART, CardValue::NINE},
      {CardSuit::SPADE, CardValue::ACE, false, CardSuit::DIAMOND, CardValue::ACE},
      {CardSuit::SPADE, CardValue::FIVE, true, CardSuit::SPADE, CardValue::SIX},
      {CardSuit::HEART, CardValue::KING, true, CardSuit::HEART, CardValue::KING},
  };
  CardRulesKlondike rules(false);
  for (const Case& c : cases) {
    Card* card = Make(c.suit, c.value);
    // The card is never added to the pile. The heart king is even asked about with the spade
    // foundation and still gets a heart, so the suit comes from the card and the pile just selects
    // the direction.
    auto hint = rules.GetCardHintForCard(card, c.onFoundation ? static_cast<CardPileModel*>(&spades) : &tableau);
    SCOPED_TRACE(card->ToString());
    EXPECT_EQ(hint->Suit(), c.hintSuit);
    EXPECT_EQ(hint->Value(), c.hintValue);
    EXPECT_EQ(hint->fromFoundation, c.onFoundation);
    // A hint must come with a bus already set, as its users would otherwise have nothing to
    // publish on.
    EXPECT_NE(hint->myBus, nullptr);
  }
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
