#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"
#include "core/util/exceptions.h"
#include "round/iend_game_result.h"
#include "round/iround_player.h"

namespace Quenfold {

class IEventBus;
class GameKlondikeBase;

// The round lifecycle on the master bus: a driver announces the start, end-of-round managers the
// end, and any feature may pause and resume the running round. None is sticky.
struct GameChannel : GameEvent {
  std::string channelName = "GameChannel";

  struct StartGame;
  struct PauseGame;
  struct ResumeGame;
  struct BeforeStopGame;
  struct StopGame;
  struct TheGameHasFinished;
  struct RowResizerLaunch;
  struct StartRibbonPlay;
  struct NewGameSinglePlayerPressed;
  struct NewLeaderboardPlayPressed;
  struct LanguageUpdated;
  struct LanguageSetAtRegister;
};

// Once per round, when the boards are dealt and the game screen is ready.
struct GameChannel::StartGame : GameChannel {
  static constexpr const char* kNoLocalPlayerMessage = "No local players found in StartGame event!";

  StartGame(std::vector<IRoundPlayer*> roundPlayers, std::shared_ptr<IEventBus> userBoardBus,
            std::shared_ptr<IEventBus> classicEndGameBus, GameKlondikeBase* driver = nullptr)
      : players(std::move(roundPlayers)), boardBus(std::move(userBoardBus)),
        endGameBus(std::move(classicEndGameBus)), game(driver) {}

  // The only player when there is one (marked local or not), else the first local one; raises
  // without any.
  IRoundPlayer* GetLocalPlayer() const {
    if (players.size() == 1) return players.front();
    for (IRoundPlayer* player : players) {
      if (player && player->IsLocalPlayer()) return player;
    }
    throw InvalidOperationException(kNoLocalPlayerMessage);
  }

  std::string functionName = "StartGame";
  std::vector<IRoundPlayer*> players;
  // The user's board bus.
  std::shared_ptr<IEventBus> boardBus;
  // The classic board's end-of-round bus; the BoardV2 drivers send none.
  std::shared_ptr<IEventBus> endGameBus;
  // The driver itself; sent by the BoardV2 drivers only.
  GameKlondikeBase* game = nullptr;
};

// Any number, in pairs with ResumeGame; nested pauses are not counted.
struct GameChannel::PauseGame : GameChannel {
  PauseGame() = default;
  explicit PauseGame(std::shared_ptr<IEndGameResult> result) : temporaryResult(std::move(result)) {}
  std::string functionName = "PauseGame";
  // The pending result while an end-of-round manager settles the winner; may be absent.
  std::shared_ptr<IEndGameResult> temporaryResult;
};

struct GameChannel::ResumeGame : GameChannel {
  std::string functionName = "ResumeGame";
};

// Once, first of the end: the outcome is settled and play freezes. The result may be absent.
struct GameChannel::BeforeStopGame : GameChannel {
  BeforeStopGame() = default;
  explicit BeforeStopGame(std::shared_ptr<IEndGameResult> result) : gameResult(std::move(result)) {}
  std::shared_ptr<IEndGameResult> gameResult;
};

// Once, after BeforeStopGame.
struct GameChannel::StopGame : GameChannel {
  std::string functionName = "StopGame";
};

// Once, last, in the same call as StopGame; never without a result (an abandoned round sends none).
struct GameChannel::TheGameHasFinished : GameChannel {
  explicit TheGameHasFinished(std::shared_ptr<IEndGameResult> result) : gameResult(std::move(result)) {}
  std::shared_ptr<IEndGameResult> gameResult;
};

// The board's view templates are placed.
struct GameChannel::RowResizerLaunch : GameChannel {};

// The round start modal shows.
struct GameChannel::StartRibbonPlay : GameChannel {};

// The user asks for a new deal in a single-player round.
struct GameChannel::NewGameSinglePlayerPressed : GameChannel {
  explicit NewGameSinglePlayerPressed(bool redeal = false) : isRedeal(redeal) {}
  bool isRedeal;
};

struct GameChannel::NewLeaderboardPlayPressed : GameChannel {
  explicit NewLeaderboardPlayPressed(bool redeal = false) : isRedeal(redeal) {}
  bool isRedeal;
};

struct GameChannel::LanguageUpdated : GameChannel {
  explicit LanguageUpdated(std::string language) : newLanguage(std::move(language)) {}
  std::string newLanguage;
};

struct GameChannel::LanguageSetAtRegister : GameChannel {
  explicit LanguageSetAtRegister(std::string chosen) : language(std::move(chosen)) {}
  std::string language;
};

// The game screen node resumed; it carries no channel name.
struct GameModalResumed : GameEvent {};

}  // namespace Quenfold
