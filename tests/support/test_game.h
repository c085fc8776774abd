#pragma once

#include <map>
#include <vector>

#include "round/game_klondike_base.h"
#include "round/shuffle_modifiers.h"

namespace Quenfold {

class Player;

// A round driver of the tests and benchmarks: paused, dealt and started as its owner says, boards and
// views as given.
class TestGame : public GameKlondikeBase {
 public:
  TestGame(bool started = false, bool dealt = false) : dealt(dealt), started(started) {}

  void UserForfeit() override { ++forfeits; }
  std::vector<ShuffleModifiers> GetModifiers() const override { return modifiers; }
  bool dealWasDone() const override { return dealt; }
  void SetDealWasDone(bool value) override { dealt = value; }
  bool gameStarted() const override { return started; }
  void SetGameStarted(bool value) override { started = value; }
  bool gamePaused() const override { return paused; }
  void SetGamePaused(bool value) override { paused = value; }
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override {
    auto it = views.find(board);
    return it == views.end() ? nullptr : it->second;
  }
  BoardV2::SolitaireBoardModel* GetUserBoard() override { return userBoard; }
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) override {
    auto it = playerBoards.find(player);
    return it == playerBoards.end() ? nullptr : it->second;
  }

  bool paused = false;
  bool dealt = false;
  bool started = false;
  int forfeits = 0;
  std::vector<ShuffleModifiers> modifiers;
  BoardV2::SolitaireBoardModel* userBoard = nullptr;
  std::map<BoardV2::SolitaireBoardModel*, SolitaireBoardView*> views;
  std::map<Player*, BoardV2::SolitaireBoardModel*> playerBoards;
};

}  // namespace Quenfold
