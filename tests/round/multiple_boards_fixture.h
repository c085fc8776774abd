#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "round/board/aids/aids_fixture.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"

namespace Quenfold::AidsTest {

// The boards of a head-to-head round: the user's and the computer opponents', each with its round
// data and a headless view the round driver shows; the shared managers are the test's to fill.
class MultipleBoardsTest : public AidsTest {
 protected:
  void TearDown() override {
    shared.Release();
    for (auto& board : opponentBoards_) board->Release();
    Step(2);
    opponentBoards_.clear();
    AidsTest::TearDown();
  }

  SolitaireBoardModel& User() {
    SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
    game.playerBoards[&player] = &board;
    return board;
  }
  // Played by a computer opponent on a board of its own; the user's board stays the driver's.
  SolitaireBoardModel& Opponent(SolitaireBoardModel::AnimatorType animator = SolitaireBoardModel::AnimatorType::Teleport) {
    Player& opponent = opponents_.emplace_back();
    opponent.isUsingOpponentBoard = true;
    SolitaireBoardModel* userBoard = game.userBoard;
    opponentBoards_.push_back(
        BuildAidedBoard(1, {.hintManager = false, .magic = false, .animator = animator}, engine().Root(), game, opponent));
    game.SetUserBoard(userBoard);
    game.playerBoards[&opponent] = opponentBoards_.back().get();
    return *opponentBoards_.back();
  }
  // Every board points at the shared set, as the head-to-head game sets it.
  void Share(const std::vector<SolitaireBoardModel*>& boards) {
    for (SolitaireBoardModel* board : boards) board->sharedManagers = &shared;
  }

  static BoardV2::PlayerGameDataBoardV2& Data(SolitaireBoardModel& board) {
    return *Get<BoardV2::PlayerGameDataBoardV2>(board);
  }

  BoardV2::MultipleSolitaireBoardManagers shared;

 private:
  std::deque<Player> opponents_;
  std::vector<std::unique_ptr<SolitaireBoardModel>> opponentBoards_;
};

}  // namespace Quenfold::AidsTest
