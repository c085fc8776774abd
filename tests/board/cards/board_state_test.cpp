/*
 * Tests card lookup, dealing, copying and storage on the board state and its piles, using small
 * boards built by hand with null as the first argument of every card. Two ideas of equality run
 * through the tests: lookups accept a matching card, while comparing CardPtr values asks for the
 * same object. The pile tests share a four-card tableau pile, and the copy tests share a dealt
 * board, each built anew for every test. Storage is checked as a round trip from pile to text
 * entries to JSON and back, ending in a description without cards that the board state resolves to
 * its own pile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/cards/treasure_hunt_card.h"
#include "core/util/exceptions.h"
#include "platform/system/log_sink.h"

namespace Quenfold::BoardV2 {
namespace {

using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;
using Type = Pile::Type;

// Builds 52 cards ordered by value and then by suit, so an unshuffled deck has its four suits of
// one value side by side.
CardList FreshDeck() {
  CardList cards;
  for (Value v : PlayingCard::Values) {
    for (Suit s : PlayingCard::Suits) cards.push_back(std::make_shared<PlayingCard>(nullptr, s, v));
  }
  return cards;
}

// Flattens the piles to their names in stored order. Two boards with equal layouts have the same
// piles but may hold different cards.
std::vector<std::string> Layout(const BoardState& state) {
  std::vector<std::string> out;
  for (const auto& [kind, piles] : state.Piles()) {
    for (const auto& pile : piles) out.push_back(pile->ToString());
  }
  return out;
}

TEST(BoardStateTest, EachKindLaysOutItsPilesInMapOrder) {
  const std::vector<std::string> standard = {
      "InitialPile", "Foundation Heart", "Foundation Club", "Foundation Diamond", "Foundation Spade",
      "Tableau 0",   "Tableau 1",        "Tableau 2",       "Tableau 3",          "Tableau 4",
      "Tableau 5",   "Tableau 6",        "DeckDiscard",     "DeckDraw"};
  // Four foundations and seven tableaus, plus the initial, discard and draw piles, give the 14
  // names.
  EXPECT_EQ(Layout(*BoardState::Create(4, 7)), standard);

  auto withDecks = standard;
  withDecks.push_back("LightDeck");
  withDecks.push_back("TreasureHuntDeck");
  EXPECT_EQ(Layout(*BoardState::Create<DashboardEventsBoardState>(4, 7)), withDecks);
  auto basement = standard;
  basement.push_back("LightDeck");
  EXPECT_EQ(Layout(*BoardState::Create<BasementBoardState>(4, 7)), basement);
  // A fresh copy of a kind is of that kind.
  auto events = BoardState::Create<DashboardEventsBoardState>(4, 7);
  EXPECT_EQ(Layout(*events->GetNewInstance()), withDecks);
}

TEST(BoardStateTest, AddCardsShufflesOnlyThePlayingCards) {
  auto state = BoardState::Create<DashboardEventsBoardState>(4, 7);
  Shuffler<CardPtr> shuffler(7);
  state->AddCards(FreshDeck(), Type::Initial, &shuffler);
  // CardPtr equality compares addresses, so the full card list and the initial pile must hold the
  // same objects in the same shuffled order.
  EXPECT_EQ(state->GetAllCards(), state->GetInitialPile().cards);
  CardList light = {std::make_shared<LightCard>(nullptr, 1), std::make_shared<LightCard>(nullptr, 2)};
  state->AddCards(light, Type::LightDeck, nullptr);
  // The 52 playing cards come first and the two light cards follow at 52 and 53. With a null
  // shuffler they keep the order they were passed in.
  EXPECT_EQ(state->GetAllCards().size(), 54u);
  EXPECT_EQ(state->GetAllCards()[52], light[0]);
  EXPECT_EQ(state->GetAllCards()[53], light[1]);
  EXPECT_EQ(state->GetLightDeckPile().cards, light);
  EXPECT_EQ(state->GetInitialPile().Count(), 52);
  EXPECT_EQ(state->GetAllCards(Card::Type::LightCard), light);
}

// A tableau pile with index 2 holding ClubKing, HeartQueen, ClubJack and HeartTen at positions 0
// to 3, all face down. The tests rely on these positions, so a new card belongs at the end.
class PileTest : public ::testing::Test {
 protected:
  PileTest() {
    for (Value v : {Value::King, Value::Queen, Value::Jack, Value::Ten}) {
      pile.AddCard(std::make_shared<PlayingCard>(nullptr, v == Value::Queen || v == Value::Ten ? Suit::Heart : Suit::Club, v));
    }
  }
  Pile::Tableau pile{2};
  // As a member the capture lives through the whole test body, so a test can look for errors
  // logged by the pile calls it makes.
  platform::LogSink::Capture logs;
};

TEST_F(PileTest, NeighboursAndRunsBelowACard) {
  const CardPtr& king = pile.cards[0];
  const CardPtr& jack = pile.cards[2];
  const CardPtr& ten = pile.cards[3];
  // Below means later in the list. The flag decides whether the card itself is included: the king
  // with true gives all four cards, the jack with false gives just the ten, and the last card with
  // false gives an empty list.
  EXPECT_EQ(pile.GetCardsBelow(king.get(), true), pile.cards);
  EXPECT_TRUE(pile.GetCardsBelow(ten.get(), false).empty());
  EXPECT_EQ(pile.GetCardsBelow(jack.get(), false), CardList{ten});
  EXPECT_EQ(pile.GetCardAbove(king.get()), nullptr);
  EXPECT_EQ(pile.GetCardBelow(ten.get()), nullptr);
  EXPECT_EQ(pile.GetCardAbove(jack.get()), pile.cards[1]);
  EXPECT_EQ(pile.GetCardBelow(jack.get()), ten);
}

TEST_F(PileTest, LookupsMatchClonesButRemovalNeedsTheObject) {
  CardPtr clone = pile.cards[1]->Clone();
  EXPECT_TRUE(pile.HasCard(clone.get()));
  EXPECT_EQ(pile.GetCard(clone.get()), pile.cards[1]);
  // The clone is equal in suit and value but is another object, so the pile keeps its four cards
  // and logs an error instead of throwing.
  pile.RemoveCard(clone.get());
  EXPECT_EQ(pile.Count(), 4);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not remove HeartQueen from Tableau 2"));

  PlayingCard absent(nullptr, Suit::Spade, Value::Ace);
  EXPECT_EQ(pile.GetCardIndex(&absent), -1);
  EXPECT_EQ(pile.GetCard(&absent), nullptr);
  pile.RemoveCard(pile.cards[1].get());
  EXPECT_EQ(pile.Count(), 3);
}

// A pile of every kind: each card is found by kind and value, never by a card of another kind with
// the same number or a playing card sharing only its suit or only its value.
TEST_F(PileTest, LookupsFindTheCardOfTheSameKindAndValue) {
  pile.AddCard(std::make_shared<LightCard>(nullptr, 1));
  pile.AddCard(std::make_shared<TreasureHuntCard>(nullptr, 2));
  pile.AddCard(std::make_shared<LightCard>(nullptr, 2));
  struct Case {
    CardPtr wanted;
    int index;
  };
  // The pile now holds light 1 at 4, treasure hunt 2 at 5 and light 2 at 6. Looking for light 2
  // has to pass over position 5, which has the same number but another kind. A null card gives -1
  // rather than a crash.
  const Case cases[] = {
      {std::make_shared<PlayingCard>(nullptr, Suit::Heart, Value::Ten), 3},
      {std::make_shared<PlayingCard>(nullptr, Suit::Club, Value::King), 0},
      {std::make_shared<PlayingCard>(nullptr, Suit::Heart, Value::King), -1},
      {std::make_shared<PlayingCard>(nullptr, Suit::Club, Value::Queen), -1},
      {std::make_shared<LightCard>(nullptr, 2), 6},
      {std::make_shared<TreasureHuntCard>(nullptr, 2), 5},
      {std::make_shared<TreasureHuntCard>(nullptr, 1), -1},
      {nullptr, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pile.FindCardIndex(c.wanted.get()), c.index) << (c.wanted ? c.wanted->ToString() : "null");
  }
}

TEST_F(PileTest, CountsByFaceValidityAndKind) {
  pile.cards[0]->face = Card::Face::Up;
  auto light = std::make_shared<LightCard>(nullptr, 1);
  light->consumed = true;
  pile.AddCard(light);
  // The king is up, so the queen, jack, ten and light card are the four face down. The consumed
  // light card is not valid, which leaves three valid face-down cards, and four valid ones with
  // the king.
  EXPECT_EQ(pile.FaceDownCount(), 4);
  EXPECT_EQ(pile.ValidFaceDownCount(), 3);
  EXPECT_EQ(pile.ValidCount(), 4);
  EXPECT_EQ(pile.GetFirstCard(Card::Face::Down), pile.cards[1]);
  EXPECT_EQ(pile.GetCards(Card::Type::LightCard), CardList{light});
  EXPECT_EQ(pile.GetBlockedCards().size(), 4u);
  // The pile is named by its type without the index, and the first card follows with no space
  // between. Every card name ends in a space, the last one included.
  EXPECT_EQ(pile.GetLogCards(), "Pile TableauClubKing HeartQueen ClubJack HeartTen " + light->ToString() + " ");
}

TEST(PileStorageTest, PilesStoreNumbersAndDecodeToDescriptions) {
  struct Case {
    std::shared_ptr<Pile> pile;
    // The expected entries in the order they are written, with numbers kept as text. The type
    // comes first, followed by a suit or an index for the piles that need one to be told apart.
    std::vector<std::pair<std::string, std::string>> map;
  };
  const Case cases[] = {
      {std::make_shared<Pile::Foundation>(Suit::Spade), {{"type", "1"}, {"suit", "0"}}},
      {std::make_shared<Pile::Tableau>(2), {{"type", "0"}, {"index", "2"}}},
      {std::make_shared<Pile::DeckDraw>(), {{"type", "3"}}},
      {std::make_shared<Pile::TreasureHuntDeck>(), {{"type", "6"}}},
  };
  auto state = BoardState::Create<DashboardEventsBoardState>(4, 7);
  for (const auto& c : cases) {
    Pile::SerializedPile stored(*c.pile);
    EXPECT_EQ(stored.myData->Entries(), c.map);
    const Json json = stored;
    Pile::SerializedPile loaded;
    from_json(json, loaded);
    // Decoding yields a new pile that carries the type and its suit or index but no cards, so it
    // serves as a key for GetPile and not as a copy of the contents.
    PilePtr decoded = loaded.DecodeAfterSerialization();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->ToString(), c.pile->ToString());
    EXPECT_TRUE(decoded->cards.empty());
    // The board state turns the description into its own pile.
    EXPECT_EQ(state->GetPile(decoded.get())->ToString(), c.pile->ToString());
  }
  Pile::Tableau third(2);
  // The map is stored as two parallel arrays, so the value for a key is found at the same position
  // in the other array.
  EXPECT_EQ(Json(Pile::SerializedPile(third)).dump(), R"({"myData":{"keys":["type","index"],"values":["0","2"]}})");
}

// Bad data fails in three ways: a missing type decodes to null, an unknown type number throws, and
// a tableau without its index throws KeyNotFoundException.
TEST(PileStorageTest, BadStoredPiles) {
  Pile::SerializedPile noType;
  noType.myData = std::make_shared<Pile::PileSerializableData>();
  EXPECT_EQ(noType.DecodeAfterSerialization(), nullptr);
  Pile::SerializedPile outOfRange;
  outOfRange.myData = std::make_shared<Pile::PileSerializableData>();
  outOfRange.myData->Add("type", "9");
  EXPECT_THROW(outOfRange.DecodeAfterSerialization(), Exception);
  Pile::SerializedPile noIndex;
  noIndex.myData = std::make_shared<Pile::PileSerializableData>();
  noIndex.myData->Add("type", "0");
  EXPECT_THROW(noIndex.DecodeAfterSerialization(), KeyNotFoundException);

  auto state = BoardState::Create(4, 7);
  Pile::InitialPile initial;
  // The initial pile can't be looked up through a description, even though the board has one,
  // whereas a null description just gives null.
  EXPECT_THROW(state->GetPile(&initial), Exception);
  EXPECT_EQ(state->GetPile(nullptr), nullptr);
  // The stored shape of a tableau pile, not yet decoded, has no index to look up.
  Pile::SerializedPile encoded(*state->GetTableauPiles()[2]);
  EXPECT_EQ(state->GetPile(&encoded), nullptr);
  // Seven tableaus have indices 0 to 6, so 7 is out of range. The standard board has no light deck
  // at all. Both cases give null without throwing.
  EXPECT_EQ(state->GetPile(Type::Tableau, 7), nullptr);
  EXPECT_EQ(state->GetPile(Type::LightDeck, 0), nullptr);
}

// Deals a Klondike layout by hand: tableau i gets i + 1 cards, 28 in total, and the other 24 go to
// the draw pile. The default initializer of state runs before the constructor body, so the board
// exists when dealing starts.
class DealtStateTest : public ::testing::Test {
 protected:
  DealtStateTest() {
    Shuffler<CardPtr> shuffler(1);
    state->AddCards(FreshDeck(), Type::Initial, &shuffler);
    Pile& initial = state->GetInitialPile();
    const auto& tableaus = state->GetTableauPiles();
    for (std::size_t i = 0; i < 7; ++i) {
      // The run is copied out before the removal, since removing cards invalidates these
      // iterators. Each pass then takes its cards from the front of what remains.
      CardList run(initial.cards.begin(), initial.cards.begin() + static_cast<std::ptrdiff_t>(i + 1));
      initial.RemoveCards(run);
      run.back()->face = Card::Face::Up;
      tableaus[i]->AddCards(run);
    }
    state->GetDrawPile().AddCards(initial.cards);
    // Leaves the initial pile empty, so that each card lies in exactly one pile.
    initial.cards.clear();
  }
  std::unique_ptr<BoardState> state = BoardState::Create(4, 7);
};

TEST_F(DealtStateTest, FindsTheBoardsOwnCardsAndPiles) {
  PlayingCard queen(nullptr, Suit::Heart, Value::Queen);
  CardPtr own = state->GetCard(&queen);
  EXPECT_NE(own.get(), &queen);
  EXPECT_TRUE(own->Matches(&queen));
  PilePtr pile = state->GetPileForCard(&queen);
  ASSERT_TRUE(pile);
  EXPECT_TRUE(pile->HasCard(own.get()));
  // Where the queen ends up depends on the shuffle, so the expected answer is taken from the pile
  // that was found.
  EXPECT_EQ(state->CardInDrawPile(own.get()), pile->type == Type::DeckDraw);

  // Unlike a pile, which returns null for an absent card, the board state throws and names the
  // card in its message.
  LightCard stranger(nullptr, 99);
  try {
    state->GetCard(&stranger);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Could not find " + stranger.ToString() + " in board!");
  }
  EXPECT_EQ(state->GetFoundation(Suit::Diamond).ToString(), "Foundation Diamond");
  // The tableaus hide 0 + 1 + ... + 6 = 21 cards. The draw pile's 24 cards are face down as well
  // but are not part of this count.
  EXPECT_EQ(state->NumberOfFaceDownCards(), 21);
  EXPECT_EQ(state->TableauCardCount(Card::Face::Up), 7);
  EXPECT_EQ(state->TableauCardCount(Card::Face::Down, Card::Type::LightCard), 0);
}

TEST_F(DealtStateTest, CopyFromRestoresAnEarlierCloneWithTheBoardsCards) {
  // Keeps the board's card pointers from before the copy, so the end of the test can tell them
  // from the snapshot's clones.
  const CardList ownCards = state->GetAllCards();
  auto snapshot = state->Clone();
  EXPECT_EQ(snapshot->GetAllCards().size(), 52u);
  EXPECT_NE(snapshot->GetAllCards()[0], ownCards[0]);

  // Three moves: a draw, a card moved between tableau piles, and a card turned.
  Pile& draw = state->GetDrawPile();
  CardPtr drawn = draw.GetLastCard();
  draw.RemoveCard(drawn.get());
  drawn->face = Card::Face::Up;
  state->GetDiscardPile().AddCard(drawn);
  Pile& t6 = *state->GetTableauPiles()[6];
  CardPtr top = t6.GetLastCard();
  t6.RemoveCard(top.get());
  state->GetTableauPiles()[0]->AddCard(top);
  // With the old top card gone, this is the card that was beneath it. Changing both face and
  // interactable shows that CopyFrom restores card flags as well as positions.
  t6.GetLastCard()->face = Card::Face::Up;
  t6.GetLastCard()->interactable = false;

  state->CopyFrom(*snapshot);
  for (std::size_t k = 0; k < state->Piles().size(); ++k) {
    const auto& mine = state->Piles()[k].second;
    const auto& theirs = snapshot->Piles()[k].second;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      if (mine[i]->type == Type::Initial) continue;
      // An assertion that stops the test, because the loop below indexes both piles by the same
      // position.
      ASSERT_EQ(mine[i]->Count(), theirs[i]->Count());
      for (int c = 0; c < mine[i]->Count(); ++c) {
        const Card& a = *mine[i]->cards[static_cast<std::size_t>(c)];
        const Card& b = *theirs[i]->cards[static_cast<std::size_t>(c)];
        EXPECT_TRUE(a.Matches(&b));
        EXPECT_EQ(a.face, b.face);
        EXPECT_EQ(a.interactable, b.interactable);
      }
    }
  }
  // The board keeps its own card objects.
  for (const auto& pile : state->GetTableauPiles()) {
    for (const auto& card : pile->cards) {
      EXPECT_NE(std::find(ownCards.begin(), ownCards.end(), card), ownCards.end());
    }
  }

  // One card against 52: CopyFrom refuses a source with a different number of cards.
  auto smaller = BoardState::Create(4, 7);
  CardList one = {std::make_shared<PlayingCard>(nullptr, Suit::Spade, Value::Ace)};
  smaller->AddCards(one, Type::DeckDraw, nullptr);
  try {
    state->CopyFrom(*smaller);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Trying to copy board state but card count does not match!");
  }
}

// CloneInto creates the copy when the pointer is null, refills it when it is of the same kind, and
// replaces it otherwise. The refilled copy must equal what Clone would give.
TEST_F(DealtStateTest, CloneIntoReusesTheCopyAndMatchesAFreshClone) {
  std::unique_ptr<BoardState> copy;
  state->CloneInto(copy);
  ASSERT_TRUE(copy);
  // The address is just compared later, to show that the second call kept the copy's card objects.
  const Card* firstObject = copy->GetAllCards()[0].get();
  // Change the board and copy again into the same object.
  Pile& draw = state->GetDrawPile();
  CardPtr drawn = draw.GetLastCard();
  draw.RemoveCard(drawn.get());
  state->GetDiscardPile().AddCard(drawn);
  state->CloneInto(copy);
  EXPECT_EQ(copy->GetAllCards()[0].get(), firstObject);
  auto fresh = state->Clone();
  EXPECT_EQ(Layout(*copy), Layout(*fresh));
  for (std::size_t k = 0; k < fresh->Piles().size(); ++k) {
    for (std::size_t i = 0; i < fresh->Piles()[k].second.size(); ++i) {
      const auto& a = copy->Piles()[k].second[i]->cards;
      const auto& b = fresh->Piles()[k].second[i]->cards;
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t c = 0; c < a.size(); ++c) {
        EXPECT_TRUE(a[c]->Matches(b[c].get()));
        EXPECT_EQ(a[c]->face, b[c]->face);
      }
    }
  }
  // A copy of another kind is rebuilt as this kind.
  std::unique_ptr<BoardState> other = BoardState::Create<DashboardEventsBoardState>(4, 7);
  // The target starts with two extra deck piles and no cards, and ends with the 14 piles of the
  // standard board.
  state->CloneInto(other);
  EXPECT_EQ(Layout(*other), Layout(*state));
}

TEST(BoardStateTest, ClearDropsPilesAndCards) {
  auto state = BoardState::Create(4, 7);
  state->AddCards(FreshDeck(), Type::DeckDraw, nullptr);
  // Clear removes the piles themselves and not just their cards, so the pile map is empty
  // afterwards.
  state->Clear();
  EXPECT_TRUE(state->Piles().empty());
  EXPECT_TRUE(state->GetAllCards().empty());
}

}  // namespace
}  // namespace Quenfold::BoardV2
