/*
 * Puts small hand-made piles before the basement rule sets and compares their answers with a
 * table. The first test asks whether cards may be added to a pile, and holds the plain, one-way
 * and dashboard events rules to the same expected answer. The second asks whether a card may leave
 * its pile, where the plain and one-way sets differ. No move is carried out; the rules are only
 * asked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/board/basement_klondike_card_rules.h"
#include "board/cards/light_card.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/rules/klondike_card_rules.h"
#include "core/util/exceptions.h"

namespace {

using namespace Quenfold;
using BoardV2::Card;
using BoardV2::CardList;
using BoardV2::CardPtr;
using BoardV2::Pile;
using BoardV2::PlayingCard;
using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// Returns the base pointer so that playing cards and light cards can share one CardList.
CardPtr Up(Suit suit, Value value) {
  auto card = std::make_shared<PlayingCard>(nullptr, suit, value);
  card->face = Card::Face::Up;
  return card;
}
// A live light card blocks the playing cards above it, while a consumed one is looked through, so
// the flag decides several of the cases below.
CardPtr LightUp(int id, bool consumed = false) {
  auto card = std::make_shared<BoardV2::LightCard>(nullptr, id);
  card->face = Card::Face::Up;
  card->consumed = consumed;
  return card;
}

// The basement rules answer each ask as the events rules do for a board of light cards, with one
// or the other foundation setting.
TEST(BasementRules, AnswerAsTheEventsRulesForLightCards) {
  enum class To { Tableau, LightDeck, Foundation };
  struct Case {
    const char* name;
    CardList moving;
    bool fromDeck;
    To to;
    CardList onPile;
    bool allowed;
  };
  // Piles are listed bottom to top. With a consumed light card over the ten of spades, the nine of
  // hearts is judged against the ten: one lower and the other colour, so allowed. The nine of
  // diamonds over the ten of hearts is red on red and refused. When every card is consumed the
  // pile counts as empty, so a King may go there and a Queen may not. An empty move is answered
  // with false, not an exception.
  const Case cases[] = {
      {"a light card from the deck to the tableau", {LightUp(1)}, true, To::Tableau, {}, true},
      {"a light card from the tableau to the deck", {LightUp(1)}, false, To::LightDeck, {}, true},
      {"a light card to a foundation", {LightUp(1)}, false, To::Foundation, {}, false},
      {"a playing card on a live light card", {Up(Suit::Heart, Value::Nine)}, false, To::Tableau,
       {Up(Suit::Spade, Value::Ten), LightUp(1)}, false},
      {"a playing card over a consumed light card: the card below decides", {Up(Suit::Heart, Value::Nine)}, false,
       To::Tableau, {Up(Suit::Spade, Value::Ten), LightUp(1, true)}, true},
      {"the wrong colour over a consumed light card", {Up(Suit::Diamond, Value::Nine)}, false, To::Tableau,
       {Up(Suit::Heart, Value::Ten), LightUp(1, true)}, false},
      {"a King on a pile of consumed light cards", {Up(Suit::Heart, Value::King)}, false, To::Tableau,
       {LightUp(1, true), LightUp(2, true)}, true},
      {"a Queen on a pile of consumed light cards", {Up(Suit::Heart, Value::Queen)}, false, To::Tableau,
       {LightUp(1, true)}, false},
      {"plain Klondike between playing cards", {Up(Suit::Heart, Value::Nine)}, false, To::Tableau,
       {Up(Suit::Club, Value::Ten)}, true},
      {"nothing moving", {}, false, To::Tableau, {}, false},
  };
  BasementKlondikeCardRules basement;
  BasementKlondikeCardRulesOneWayFoundations basementOneWay;
  // No case takes a card from a foundation, so the one-way set has to answer like the plain one
  // here.
  BoardV2::DashboardEventsKlondikeCardRules events(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The piles are made anew for each case, so cards added for one never reach the next.
    Pile::Tableau tableau{0};
    Pile::Tableau target{1};
    Pile::LightDeck deck;
    Pile::Foundation foundation{Suit::Heart};
    // The casts give the conditional one common type, since the three pile types are different
    // classes.
    Pile& to = c.to == To::Tableau ? static_cast<Pile&>(target) : c.to == To::LightDeck ? static_cast<Pile&>(deck)
                                                                                        : static_cast<Pile&>(foundation);
    for (const CardPtr& card : c.onPile) to.AddCard(card);
    // The moving cards are never put into `from`; it only tells the rules what kind of pile the
    // move starts at.
    const Pile& from = c.fromDeck ? static_cast<const Pile&>(deck) : static_cast<const Pile&>(tableau);
    EXPECT_EQ(basement.CanAddCards(c.moving, from, to), c.allowed);
    EXPECT_EQ(basementOneWay.CanAddCards(c.moving, from, to), c.allowed);
    EXPECT_EQ(events.CanAddCards(c.moving, from, to), c.allowed);
  }

  Pile::Tableau tableau{0};
  Pile::LightDeck deck;
  // Two light cards at once raise an exception instead of a refusal. ADD_FAILURE catches the case
  // where the call simply returns, and the message is compared word for word.
  try {
    basement.CanAddCards({LightUp(1), LightUp(2)}, tableau, deck);
    ADD_FAILURE() << "two light cards moved at once";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot move more than 1 LightCards at once!");
  }
}

TEST(BasementRules, OnlyTheOneWaySetKeepsFoundationCards) {
  struct Case {
    const char* name;
    bool oneWay;
    bool fromFoundation;
    bool allowed;
  };
  // Only the pairing of one-way rules with a foundation source is refused; the other two rows show
  // that neither condition is enough alone.
  const Case cases[] = {
      {"a foundation's top card", false, true, true},
      {"a foundation's top card, one way", true, true, false},
      {"a tableau card, one way", true, false, true},
  };
  BasementKlondikeCardRules basement;
  BasementKlondikeCardRulesOneWayFoundations basementOneWay;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile::Foundation foundation{Suit::Heart};
    Pile::Tableau tableau{0};
    // Kept in a variable because the card asked about below must be the same object the pile
    // holds.
    const CardPtr ace = Up(Suit::Heart, Value::Ace);
    Pile& pile = c.fromFoundation ? static_cast<Pile&>(foundation) : static_cast<Pile&>(tableau);
    pile.AddCard(ace);
    // A reference to the shared base, not a copy, so the chosen rule set itself answers.
    const BoardV2::KlondikeCardRules& rules = c.oneWay ? basementOneWay : basement;
    EXPECT_EQ(rules.CanMoveCard(*ace, pile), c.allowed);
    // A card the pile does not hold never moves.
    EXPECT_FALSE(rules.CanMoveCard(*Up(Suit::Spade, Value::Two), pile));
  }
}

}  // namespace
