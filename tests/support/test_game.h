#pragma once

#include <map>
#include <optional>
#include <vector>

#include "board/model/solitaire_board_model.h"
#include "round/game/game_klondike_base.h"
#include "round/round_deal.h"
#include "round/round_phase.h"
#include "round/shuffle_modifiers.h"
#include "tournaments/itournament.h"

namespace Quenfold {

class Player;

// A round driver of the tests and benchmarks: in the phase its owner says, boards and views as given.
class TestGame : public GameKlondikeBase {
 public:
  explicit TestGame(RoundPhase phase = RoundPhase::NotDealt) : phase(phase) {}
  ~TestGame() override {
    if (userBoard && BoardV2::SolitaireBoardModel::RunningUserBoard() == userBoard) {
      BoardV2::SolitaireBoardModel::SetRunningUserBoard(nullptr);
    }
  }

  void UserForfeit() override { ++forfeits; }
  std::vector<ShuffleModifiers> GetModifiers() const override { return modifiers; }
  RoundPhase Phase() const override { return phase; }
  // As a driver does, tells its user board.
  void SetPhase(RoundPhase value) override {
    phase = value;
    if (userBoard) userBoard->SetPhase(value);
  }
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override {
    auto it = views.find(board);
    return it == views.end() ? nullptr : it->second;
  }
  BoardV2::SolitaireBoardModel* GetUserBoard() override { return userBoard; }
  // As a driver does, names it to the board's own services and tells it the phase.
  void SetUserBoard(BoardV2::SolitaireBoardModel* board) {
    userBoard = board;
    BoardV2::SolitaireBoardModel::SetRunningUserBoard(board);
    if (board) board->SetPhase(phase);
  }
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) override {
    // As the one-board Orlun driver does.
    if (refusesPlayerBoards) throw NotImplementedException();
    auto it = playerBoards.find(player);
    return it == playerBoards.end() ? nullptr : it->second;
  }

  RoundPhase phase;
  // The deal it gives its boards: the shuffle of its tournament when it has one, and its modifiers.
  RoundDeal Deal() const {
    return {tournament ? std::optional<ShuffleModel>(tournament->GetCurrentShuffle()) : std::nullopt, modifiers};
  }
  const ITournament* tournament = nullptr;
  int forfeits = 0;
  bool refusesPlayerBoards = false;
  std::vector<ShuffleModifiers> modifiers;
  BoardV2::SolitaireBoardModel* userBoard = nullptr;
  std::map<BoardV2::SolitaireBoardModel*, SolitaireBoardView*> views;
  std::map<Player*, BoardV2::SolitaireBoardModel*> playerBoards;
};

}  // namespace Quenfold
