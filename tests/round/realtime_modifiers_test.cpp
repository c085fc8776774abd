/*
 * Checks how a player's level and its temporary modifier shift with results, spent magic and
 * boards that become ready. The tests call no rule directly: they publish messages on the global
 * bus, the modifiers object made by the fixture reacts, and the player's level, modifier and
 * stored preference are read back. A round start or a restored multiplier gives that object its
 * local player, and the announced tournament manager gives it the round number. The last test
 * covers the module that creates the object from its settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/user_manager.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "platform/system/log_sink.h"
#include "round/difficulty/player_realtime_modifiers.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/results/end_game_result.h"
#include "round/round_fixture.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::RoundTest {
namespace {

// The round number is public so that a test can move the tournament on between two messages while
// the manager keeps pointing at the same object.
class KnockoutRound : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  int round = 1;
};

// A result that says what the test wants.
class FixedResult : public IEndGameResult {
 public:
  explicit FixedResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  // Win and loss come from the shared helpers, so this result cannot disagree with its own type.
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

class RealtimeModifiersTest : public RoundTest {
 protected:
  // Members are built before this body runs, so the modifiers object exists before this user
  // manager is installed and has to find the user later, when messages arrive.
  RealtimeModifiersTest() {
    UserManager::SetInstance(&users);
    user().isLocalPlayer = true;
    tournaments.tournamentModel = &knockout;
  }
  // The user manager dies with the fixture, so the global pointer to it is cleared first.
  ~RealtimeModifiersTest() override { UserManager::SetInstance(nullptr); }

  Player& user() { return *UserPlayerOf(users); }
  void Start() {
    EventBus::Instance().Publish(GameChannel::StartGame({&user()}, nullptr, nullptr));
  }
  void Finish(ResultType result) {
    EventBus::Instance().Publish(GameChannel::TheGameHasFinished(std::make_shared<FixedResult>(result)));
  }
  // Called only by tests that need a round number; the others run as rounds outside a tournament.
  void AnnounceTournament() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }

  UserManager users;
  KnockoutRound knockout;
  BaseTournamentManager tournaments;
  std::unique_ptr<PlayerRealtimeModifiers> modifiers = PlayerRealtimeModifiersBase::Create<PlayerRealtimeModifiers>();
};

TEST_F(RealtimeModifiersTest, EveryRoundThatIsNoWinLowersTheLevelAndClearsTheClassicModifier) {
  struct Case {
    ResultType result;
    int level;
  };
  // From level 17 a win adds one and gives 18; anything else, a draw included, takes two and gives
  // 15.
  for (const Case& c : {Case{ResultType::Lost, 15}, Case{ResultType::Lost4K, 15}, Case{ResultType::Draw, 15},
                        Case{ResultType::Forfeit, 15}, Case{ResultType::Abandon, 15}, Case{ResultType::LosePower, 15},
                        Case{ResultType::Won, 18}, Case{ResultType::Won4K, 18}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The user lives through the whole loop, so level and modifier are put back for every case.
    user().SetLevel(17, false);
    user().gameData->SetLevelTemporaryModifier(-3);
    Start();
    Finish(c.result);
    EXPECT_EQ(user().GetLevel(false), c.level);
    EXPECT_EQ(QFPlayerPrefs::GetPref("TODO_level", -1), c.level);
    // Anything but a win drops the modifier to 0; a win leaves it at -3, as no tournament has been
    // announced.
    EXPECT_EQ(user().gameData->GetLevelTemporaryModifier(), c.level < 17 ? 0 : -3);
  }
}

TEST_F(RealtimeModifiersTest, OnlyAWonThirdRoundClearsTheClassicModifier) {
  AnnounceTournament();
  for (int round : {1, 2, 3}) {
    knockout.round = round;
    // Set anew in each pass, so that a 0 can only come from the round just played: rounds 1 and 2
    // keep the 12, round 3 clears it.
    user().gameData->SetLevelTemporaryModifier(12);
    Start();
    Finish(ResultType::Won);
    EXPECT_EQ(user().gameData->GetLevelTemporaryModifier(), round == 3 ? 0 : 12) << round;
  }
}

TEST_F(RealtimeModifiersTest, MagicSpentInARoundLowersTheLevelAndFromTheShopItDoesNot) {
  using Update = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  // The arguments are the old amount, the new amount and the source, so this is one magic spent in
  // a game.
  EventBus::Instance().Publish(Update(3, 2, CurrencyUpdateSource::InGame));
  EXPECT_EQ(user().GetLevel(false), 17) << "no round has given a local player yet";
  Start();
  EventBus::Instance().Publish(Update(3, 2, CurrencyUpdateSource::Shop));
  // A gain is ignored even in a game; only a falling amount lowers the level.
  EventBus::Instance().Publish(Update(2, 3, CurrencyUpdateSource::InGame));
  EXPECT_EQ(user().GetLevel(false), 17);
  EventBus::Instance().Publish(Update(3, 2, CurrencyUpdateSource::InGame));
  EXPECT_EQ(user().GetLevel(false), 10);
  EventBus::Instance().Publish(Update(2, 1, CurrencyUpdateSource::InGame));
  // Each magic spent costs seven levels: 17 to 10, then 3, and the last one would give -4 but
  // stops at the lowest level, 1.
  EventBus::Instance().Publish(Update(1, 0, CurrencyUpdateSource::InGame));
  EXPECT_EQ(user().GetLevel(false), 1);
}

TEST_F(RealtimeModifiersTest, OpponentsGetTheUsersLevelWhenTheirBoardIsReady) {
  Player opponent;  // made before the user's level changes, so it starts from the old stored one
  user().SetLevel(30, false);
  user().gameData->SetLevelTemporaryModifier(3);
  ASSERT_EQ(opponent.GetLevel(false), 17);
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  // The board's player decides whose level is set, so it has to be filled in before the board is
  // announced as ready.
  board->player = &opponent;
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  EXPECT_EQ(opponent.GetLevel(false), 30);  // the real level on a BoardV2 board

  RAVazuruzud::SolitaireBoardModel classic;
  classic.player = &opponent;
  // The user's level and modifier are added, 30 + 3 = 33. No round has started, so the user's
  // values are found without a start message.
  EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(&classic));
  EXPECT_EQ(opponent.GetLevel(false), 33);  // with the user's modifier on the classic board
  EXPECT_EQ(QFPlayerPrefs::GetPref("TODO_level", -1), 30);  // an opponent's level is never stored
  board->Release();
}

TEST_F(RealtimeModifiersTest, TheUsersBoardInATournamentTakesTheRoundsModifier) {
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  board->player = &user();
  board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  // A BoardV2 board keeps the modifier in this component, while the classic board uses the
  // player's own round data; the two halves of the test read different places.
  auto* data = board->managers->AddComponent<BoardV2::PlayerGameDataBoardV2>(board.get());
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  EXPECT_EQ(data->TemporaryModifier, 0) << "outside a tournament";
  AnnounceTournament();
  knockout.round = 3;
  // The same board is announced again, now with a tournament in round 3, which gives 12. Round 1
  // below gives -3.
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  EXPECT_EQ(data->TemporaryModifier, 12);

  RAVazuruzud::SolitaireBoardModel classic;
  classic.player = &user();
  knockout.round = 1;
  EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(&classic));
  EXPECT_EQ(user().gameData->GetLevelTemporaryModifier(), -3);
  knockout.round = 4;  // no such round: the handler fails and the modifier stays
  // The failure does not reach the publisher, so the test can go on and see that the old -3 is
  // untouched.
  EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(&classic));
  EXPECT_EQ(user().gameData->GetLevelTemporaryModifier(), -3);
  board->Release();
}

TEST_F(RealtimeModifiersTest, ARestoredMultiplierTakesTheUserAndAnnouncesTheUpdate) {
  int announced = 0;
  EventBus::Instance().AddListener<TournamentChannel::AfterMultiplierRestoredAndParamsUpdated>(
      static_cast<const void*>(this), [&](auto&) { ++announced; });
  EventBus::Instance().Publish(TournamentChannel::TournamentMultiplierRestored(2));
  EXPECT_EQ(announced, 1);
  // No round was started, so this message alone has given the modifiers object its local player;
  // the level stays as it was.
  EXPECT_EQ(modifiers->localPlayer, &user());
  EXPECT_EQ(user().GetLevel(false), 17);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold::RoundTest

namespace Quenfold::RoundTest {
namespace {

// Settings are read when the module starts, so both the value and the ready callback are put in
// place before AtStartApp. A bad value costs a logged error, not the start: the default model is
// made and success is reported.
TEST_F(RoundTest, TheOpponentsModuleMakesTheDifficultyModelItNamesAndTheDefaultForAnUnknownOne) {
  autoOpponent.AtStartApp();
  EXPECT_NE(dynamic_cast<PlayerRealtimeModifiers*>(autoOpponent.realtimeModifiers.get()), nullptr);
  struct Case {
    const char* value;
    const char* error;
  };
  const Case cases[] = {{"instant", AutoOpponentQFModule::kInstantRetiredError},
                        {"other", AutoOpponentQFModule::kUnknownTypeError}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    AutoOpponentQFModule module;
    module.player_realtime_modifiers.OverwriteValue(c.value);
    // Captured per case, so an error logged for one value cannot satisfy the check for the next.
    platform::LogSink::Capture logs;
    bool loaded = false;
    module.OnReady = [&loaded](bool success) { loaded = success; };
    module.AtStartApp();
    // Rounds keep a difficulty model.
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.error));
    EXPECT_NE(dynamic_cast<PlayerRealtimeModifiers*>(module.realtimeModifiers.get()), nullptr);
    EXPECT_TRUE(loaded);
  }
  AutoOpponentQFModule off;
  off.enabled.OverwriteValue("false");
  bool loaded = false;
  off.OnReady = [&loaded](bool success) { loaded = success; };
  off.AtStartApp();
  // A disabled module makes no model, yet it still reports success, since callers wait for that
  // signal.
  EXPECT_EQ(off.realtimeModifiers, nullptr);
  EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace Quenfold::RoundTest
