/*
 * Checks two stores of opponent profiles on databases made for the test: a table that fills itself
 * from a JSON resource when it is registered, and an older helper filled one player at a time.
 * Seeding happens inside Register, so a test that wants its own profiles has to point the
 * resources root at them before that call. Players are then drawn by number and compared as sets
 * of ids, because the order of a draw is left open. The last tests follow use counts through
 * marking and reset, and pin down how a first name is cut from a full name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/system/resources.h"
#include "round/players/player.h"
#include "tournaments/manager/opponents_db_helper.h"
#include "tournaments/manager/opponents_table.h"
#include "tournaments/manager/tournaments_fixture.h"
#include "tournaments/opponents.h"

namespace Quenfold::TournamentsTest {
namespace {

// The table on a database of the test's data folder, its seed read from a resources folder of the
// test's own when one is written.
class OpponentsTableTest : public TournamentsTest {
 protected:
  // The resources root is static state shared by the whole process. Without the reset the next
  // test would look for its resources in this test's data folder.
  ~OpponentsTableTest() override { platform::Resources::ResetForTests(); }

  // Call it before the Register that is to read the text. The stream is a temporary, so the file
  // is written out and closed before the root is switched; a second call overwrites the first
  // seed.
  void WriteSeed(const std::string& text) {
    const std::filesystem::path root = DataDir() / "resources";
    std::filesystem::create_directories(root);
    std::ofstream(root / "opponents_gender.json") << text;
    platform::Resources::SetRoot(root);
  }
  // The folder exists but holds no opponents_gender.json, so the next Register fails while
  // seeding.
  void NoSeed() {
    std::filesystem::create_directories(DataDir() / "empty");
    platform::Resources::SetRoot(DataDir() / "empty");
  }
  // Calls with the same name have to reach the same database, which is what lets one test register
  // two tables on one store.
  DBHelper& Db() { return DBHelper::GetInstance("opponents_test.db"); }

  // Two rows have bundle true and one has false, so the number stored (3) differs from the number
  // that can be drawn (2). Country ids are strings holding a number, genders are plain numbers.
  static constexpr const char* kThree = R"([
    {"name": "Ann Lee", "facebook_id": "11", "country_id": "250", "bundle": true, "gender": 2},
    {"name": "Bo-Ki Yun", "facebook_id": "12", "country_id": "410", "bundle": true, "gender": 1},
    {"name": "Cy", "facebook_id": "13", "country_id": "76", "bundle": false, "gender": 1}])";
};

TEST_F(OpponentsTableTest, ThreeProfilesTwoWithPicturesGiveTwoDistinctPlayers) {
  WriteSeed(kThree);
  OpponentsTable table(Db());
  Db().Register(table);
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.GetTableName(), "OpponentsSchema");
  // Asks for more than there are: 13 is left out for its bundle value, and the draw comes back
  // short with 2 players instead of repeating one to reach 7.
  auto players = table.getOpponents(7);
  ASSERT_EQ(players.size(), 2u);
  std::set<std::string> ids;
  for (const auto& p : players) {
    ids.insert(p->GetFacebookId());
    EXPECT_FALSE(p->IsLocalPlayer());
    EXPECT_TRUE(p->HasAvatar());
  }
  EXPECT_EQ(ids, (std::set<std::string>{"11", "12"}));
  for (const auto& p : players) {
    // Found by id, since the player's place in the draw is not fixed.
    if (p->GetFacebookId() == "12") {
      EXPECT_EQ(p->GetFirstName(), "Bo-Ki");  // the blank comes first
      EXPECT_EQ(p->GetCountry(), 410);
      EXPECT_EQ(p->GetGender(), Player::Gender::Male);
    }
  }
  EXPECT_TRUE(table.getOpponents(0).empty());
}

TEST_F(OpponentsTableTest, ASecondRegistrationDoesNotSeedAgain) {
  WriteSeed(kThree);
  OpponentsTable table(Db());
  Db().Register(table);
  // A new table object on the same database. If seeding depended on the object and not on what is
  // stored, the count would be 6.
  OpponentsTable again(Db());
  Db().Register(again);
  EXPECT_EQ(again.Count(), 3);
}

TEST_F(OpponentsTableTest, AFailedSeedRollsBackAndIsRedoneAtTheNextRegistration) {
  NoSeed();
  OpponentsTable table(Db());
  EXPECT_ANY_THROW(Db().Register(table));
  EXPECT_TRUE(table.getOpponents(7).empty());  // logged, no table: no opponents
  WriteSeed(kThree);
  // The same object is registered again. A count of 3 shows that the failed attempt left behind
  // neither rows nor a mark that the seeding was done.
  Db().Register(table);
  EXPECT_EQ(table.Count(), 3);
}

TEST_F(OpponentsTableTest, BadRowsAreSkippedAndANonListRaises) {
  // One row of seven survives. The others lack a name, have a country with a trailing letter, a
  // fraction or a bare number in place of a string, have a gender too large for 32 bits, or are no
  // object at all. The minus sign of the first is accepted.
  const auto rows = OpponentsTable::ReadSeed(R"([
    {"name": "Ok Row", "facebook_id": "1", "country_id": "-12", "bundle": true, "gender": 1},
    {"facebook_id": "2", "country_id": "12", "bundle": true, "gender": 1},
    {"name": "Bad Country", "facebook_id": "3", "country_id": "12a", "bundle": true, "gender": 1},
    {"name": "Float Country", "facebook_id": "4", "country_id": "1.5", "bundle": true, "gender": 1},
    {"name": "Number Country", "facebook_id": "5", "country_id": 12, "bundle": true, "gender": 1},
    {"name": "Huge Gender", "facebook_id": "6", "country_id": "1", "bundle": true, "gender": 99999999999},
    7])");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Country, -12);
  EXPECT_EQ(rows[0].Bundle, 1);
  EXPECT_EQ(rows[0].UseCount, 0);
  // Skipping works row by row: text whose top level is no list, or that is broken JSON, raises
  // instead of giving an empty result.
  EXPECT_ANY_THROW(OpponentsTable::ReadSeed(R"({"name": "x"})"));
  EXPECT_ANY_THROW(OpponentsTable::ReadSeed("[{"));
}

TEST_F(OpponentsTableTest, TheShippedProfilesAreManyAndVaried) {
  // No root is set here, so the seed comes from the default resources.
  OpponentsTable table(Db());
  Db().Register(table);
  EXPECT_GE(table.Count(), 60);
  auto drawn = table.getOpponents(7);
  EXPECT_EQ(drawn.size(), 7u);
  for (const auto& p : drawn) {
    EXPECT_FALSE(p->GetFacebookId().empty());
    // The check for an empty id above is needed, because an empty string has no wrong character
    // either and would pass this one.
    EXPECT_EQ(p->GetFacebookId().find_first_not_of("0123456789"), std::string::npos);
  }
}

TEST_F(OpponentsTableTest, UseCountsAndTheirRate) {
  WriteSeed(kThree);
  OpponentsTable table(Db());
  Db().Register(table);
  auto players = table.getOpponents(2);
  // Drawing from the table does not count as use; the caller marks the players. The older store
  // below marks them as it draws.
  EXPECT_DOUBLE_EQ(table.GetUseRate(), 0.0);
  table.IncrementUseCount(*players[0]);
  table.IncrementUseCount(std::vector<Player*>{players[0].get(), players[1].get()});
  // The rate is the share of profiles used at least once, not a mean of the counts: players[0] was
  // marked twice and players[1] once, which gives 2 of 3, where the mean would be 3 / 3 = 1.
  EXPECT_NEAR(table.GetUseRate(), 2.0 / 3.0, 1e-9);
  table.ResetUseCountForAll();  // below the threshold: kept
  EXPECT_NEAR(table.GetUseRate(), 2.0 / 3.0, 1e-9);
  table.ClearDataBase();
  EXPECT_TRUE(table.getOpponents(7).empty());
}

TEST_F(OpponentsTableTest, TheOlderStoreDrawsMarksResetsAndRenames) {
  OpponentsDBHelper store("old_opponents.db");
  store.CreateDb();
  // With no rows there is no share to give, and the rate is NaN. It needs isnan, as NaN compares
  // unequal even to itself.
  EXPECT_TRUE(std::isnan(store.GetUseRate()));
  for (const Opponents& o : {Opponents{.Name = "Ann Lee", .FacebookId = "11", .Country = 250, .HasAvatar = 1, .Bundle = 1, .Gender = 2},
                             Opponents{.Name = "Bo", .FacebookId = "12", .Country = 410, .HasAvatar = 0, .Bundle = 0, .Gender = 1},
                             Opponents{.Name = "Cy", .FacebookId = "13", .Country = 76, .HasAvatar = 1, .Bundle = 1, .Gender = 1}}) {
    store.AddPlayer(Player(o));
  }
  EXPECT_EQ(store.insertions, 3);
  EXPECT_TRUE(store.getOpponents(0).empty());
  EXPECT_DOUBLE_EQ(store.GetUseRate(), 0.0);

  // The draw itself marks its players as used, so taking all three moves the rate from 0 to 1.
  const auto drawn = store.getOpponents(7);  // no picture filter here
  std::set<std::string> ids;
  for (const auto& p : drawn) ids.insert(p->GetFacebookId());
  EXPECT_EQ(ids, (std::set<std::string>{"11", "12", "13"}));
  EXPECT_DOUBLE_EQ(store.GetUseRate(), 1.0);
  store.ResetUseCountForAll();
  EXPECT_DOUBLE_EQ(store.GetUseRate(), 0.0);

  // A table name is never pasted from the caller: only the store's own is accepted.
  EXPECT_EQ(store.Update("Opponents\" WHERE 1; DROP TABLE Opponents; --", "Ann", "Eve"), 0);
  // Ann Lee is found under her first name, and the result of 1 stands for the one row changed.
  EXPECT_EQ(store.Update(OpponentsDBHelper::kTableName, "Ann", "Eve"), 1);
  std::set<std::string> names;
  for (const auto& p : store.getOpponents(3)) names.insert(p->GetFirstName());
  EXPECT_EQ(names, (std::set<std::string>{"Eve", "Bo", "Cy"}));

  // The upgrade leaves the store as it was before the first player: the rate is NaN again, not 0.
  store.onUpgrade(1, 2);
  EXPECT_TRUE(std::isnan(store.GetUseRate()));
}

TEST_F(OpponentsTableTest, FirstNames) {
  struct Case {
    const char* name;
    const char* first;
  };
  // The cut is at the first blank, or at the hyphen where no blank serves, and a separator at
  // index 0 does not cut. So " Ann-Lee" passes over its leading blank and is cut at the hyphen,
  // while "-Ann" stays whole.
  for (const Case& c : {Case{"Ann Mary Lee", "Ann"}, Case{"Jean-Luc", "Jean"}, Case{"Cy", "Cy"},
                        Case{"-Ann", "-Ann"}, Case{" Ann-Lee", " Ann"}, Case{" Ann", " Ann"}, Case{"", ""}}) {
    EXPECT_EQ(OpponentsDBHelper::TryToGetFirstName(c.name), c.first) << "'" << c.name << "'";
    // The same names also go through Player, because the helper and the player must agree on the
    // first name.
    Opponents row;
    row.Name = c.name;
    EXPECT_EQ(Player(row).GetFirstName(), c.first) << "'" << c.name << "'";
  }
  Opponents row{.Id = 4, .Name = "Ann", .FacebookId = "9", .Country = 1, .HasAvatar = 1, .UseCount = 0, .Bundle = 1, .Gender = 2};
  EXPECT_EQ(row.ToString(), "[Opponents: Id=4, Name=Ann, FacebookId=9, Country=1, HasAvatar=1, UseCount=0, Bundle=1, Gender=2]");
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
