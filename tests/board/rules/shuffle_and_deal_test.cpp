/*
 * Pins the shuffle and the deal, so that a deal number keeps giving the same cards. The shuffler
 * is tested alone with plain integers first, from its random numbers to its swaps. The board tests
 * then follow a deal number through the shuffled order in the initial pile to the tableau and the
 * draw pile, and check that the payloads used for dealing return to their pool. The generic deck
 * is tested last with an item type of its own, which needs a DeckTraits specialization before
 * first use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/cards/shuffler.h"
#include "board/rules/deck.h"

namespace Quenfold::BoardTest {
namespace {

using Suit = BoardV2::PlayingCard::Suit;
using Value = BoardV2::PlayingCard::Value;

TEST(ShufflerTest, SeedOneGivesTheKnownRandomsAndSwaps) {
  Shuffler<int> randoms(1);
  std::vector<std::int64_t> r;
  for (int i = 0; i < 4; ++i) r.push_back(randoms.NextRandom());
  // The first step computes 1 * 214013 + 2531011 = 2745024, and dropping the low 16 bits leaves
  // 41.
  EXPECT_EQ(r, (std::vector<std::int64_t>{41, 18467, 6334, 26500}));

  // Positions 51..0 hold their own index; the first three swaps are 51<->41, 50<->5, 49<->34.
  std::vector<int> list(52);
  std::iota(list.begin(), list.end(), 0);
  Shuffler<int> shuffler(1);
  shuffler.ShuffleList(list);
  Shuffler<int> replay(1);
  std::vector<int> expected(52);
  std::iota(expected.begin(), expected.end(), 0);
  // Swaps run from the last position down, each with a random position at or before it: 41 % 52 =
  // 41, then 18467 % 51 = 5, then 6334 % 50 = 34. The loop stops at 2 because a single item has
  // nothing to swap with.
  for (int k = 52; k >= 2; --k) std::swap(expected[k - 1], expected[replay.NextRandom() % k]);
  EXPECT_EQ(list, expected);

  std::vector<int> firstSwaps(52);
  std::iota(firstSwaps.begin(), firstSwaps.end(), 0);
  Shuffler<int> three(1);
  for (int k = 52; k > 49; --k) Shuffler<int>::Swap(firstSwaps, k - 1, static_cast<int>(three.NextRandom() % k));
  // The first three swaps touch six different positions, so each pair can be checked on its own.
  EXPECT_EQ(firstSwaps[51], 41);
  EXPECT_EQ(firstSwaps[41], 51);
  EXPECT_EQ(firstSwaps[50], 5);
  EXPECT_EQ(firstSwaps[5], 50);
  EXPECT_EQ(firstSwaps[49], 34);
  EXPECT_EQ(firstSwaps[34], 49);
}

TEST(ShufflerTest, ShortListsStayAndTheSeedContinuesAcrossShuffles) {
  for (std::size_t n : {0u, 1u}) {
    std::vector<int> list(n, 7);
    Shuffler<int> shuffler(99);
    shuffler.ShuffleList(list);
    // With nothing to swap no random number is drawn, so the seed is untouched.
    EXPECT_EQ(shuffler.seed, 99);
    EXPECT_EQ(list, std::vector<int>(n, 7));
  }
  std::vector<int> a(10), b(10);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  // Two shufflers with one seed must agree, which is what makes a deal repeatable.
  Shuffler<int> first(5), second(5);
  first.ShuffleList(a);
  second.ShuffleList(b);
  EXPECT_EQ(a, b);
  // A second shuffle goes on from where the first left the seed.
  const std::int64_t seedAfterOne = first.seed;
  first.ShuffleList(a);
  EXPECT_NE(first.seed, seedAfterOne);
}

TEST(ShufflerTest, NegativeAndHugeSeedsFollowTheSignedArithmetic) {
  // Remainders take the sign of the dividend: a negative seed stays negative after a step.
  Shuffler<int> negative(-1);
  negative.NextRandom();
  // Works out as -214013 + 2531011 = 2316998; the LL suffix keeps the product in 64 bits.
  EXPECT_EQ(negative.seed, ((-1LL * 214013) % 2147483648LL + 2531011) % 2147483648LL);
  // The product wraps instead of overflowing; the result is still within the modulus.
  Shuffler<int> huge(INT64_MAX);
  const std::int64_t r = huge.NextRandom();
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 0x7FFF);
  // Both limits are checked because a remainder here can be of either sign.
  EXPECT_LT(huge.seed, 2147483648LL);
  EXPECT_GT(huge.seed, -2147483648LL);
}

class DealTest : public BoardTest {};

TEST_F(DealTest, DealOneMatchesTheKnownOpening) {
  auto board = MakeBoard(1);
  // The tops are entries 0, 2, 5, 9, 14, 20 and 27 of the shuffled order, since pile i takes the
  // next i + 1 cards.
  const std::vector<std::string> tops = {"HeartSix", "SpadeNine", "SpadeEight", "DiamondEight",
                                         "SpadeTwo", "ClubSeven", "SpadeFour"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Name(*Tableau(*board, i).GetLastCard()), tops[static_cast<std::size_t>(i)]);
  }
  Pile& draw = State(*board).GetDrawPile();
  EXPECT_EQ(Name(*draw.GetLastCard()), "DiamondJack");
  // The bottom of the draw pile is entry 28, the first after the 28 tableau cards; the card drawn
  // first is entry 51.
  EXPECT_EQ(Name(*draw.cards.front()), "SpadeThree");
}

TEST_F(DealTest, Deal12345MatchesTheKnownOpening) {
  auto board = MakeBoard(12345);
  ASSERT_EQ(Tableau(*board, 0).Count(), 1);
  EXPECT_EQ(Name(*Tableau(*board, 0).GetLastCard()), "ClubQueen");
  EXPECT_EQ(Name(*State(*board).GetDrawPile().GetLastCard()), "SpadeQueen");
}

// The shuffled order s0..s51 lands as the deal table says, and only the tableau tops show.
TEST_F(DealTest, DealLaysTheShuffledOrderOutAsTheTable) {
  // The last deal number is the largest a signed 32-bit integer holds.
  for (std::int32_t dealNumber : {1, 2, 617, 12345, 2147483647}) {
    SCOPED_TRACE(dealNumber);
    // Left undealt, so that all 52 cards still lie in the initial pile in shuffled order.
    auto board = MakeBoard(dealNumber, /*deal=*/false);
    // A copy, because dealing empties the pile it is compared with.
    const BoardV2::CardList shuffled = State(*board).GetAllCards();
    ASSERT_EQ(State(*board).GetInitialPile().cards, shuffled);
    board->managers->GetComponent<BoardV2::DeckDealer>()->DealCards();

    // One cursor runs through the shuffled order: pile 0 takes entry 0, pile 1 entries 1 and 2,
    // pile 2 entries 3 to 5, until 28 are gone and the draw pile takes the other 24.
    std::size_t next = 0;
    for (int i = 0; i < 7; ++i) {
      const Pile& pile = Tableau(*board, i);
      ASSERT_EQ(pile.Count(), i + 1);
      for (int c = 0; c <= i; ++c) {
        EXPECT_EQ(pile.cards[static_cast<std::size_t>(c)], shuffled[next++]);
        EXPECT_EQ(pile.cards[static_cast<std::size_t>(c)]->face, c == i ? Card::Face::Up : Card::Face::Down);
      }
    }
    const Pile& draw = State(*board).GetDrawPile();
    ASSERT_EQ(draw.Count(), 24);
    for (const auto& card : draw.cards) {
      EXPECT_EQ(card, shuffled[next++]);
      EXPECT_EQ(card->face, Card::Face::Down);
    }
    EXPECT_EQ(State(*board).GetInitialPile().Count(), 0);
    EXPECT_EQ(State(*board).GetDiscardPile().Count(), 0);
    for (const auto& f : State(*board).GetFoundations()) EXPECT_EQ(f->Count(), 0);
  }
}

// Whole permutations of a few deals, written out so a deal never changes from machine to machine
// or with a change to the shuffle.
TEST_F(DealTest, ShuffledOrdersArePinned) {
  // Each order lists all 52 cards from entry 0 on; a changed generator, swap order or starting
  // order of the cards shows up here.
  const struct {
    std::int32_t dealNumber;
    std::vector<std::string> order;
  } pinned[] = {
      {1,
       {
        "HeartSix", "HeartTwo", "SpadeNine", "ClubSix", "SpadeTen", "SpadeEight",
        "DiamondThree", "SpadeSix", "ClubQueen", "DiamondEight", "ClubEight", "DiamondSix",
        "DiamondSeven", "HeartJack", "SpadeTwo", "HeartEight", "HeartTen", "ClubFour",
        "DiamondTen", "ClubThree", "ClubSeven", "DiamondFour", "SpadeAce", "HeartFour",
        "HeartQueen", "ClubTen", "SpadeFive", "SpadeFour", "SpadeThree", "HeartAce", "ClubAce",
        "ClubJack", "DiamondQueen", "DiamondNine", "ClubKing", "ClubTwo", "HeartThree",
        "HeartKing", "SpadeQueen", "DiamondAce", "ClubFive", "ClubNine", "SpadeKing",
        "DiamondKing", "HeartFive", "SpadeSeven", "HeartSeven", "DiamondFive", "SpadeJack",
        "HeartNine", "DiamondTwo", "DiamondJack"}},
      {617,
       {
        "HeartFour", "SpadeKing", "ClubKing", "DiamondJack", "HeartQueen", "HeartJack",
        "SpadeSix", "SpadeJack", "DiamondFive", "HeartTwo", "ClubTen", "ClubFour", "ClubTwo",
        "SpadeTwo", "HeartSix", "SpadeSeven", "HeartNine", "SpadeNine", "ClubQueen",
        "SpadeFour", "ClubJack", "DiamondFour", "HeartSeven", "ClubEight", "SpadeThree",
        "ClubNine", "HeartFive", "DiamondKing", "SpadeTen", "DiamondThree", "DiamondEight",
        "ClubSix", "DiamondNine", "HeartThree", "SpadeQueen", "HeartTen", "HeartKing",
        "ClubAce", "HeartEight", "DiamondSix", "SpadeAce", "DiamondQueen", "ClubSeven",
        "DiamondTen", "HeartAce", "DiamondTwo", "SpadeEight", "ClubFive", "ClubThree",
        "SpadeFive", "DiamondAce", "DiamondSeven"}},
      {12345,
       {
        "ClubQueen", "DiamondSeven", "ClubFive", "DiamondTwo", "ClubThree", "ClubSeven",
        "DiamondNine", "HeartFour", "DiamondKing", "SpadeKing", "DiamondJack", "DiamondEight",
        "ClubSix", "DiamondSix", "SpadeSeven", "HeartEight", "ClubNine", "ClubJack", "HeartAce",
        "SpadeEight", "HeartJack", "SpadeTen", "SpadeAce", "SpadeThree", "ClubKing",
        "HeartKing", "HeartTen", "SpadeTwo", "DiamondAce", "HeartFive", "DiamondFive",
        "HeartThree", "HeartSix", "DiamondTen", "ClubEight", "HeartTwo", "SpadeFive",
        "HeartNine", "DiamondThree", "ClubAce", "SpadeJack", "ClubTwo", "SpadeFour",
        "SpadeNine", "DiamondFour", "ClubFour", "HeartQueen", "SpadeSix", "HeartSeven",
        "DiamondQueen", "ClubTen", "SpadeQueen"}},
      {2147483647,
       {
        "HeartEight", "HeartSeven", "SpadeNine", "DiamondSeven", "ClubKing", "ClubTwo",
        "SpadeKing", "SpadeAce", "SpadeQueen", "ClubAce", "DiamondJack", "SpadeFive",
        "ClubJack", "HeartFour", "DiamondQueen", "ClubSix", "HeartSix", "SpadeEight",
        "HeartQueen", "DiamondFive", "HeartNine", "DiamondTwo", "HeartAce", "SpadeTwo",
        "SpadeThree", "HeartTen", "DiamondAce", "ClubFive", "DiamondFour", "DiamondNine",
        "ClubTen", "DiamondKing", "ClubEight", "HeartThree", "SpadeSix", "ClubSeven",
        "SpadeJack", "DiamondEight", "HeartKing", "ClubThree", "ClubQueen", "DiamondTen",
        "SpadeTen", "HeartJack", "ClubFour", "DiamondThree", "DiamondSix", "SpadeFour",
        "HeartFive", "SpadeSeven", "HeartTwo", "ClubNine"}},
  };
  for (const auto& deal : pinned) {
    SCOPED_TRACE(deal.dealNumber);
    auto board = MakeBoard(deal.dealNumber, /*deal=*/false);
    EXPECT_EQ(Names(State(*board).GetAllCards()), deal.order);
  }
}

TEST_F(DealTest, CreatedCardsAreValueMajorFaceDownAndInteractable) {
  auto board = MakeBoard(1, /*deal=*/false);
  const BoardV2::CardList cards = board->CreateCards();
  ASSERT_EQ(cards.size(), 52u);
  for (std::size_t p = 0; p < cards.size(); ++p) {
    const auto* card = cards[p]->AsPlayingCard();
    ASSERT_NE(card, nullptr);
    // Card 5 has value 1 and suit 1. The shuffle works on positions, so another starting order
    // would change the dealt boards.
    EXPECT_EQ(static_cast<std::size_t>(card->value), p / 4);
    EXPECT_EQ(static_cast<std::size_t>(card->suit), p % 4);
    EXPECT_EQ(card->face, Card::Face::Down);
    EXPECT_TRUE(card->interactable);
    EXPECT_EQ(card->myBoard, board.get());
  }
}

TEST_F(DealTest, DealPayloadsGoBackToTheirPoolAtOnce) {
  const int activeBefore = BoardV2::MovePayload::ObjectPool::ActiveCount<BoardV2::MovePayload>();
  auto board = MakeBoard(3, /*deal=*/false);
  board->managers->GetComponent<BoardV2::DeckDealer>()->DealCards();
  // Taken before any frame passes, so the comparison after Step shows whether a payload was still
  // on its way back.
  const int free = BoardV2::MovePayload::ObjectPool::FreeCount<BoardV2::MovePayload>();
  Step(2);
  // Nothing was left waiting for a frame: every deal step and its card turn were returned.
  EXPECT_EQ(BoardV2::MovePayload::ObjectPool::FreeCount<BoardV2::MovePayload>(), free);
  // The board is still alive here, so it may not hold on to a payload either.
  EXPECT_EQ(BoardV2::MovePayload::ObjectPool::ActiveCount<BoardV2::MovePayload>(), activeBefore);
}

// A plain aggregate that knows nothing of boards or cards, to show that the deck needs just a
// DeckTraits for its item.
struct TestDeckItem {
  int suit;
  int value;
};

}  // namespace
}  // namespace Quenfold::BoardTest

namespace Quenfold {
// A specialization has to stand in a namespace that encloses the template, so BoardTest is closed
// for it and opened again; it must also come before Deck<TestDeckItem> is first used.
template <>
struct DeckTraits<BoardTest::TestDeckItem> {
  static std::vector<int> Suits() { return {0, 1, 2, 3}; }
  static std::vector<int> Values() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }
  static BoardTest::TestDeckItem Make(int suit, int value) { return {suit, value}; }
};
}  // namespace Quenfold

namespace Quenfold::BoardTest {
namespace {

TEST(DeckTest, InitIsValueMajorAndExtractTakesTheFirstUntilEmpty) {
  Deck<TestDeckItem> deck;
  // A new deck is empty until Init fills it, and an empty deck answers with no value instead of
  // failing.
  EXPECT_FALSE(deck.ExtractItem().has_value());
  deck.Init();
  ASSERT_EQ(deck.GetItemsCount(), 52);
  EXPECT_EQ(deck.GetItems()[5].value, 1);
  EXPECT_EQ(deck.GetItems()[5].suit, 1);
  for (int i = 0; i < 52; ++i) {
    auto item = deck.ExtractItem();
    ASSERT_TRUE(item.has_value());
    // Item 5 is value 1 and suit 1, and 1 * 4 + 1 = 5: items must come off the front.
    EXPECT_EQ(item->value * 4 + item->suit, i);
  }
  EXPECT_EQ(deck.GetItemsCount(), 0);
  EXPECT_FALSE(deck.ExtractItem().has_value());
}

}  // namespace
}  // namespace Quenfold::BoardTest
