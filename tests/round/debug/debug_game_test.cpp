/*
 * Runs the debug menu's round commands by their menu path and checks what they leave behind: the
 * messages on the global bus, the scores, the cards sent and the end-of-round flags. One fixture
 * has two boards under the head-to-head manager, the other a single board whose manager,
 * ClosingAtOnce, records the outcome it was asked for. Both create the DebugGame component and
 * step a frame before the round starts, and both note the closing messages through listeners on
 * the bus. Since that bus is shared by the whole process, each tear-down removes what its fixture
 * subscribed.
 */
#include "round/debug/debug_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_manager.h"
#include "round/end_game/end_game_manager_board_v2.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/multiple_boards_fixture.h"
#include "round/results/end_game_result_board_v2.h"
#include "support/debug_menu.h"

namespace Quenfold::AidsTest {
namespace {

// The user's board and an opponent's under the head-to-head end-of-round manager, with the debug
// commands in the scene; what the master bus hears of the round's end is noted.
class DebugGameTest : public MultipleBoardsTest {
 protected:
  // The order matters: the boards exist before the manager that holds pointers to them, and the
  // listeners and the DebugGame component are in place before the start is published, so neither
  // misses it.
  void SetUp() override {
    MultipleBoardsTest::SetUp();
    platform::Application::SetDebugBuildForTests(true);
    user = &User();
    opponent = &Opponent();
    shared.endgameManager = std::make_unique<MultipleBoardEndGameManager>(std::vector<SolitaireBoardModel*>{user, opponent});
    Share({user, opponent});
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) {
      heard.push_back("before stop");
      // Keeps the shared pointer, so the result can still be inspected after the event object is
      // gone.
      result = e.gameResult;
    });
    bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { heard.push_back("stop"); });
    bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { heard.push_back("finished"); });
    platform::SceneObject::Create("Debug")->AddComponent<DebugGame>();
    Step();
    StartRound(*user);
    SetStarted(*opponent, true);
    // Both players, as the head-to-head driver announces them.
    GameChannel::StartGame start({&player, opponent->player}, user->myBus, nullptr, &game);
    bus.Publish(start);
  }
  void TearDown() override {
    // The handlers capture this fixture, and the global bus outlives it; a handler left behind
    // would write into a destroyed object.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    MultipleBoardsTest::TearDown();
  }

  std::int64_t Score(SolitaireBoardModel& board) { return Data(board).Score(); }

  DebugMenu menu;
  SolitaireBoardModel* user = nullptr;
  SolitaireBoardModel* opponent = nullptr;
  std::vector<std::string> heard;
  std::shared_ptr<IEndGameResult> result;
};

using Strings = std::vector<std::string>;

// The cases run one after another on the same two boards, so the expected scores also show that a
// command sets scores and does not add to them: the user's 101 from the first case is followed by
// 90 in the second.
TEST_F(DebugGameTest, TheScoredEndsSetBothBoardsAndEndTheRoundWithTheirOutcome) {
  struct Case {
    const char* command;
    std::int64_t opponentScore;
    std::int64_t userScore;
    ResultType outcome;
  };
  const Case cases[] = {
      {"Game/Win game", 100, 101, ResultType::Won},
      {"Game/Lose game", 100, 90, ResultType::Lost},
      {"Game/Lose game narrow/3 Points", 100, 97, ResultType::Lost},
      {"Game/Draw game", 100, 100, ResultType::Draw},
      {"Game/Lose game 4K", 154, 100, ResultType::Lost4K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    heard.clear();
    // The previous case closed the round, and a closed round ignores further debug ends. Clearing
    // both flags and publishing a new start below makes the next command act again.
    shared.endgameManager->gameFinished = false;
    shared.endgameManager->gameStopped = false;
    // Zeroed for each case, so the 52 checked after the loop can only come from the last command.
    Data(*opponent).CardsSent = 0;
    GameChannel::StartGame start({&player, opponent->player}, user->myBus, nullptr, &game);
    EventBus::Instance().Publish(start);
    menu.Run(c.command);
    EXPECT_EQ(Score(*opponent), c.opponentScore);
    EXPECT_EQ(Score(*user), c.userScore);
    EXPECT_EQ(heard, (Strings{"before stop", "stop", "finished"}));
    // Stops the test here on null, because the next check dereferences the result.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResult(), c.outcome) << ResultTypeName(result->GetResult());
  }
  EXPECT_EQ(Data(*opponent).CardsSent, 52);  // the four-kings loss: every opponent card sent
}

// The round closes once: a second debug end, and the end-of-round manager's own finish after a
// debug end, close nothing; a debug end after a reported finish closes nothing either.
TEST_F(DebugGameTest, EndGameEndsTheRoundOnceWhoeverClosesIt) {
  menu.Run("Game/End game");
  EXPECT_EQ(heard, (Strings{"before stop", "stop", "finished"}));
  EXPECT_TRUE(shared.endgameManager->gameFinished);
  menu.Run("Game/End game");
  menu.Run("Game/Win game");
  // Two stuck boards give the manager its own reason to finish. The 180 frames, three seconds at
  // 60 a second, leave time for a delayed second closing to show up in the list.
  Data(*user).SetIsStuck(true);
  Data(*opponent).SetIsStuck(true);
  Step(180);
  EXPECT_EQ(heard, (Strings{"before stop", "stop", "finished"}));

  heard.clear();
  GameChannel::StartGame start({&player, opponent->player}, user->myBus, nullptr, &game);
  EventBus::Instance().Publish(start);
  // Cleared so that only gameStopped says the round is over; the first half of the test has
  // already covered the other flag.
  shared.endgameManager->gameFinished = false;
  shared.endgameManager->gameStopped = true;  // the manager closed the round itself
  menu.Run("Game/End game");
  EXPECT_TRUE(heard.empty());
}

TEST_F(DebugGameTest, NothingHappensWithoutARunningRound) {
  // Tells the commands that the round has ended. The fixture's own listener hears it too, which is
  // why the list is emptied straight after.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  heard.clear();
  for (const char* command : {"Game/End game", "Game/Win game", "Game/Lose game 4K", "Game/Win game 4K"}) {
    menu.Run(command);
  }
  EXPECT_TRUE(heard.empty());
  // A win that went through would have left 101 here.
  EXPECT_EQ(Score(*user), 0);
}

TEST_F(DebugGameTest, TheForcedDealIdTakesAWholeNumberAndABadOneChangesNothing) {
  ShuffleManager& shuffles = *platform::SceneObject::Create("Shuffles")->AddComponent<ShuffleManager>();
  Step();
  EXPECT_EQ(menu.defaults.at("Shuffle ID/Set forced shuffle ID"), "-1");
  menu.Run("Shuffle ID/Set forced shuffle ID", "1234");
  EXPECT_EQ(shuffles.forceShuffleId, 1234);
  // Each text fails in its own way: digits followed by a letter, nothing at all, a word, a whole
  // number above the 32-bit maximum of 2147483647, and a fraction. The id stays 1234 after each,
  // so the text has to be parsed completely before the field is assigned.
  for (const char* bad : {"12a", "", "deal", "99999999999", "1.5"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(menu.Run("Shuffle ID/Set forced shuffle ID", bad), FormatException);
    EXPECT_EQ(shuffles.forceShuffleId, 1234);
  }
  menu.Run("Shuffle ID/Reset shuffle ID");
  // Reset goes back to -1, the same value the menu offers as its default text.
  EXPECT_EQ(shuffles.forceShuffleId, -1);
}

TEST_F(DebugGameTest, WinGame4KSendsEveryUserCardAndEnableNewGameReachesTheUserBoard) {
  int enabled = 0;
  // Listens on the user's board bus, not the global one, because that is where the command has to
  // publish.
  user->myBus->AddListener<BoardChannel::EnableNewGameButton>(this, [&enabled](auto&) { ++enabled; });
  menu.Run("Game/Enable NewGame Button");
  EXPECT_EQ(enabled, 1);
  menu.Run("Game/Win game 4K");
  // 52 cards at 0.2 s take 10.4 s; the 12 s stepped here leave a margin of 1.6 s.
  Step(60 * 12);  // a card every 0.2 s
  EXPECT_EQ(Data(*user).CardsSent, 52);
}

// The switch is a static member and outlives the test, so ending on FALSE leaves it cleared for
// the tests that run afterwards.
TEST_F(DebugGameTest, TheLastRoundSwitchSetsAndClears) {
  menu.Run("Game/Go To Last Round : TRUE");
  EXPECT_TRUE(DebugGame::goToLastRound);
  menu.Run("Game/Go To Last Round : FALSE");
  EXPECT_FALSE(DebugGame::goToLastRound);
}

// Under a driver that refuses the players' boards (the Orlun one) the board commands raise its
// error and the round goes on untouched.
TEST_F(DebugGameTest, UnderADriverRefusingThePlayersBoardsTheBoardCommandsChangeNothing) {
  game.refusesPlayerBoards = true;
  for (const char* command : {"Game/End game", "Game/Win game", "Game/Lose game 4K", "Game/Win game 4K"}) {
    SCOPED_TRACE(command);
    EXPECT_THROW(menu.Run(command), InvalidOperationException);
  }
  // Five seconds of frames, so that a closing or a card flight started before the exception would
  // have time to show.
  Step(300);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Score(*user), 0);
  EXPECT_EQ(Score(*opponent), 0);
  EXPECT_EQ(Data(*user).CardsSent, 0);
  EXPECT_FALSE(shared.endgameManager->gameFinished);
  EXPECT_FALSE(shared.endgameManager->gameStopped);
}

// A one-board round closed by its board's end-of-round manager, which closes at once.
class ClosingAtOnce : public BoardV2::EndGameManagerBoardV2 {
 public:
  using EndGameManagerBoardV2::EndGameManagerBoardV2;
  // Replaces the base class's handling of a finish and closes the round within the same call, with
  // a result that lists no players.
  void AtFinishedGame(BoardChannel::UserFinishedGame& e) override {
    asked = e.customResultType;
    GameFinished(std::make_shared<BoardV2::EndGameResultBoardV2>(std::vector<Player*>{}, false));
  }
  // Holds what the last finish asked for; empty when that finish named no outcome.
  std::optional<ResultType> asked;
};

class DebugGameOneBoardTest : public AidsTest {
 protected:
  void SetUp() override {
    AidsTest::SetUp();
    platform::Application::SetDebugBuildForTests(true);
    board = &MakeAidedBoard(1, {.hintManager = false, .magic = false});
    game.playerBoards[&player] = board;
    manager = board->managers->AddComponent<ClosingAtOnce>(board);
    // Counts closings instead of noting that one happened, so a round closed twice fails the
    // tests.
    EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { ++closed; });
    platform::SceneObject::Create("Debug")->AddComponent<DebugGame>();
    Step();
    StartRound(*board);
  }
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    AidsTest::TearDown();
  }
  // Finishes the round the way the board itself does, then steps two seconds so that any closing
  // it sets off has run before the count is read.
  void RealFinish() {
    BoardChannel::UserFinishedGame finished(&player, false, true);
    board->myBus->Publish(finished);
    Step(120);
  }

  DebugMenu menu;
  SolitaireBoardModel* board = nullptr;
  ClosingAtOnce* manager = nullptr;
  int closed = 0;
};

TEST_F(DebugGameOneBoardTest, ADebugEndAndTheBoardsOwnFinishNeverBothCloseTheRound) {
  menu.Run("Game/End game");
  // Checked before the board's own finish arrives, since that finish could set the same state and
  // hide a debug end that had not.
  EXPECT_TRUE(manager->Finished());
  RealFinish();
  EXPECT_EQ(closed, 1);
}

TEST_F(DebugGameOneBoardTest, ADebugEndAfterTheBoardsOwnFinishClosesNothing) {
  BoardChannel::UserFinishedGame finished(&player, false, true);
  board->myBus->Publish(finished);  // the closing sequence has begun, the round not closed yet
  menu.Run("Game/Win game");
  Step(120);
  EXPECT_EQ(closed, 1);
}

// Under the one-board driver (the Orlun one), which refuses the players' boards, the commands act
// on its user's board: the scored ends have its own end-of-round manager close the round with the
// outcome asked for, and the four-kings win fills its foundations.
struct AloneCase {
  const char* command;
  std::optional<ResultType> outcome;
};

// Reuses the one-board fixture and runs its test once for each command and expected outcome.
class DebugGameAloneTest : public DebugGameOneBoardTest, public ::testing::WithParamInterface<AloneCase> {};

TEST_P(DebugGameAloneTest, UnderTheOneBoardDriverTheScoredEndsCloseTheRoundThroughItsBoard) {
  game.refusesPlayerBoards = true;
  game.userBoard = board;
  // Published again after the driver has been switched over, this time naming the one player and
  // the driver that now refuses the players' boards.
  EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr, &game));
  // Primed with an outcome that no case expects. For "Game/End game" the expected value is empty,
  // which is also the initial state, so only the change from Abandon proves that the finish
  // reached the manager.
  manager->asked = ResultType::Abandon;
  EXPECT_NO_THROW(menu.Run(GetParam().command));
  Step(120);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(manager->asked, GetParam().outcome);
}

// The index serves as the test name because GoogleTest accepts only letters, digits and
// underscores there, and the commands contain slashes and spaces. A case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(DebugGame, DebugGameAloneTest,
                         ::testing::Values(AloneCase{"Game/Win game", ResultType::Won},
                                           AloneCase{"Game/Lose game", ResultType::Lost},
                                           AloneCase{"Game/Draw game", ResultType::Draw},
                                           AloneCase{"Game/Lose game 4K", ResultType::Lost4K},
                                           AloneCase{"Game/End game", std::nullopt}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(DebugGameOneBoardTest, UnderTheOneBoardDriverTheFourKingsWinFillsItsUsersBoard) {
  game.refusesPlayerBoards = true;
  game.userBoard = board;
  EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr, &game));
  EXPECT_NO_THROW(menu.Run("Game/Win game 4K"));
  Step(60 * 12);  // a card every 0.2 s
  EXPECT_EQ(board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>()->CardsSent, 52);
}

}  // namespace
}  // namespace Quenfold::AidsTest
