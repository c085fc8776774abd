#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "round/result_type.h"

namespace Quenfold {

class Player;
class ShuffleManager;
namespace BoardV2 {
class SolitaireBoardModel;
}

// Development builds: the "Game", "Various" and "Shuffle ID" debug commands that act on the
// running round: end, win, lose or draw it with chosen scores, stop and start the opponent, pause
// and resume it, force the deal number. Board commands reach the boards through the running
// driver's GetPlayerBoard. A driver that refuses it with the user alone on its board (the Orlun
// game) has its user's board filled, or closed by its own end-of-round manager with the result
// asked for; one that refuses it in a round with an opponent gets the error and nothing changes.
class DebugGame : public QFBehaviour {
 public:
  static constexpr const char* kTemplateName = "GameModal/DebugGame";
  static constexpr const char* kNoPlayerBoardMessage = "DebugGame: the round driver gives no player's board: ";

  // Read by the tournaments when a new tournament starts in a development build: it moves on to
  // its last round.
  static inline bool goToLastRound = false;

  static void RegisterTemplate();

  // Ends the running round with these scores, the opponent's board first.
  void EndGameWithScores(std::int64_t opponentPoints, std::int64_t userPoints);
  // Ends the running round with the scores as they stand.
  void EndGame();
  // Fills the user board's foundations, on the BoardV2 or the classic board: every card sent.
  void WinGame4K();
  void EnableNewGameButton();
  // Stops or starts the opponent's move engine: through the BoardV2 driver's opponent board, or
  // the classic opponent's own. Nothing outside a round or without an opponent.
  void SetOpponentPlaying(bool playing);

  bool gameRunning = false;
  std::vector<Player*> currentGamePlayers;
  Player* localPlayer = nullptr;
  Player* otherRandomPlayer = nullptr;
  bool fullTimeElapsed = false;
  ShuffleManager* shuffleManager = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  void AddCommands();
  void Add(std::string path, std::function<void(DebugGame&)> action);
  void AddWithParam(std::string path, std::string defaultValue,
                    std::function<void(DebugGame&, const std::string&)> action);
  // The round may be closed by a debug command: it runs and no finish was reported. Marks the
  // end-of-round manager finished, so a real finish later closes nothing.
  bool TakeOverTheEnd();
  void PublishEnd();
  // The user's board of a running round it plays alone under a driver that refuses the players'
  // boards (the Orlun game); none otherwise.
  BoardV2::SolitaireBoardModel* OneBoardRoundsBoard();
  bool FinishOneBoardRound(std::optional<ResultType> result);
};

}  // namespace Quenfold
