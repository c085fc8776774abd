/*
 * Builds tournament brackets from lettered players and checks the pairings, the winners and the
 * number of rounds. A progression pairs neighbours in its list; DoProgress picks the winners and
 * makes playerMatches the next round, while generatedPlayerMatches keeps the rounds so far, the
 * current one included. The matches hand back the same raw player pointers they were given, so the
 * owning players vector is declared before the progression and outlives it. Tests that depend on
 * chance seed the shared random generator first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/maths/random.h"
#include "tournaments/manager/tree_progression.h"
#include "tournaments/manager/tournaments_fixture.h"

namespace Quenfold::TournamentsTest {
namespace {

using ProgressionTest = TournamentsTest;

// Joins the pairings in order with no separator, so one string comparison covers both who meets
// whom and the order of the matches.
std::string Round(const std::vector<std::shared_ptr<PlayerMatch>>& matches) {
  std::string out;
  for (const auto& m : matches) out += m->ToString();
  return out;
}

TEST_F(ProgressionTest, PairsInBracketOrderAndCountsRoundsUnderBothProgressions) {
  struct Case {
    std::string letters;
    std::string round1;
    int plainRounds;
    int firstHalfRounds;
  };
  // The two progressions count rounds differently from the same pairings: AB gives 1 and 0, and
  // seven players give 3 and 2. The counts are therefore not interchangeable.
  const std::vector<Case> cases = {
      {"ABCDEFGH", "(A vs B)(C vs D)(E vs F)(G vs H)", 3, 3},
      {"AB", "(A vs B)", 1, 0},
      {"ABCDEFG", "(A vs B)(C vs D)(E vs F)", 3, 2},  // the odd one out leaves the bracket
  };
  for (const Case& c : cases) {
    auto players = MakePlayers(c.letters, 0);
    TreeProgression plain(Pointers(players));
    EXPECT_EQ(Round(plain.playerMatches), c.round1) << c.letters;
    EXPECT_EQ(plain.GetMaxNumberOfRounds(), c.plainRounds) << c.letters;
    std::vector<Player*> list = Pointers(players);  // the user at 0 already sits in the first half
    TreeProgressionFirstHalf firstHalf(list);
    EXPECT_EQ(Round(firstHalf.playerMatches), c.round1) << c.letters;
    EXPECT_EQ(firstHalf.GetMaxNumberOfRounds(), c.firstHalfRounds) << c.letters;
  }
}

TEST_F(ProgressionTest, PairingAnswersAboutTheLocalPlayer) {
  auto players = MakePlayers("ABC", 1);
  PlayerMatch withUser(players[0].get(), players[1].get());
  PlayerMatch without(players[0].get(), players[2].get());
  EXPECT_TRUE(withUser.IsLocalPlayerMatch());
  EXPECT_EQ(withUser.GetLocalPlayer(), players[1].get());
  EXPECT_EQ(withUser.GetNonLocalPlayer(), players[0].get());
  EXPECT_FALSE(without.IsLocalPlayerMatch());
  EXPECT_EQ(without.GetLocalPlayer(), nullptr);
  EXPECT_EQ(without.GetNonLocalPlayer(), nullptr);
  EXPECT_EQ(without.GetPlayer(0), players[0].get());
  // An index past the end yields the second player and does not fail.
  EXPECT_EQ(without.GetPlayer(5), players[2].get());
  EXPECT_EQ(without.GetPlayerList(), (std::vector<Player*>{players[0].get(), players[2].get()}));
  EXPECT_FALSE(without.HasWinner());
}

TEST_F(ProgressionTest, TheUserWinsItsPairingAndCoinsDecideOnlyTheOthersWithEqualChance) {
  int secondWins = 0;
  const int runs = 1000;
  for (int seed = 1; seed <= runs; ++seed) {
    platform::Random::InitState(seed);
    auto players = MakePlayers("ABCDEFGH", 2);  // C, in pairing 2
    TreeProgression progression(Pointers(players));
    progression.DoProgress();
    // After one step the played round is found in the history at index 0, and playerMatches
    // already holds the round that follows.
    const auto& round1 = progression.generatedPlayerMatches->at(0);
    ASSERT_EQ(round1[1]->GetWinner(), players[2].get());
    const auto& round2 = progression.playerMatches;
    ASSERT_EQ(round2.size(), 2u);
    // Winners of neighbouring pairings meet: pairings 0 and 1 feed match 0, pairings 2 and 3 feed
    // match 1, with the lower pairing's winner as first player.
    EXPECT_EQ(round2[0]->GetPlayer1(), round1[0]->GetWinner());
    EXPECT_EQ(round2[0]->GetPlayer2(), players[2].get());
    EXPECT_EQ(round2[1]->GetPlayer1(), round1[2]->GetWinner());
    EXPECT_EQ(round2[1]->GetPlayer2(), round1[3]->GetWinner());
    // Pairing 1 is skipped because the user's win there is fixed and would distort the coin count.
    for (int i : {0, 2, 3}) {
      Player* w = round1[static_cast<std::size_t>(i)]->GetWinner();
      ASSERT_TRUE(w == round1[static_cast<std::size_t>(i)]->GetPlayer1() || w == round1[static_cast<std::size_t>(i)]->GetPlayer2());
      if (w == round1[static_cast<std::size_t>(i)]->GetPlayer2()) ++secondWins;
    }
    EXPECT_EQ(progression.generatedPlayerMatches->size(), 2u);
  }
  // Three coins a run: about half of them fall on the second player.
  EXPECT_NEAR(secondWins / (3.0 * runs), 0.5, 0.05);
}

TEST_F(ProgressionTest, FirstHalfKeepsTheUserOutOfTheLowerPairingsOverManySeeds) {
  for (int seed = 1; seed <= 1000; ++seed) {
    platform::Random::InitState(seed);
    // The remainder moves the user through all eight seats, 125 seeds each, so half the runs start
    // in the lower pairings and need a real move.
    auto players = MakePlayers("ABCDEFGH", seed % 8);
    std::vector<Player*> list = Pointers(players);
    TreeProgressionFirstHalf progression(list);
    const auto& round1 = progression.playerMatches;
    ASSERT_EQ(round1.size(), 4u);
    ASSERT_TRUE(round1[0]->IsLocalPlayerMatch() || round1[1]->IsLocalPlayerMatch()) << "seed " << seed;
    // The manager's list is the bracket's order.
    EXPECT_EQ(round1[0]->GetPlayer1(), list[0]);
  }
}

TEST_F(ProgressionTest, TheSameSeedGivesTheSameBrackets) {
  auto bracket = [this](int seed) {
    platform::Random::InitState(seed);
    auto players = MakePlayers("ABCDEFGH", 5);
    std::vector<Player*> list = Pointers(players);
    TreeProgressionFirstHalf progression(list);
    progression.DoProgress();
    progression.DoProgress();
    // The two steps go from four matches to two to one but leave the final undecided. The loop
    // below dereferences the winner of each match, so the final must be settled first.
    progression.SelectWinnerAtEndTournament();
    std::string out;
    for (const auto& round : *progression.generatedPlayerMatches) {
      for (const auto& m : round) out += m->ToString() + m->GetWinner()->GetFirstName();
    }
    return out;
  };
  std::set<std::string> distinct;
  for (int seed = 1; seed <= 50; ++seed) {
    const std::string first = bracket(seed);
    EXPECT_EQ(bracket(seed), first) << "seed " << seed;
    distinct.insert(first);
  }
  // Guards against a bracket that ignores the seed, which would pass the repeat check above with a
  // single distinct outcome.
  EXPECT_GT(distinct.size(), 10u);
}

TEST_F(ProgressionTest, FirstHalfWithoutALocalPlayerLeavesTheListAsItIs) {
  auto players = MakePlayers("ABCD");
  std::vector<Player*> list = Pointers(players);
  TreeProgressionFirstHalf progression(list);
  EXPECT_EQ(Round(progression.playerMatches), "(A vs B)(C vs D)");
  EXPECT_FALSE(progression.shuffler.has_value());
}

TEST_F(ProgressionTest, TheFinalGoesToTheUserAndAnEmptyBracketHasNoFinal) {
  // The user sits second, so a final that simply went to the first player would fail here.
  auto players = MakePlayers("AB", 1);
  TreeProgression progression(Pointers(players));
  EXPECT_EQ(progression.SelectWinnerAtEndTournament(), players[1].get());
  EXPECT_EQ(progression.playerMatches[0]->GetWinner(), players[1].get());

  // One player makes no pairing, which gives zero rounds and a null winner.
  auto alone = MakePlayers("A", 0);
  TreeProgression empty(Pointers(alone));
  EXPECT_EQ(empty.GetMaxNumberOfRounds(), 0);
  EXPECT_EQ(empty.SelectWinnerAtEndTournament(), nullptr);
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
