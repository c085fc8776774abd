/*
 * Tests the classic card and its piles as bare models, with no view attached. Cards are changed
 * through their setters, and the tests read back the state, the text forms, the error log and the
 * messages published on each object's own bus. ClassicCardTest listens to one card and tallies
 * what it hears; ClassicPileTest builds on it and owns the cards, since the piles are handed plain
 * pointers. A recurring rule is that a setter which changes nothing publishes nothing.
 */
#include "classic_board/card_pile_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/card_hint.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/moving_pile_model.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardFace;
using RAVazuruzud::CardHighlight;
using RAVazuruzud::CardStarsTrail;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

class ClassicCardTest : public CoreTest {
 protected:
  // Counts the messages of each kind a card or pile publishes on its own bus.
  struct Heard {
    std::vector<std::pair<CardFace, bool>> faces;  // new face, animation flag
    int highlights = 0, trails = 0, interactable = 0, values = 0, pileHighlights = 0;
  };
  void Listen(Card& card) {
    card.myBus->AddListener<PrivateChannel::PropertyUpdateForView<CardFace>>(
        this, [this](auto& e) { heard.faces.emplace_back(e.newValue, e.withAnimation); });
    card.myBus->AddListener<PrivateChannel::PropertyUpdate<CardHighlight>>(this, [this](auto&) { ++heard.highlights; });
    card.myBus->AddListener<PrivateChannel::PropertyUpdate<CardStarsTrail>>(this, [this](auto&) { ++heard.trails; });
    // The message type says only that some bool changed, so the name is checked to tell which
    // property it was.
    card.myBus->AddListener<PrivateChannel::PropertyUpdate<bool>>(this, [this](auto& e) {
      EXPECT_EQ(e.name, "interactable");
      ++heard.interactable;
    });
    card.myBus->AddListener<PrivateChannel::PropertyUpdate<CardValue>>(this, [this](auto&) { ++heard.values; });
  }
  Heard heard;
};

// Compares plain integers, so moving or inserting an enumerator fails here even though code using
// the names still compiles. HIGHLIGHTED is 0, so a zero means lit, not unlit.
TEST_F(ClassicCardTest, EnumNumbersAreFixed) {
  EXPECT_EQ(static_cast<int>(CardSuit::SPADE), 0);
  EXPECT_EQ(static_cast<int>(CardSuit::CLUB), 3);
  EXPECT_EQ(static_cast<int>(CardValue::ACE), 0);
  EXPECT_EQ(static_cast<int>(CardValue::KING), 12);
  EXPECT_EQ(static_cast<int>(CardFace::FACEUP), 1);
  EXPECT_EQ(static_cast<int>(CardHighlight::HIGHLIGHTED), 0);
  EXPECT_EQ(static_cast<int>(CardStarsTrail::STARS_TRAIL_DISABLED), 1);
  EXPECT_EQ(static_cast<int>(CardPileType::Deck_Draw), 3);
  EXPECT_EQ(static_cast<int>(CardPileType::Moving), 4);
  EXPECT_EQ(static_cast<int>(PileHighlight::NOT_HIGHLIGHTED), 1);
}

TEST_F(ClassicCardTest, ANewCardAndItsTextForms) {
  Card card(CardSuit::HEART, CardValue::TEN);
  EXPECT_TRUE(card.IsFaceDown());
  EXPECT_FALSE(card.IsHighlighted());
  EXPECT_FALSE(card.HasStarsTrail());
  EXPECT_FALSE(card.IsInteractable());
  EXPECT_TRUE(card.sendWrongMoveEvent);
  EXPECT_TRUE(card.IsColorRed());
  EXPECT_EQ(card.ToString(), "Card 10\u2665 DOWN locked");
  card.TurnFaceUp(false);
  card.IsInteractable(true);
  EXPECT_EQ(card.ToString(), "Card 10\u2665 UP");
  EXPECT_EQ(RAVazuruzud::CardHint(CardSuit::CLUB, CardValue::QUEEN, false).ToString(), "CardHint Qclub");
  // The copy shares the source's bus.
  EXPECT_EQ(card.Clone()->myBus, card.myBus);
}

TEST_F(ClassicCardTest, OnlyRealChangesArePublished) {
  Card card(CardSuit::SPADE, CardValue::FIVE);
  Listen(card);
  // Each call repeats what a new card already has: face down, unlit, no trail, locked, and the
  // FIVE it was built with.
  card.TurnFaceDown();
  card.SetHighlight(CardHighlight::NOT_HIGHLIGHTED);
  card.SetStarsTrail(CardStarsTrail::STARS_TRAIL_DISABLED);
  card.IsInteractable(false);
  card.Value(CardValue::FIVE);
  EXPECT_TRUE(heard.faces.empty());
  EXPECT_EQ(heard.highlights + heard.trails + heard.interactable + heard.values, 0);

  // Three turns give two messages. The second call finds the card face up already and is dropped
  // together with its false flag, so the turn down still reports true from the first call.
  card.TurnFaceUp(true);
  card.TurnFaceUp(false);
  card.TurnFaceDown();  // keeps the last turn's animation flag
  card.SetHighlight(CardHighlight::HIGHLIGHTED);
  card.SetStarsTrail(CardStarsTrail::STARS_TRAIL_ENABLED);
  card.IsInteractable(true);
  card.Value(CardValue::SIX);
  card.Suit(CardSuit::CLUB);
  ASSERT_EQ(heard.faces.size(), 2u);
  EXPECT_EQ(heard.faces[0], std::make_pair(CardFace::FACEUP, true));
  EXPECT_EQ(heard.faces[1], std::make_pair(CardFace::FACEDOWN, true));
  EXPECT_EQ(heard.highlights, 1);
  EXPECT_EQ(heard.trails, 1);
  EXPECT_EQ(heard.interactable, 1);
  EXPECT_EQ(heard.values, 1);
  EXPECT_EQ(card.Suit(), CardSuit::CLUB);
}

class ClassicPileTest : public ClassicCardTest {
 protected:
  // The vector holds pointers, so its growth moves those and not the cards; addresses returned
  // earlier stay valid for the rest of the test.
  Card* Make(CardSuit suit, CardValue value, bool faceUp) {
    cards.push_back(std::make_unique<Card>(suit, value));
    if (faceUp) cards.back()->TurnFaceUp(false);
    return cards.back().get();
  }
  std::vector<std::unique_ptr<Card>> cards;
};

TEST_F(ClassicPileTest, QueriesStayInsideTheList) {
  CardPileModel pile(CardPileType::Pile);
  EXPECT_EQ(pile.SearchCard(CardSuit::SPADE, CardValue::ACE), nullptr);
  EXPECT_EQ(pile.GetFirstVisibleCard(), nullptr);
  EXPECT_TRUE(pile.GetVisibleCardsAfter(nullptr).empty());
  Card* down = Make(CardSuit::CLUB, CardValue::NINE, false);
  Card* eight = Make(CardSuit::HEART, CardValue::EIGHT, true);
  Card* seven = Make(CardSuit::SPADE, CardValue::SEVEN, true);
  Card* stranger = Make(CardSuit::SPADE, CardValue::KING, true);
  // Cards are listed from the bottom up: index 0 is the deepest card and the last one lies on top.
  pile.AddCards({down, eight, seven});
  EXPECT_EQ(pile.GetFirstCard(), down);
  EXPECT_EQ(pile.GetLastCard(), seven);
  EXPECT_EQ(pile.GetFirstVisibleCard(), eight);
  EXPECT_EQ(pile.GetListOfVisibleCards(), (std::vector<Card*>{eight, seven}));
  // The start card is part of the result, whatever the method's name suggests.
  EXPECT_EQ(pile.GetVisibleCardsAfter(eight), (std::vector<Card*>{eight, seven}));
  EXPECT_TRUE(pile.GetVisibleCardsAfter(stranger).empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "GetVisibleCardsAfter called with a card that is not in"));
  EXPECT_EQ(pile.GetCardBelow(seven), eight);
  EXPECT_EQ(pile.GetCardBelow(down), nullptr);
  EXPECT_EQ(pile.GetCardBelow(stranger), nullptr);
  EXPECT_EQ(pile.SearchCard(CardSuit::HEART, CardValue::EIGHT), eight);
  EXPECT_EQ(pile.GetFaceDownCardsCount(), 1);
  EXPECT_EQ(pile.ToString(), "Card Pile Model Pile has 3 cards and 2 are visible");
  EXPECT_EQ(pile.LogCards(), "Pile 9\u2663,8\u2665,7\u2660,");
  // Drops index 1 and everything above it, the eight and the seven, which leaves 1 of 3 cards.
  pile.RemoveCardsStartingIndex(1);
  EXPECT_EQ(pile.GetCardsCount(), 1);
}

TEST_F(ClassicPileTest, InsertAtTheEndAppendsAndPastItRaises) {
  CardPileModel pile(CardPileType::Deck_Discard);
  Card* a = Make(CardSuit::SPADE, CardValue::ACE, true);
  Card* b = Make(CardSuit::SPADE, CardValue::TWO, true);
  pile.InsertCards(0, {});
  pile.InsertCards(0, {a});
  // An index equal to the count is allowed and appends: here 1 on a pile of one card.
  pile.InsertCards(1, {b});
  EXPECT_EQ(pile.GetLastCard(), b);
  try {
    // With two cards, 2 is the highest index allowed. 3 raises, and the pile still has its two
    // cards afterwards.
    pile.InsertCards(3, {a});
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Invalid index when inserting cards in pile model!"), std::string::npos);
  }
  EXPECT_EQ(pile.GetCardsCount(), 2);
}

TEST_F(ClassicPileTest, FaceTurnsOfTheTopCard) {
  CardPileModel draw(CardPileType::Deck_Draw);
  CardPileModel tableau(CardPileType::Pile);
  EXPECT_FALSE(tableau.TurnFaceUpLastCard(false));
  draw.AddCard(Make(CardSuit::CLUB, CardValue::TWO, false));
  tableau.AddCard(Make(CardSuit::CLUB, CardValue::THREE, false));
  // A draw pile refuses to turn its top card and says so with false; the tableau pile below does
  // turn a like card.
  EXPECT_FALSE(draw.TurnFaceUpLastCard(true));
  EXPECT_TRUE(draw.GetLastCard()->IsFaceDown());
  EXPECT_TRUE(tableau.TurnFaceUpLastCard(false));
  EXPECT_FALSE(tableau.TurnFaceUpLastCard(false));
  EXPECT_TRUE(tableau.TurnFaceDownLastCard());
  // False means nothing was turned: card 0 is face down by now, and index 5 lies past the end of a
  // one-card pile, which is tolerated here rather than raised.
  EXPECT_FALSE(tableau.TurnFaceDownCardAt(0));
  EXPECT_FALSE(tableau.TurnFaceDownCardAt(5));
}

TEST_F(ClassicPileTest, HighlightIsNeverLitOnAFoundation) {
  FoundationPileModel foundation;
  CardPileModel tableau;
  int published = 0;
  foundation.pileBus->AddListener<PrivateChannel::PropertyUpdate<PileHighlight>>(this, [&](auto&) { ++published; });
  tableau.pileBus->AddListener<PrivateChannel::PropertyUpdate<PileHighlight>>(this, [&](auto& e) {
    EXPECT_EQ(e.sender, &tableau);
    ++published;
  });
  foundation.SetHighlight(PileHighlight::HIGHLIGHTED);
  EXPECT_FALSE(foundation.IsHighlighted());
  EXPECT_EQ(published, 0);
  tableau.SetHighlight(PileHighlight::HIGHLIGHTED);
  tableau.SetHighlight(PileHighlight::HIGHLIGHTED);
  EXPECT_TRUE(tableau.IsHighlighted());
  EXPECT_EQ(published, 1);
  // The field is set directly because the setter refuses to light a foundation. Clearing goes
  // through the setter as usual and is published.
  foundation._pileHighlight = PileHighlight::HIGHLIGHTED;
  foundation.SetHighlight(PileHighlight::NOT_HIGHLIGHTED);
  EXPECT_FALSE(foundation.IsHighlighted());
  EXPECT_EQ(published, 2);
}

TEST_F(ClassicPileTest, InteractableToLastSkipsTravellingCards) {
  DeckDiscardPileModel discard;
  Card* under = Make(CardSuit::SPADE, CardValue::TWO, true);
  Card* first = Make(CardSuit::SPADE, CardValue::THREE, true);
  Card* flying1 = Make(CardSuit::SPADE, CardValue::FOUR, true);
  Card* flying2 = Make(CardSuit::SPADE, CardValue::FIVE, true);
  flying1->hasViewInTransit = flying2->hasViewInTransit = true;
  discard.AddCards({under, first, flying1, flying2});
  // Counts down from the top and lets travelling cards through for free: flying2 and flying1 are
  // unlocked without using up the 1, first uses it, and under stays locked.
  discard.SetInteractableToLast(1, true);
  EXPECT_TRUE(flying2->IsInteractable());
  EXPECT_TRUE(flying1->IsInteractable());
  EXPECT_TRUE(first->IsInteractable());
  EXPECT_FALSE(under->IsInteractable());
  EXPECT_EQ(discard.GetIntransitCardsCount(), 2);
  EXPECT_EQ(discard.GetBlockedCardsCount(), 1);
  // A card with this flag is left out of SetInteractableToAll, so first stays unlocked while
  // flying2 is locked again.
  first->ignoreArrangeCardForMagicCard = true;
  discard.SetInteractableToAll(false);
  EXPECT_TRUE(first->IsInteractable());
  EXPECT_FALSE(flying2->IsInteractable());
  EXPECT_EQ(discard.ToString(), "Deck Discard Pile Model  has 4 cards ");
}

TEST_F(ClassicPileTest, AddChecksOnlyLog) {
  CardPileModel foundation(CardPileType::Foundation);
  foundation.AddCard(Make(CardSuit::HEART, CardValue::ACE, true));
  // Breaks both rules at once, a three on an ace and a spade on a heart. Each breach is logged,
  // yet the card is added, so the legality of a move is up to the caller.
  foundation.AddCard(Make(CardSuit::SPADE, CardValue::THREE, true));
  EXPECT_EQ(foundation.GetCardsCount(), 2);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Added a card in pile breaking the value "));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Added a card in pile breaking the suit "));
  MovingPileModel moving;
  moving.AddCards({Make(CardSuit::CLUB, CardValue::ACE, true)});
  moving.AddCards({Make(CardSuit::CLUB, CardValue::TWO, true)});
  EXPECT_EQ(moving.GetCardsCount(), 2);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Adding cards to moving pile, but already has cards "));
  // The reservation is an optional string: its text follows an R in ToString, and nullopt clears
  // it.
  moving.SetReserved("drag");
  EXPECT_TRUE(moving.IsReserved());
  EXPECT_EQ(moving.ToString(), "Moving Pile Model has 2 cards with 2 visible Rdrag");
  moving.SetReserved(std::nullopt);
  EXPECT_FALSE(moving.IsReserved());
}

}  // namespace
}  // namespace Quenfold
