/*
 * Checks a process-wide count that moves when a watched pile of cards changes size. Each change is
 * applied to a fresh pile of three cards, once watched and once not, and the count is compared
 * before and after. Since every pile shares the count, only differences are meaningful, never its
 * absolute value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/cards/pile_cards.h"
#include "board/cards/playing_card.h"

namespace Quenfold::BoardV2 {
namespace {

// Every call makes a new object, so replacing an ace by another really changes the pointer in the
// pile though the card looks the same.
CardPtr Ace() { return std::make_shared<PlayingCard>(nullptr, PlayingCard::Suit::Spade, PlayingCard::Value::Ace); }

// Three cards, watched or not.
void FillThree(PileCards& cards, bool watched) {
  // Watching begins after the fill, so these three additions are made while the pile is still
  // unwatched.
  for (int i = 0; i < 3; ++i) cards.push_back(Ace());
  if (watched) cards.Watch();
}

struct Change {
  std::string name;
  std::function<void(PileCards&)> apply;
  // Whether the size differs from three afterwards, and so whether a watched pile is expected to
  // count the change.
  bool resizes;
};

// Every way to change a pile's cards: those that change its size move the watchers' count once a
// change, those that do not leave it standing.
TEST(PileCardsTest, AWatchedPileCountsEveryChangeOfItsSizeAndNothingElse) {
  // One card fewer than the filled pile, so assigning it changes the size. The changes below hold
  // it by reference, so it has to outlive them.
  const CardList two{Ace(), Ace()};
  // The count moves once per call, not per card: inserting two cards or erasing two at once still
  // gives one. Calls that leave three cards give none, even when all three pointers are replaced.
  const std::vector<Change> changes{
      {"push_back", [](PileCards& c) { c.push_back(Ace()); }, true},
      {"emplace_back", [](PileCards& c) { c.emplace_back() = Ace(); }, true},
      {"insert one", [](PileCards& c) { c.insert(c.begin(), Ace()); }, true},
      {"insert a list", [&](PileCards& c) { c.insert(c.end(), two.begin(), two.end()); }, true},
      {"insert nothing", [&](PileCards& c) { c.insert(c.end(), two.begin(), two.begin()); }, false},
      {"erase one", [](PileCards& c) { c.erase(c.begin()); }, true},
      {"erase a run", [](PileCards& c) { c.erase(c.begin(), c.begin() + 2); }, true},
      {"erase nothing", [](PileCards& c) { c.erase(c.begin(), c.begin()); }, false},
      {"pop_back", [](PileCards& c) { c.pop_back(); }, true},
      {"clear", [](PileCards& c) { c.clear(); }, true},
      {"resize smaller", [](PileCards& c) { c.resize(1); }, true},
      {"resize to its size", [](PileCards& c) { c.resize(3); }, false},
      {"assign fewer", [&](PileCards& c) { c.assign(two.begin(), two.end()); }, true},
      {"assign as many", [](PileCards& c) {
         // As long as the filled pile, so the size goes from three to three.
         const CardList same{Ace(), Ace(), Ace()};
         c.assign(same.begin(), same.end());
       }, false},
      {"a list put in", [&](PileCards& c) { c = two; }, true},
      {"another pile put in", [](PileCards& c) {
         PileCards other;
         FillThree(other, false);
         c = other;
       }, false},
      {"a card put in another's place", [](PileCards& c) { c[0] = Ace(); }, false},
      {"the order turned", [](PileCards& c) { std::swap(c.front(), c.back()); }, false},
  };
  for (const Change& change : changes) {
    for (bool watched : {true, false}) {
      PileCards cards;
      FillThree(cards, watched);
      // Read after the fill, so that only the change itself can show in the difference.
      const std::uint64_t before = WatchedPileChanges::Now();
      change.apply(cards);
      // The condition groups as both watched and resizing, which gives 1; the other three
      // combinations give 0.
      EXPECT_EQ(WatchedPileChanges::Now() - before, watched && change.resizes ? 1u : 0u)
          << change.name << (watched ? ", watched" : ", not watched");
    }
  }
}

TEST(PileCardsTest, ACopyHoldsTheCardsAndIsNotWatched) {
  PileCards watched;
  FillThree(watched, true);
  PileCards copy = watched;
  EXPECT_TRUE(copy == watched.List());
  const std::uint64_t before = WatchedPileChanges::Now();
  // The original is watched, so a copy that took over the watching would move the count here.
  copy.push_back(Ace());
  EXPECT_EQ(WatchedPileChanges::Now(), before);
  // Reads as a card list wherever one is asked for.
  const CardList& list = copy;
  // Three copied cards and the one added to the copy.
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace
}  // namespace Quenfold::BoardV2
