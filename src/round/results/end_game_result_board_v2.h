#pragma once

#include <cstdint>
#include <vector>

#include "core/base/qf_model.h"
#include "round/iend_game_result.h"

namespace Quenfold {

class Player;
class PlayerGameDataBoardV2;
namespace BoardV2 {
class SolitaireBoardModel;
}

// The result of a multi-board BoardV2 round, decided from the round data of each player's board as
// the running round driver hands the boards out.
class EndGameResultBoardV2 : public QFModel, public IEndGameResult {
 public:
  static constexpr const char* kNotLoadedMessage =
      "EndGameManagerBoardV2 : Not all players finished loading when setting game result! Default to loss!";

  EndGameResultBoardV2() = default;
  EndGameResultBoardV2(std::vector<Player*> players, bool fullTimeElapsed);

  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override;
  std::int32_t GetLocalUserCardsSent() const override;
  std::int32_t GetLocalUserCardsSentFirst() const override;
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  virtual Player* GetLocalUser() const;
  virtual std::int64_t GetLossPointDifference() const { return lossPointsDifference; }

  void SetResultForfeit() { result = ResultType::Forfeit; }
  const std::vector<Player*>& GetPlayers() const { return players; }
  bool GetWasFullTimeElapsed() const { return fullTimeElapsed; }
  bool HasFaceDownCards() const { return hasFaceDownCards; }
  std::int32_t GetNumberOfFaceDownCards() const { return numberOfFaceDownCards; }

  // The player's board and its round data from the running driver; none when either is missing.
  static BoardV2::SolitaireBoardModel* BoardOf(Player* player);
  static PlayerGameDataBoardV2* RoundDataOf(Player* player);

  std::vector<Player*> players;
  ResultType result = ResultType::Won;
  bool hasFaceDownCards = false;
  std::int32_t numberOfFaceDownCards = 0;
  Player* localPlayer = nullptr;
  bool fullTimeElapsed = false;
  std::int64_t lossPointsDifference = 0;
};

}  // namespace Quenfold
