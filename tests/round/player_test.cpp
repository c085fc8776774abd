/*
 * Checks how a player keeps its level, announces changes to its properties and signals a stuck
 * board. Most tests build a Player, hook a recorder onto its own bus, call setters and compare the
 * recorded strings with the expected ones, so both the number and the order of announcements
 * matter. The stored level lives in the preferences under one key, which ties the players of a
 * test to each other. The social id goes over the global bus instead, so that test has to unhook
 * its listener itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/private_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/round_fixture.h"
#include "tournaments/opponents.h"

namespace Quenfold::RoundTest {
namespace {

using PlayerTest = RoundTest;

// Every property update of a player's bus, as "name old->new".
template <class T>
std::shared_ptr<std::vector<std::string>> WatchUpdates(Player& player) {
  // The lambda holds its own reference to the vector, so the record lives as long as the listener.
  // The vector's address doubles as the owner key, which keeps several watchers on one bus apart.
  auto seen = std::make_shared<std::vector<std::string>>();
  player.myBus->AddListener<PrivateChannel::PropertyUpdate<T>>(
      static_cast<const void*>(seen.get()), [seen](PrivateChannel::PropertyUpdate<T>& e) {
        // Strings are joined as they are; other types go through int, so a bool reads as 0 or 1
        // and an enum as its number.
        if constexpr (std::is_same_v<T, std::string>) {
          seen->push_back(e.name + " " + e.oldValue + "->" + e.newValue);
        } else {
          seen->push_back(e.name + " " + std::to_string(static_cast<int>(e.oldValue)) + "->" +
                          std::to_string(static_cast<int>(e.newValue)));
        }
      });
  return seen;
}

TEST_F(PlayerTest, ANewPlayerStartsAtTheStoredOrDefaultLevelUnderTheSharedKey) {
  Player fresh;
  EXPECT_EQ(fresh.GetLevel(false), 17);
  EXPECT_EQ(fresh.LevelKey(), "TODO_level");
  EXPECT_EQ(fresh.defaultPictureAvatarIndex, -1);

  QFPlayerPrefs::SetPref("TODO_level", 60);
  EXPECT_EQ(Player().GetLevel(false), 50);  // clamped to max_level
  QFPlayerPrefs::SetPref("TODO_level", 23);
  Player opponent;
  EXPECT_EQ(opponent.GetLevel(false), 23);  // every player shares the key

  // The default counts only when nothing is stored, so the key left at 23 above has to be deleted
  // before the new default can show.
  autoOpponent.default_level.OverwriteValue("0");
  QFPlayerPrefs::DeletePref("TODO_level");
  EXPECT_EQ(Player().GetLevel(false), 1);  // clamped to min_level
}

TEST_F(PlayerTest, OnlyTheLocalPlayersChangedLevelIsStoredAndEveryChangeIsAnnounced) {
  Player user;
  user.isLocalPlayer = true;
  Player opponent;
  auto userUpdates = WatchUpdates<int>(user);
  // Three calls give two updates: 17 goes to 30, the second 30 changes nothing, and 99 is cut to
  // 50 before it is announced and stored.
  user.SetLevel(30, false);
  user.SetLevel(30, true);
  user.SetLevel(99, true);
  EXPECT_EQ(*userUpdates, (std::vector<std::string>{"level 17->30", "level 30->50"}));
  EXPECT_EQ(QFPlayerPrefs::GetPref("TODO_level", -1), 50);

  opponent.SetLevel(5, true);
  EXPECT_EQ(opponent.GetLevel(false), 5);
  EXPECT_EQ(QFPlayerPrefs::GetPref("TODO_level", -1), 50);

  // The modifier is kept apart from the level: GetLevel(true) adds it, 50 - 3 = 47, while
  // GetLevel(false) still reads 50.
  user.gameData->SetLevelTemporaryModifier(-3);
  EXPECT_EQ(user.GetLevel(true), 47);
  EXPECT_EQ(user.GetLevel(false), 50);
  EXPECT_EQ(userUpdates->back(), "level_modifier 0->-3");
}

TEST_F(PlayerTest, SettersAnnounceOnlyChanges) {
  Player player("Ann");
  auto texts = WatchUpdates<std::string>(player);
  auto numbers = WatchUpdates<int>(player);
  auto genders = WatchUpdates<Player::Gender>(player);
  // Setting the value a property already has must stay silent; this call, SetCountry(0) and the
  // second SetGender leave no trace in the records.
  player.SetFirstName("Ann");
  player.SetFirstName("Bo");
  player.SetPhotoPath("a.png");
  player.SetCountry(0);
  player.SetCountry(44);
  player.SetGender(Player::Gender::Female);
  player.SetGender(Player::Gender::Female);
  EXPECT_EQ(*texts, (std::vector<std::string>{"name Ann->Bo", "avatar ->a.png"}));
  EXPECT_EQ(*numbers, (std::vector<std::string>{"country 0->44"}));
  EXPECT_EQ(*genders, (std::vector<std::string>{"gender 0->2"}));
}

TEST_F(PlayerTest, TheSocialIdIsAlwaysKeptAndAnnouncedForTheUserOnly) {
  std::vector<std::string> announced;
  EventBus::Instance().AddListener<PlayerPropertiesChannel::FacebookIdPropertyUpdate>(
      static_cast<const void*>(this), [&](auto& e) { announced.push_back(e.facebookId); });
  Player user, other;
  user.isLocalPlayer = true;
  // Both values count as having no id, yet each is still stored and sent out, so the listener
  // hears three messages in all.
  for (const char* id : {"", "0"}) {
    user.SetFacebookId(id);
    EXPECT_FALSE(user.HasFacebookId());
  }
  user.SetFacebookId("123");
  other.SetFacebookId("456");
  EXPECT_TRUE(user.HasFacebookId());
  EXPECT_EQ(other.GetFacebookId(), "456");
  EXPECT_EQ(announced, (std::vector<std::string>{"", "0", "123"}));
  // The lambda refers to a local vector, so it must leave the global bus before the test returns.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(PlayerTest, AnOpponentRowGivesNameCountryAvatarGenderAndBundle) {
  struct Row {
    std::int32_t gender;
    Player::Gender expected;
  };
  // Of the three row values only 1 gives Male; 0 and 2 both give Female.
  for (const Row& row : {Row{0, Player::Gender::Female}, Row{1, Player::Gender::Male}, Row{2, Player::Gender::Female}}) {
    Opponents opponent{.Name = "Kara Lind", .FacebookId = "9", .Country = 7, .HasAvatar = 1, .UseCount = 3,
                       .Bundle = 1, .Gender = row.gender};
    Player player(opponent);
    // The row's full name is cut to its first word.
    EXPECT_EQ(player.GetFirstName(), "Kara");
    EXPECT_EQ(player.GetCountry(), 7);
    EXPECT_EQ(player.GetUseCount(), 3);
    EXPECT_TRUE(player.HasAvatar());
    EXPECT_EQ(player.GetGender(), row.expected);
    EXPECT_TRUE(player.gameData->IsBundle());
  }
}

TEST_F(PlayerTest, InitGivesFreshRoundDataAndTheTextFormReadsIt) {
  Player player("Ann");
  player.gameData->SetPlayerScore(40);
  player.gameData->CardsSent = 12;
  EXPECT_EQ(player.ToString(), "Player Ann with country id 0 isLocal False has score 40 and cards sent 12");
  player.Init();
  EXPECT_EQ(player.gameData->GetPlayerScore(), 0);
  // Round data is a precondition of the text form, and the AI helper is one of SetLevel. Without
  // them the calls throw instead of reading a null pointer.
  player.gameData.reset();
  EXPECT_THROW(player.ToString(), NullReferenceException);
  player.aiHelper.reset();
  EXPECT_THROW(player.SetLevel(3, false), NullReferenceException);
}

TEST_F(PlayerTest, AClassicPlayerGettingStuckTellsItsEndOfRoundBusOnce) {
  Player player;
  RAVazuruzud::SolitaireBoardModel board;
  board.endGameManagerBus = EventBus::BusFactory();
  player.gameData->board = &board;
  int stuck = 0;
  board.endGameManagerBus->AddListener<BoardChannel::UserGotStuck>(static_cast<const void*>(this), [&](auto& e) {
    EXPECT_EQ(e.user, &player);
    ++stuck;
  });
  auto flags = WatchUpdates<bool>(player);
  // The first call raises the flag and tells the board's bus, the repeat does nothing, and
  // clearing it is announced as a property change but not as a second stuck message.
  player.gameData->SetStuck(true);
  player.gameData->SetStuck(true);
  player.gameData->SetStuck(false);
  EXPECT_EQ(stuck, 1);
  EXPECT_EQ(*flags, (std::vector<std::string>{"stuck 0->1", "stuck 1->0"}));
}

}  // namespace
}  // namespace Quenfold::RoundTest
