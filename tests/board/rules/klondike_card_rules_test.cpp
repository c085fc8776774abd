/*
 * Checks the Klondike rules, which answer whether a card may be picked up and whether a run may be
 * placed, against piles built by hand without a board. The plain rules come first, then the
 * variants: foundations that give no card back, and event cards that lie among the playing cards.
 * Two table tests then cross each listed source pile with each listed target to hold the
 * single-card call to the run call and the event rules to the plain ones. The last test covers the
 * settings module with its defaults and an override.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/cards/light_card.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {
namespace {

using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;
using Face = Card::Face;

// The cards have no board, so the rules under test may not reach for one.
CardPtr Up(Suit s, Value v) {
  auto c = std::make_shared<PlayingCard>(nullptr, s, v);
  c->face = Face::Up;
  return c;
}
// Relies on a new card starting face down.
CardPtr Down(Suit s, Value v) { return std::make_shared<PlayingCard>(nullptr, s, v); }
CardPtr Light(int id, bool consumed) {
  auto c = std::make_shared<LightCard>(nullptr, id);
  c->face = Face::Up;
  c->consumed = consumed;
  return c;
}

// gtest builds a new fixture for each test, so the piles start empty and a test adds just the
// cards it needs.
class RulesTest : public ::testing::Test {
 protected:
  KlondikeCardRules rules;
  Pile::Tableau from{0};
  Pile::Tableau to{1};
  Pile::Foundation spades{Suit::Spade};
  Pile::Foundation hearts{Suit::Heart};
  Pile::DeckDraw draw;
  Pile::DeckDiscard discard;
};

TEST_F(RulesTest, FoundationsBuildUpBySuitFromTheAceOneCardAtATime) {
  const CardPtr ace = Up(Suit::Spade, Value::Ace);
  const CardPtr two = Up(Suit::Spade, Value::Two);
  // from is empty throughout: whether the cards really lie in the source pile is not checked here
  // but by CanMoveCard.
  EXPECT_TRUE(rules.CanAddCards({ace}, from, spades));
  EXPECT_FALSE(rules.CanAddCards({ace}, from, hearts));
  EXPECT_FALSE(rules.CanAddCards({two}, from, spades));
  spades.AddCard(ace);
  EXPECT_TRUE(rules.CanAddCards({two}, from, spades));
  EXPECT_FALSE(rules.CanAddCards({Up(Suit::Spade, Value::Three)}, from, spades));
  // Refused for its length, since the two alone was accepted above.
  EXPECT_FALSE(rules.CanAddCards({two, Up(Suit::Heart, Value::Ace)}, from, spades));
  // An empty run is refused, not treated as an error.
  EXPECT_FALSE(rules.CanAddCards({}, from, spades));
}

TEST_F(RulesTest, TableauBuildsDownInAlternatingColoursAndAnEmptyPileTakesAKing) {
  struct Case {
    CardPtr top;  // none for an empty pile
    CardPtr placed;
    bool accepted;
  };
  // The refused rows each break one rule: red on red, a queen on a jack, a queen on an empty pile,
  // and a face-down card whose suit and value would fit.
  const Case cases[] = {
      {Up(Suit::Spade, Value::King), Up(Suit::Heart, Value::Queen), true},
      {Up(Suit::Club, Value::King), Up(Suit::Heart, Value::Queen), true},
      {Up(Suit::Diamond, Value::King), Up(Suit::Heart, Value::Queen), false},
      {Up(Suit::Club, Value::Jack), Up(Suit::Heart, Value::Queen), false},
      {nullptr, Up(Suit::Heart, Value::King), true},
      {nullptr, Up(Suit::Heart, Value::Queen), false},
      {Up(Suit::Spade, Value::King), Down(Suit::Heart, Value::Queen), false},
  };
  for (const auto& c : cases) {
    // A new pile per row, so no row builds on the one before.
    Pile::Tableau target(3);
    if (c.top) target.AddCard(c.top);
    EXPECT_EQ(rules.CanAddCards({c.placed}, from, target), c.accepted)
        << c.placed->ToString() << " on " << (c.top ? c.top->ToString() : "empty");
  }
  // Only the run's first card is judged.
  to.AddCard(Up(Suit::Spade, Value::King));
  // A two cannot follow a queen, yet the run is accepted: whoever builds the run must see that its
  // cards belong together.
  EXPECT_TRUE(rules.CanAddCards({Up(Suit::Heart, Value::Queen), Up(Suit::Heart, Value::Two)}, from, to));
}

TEST_F(RulesTest, DiscardPileTakesOneCardFromTheDrawPileOnly) {
  const CardPtr card = Down(Suit::Club, Value::Five);
  EXPECT_TRUE(rules.CanAddCards({card}, draw, discard));
  // The same card from a tableau pile is refused, so the source decides.
  EXPECT_FALSE(rules.CanAddCards({card}, from, discard));
  EXPECT_FALSE(rules.CanAddCards({card, Down(Suit::Club, Value::Six)}, draw, discard));
}

TEST_F(RulesTest, WhoMayBePickedUp) {
  const CardPtr hidden = Down(Suit::Club, Value::Nine);
  const CardPtr shown = Up(Suit::Heart, Value::Eight);
  from.AddCard(hidden);
  from.AddCard(shown);
  EXPECT_FALSE(rules.CanMoveCard(*hidden, from));
  EXPECT_TRUE(rules.CanMoveCard(*shown, from));
  // Switched off after the card was accepted, so the flag alone explains the refusal.
  shown->interactable = false;
  EXPECT_FALSE(rules.CanMoveCard(*shown, from));
  EXPECT_FALSE(rules.CanMoveCard(*Up(Suit::Spade, Value::Ace), from));  // not in the pile

  const CardPtr under = Down(Suit::Club, Value::Two);
  const CardPtr top = Down(Suit::Club, Value::Three);
  draw.AddCard(under);
  draw.AddCard(top);
  EXPECT_TRUE(rules.CanMoveCard(*top, draw));  // face down, yet a tap on it draws
  EXPECT_FALSE(rules.CanMoveCard(*under, draw));

  const CardPtr ace = Up(Suit::Spade, Value::Ace);
  const CardPtr two = Up(Suit::Spade, Value::Two);
  spades.AddCard(ace);
  spades.AddCard(two);
  EXPECT_TRUE(rules.CanMoveCard(*two, spades));
  EXPECT_FALSE(rules.CanMoveCard(*ace, spades));
  KlondikeCardRulesOneWayFoundations oneWay;
  // Even the top card stays, while picking up from the tableau is unchanged.
  EXPECT_FALSE(oneWay.CanMoveCard(*two, spades));
  EXPECT_TRUE(oneWay.CanMoveCard(*Up(Suit::Heart, Value::Eight), from));
  // The constructor flag decides between the two behaviours: true keeps the foundations one-way.
  EXPECT_TRUE(DashboardEventsKlondikeCardRules(false).CanMoveCard(*two, spades));
  EXPECT_FALSE(DashboardEventsKlondikeCardRules(true).CanMoveCard(*two, spades));
}

TEST_F(RulesTest, EventCardsAreTransparentWhenConsumedAndBlockWhenLive) {
  DashboardEventsKlondikeCardRules events(false);
  const CardPtr sevenOfHearts = Up(Suit::Heart, Value::Seven);

  Pile::Tableau overEight(2);
  overEight.AddCard(Up(Suit::Club, Value::Eight));
  overEight.AddCard(Light(1, /*consumed=*/true));
  // The consumed card is looked through, so the seven is judged against the eight of clubs beneath
  // it.
  EXPECT_TRUE(events.CanAddCards({sevenOfHearts}, from, overEight));

  Pile::Tableau live(3);
  live.AddCard(Up(Suit::Club, Value::Eight));
  live.AddCard(Light(2, /*consumed=*/false));
  EXPECT_FALSE(events.CanAddCards({sevenOfHearts}, from, live));
  // A live card blocks the pile even for a king, so the pile does not pass for an empty one.
  EXPECT_FALSE(events.CanAddCards({Up(Suit::Spade, Value::King)}, from, live));

  Pile::Tableau consumedOnly(4);
  consumedOnly.AddCard(Light(3, true));
  auto hunt = std::make_shared<TreasureHuntCard>(nullptr, 4);
  hunt->consumed = true;
  consumedOnly.AddCard(hunt);
  // With nothing but consumed cards the pile counts as empty: the seven is refused and a king is
  // taken.
  EXPECT_FALSE(events.CanAddCards({sevenOfHearts}, from, consumedOnly));
  EXPECT_TRUE(events.CanAddCards({Up(Suit::Heart, Value::King)}, from, consumedOnly));
}

TEST_F(RulesTest, EventCardsMoveOneAtATimeBetweenTheirDeckAndTheTableau) {
  DashboardEventsKlondikeCardRules events(false);
  Pile::LightDeck lightDeck;
  Pile::TreasureHuntDeck huntDeck;
  const CardPtr light = Light(5, false);
  // to is empty, yet the king rule does not hold for an event card.
  EXPECT_TRUE(events.CanAddCards({light}, lightDeck, to));
  EXPECT_TRUE(events.CanAddCards({light}, from, lightDeck));
  EXPECT_FALSE(events.CanAddCards({light}, from, spades));
  // Refused because of the source: the light deck was accepted above, the treasure hunt deck is
  // not its own.
  EXPECT_FALSE(events.CanAddCards({light}, huntDeck, to));
  try {
    // More than one event card at once is a caller's error, so it throws instead of answering
    // false.
    events.CanAddCards({light, Light(6, false)}, from, lightDeck);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot move more than 1 LightCards at once!");
  }
  auto hunt = std::make_shared<TreasureHuntCard>(nullptr, 1);
  EXPECT_TRUE(events.CanAddCards({hunt}, from, huntDeck));
  EXPECT_FALSE(events.CanAddCards({hunt}, lightDeck, to));
  EXPECT_THROW(events.CanAddCards({hunt, std::make_shared<TreasureHuntCard>(nullptr, 2)}, huntDeck, to), Exception);
  // Playing cards on plain piles follow the plain rules.
  EXPECT_TRUE(events.CanAddCards({Up(Suit::Spade, Value::Ace)}, from, spades));
}

// Hints and auto-win ask about one card through CanAddCard, the controller about its run through
// CanAddCards: both rule sets give one card the same answer either way, on every kind of pile.
TEST_F(RulesTest, OneCardGetsTheSameAnswerAsARunOfOne) {
  DashboardEventsKlondikeCardRules events(false);
  Pile::LightDeck lightDeck;
  Pile::TreasureHuntDeck huntDeck;
  Pile::Tableau empty(5);
  Pile::Tableau overLight(6);
  overLight.AddCard(Up(Suit::Club, Value::Eight));
  overLight.AddCard(Light(7, /*consumed=*/true));
  Pile::Foundation withAce{Suit::Heart};
  withAce.AddCard(Up(Suit::Heart, Value::Ace));
  to.AddCard(Up(Suit::Spade, Value::Eight));
  const std::vector<CardPtr> cards{Up(Suit::Heart, Value::Seven), Down(Suit::Heart, Value::Seven),
                                   Up(Suit::Heart, Value::Two),   Up(Suit::Spade, Value::Ace),
                                   Up(Suit::Club, Value::King),   Light(8, false),
                                   std::make_shared<TreasureHuntCard>(nullptr, 9)};
  const std::vector<const Pile*> piles{&from, &to, &empty, &overLight, &spades, &withAce, &draw, &discard, &lightDeck, &huntDeck};
  int accepted = 0;
  // The casts give both pointers one type, which the braced list needs.
  for (const ICardRules* set : {static_cast<const ICardRules*>(&rules), static_cast<const ICardRules*>(&events)}) {
    // 7 cards from 10 sources to 10 targets make 700 questions for each rule set, a pile onto
    // itself included.
    for (const CardPtr& card : cards) {
      for (const Pile* source : piles) {
        for (const Pile* target : piles) {
          const bool asRun = set->CanAddCards({card}, *source, *target);
          EXPECT_EQ(CanAddCard(*set, card, *source, *target), asRun)
              << card->ToString() << " from " << source->ToString() << " to " << target->ToString();
          accepted += asRun;
        }
      }
    }
  }
  // The table reaches both answers.
  EXPECT_GT(accepted, 0);
}

// Where no event card is involved, the event rules answer as the plain ones, for single cards and
// runs, face up or down, on every kind of pile, empty or not.
TEST_F(RulesTest, PlayingCardsGetThePlainAnswerUnderTheEventRules) {
  DashboardEventsKlondikeCardRules events(false);
  Pile::Tableau empty(5);
  Pile::Tableau underRed(6);
  underRed.AddCard(Up(Suit::Diamond, Value::Eight));
  Pile::Foundation withAce{Suit::Heart};
  withAce.AddCard(Up(Suit::Heart, Value::Ace));
  to.AddCard(Down(Suit::Club, Value::Three));
  to.AddCard(Up(Suit::Spade, Value::Eight));
  discard.AddCard(Up(Suit::Club, Value::Four));
  const std::vector<std::vector<CardPtr>> runs{
      {Up(Suit::Heart, Value::Seven)},  {Up(Suit::Club, Value::Seven)},  {Down(Suit::Heart, Value::Seven)},
      {Up(Suit::Heart, Value::Two)},    {Up(Suit::Spade, Value::Two)},   {Up(Suit::Spade, Value::Ace)},
      {Up(Suit::Heart, Value::Ace)},    {Up(Suit::Club, Value::King)},   {Down(Suit::Club, Value::King)},
      {Up(Suit::Heart, Value::Seven), Up(Suit::Club, Value::Six)},
      {Up(Suit::Heart, Value::Two), Up(Suit::Heart, Value::Three)},
  };
  const std::vector<const Pile*> piles{&from, &to, &empty, &underRed, &spades, &withAce, &draw, &discard};
  int accepted = 0;
  int refused = 0;
  // 11 runs, 8 sources and 8 targets make 704 comparisons, so accepted and refused add up to 704.
  for (const auto& run : runs) {
    for (const Pile* source : piles) {
      for (const Pile* target : piles) {
        const bool plain = rules.CanAddCards(run, *source, *target);
        EXPECT_EQ(events.CanAddCards(run, *source, *target), plain)
            << run.front()->ToString() << " (" << run.size() << ") from " << source->ToString() << " to "
            << target->ToString();
        (plain ? accepted : refused) += 1;
      }
    }
  }
  // Both must occur, or the two rule sets could agree by refusing everything.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(KlondikeCardRulesQFModuleTest, PlatformDefaultKeepsOneWayFoundationsOffUnlessOverridden) {
  KlondikeCardRulesQFModule defaults;
  bool loaded = false;
  // Set before AtStartApp, which has to call it before returning, as loaded is checked at once.
  defaults.OnReady = [&](bool success) { loaded = success; };
  defaults.AtStartApp();
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(defaults.one_way_foundations.AsBool());
  EXPECT_TRUE(defaults.owf_undo_disabled.AsBool());

  KlondikeCardRulesQFModule overridden;
  // Overwritten before the start, so AtStartApp must keep the value and not put the default back.
  overridden.one_way_foundations.OverwriteValue("True");
  overridden.AtStartApp();
  EXPECT_TRUE(overridden.one_way_foundations.AsBool());
}

}  // namespace
}  // namespace Quenfold::BoardV2
