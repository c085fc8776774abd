/*
 * Turns each player's PlayerGameData into a Standing and lets EstablishGameResult decide the round
 * once, in the constructor. The getters do not use those standings; they read the local player's
 * data anew at each call and answer 0 without it.
 */
#include "round/results/end_game_result.h"

#include <utility>

#include "round/players/player.h"
#include "round/results/standings.h"

namespace Quenfold::RAVazuruzud {

namespace {
// A leading local player with 52 cards sent gets Won4K, with 51 a plain Won.
constexpr std::int32_t kAllCards = 52;
}

EndGameResult::EndGameResult(std::vector<Player*> roundPlayers, bool fullTime, bool faceDown,
                             std::int32_t faceDownCount)
    : RoundResultBase(std::move(roundPlayers), fullTime) {
  hasFaceDownCards = faceDown;
  numberOfFaceDownCards = faceDownCount;
  std::vector<Standing> standings;
  for (Player* player : players) {
    // A null player or one without data still gets an entry, with loaded false, and one such entry
    // makes the whole result Lost.
    Standing s{.player = player};
    if (player && player->gameData) {
      const PlayerGameData& data = *player->gameData;
      s.loaded = true;
      s.score = data.GetPlayerScore();
      // The local player's 4K also needs its data attached to a board.
      s.sentAllCards = data.CardsSent == kAllCards && (player != localPlayer || data.board != nullptr);
    }
    standings.push_back(s);
  }
  result = EstablishGameResult(standings, localPlayer, kNotLoadedMessage, lossPointsDifference);
}

std::int64_t EndGameResult::GetLocalUserScore() const {
  return localPlayer && localPlayer->gameData ? localPlayer->gameData->GetPlayerScore() : 0;
}

std::int32_t EndGameResult::GetLocalUserCardsSent() const {
  return localPlayer && localPlayer->gameData ? localPlayer->gameData->CardsSent : 0;
}

std::int32_t EndGameResult::GetLocalUserCardsSentFirst() const {
  return localPlayer && localPlayer->gameData ? localPlayer->gameData->CardsSentFirst : 0;
}

}  // namespace Quenfold::RAVazuruzud
