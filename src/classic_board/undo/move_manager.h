#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/undo/qf_move_history.h"
#include "core/base/qf_model.h"
#include "round/game_channel.h"

namespace Quenfold {

class Player;
class BaseTournamentManager;
class CardPileModel;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// Writes the local player's classic moves into the stored unfinished round, so the round can be
// rebuilt after the application was closed. Records between the round's start and its end.
class MoveManager : public QFModel {
 public:
  static constexpr const char* kShuffleMismatch = "Started a game with a different shuffle id from move history!";

  MoveManager(Player* player, bool recordMagicMovesOnReachDestination);
  ~MoveManager() override;
  MoveManager(const MoveManager&) = delete;
  MoveManager& operator=(const MoveManager&) = delete;

  // None when the store could not be read.
  std::shared_ptr<QFMoveHistory::MoveHistory> GetMoveHistory() const { return moveHistory; }
  void ResetMoveHistory();
  bool IsEnabled() const { return isEnabled; }
  void IsEnabled(bool value) { isEnabled = value; }
  std::string ToString() const;

  // The record of one pile of this board: tableau index or -1, foundation suit or SPADE.
  QFMoveHistory::MoveCardPileModel PileRecord(const CardPileModel* pile) const;

  Player* player = nullptr;
  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
  BaseTournamentManager* baseTournamentManager = nullptr;
  std::shared_ptr<QFMoveHistory::MoveHistory> moveHistory;
  bool autoWinActive = false;
  bool recordMagicMovesOnReachDestination = false;
  bool isEnabled = false;

 private:
  void AtStartGame(const GameChannel::StartGame& e);
  void Record(const CardPileModel* from, const CardPileModel* to, const std::vector<RAVazuruzud::Card*>& cards,
              BoardChannel::MoveCardSource source);
};

}  // namespace Quenfold
