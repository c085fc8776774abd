#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/undo/move_history_dealer.h"
#include "platform/scene/disk_clock.h"
#include "round/board/aids/aids_fixture.h"

// The saved round's fixtures: a board's position as a player sees it, the Orlun round set-up and
// whole runs of the app on one data folder.
namespace Quenfold::AidsTest {

// Everything a player sees of a board: each pile's cards and faces, in pile order.
inline std::vector<std::string> Position(SolitaireBoardModel& board) {
  std::vector<std::string> out;
  for (const auto& [type, piles] : board.boardController->boardState->Piles()) {
    for (const PilePtr& pile : piles) {
      std::string line = pile->ToString() + ":";
      for (const CardPtr& card : pile->cards)
        line += " " + card->ToString() + (card->face == Card::Face::Up ? "+" : "-");
      out.push_back(line);
    }
  }
  return out;
}

// The Orlun game's round set-up: the deal is marked done, the stored round is loaded and
// replayed, then the round starts.
inline void SetUpSavedRound(SolitaireBoardModel& board, FakeGame& game, Player& player) {
  game.SetPhase(RoundPhases::Dealt(game.Phase()));
  board.SetPhase(RoundPhases::Dealt(board.Phase()));
  auto* dealer = board.managers->AddComponent<BoardV2::Undo::MoveHistoryDealer>(&board);
  dealer->LoadHistory();
  dealer->DealCards();
  StartAidedRound(board, game, player);
}

// One run of the app: a new master bus and stores, its own engine, module manager, round driver
// and user board, the disk paced by its frames. Nothing of it outlives it but the files it wrote.
class AppRun : FreshProcessState {
 public:
  explicit AppRun(std::int32_t dealNumber, std::string scenario = {}) : dealNumber_(dealNumber) {
    platform::DiskClock::FollowFramesForTests();
    modules.Add(&rulesModule);
    modules.Add(&boardStateModule);
    boardStateModule.use_board_v2.OverwriteValue("true");
    player.isLocalPlayer = true;
    tournamentManager.tournament.shuffle.value = dealNumber;
    tournamentManager.tournament.shuffle.scenario = std::move(scenario);
    EventBus::Instance().Publish(
        std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournamentManager));
    game.tournament = &tournamentManager.tournament;
    boardStateModule.AtStartApp();
  }
  ~AppRun() {
    if (board) board->Release();
    Step(2);
    board.reset();
    BoardStateStorage::ResetForTests();  // after its pending save
    engine.reset();
    platform::DiskClock::UseRealClock();
  }
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // The user board dealt, before the saved round is set up on it.
  SolitaireBoardModel& DealBoard() {
    board = BuildAidedBoard(dealNumber_, {.autoWin = false}, engine->Root(), game, player);
    return *board;
  }
  SolitaireBoardModel& SetUpRound() {
    DealBoard();
    SetUpSavedRound(*board, game, player);
    return *board;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(1.0f / 60.0f);
  }

  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  TestModuleManager modules;
  KlondikeCardRulesQFModule rulesModule;
  BoardStateQFModule boardStateModule;
  FakeGame game;
  Player player;
  TestTournamentManager tournamentManager;
  TestMagicKeeper magicKeeper{3};
  std::unique_ptr<SolitaireBoardModel> board;

 private:
  std::int32_t dealNumber_;
};

}  // namespace Quenfold::AidsTest
