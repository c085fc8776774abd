/*
 * Checks how deals are chosen, from parsing one line of a list up to the manager that picks a deal
 * for a round. A test writes small lists into its own resources folder, builds a
 * ShuffleIdDistribution or starts a ShuffleManager, draws with fixed seeds and compares numbers,
 * types and log lines. Lists in one test mostly use separate number ranges, so a deal's number
 * tells which list it came from. Copies in the data folder outlive the object that made them, so
 * building another distribution stands for a later start of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/system/resources.h"
#include "round/deals/shuffle_id_distribution.h"
#include "round/deals/shuffle_id_tournament_distribution_qf_module.h"
#include "round/deals/shuffle_manager.h"
#include "round/shuffle_model.h"
#include "support/core_fixture.h"

namespace Quenfold::RoundTest {
namespace {

using Type = ShuffleModel::ShuffleType;
using platform::LogLevel;

// One number per line, counting up: Lines(1000, 500) runs from 1000 to 1499, so line n, counted
// from 1, holds first + n - 1.
std::string Lines(int first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(first + i) + "\n";
  return text;
}

// The deal lists come from a resources folder of the test's own; the copies go to its data folder.
class DealSelectionTest : public CoreTest {
 protected:
  // The folder has to exist before Ship() writes to it, since an ofstream creates files but no
  // directories. The root is set here so that it is in place before a test body builds its first
  // distribution or manager.
  DealSelectionTest() {
    resources_ = DataDir() / "resources";
    std::filesystem::create_directories(resources_ / "shuffle");
    platform::Resources::SetRoot(resources_);
  }

  // Replaces the whole list of that type. Binary mode keeps each newline a single byte on every
  // platform, which the exact comparisons with the copies rely on. The temporary stream closes at
  // the end of the statement, so the next line of a test finds the full file.
  void Ship(Type type, const std::string& text) {
    std::ofstream(resources_ / "shuffle" / ShuffleModel::ListName(type), std::ios::binary) << text;
  }
  // Takes away the shipped list alone; a copy made earlier stays in the data folder. Removing a
  // list that isn't there is no error.
  void Unship(Type type) { std::filesystem::remove(resources_ / "shuffle" / ShuffleModel::ListName(type)); }
  // The copy of a list, once the copies asked for are made: they are written after the frame
  // that asked for them, on a worker.
  std::filesystem::path Copy(Type type) {
    // The frames come before the join, because a join with no write handed to a worker yet has
    // nothing to wait for. Tests that overwrite or delete a copy also get its path here, so a
    // pending write is finished before their change and cannot undo it.
    Step(2);
    engine().JoinWorkers();
    return DataDir() / "shuffle" / ShuffleModel::ListName(type);
  }
  // A file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
  // comparison, not as an exception.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The scene object owns the manager, so the pointer is borrowed and dies with that object. The
  // step gives the new component a frame before it is used; tests ship their lists and add their
  // modules before calling this.
  ShuffleManager* StartManager() {
    auto* manager = platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    Step();
    return manager;
  }

  // Stays empty unless a test adds the round weights to it, and that emptiness is what the tests
  // of rounds without weights depend on.
  BoardTest::TestModuleManager modules;

 private:
  std::filesystem::path resources_;
};

TEST(ShuffleModelTest, TypesByNameAndOrigin) {
  struct Case {
    Type type;
    const char* name;
    const char* list;
    bool crowdSourced;
  };
  // The list name is the type name in lower case, and the four Solvable types are the ones that
  // count as crowd-sourced.
  const std::vector<Case> cases = {
      {Type::FourK, "FourK", "fourk", false},
      {Type::EasyNo4K, "EasyNo4K", "easyno4k", false},
      {Type::HardNo4K, "HardNo4K", "hardno4k", false},
      {Type::Solvable_Easy, "Solvable_Easy", "solvable_easy", true},
      {Type::Solvable_Medium, "Solvable_Medium", "solvable_medium", true},
      {Type::Solvable_Hard, "Solvable_Hard", "solvable_hard", true},
      {Type::Solvable_Very_Hard, "Solvable_Very_Hard", "solvable_very_hard", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShuffleModel::GetShuffleTypeFromString(c.name), c.type);
    EXPECT_EQ(ShuffleModel::ListName(c.type), c.list);
    EXPECT_EQ(ShuffleModel::IsCrowdSourced(c.type), c.crowdSourced);
  }
  // Type names match by exact case, so a list's own name is refused as a type name.
  EXPECT_THROW(ShuffleModel::GetShuffleTypeFromString("fourk"), ArgumentException);
  // A number outside the enum is an error here and not simply "not crowd-sourced".
  EXPECT_THROW(ShuffleModel::IsCrowdSourced(static_cast<Type>(9)), NotImplementedException);
  EXPECT_EQ(ShuffleModel(17, Type::HardNo4K).ToString(), "[ShuffleModel] HardNo4K 17 ");
  // The letter is wrapped in std::string because a bare literal converts to bool before it
  // converts to a string, and would pick the bool constructor used below.
  ShuffleModel deal(5, std::string("C"));
  // A scenario that is already set wins: the update to B leaves C in place.
  deal.UpdateScenario("B");
  EXPECT_EQ(deal.GetScenario(), "C");
  EXPECT_TRUE(deal.Is4K());
  EXPECT_FALSE(ShuffleModel(5, false).Is4K());
}

TEST(ShuffleListLineTest, NumbersAndScenarios) {
  struct Case {
    const char* line;
    std::optional<std::int32_t> number;
    const char* scenario;
  };
  // The first field is the number and the second the scenario; further fields are dropped, and
  // spaces around the number are allowed, as is a sign. The whole field must be a number that fits
  // 32 bits: 2147483647 passes, one more is refused and does not wrap round to a negative deal.
  const std::vector<Case> cases = {
      {"42", 42, ""},
      {"42,C", 42, "C"},
      {" 7 ,B,ignored", 7, "B"},
      {"-3", -3, ""},
      {"+8", 8, ""},
      {"2147483647", 2147483647, ""},
      {"2147483648", std::nullopt, ""},
      {"12x", std::nullopt, ""},
      {"", std::nullopt, ""},
      {",C", std::nullopt, ""},
      {"C,12", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<ShuffleModel> deal = ShuffleIdDistribution::ParseLine(c.line, Type::EasyNo4K);
    // An ASSERT, since going on after a mismatch would read a value out of an empty optional.
    ASSERT_EQ(deal.has_value(), c.number.has_value());
    if (!deal) continue;
    EXPECT_EQ(deal->GetValue(), *c.number);
    EXPECT_EQ(deal->GetScenario(), c.scenario);
    EXPECT_EQ(deal->GetShuffleType(), Type::EasyNo4K);
  }
}

// The third line has no number but still counts as a line, so the count is 3 and a draw can land
// on it. Reading it by number throws, while a random draw turns the same failure into deal 0.
TEST_F(DealSelectionTest, LinesAreReadByNumberAndBadLinesFallBackToDealZero) {
  Ship(Type::FourK, "11\n12,C\nnot a number\n");
  ShuffleIdDistribution lists;
  EXPECT_EQ(lists.GetIdCount(Type::FourK, false), 3);
  EXPECT_EQ(lists.ReadShuffleAtLine(2, Type::FourK).GetScenario(), "C");
  EXPECT_EQ(lists.ReadShuffleAtLine(1, Type::FourK).GetValue(), 11);
  try {
    lists.ReadShuffleAtLine(3, Type::FourK);
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot get shuffle at line 2 shuffleType: FourK - ", 0), 0u) << e.what();
  }
  // Both ends of the range: three lines make 1 to 3 valid, so 4 and 0 throw.
  EXPECT_THROW(lists.ReadShuffleAtLine(4, Type::FourK), InvalidOperationException);
  EXPECT_THROW(lists.ReadShuffleAtLine(0, Type::FourK), InvalidOperationException);

  // Seeded draws land on every line sooner or later; the bad one gives deal 0 and a log, never a throw.
  std::set<std::int32_t> seen;
  // With three lines, 200 seeds leave practically no chance of missing one, and being fixed they
  // give the same result on every run.
  for (int seed = 1; seed <= 200; ++seed) {
    const ShuffleModel deal = lists.GetRandomShuffleModel(Type::FourK, seed);
    seen.insert(deal.GetValue());
    if (deal.GetValue() == 0) {
      EXPECT_EQ(deal.GetShuffleType(), Type::FourK);
    }
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{0, 11, 12}));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "Cannot get shuffle at line 2 shuffleType: FourK"));
}

// Two separate objects are asked for the same seeds, so the match cannot come from state that one
// object carries from draw to draw. Seed 0 means unseeded, which is why the loop of fixed seeds
// leaves it out.
TEST_F(DealSelectionTest, TheSameSeedGivesTheSameDealAndUnseededDealsComeFromTheBuffer) {
  Ship(Type::EasyNo4K, Lines(1000, 500));
  ShuffleIdDistribution first;
  ShuffleIdDistribution second;
  for (int seed : {1, 2, 77, 123456}) {
    EXPECT_EQ(first.GetRandomShuffleModel(Type::EasyNo4K, seed).GetValue(),
              second.GetRandomShuffleModel(Type::EasyNo4K, seed).GetValue());
  }
  for (int i = 0; i < 45; ++i) {  // more than two buffer fills
    const ShuffleModel deal = first.GetRandomShuffleModel(Type::EasyNo4K, 0);
    // The list holds 1000 to 1499. A deal 0, the mark of a failed draw, would fall below the
    // range.
    EXPECT_GE(deal.GetValue(), 1000);
    EXPECT_LT(deal.GetValue(), 1500);
    EXPECT_EQ(deal.GetShuffleType(), Type::EasyNo4K);
  }
  // Unseeded draws with a negative seed too; an empty list gives deal 0.
  EXPECT_GE(first.GetRandomShuffleModel(Type::EasyNo4K, -5).GetValue(), 1000);
  // HardNo4K was not shipped, so its list is empty. Seed 0 and seed 9 cover the unseeded and the
  // seeded way to draw, and both must cope with having no lines.
  EXPECT_EQ(first.GetRandomShuffleModel(Type::HardNo4K, 0).GetValue(), 0);
  EXPECT_EQ(first.GetRandomShuffleModel(Type::HardNo4K, 9).GetValue(), 0);
}

TEST_F(DealSelectionTest, ListsAreCopiedOnceAndAgainWhenTheShippedListChanges) {
  Ship(Type::FourK, "1\n2\n");
  { ShuffleIdDistribution lists; }
  // The shipped list serves the frame that read it; the copy is made after that frame.
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "shuffle" / ShuffleModel::ListName(Type::FourK)));
  EXPECT_EQ(Read(Copy(Type::FourK)), "1\n2\n");

  // Later processes read the copy while the shipped list stays the same; it is not made again.
  const auto copied = std::filesystem::last_write_time(Copy(Type::FourK));
  // The count alone would be 2 from either file; the unchanged write time on the next line is what
  // shows that the copy was kept.
  EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::FourK, false), 2);
  EXPECT_EQ(std::filesystem::last_write_time(Copy(Type::FourK)), copied);

  // A changed list, a copy without its hash (cut off before the hash was written) and a deleted
  // copy are each copied again.
  Ship(Type::FourK, "5\n6\n7\n8\n");
  // Four lines are seen at once, before any frame has let the copy catch up, so the stale copy of
  // two lines was not used.
  EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::FourK, false), 4);
  std::filesystem::path hash = Copy(Type::FourK);
  // Path's += appends to the file name without a separator, so the hash sits beside the copy; /=
  // would name a file inside it.
  hash += ShuffleIdDistribution::kHashSuffix;
  std::filesystem::remove(hash);
  // Cut to two lines with no hash beside it. Had this been read, the count below would be 2 and
  // not 4.
  std::ofstream(Copy(Type::FourK), std::ios::binary) << "5\n6";
  EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::FourK, false), 4);
  std::filesystem::remove(Copy(Type::FourK));
  EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::FourK, false), 4);
  EXPECT_EQ(Read(Copy(Type::FourK)), "5\n6\n7\n8\n");
}

// A copy that is not the list it was copied from is never dealt from: it is made again from the
// shipped list, with a warning, and a link in its place is replaced, never followed.
TEST_F(DealSelectionTest, ADamagedCopyIsMadeAgainFromTheShippedList) {
  const std::filesystem::path elsewhere = DataDir() / "elsewhere";
  struct Case {
    const char* name;
    std::string bytes;  // none: a link to `elsewhere`
  };
  // "A changed number" has the same four bytes in length as the shipped list, so comparing sizes
  // would not find it. "Longer" begins with the complete shipped list, so comparing just the start
  // would not either.
  const Case cases[] = {
      {"another deal", "99999999\n"},
      {"a changed number", "1\n3\n"},
      {"cut short", "1\n"},
      {"longer", "1\n2\n3\n"},
      {"a link to another file", ""},
  };
  Ship(Type::FourK, "1\n2\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { ShuffleIdDistribution first; }
    // The good copy goes first: create_symlink fails if its path is taken, and on a later pass
    // nothing of the earlier case may remain.
    std::filesystem::remove(Copy(Type::FourK));
    if (c.bytes.empty()) {
      std::ofstream(elsewhere, std::ios::binary) << "77\n";
      std::filesystem::create_symlink(elsewhere, Copy(Type::FourK));
    } else {
      std::ofstream(Copy(Type::FourK), std::ios::binary) << c.bytes;
    }
    // Cleared after the damage is done and before the lists are built, so the warning checked
    // below belongs to this case.
    logs.Clear();

    ShuffleIdDistribution lists;
    EXPECT_EQ(lists.GetIdCount(Type::FourK, false), 2);
    std::set<std::int32_t> dealt;
    // Forty seeds over two lines reach both. A deal taken from the damage, such as 3, 77 or
    // 99999999, would appear as an extra number in the set.
    for (int seed = 1; seed <= 40; ++seed) dealt.insert(lists.GetRandomShuffleModel(Type::FourK, seed).GetValue());
    EXPECT_EQ(dealt, (std::set<std::int32_t>{1, 2}));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "The copy of shuffle DB fourk is damaged"));
    EXPECT_FALSE(std::filesystem::is_symlink(Copy(Type::FourK)));
    EXPECT_EQ(Read(Copy(Type::FourK)), "1\n2\n");
    if (c.bytes.empty()) {
      // Still the old text, so the repair replaced the link and did not write through it.
      EXPECT_EQ(Read(elsewhere), "77\n");
    }

    // Repaired: the next start reads it without a word.
    logs.Clear();
    EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::FourK, false), 2);
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "damaged"));
  }
}

// A link where the copies' folder should be would have them read from and written to wherever
// it leads: it is kept aside, with an error, and the copies are made in a folder of their own.
TEST_F(DealSelectionTest, ALinkWhereTheCopiesFolderShouldBeIsKeptAside) {
  namespace fs = std::filesystem;
  const fs::path outside = DataDir() / "outside";
  const fs::path folder = DataDir() / "shuffle";
  fs::create_directories(outside);
  Ship(Type::FourK, "1\n2\n");
  // A copy of another list, with its hash, where the link leads: never dealt from.
  std::ofstream(outside / ShuffleModel::ListName(Type::FourK), std::ios::binary) << "1\n2\n";
  // The link can only be created where nothing exists, so a folder left there has to go first.
  fs::remove_all(folder);
  fs::create_directory_symlink(outside, folder);
  logs.Clear();

  ShuffleIdDistribution lists;
  EXPECT_EQ(lists.GetIdCount(Type::FourK, false), 2);
  // Taken before the checks below, because the new folder and the copy in it are complete only
  // after the frames and the join.
  const fs::path copy = Copy(Type::FourK);
  // symlink_status looks at the entry itself. A plain is_directory(folder) would follow a link and
  // pass even if it were still there.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
  EXPECT_EQ(Read(copy), "1\n2\n");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "The folder " + folder.string() + " cannot hold the game's files: it is a link"));
  // Just the planted file may be found, so neither a hash nor any other file was written through
  // the link.
  std::vector<std::string> outsideFiles;
  for (const auto& entry : fs::directory_iterator(outside)) outsideFiles.push_back(entry.path().filename().string());
  EXPECT_EQ(outsideFiles, std::vector<std::string>{ShuffleModel::ListName(Type::FourK)});
}

// A list a build no longer ships is played from its copy while the copy is the list it copied;
// nothing can repair it then, so a damaged one deals nothing.
TEST_F(DealSelectionTest, ACopyOfAListNoLongerShippedIsPlayedOnlyWhileIntact) {
  Ship(Type::Solvable_Hard, "5\n6\n");
  { ShuffleIdDistribution first; }
  // Besides checking, this call finishes the copy; it has to happen while the list is still
  // shipped, as afterwards there is nothing left to copy from.
  ASSERT_TRUE(std::filesystem::exists(Copy(Type::Solvable_Hard)));
  Unship(Type::Solvable_Hard);
  EXPECT_EQ(ShuffleIdDistribution().GetIdCount(Type::Solvable_Hard, false), 2);

  std::ofstream(Copy(Type::Solvable_Hard), std::ios::binary) << "99999999\n";
  logs.Clear();
  ShuffleIdDistribution lists;
  EXPECT_EQ(lists.GetIdCount(Type::Solvable_Hard, false), 0);
  EXPECT_EQ(lists.GetRandomShuffleModel(Type::Solvable_Hard, 3).GetValue(), 0);
  // An error here, where the same damage is a warning as long as a shipped list can mend it.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "The copy of shuffle DB solvable_hard is damaged"));
}

TEST_F(DealSelectionTest, MissingListsAreEmptyAndOnlyTheShippedKindsComplain) {
  Ship(Type::FourK, "1\n");
  ShuffleIdDistribution lists;
  EXPECT_EQ(lists.GetIdCount(Type::Solvable_Hard, false), 0);
  EXPECT_EQ(lists.GetIdCount(Type::HardNo4K, false), 0);
  // Nothing above asked for easyno4k, so the complaints come from going through the shipped kinds
  // and not from a lookup. A missing crowd-sourced list gets no error, just the warning when its
  // count is asked for.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot find shuffle DB shuffle/hardno4k in build"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot find shuffle DB shuffle/easyno4k in build"));
  EXPECT_FALSE(logs.Contains(LogLevel::Error, "solvable_hard"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Cannot read count of shuffle IDS from solvable_hard"));
  // A number outside the types (from storage or a remote value) has no list either.
  const auto unknown = static_cast<Type>(9);
  EXPECT_EQ(lists.GetIdCount(unknown, false), 0);
  // An unknown type falls back to FourK with deal 0, on the seeded way as well as the unseeded
  // one.
  EXPECT_EQ(lists.GetRandomShuffleModel(unknown, 3).ToString(), "[ShuffleModel] FourK 0 ");
  EXPECT_EQ(lists.GetRandomShuffleModel(unknown, 0).ToString(), "[ShuffleModel] FourK 0 ");
}

TEST_F(DealSelectionTest, AListThatCannotBeCopiedIsReadAsShipped) {
  Ship(Type::FourK, "1\n2\n");
  // The copies' folder is taken by a file.
  std::ofstream(DataDir() / "shuffle") << "in the way";
  ShuffleIdDistribution lists;
  EXPECT_EQ(lists.GetIdCount(Type::FourK, false), 2);
  // No frame has been stepped yet, so the failure is logged while the lists are being opened, and
  // the shipped list still serves.
  EXPECT_GT(logs.Count(LogLevel::Exception), 0u);
}

TEST_F(DealSelectionTest, SharesByListLengthCoverEveryNumber) {
  Ship(Type::FourK, Lines(1, 1000));
  Ship(Type::EasyNo4K, Lines(5000, 3000));
  // Three lists of ten lines give equal shares for the rounding cases; Solvable_Hard and
  // Solvable_Very_Hard stay unshipped and so have a length of 0.
  Ship(Type::HardNo4K, Lines(9000, 10));
  Ship(Type::Solvable_Easy, Lines(9100, 10));
  Ship(Type::Solvable_Medium, Lines(9200, 10));
  ShuffleIdDistribution lists;
  struct Case {
    std::vector<Type> types;
    int number;
    Type expected;
  };
  // A type gets a share of the numbers 0 to 99 by its list's length: 3000 and 1000 lines make 75
  // and 25, so 74 is the last EasyNo4K number and 75 the first FourK one. A single filled list
  // among the types takes the whole range.
  const std::vector<Case> cases = {
      {{Type::EasyNo4K, Type::FourK}, 0, Type::EasyNo4K},
      {{Type::EasyNo4K, Type::FourK}, 74, Type::EasyNo4K},
      {{Type::EasyNo4K, Type::FourK}, 75, Type::FourK},
      {{Type::EasyNo4K, Type::FourK}, 99, Type::FourK},
      // Equal thirds: 33, 34 and 33 numbers, so 99 still picks the last type.
      {{Type::HardNo4K, Type::Solvable_Easy, Type::Solvable_Medium}, 32, Type::HardNo4K},
      {{Type::HardNo4K, Type::Solvable_Easy, Type::Solvable_Medium}, 33, Type::Solvable_Easy},
      {{Type::HardNo4K, Type::Solvable_Easy, Type::Solvable_Medium}, 99, Type::Solvable_Medium},
      // Empty lists leave every number to FourK.
      {{Type::Solvable_Hard, Type::Solvable_Very_Hard}, 10, Type::FourK},
      {{Type::HardNo4K, Type::Solvable_Hard}, 50, Type::HardNo4K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ShuffleIdDistribution::GetShuffleTypeForRandomWithChance(lists.GetRandomIntervalsAutoBasedOnCount(c.types),
                                                                        c.number),
              c.expected);
  }
  const auto shares = lists.GetRandomIntervalsAutoBasedOnCount({Type::EasyNo4K, Type::FourK});
  ASSERT_EQ(shares.size(), 2u);
  // Ranges include their start and exclude their end, so neighbours share the bound 75 without
  // both claiming it.
  EXPECT_EQ(shares[0].first, std::make_pair(0, 75));
  EXPECT_EQ(shares[1].first, std::make_pair(75, 100));
}

TEST_F(DealSelectionTest, RoundWeightsFollowTheTable) {
  ShuffleIdTournamentDistributionQFModule module;
  struct Case {
    int round;
    int fourK, easy, hard;
  };
  // Rounds 1 to 3 split 100 between the types, for example 40 + 50 + 10 in round 1. Round 0 is all
  // FourK, and round 4, past the table, gives each type the full 100.
  for (const Case& c : std::vector<Case>{{0, 100, 0, 0}, {1, 40, 50, 10}, {2, 10, 75, 15}, {3, 0, 80, 20}, {4, 100, 100, 100}}) {
    SCOPED_TRACE(c.round);
    EXPECT_EQ(module.GetShuffleWeightForTypeAndRound(Type::FourK, c.round).GetWeight(), c.fourK);
    EXPECT_EQ(module.GetShuffleWeightForTypeAndRound(Type::EasyNo4K, c.round).GetWeight(), c.easy);
    EXPECT_EQ(module.GetShuffleWeightForTypeAndRound(Type::HardNo4K, c.round).GetShuffleType(), Type::HardNo4K);
    EXPECT_EQ(module.GetShuffleWeightForTypeAndRound(Type::HardNo4K, c.round).GetWeight(), c.hard);
  }
  // FourK's own weight in round 1 is 40, so the 100 shows that an unknown type gets a fixed
  // fallback and not FourK's table entry.
  const ShuffleWeight other = module.GetShuffleWeightForTypeAndRound(Type::Solvable_Hard, 1);
  EXPECT_EQ(other.GetWeight(), 100);
  EXPECT_EQ(other.GetShuffleType(), Type::FourK);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "ShuffleType unknown: Solvable_Hard"));
}

TEST_F(DealSelectionTest, RoundDealsTakeTheirTypeFromTheRoundWeights) {
  ShuffleIdTournamentDistributionQFModule weights;
  // Added before the manager starts, so the weights are there when it first looks for them.
  modules.Add(&weights);
  Ship(Type::FourK, Lines(1, 100));
  Ship(Type::EasyNo4K, Lines(1001, 100));
  Ship(Type::HardNo4K, Lines(2001, 100));
  ShuffleManager* manager = StartManager();
  std::set<Type> roundThree;
  for (int seed = 1; seed <= 60; ++seed) {
    // Round 2 would give FourK a weight of just 10, so FourK on all 60 seeds means that practice
    // rounds ignore the weights.
    const ShuffleModel practice = manager->GetRandomShuffleModelForGame(2, TournamentType::Practice, seed);
    EXPECT_EQ(practice.GetShuffleType(), Type::FourK);
    EXPECT_LE(practice.GetValue(), 100);
    const ShuffleModel third = manager->GetRandomShuffleModelForGame(3, TournamentType::Normal, seed);
    roundThree.insert(third.GetShuffleType());
    // The lists start at 1, 1001 and 2001, so dividing by 1000 names the list: 1 for EasyNo4K, 2
    // for HardNo4K. This catches a deal labelled with one type but drawn from another list.
    EXPECT_EQ(third.GetValue() / 1000, third.GetShuffleType() == Type::EasyNo4K ? 1 : 2);
    EXPECT_EQ(third.GetValue(), manager->GetRandomShuffleModelForGame(3, TournamentType::Normal, seed).GetValue());
  }
  // FourK has weight 0 in round 3 and must not appear; 60 seeds are enough to meet HardNo4K with
  // its weight of 20.
  EXPECT_EQ(roundThree, (std::set<Type>{Type::EasyNo4K, Type::HardNo4K}));
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Shuffle round: 3 type: "));

  // All weights at 0: the draw names nothing and the round keeps FourK.
  weights.round_1_4k.OverwriteValue("0");
  weights.round_1_easy_no_4k.OverwriteValue("0");
  weights.round_1_hard_no_4k.OverwriteValue("0");
  EXPECT_EQ(manager->GetRandomShuffleModelForGame(1, TournamentType::Normal, 4).GetShuffleType(), Type::FourK);
}

TEST_F(DealSelectionTest, OrlunRoundsWithoutWeightsPickByListLength) {
  Ship(Type::FourK, Lines(1, 100));
  Ship(Type::EasyNo4K, Lines(1001, 300));
  ShuffleManager* manager = StartManager();
  std::set<Type> types;
  // With 300 and 100 lines the shares are 75 and 25, so 80 seeds see both types.
  for (int seed = 1; seed <= 80; ++seed) {
    const ShuffleModel deal = manager->GetRandomShuffleModelForGame(1, TournamentType::Orlun, seed);
    types.insert(deal.GetShuffleType());
    EXPECT_EQ(deal.GetValue() > 1000, deal.GetShuffleType() == Type::EasyNo4K);
  }
  EXPECT_EQ(types, (std::set<Type>{Type::EasyNo4K, Type::FourK}));
  // Without weights every other kind of round is FourK.
  EXPECT_EQ(manager->GetRandomShuffleModelForGame(3, TournamentType::Normal, 5).GetShuffleType(), Type::FourK);
  // HardNo4K was not shipped, which leaves the whole range to EasyNo4K whatever the seed draws.
  const ShuffleModel basement = manager->GetRandomShuffleIdOfTypes({Type::HardNo4K, Type::EasyNo4K}, 3);
  EXPECT_EQ(basement.GetShuffleType(), Type::EasyNo4K);
}

TEST_F(DealSelectionTest, ForcedDealsAndTypes) {
  Ship(Type::FourK, Lines(1, 10));
  Ship(Type::HardNo4K, "77,C\n");
  ShuffleManager* manager = StartManager();
  // 314 is in neither list: a forced number is dealt as it stands, without being looked up.
  manager->forceShuffleId = 314;
  EXPECT_EQ(manager->GetRandomShuffleModelForGame(1, TournamentType::Normal, 1).ToString(), "[ShuffleModel] FourK 314 ");
  manager->forceScenario = "B";
  const ShuffleModel round = manager->GetRandomShuffleModelForGame(1, TournamentType::Normal, 1);
  // Forcing a scenario along with the number moves a game round from FourK to Solvable_Easy. A
  // call that asks for a type, as below, keeps the type it asked for.
  EXPECT_EQ(round.GetShuffleType(), Type::Solvable_Easy);
  EXPECT_EQ(round.GetScenario(), "B");
  const ShuffleModel ofType = manager->GetRandomShuffleIdOfType(Type::EasyNo4K, 1);
  EXPECT_EQ(ofType.GetShuffleType(), Type::EasyNo4K);
  EXPECT_EQ(ofType.GetValue(), 314);
  EXPECT_EQ(manager->GetRandomShuffleIdOfTypes({Type::HardNo4K, Type::FourK}, 1).GetShuffleType(), Type::HardNo4K);

  // A number of -1 turns the forced deal off. The forced scenario B is still set, yet the deals
  // below carry the C of their list line, so it has no effect without a forced number.
  manager->forceShuffleId = -1;
  // This list has a single line, so 77 is the one possible answer for any seed, and getting it
  // from calls that ask for FourK shows that the forced type wins.
  manager->forcedShuffleType = "HardNo4K";
  for (const ShuffleModel& deal : {manager->GetRandomShuffleModelForGame(2, TournamentType::Normal, 5),
                                   manager->GetRandomShuffleIdOfType(Type::FourK, 5),
                                   manager->GetRandomShuffleIdOfTypes({Type::FourK}, 5)}) {
    EXPECT_EQ(deal.GetValue(), 77);
    EXPECT_EQ(deal.GetScenario(), "C");
  }
  manager->forcedShuffleType = "Hard";
  // A name that matches no type throws; it does not quietly fall back to the type asked for.
  EXPECT_THROW(manager->GetRandomShuffleIdOfType(Type::FourK, 5), ArgumentException);
}

TEST_F(DealSelectionTest, TheManagerAnnouncesItselfWhileItLives) {
  Ship(Type::FourK, "1\n");
  ShuffleManager* manager = StartManager();
  EXPECT_TRUE(logs.Contains(LogLevel::Info, ShuffleManager::kCreatedMessage));
  EXPECT_EQ(AnnouncedProvider<ShuffleManager>(), manager);
  // Destruction takes effect at once, so the provider must be gone without another frame. The
  // pointer dangles from here on and is not used again.
  platform::SceneObject::DestroyImmediate(manager->GetSceneObject());
  EXPECT_EQ(AnnouncedProvider<ShuffleManager>(), nullptr);
}

}  // namespace
}  // namespace Quenfold::RoundTest
