#pragma once

#include "board/board_fixture.h"
#include "round/players/player.h"
#include "support/test_game.h"

namespace Quenfold::BoardTest {

using FakeGame = TestGame;

// Boards of a round: a round driver in the phase the test sets, and the round's own player.
class RoundBoardTest : public BoardTest {
 protected:
  IRoundPlayer& BoardPlayer() override { return player; }
  RoundPhase BoardPhase() const override { return game.Phase(); }

  FakeGame game;
  Player player;
};

}  // namespace Quenfold::BoardTest
