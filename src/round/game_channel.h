#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"
#include "round/iend_game_result.h"
#include "round/player.h"

namespace Quenfold {

class IEventBus;
class GameKlondikeBase;

// Stand-in: the round lifecycle messages the board hears; the round flow grows the channel.
struct GameChannel : GameEvent {
  struct StartGame;
  struct PauseGame;
  struct ResumeGame;
  struct BeforeStopGame;
  struct StopGame;
  struct TheGameHasFinished;
  struct LanguageUpdated;
  struct LanguageSetAtRegister;
};

// A round starts: its players, the bus of the user's board and the round driver.
struct GameChannel::StartGame : GameChannel {
  std::vector<Player*> players;
  std::shared_ptr<IEventBus> boardBus;
  GameKlondikeBase* game = nullptr;
  // The only player when there is one, else the first local one.
  Player* GetLocalPlayer() const {
    if (players.size() == 1) return players.front();
    for (Player* player : players) {
      if (player && player->isLocalPlayer) return player;
    }
    return nullptr;
  }
};

// The round's result is settled and play must freeze.
struct GameChannel::BeforeStopGame : GameChannel {
  std::shared_ptr<IEndGameResult> gameResult;
};

struct GameChannel::PauseGame : GameChannel {
  std::string functionName = "PauseGame";
  std::shared_ptr<IEndGameResult> temporaryResult;
};

struct GameChannel::ResumeGame : GameChannel {
  std::string functionName = "ResumeGame";
};

struct GameChannel::StopGame : GameChannel {
  std::string functionName = "StopGame";
};

// A round has ended (also when it was forfeited after a long absence).
struct GameChannel::TheGameHasFinished : GameChannel {
  std::shared_ptr<IEndGameResult> gameResult;
};

// The localization service switched language (also its first choice at start): the new code.
struct GameChannel::LanguageUpdated : GameChannel {
  explicit LanguageUpdated(std::string newLanguage) : newLanguage(std::move(newLanguage)) {}
  std::string newLanguage;
};

// A new player's first start: the language in use, or "OTHER" when the device speaks another.
struct GameChannel::LanguageSetAtRegister : GameChannel {
  explicit LanguageSetAtRegister(std::string language) : language(std::move(language)) {}
  std::string language;
};

}  // namespace Quenfold
