/*
 * Sets up a single-player round without any screen: one local player, a Klondike-style board and a
 * test driver that knows the board. The constructor links the three but leaves the round
 * unstarted, so a test can arrange its stores first and then call StartRound.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "orlun/floors_fixture.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "services/localization/language.h"
#include "support/debug_menu.h"
#include "support/test_game.h"

namespace Quenfold::GameScreenTest {

// The Orlun run's stores and a round driver with the user's board, started or not.
class GameScreenTest : public OrlunTest::FloorsTest {
 protected:
  GameScreenTest() {
    // Texts in English, from the shipped sheets.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    Make();
    player.isLocalPlayer = true;
    board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->player = &player;
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    game.SetUserBoard(board.get());
  }
  // The body runs before the members are destroyed, so the board is released while the player and
  // driver it is tied to still exist.
  ~GameScreenTest() override {
    if (board) board->Release();
    Language::ResetForTests();
  }

  // Changes the phase before publishing, so a StartGame listener that asks the driver already
  // finds the round started.
  void StartRound() {
    game.SetPhase(RoundPhases::Started(game.Phase()));
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr, &game));
  }

  Player player;
  TestGame game;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
};

using DebugMenu = ::Quenfold::DebugMenu;

}  // namespace Quenfold::GameScreenTest
