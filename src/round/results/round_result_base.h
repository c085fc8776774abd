#pragma once

#include <cstdint>
#include <vector>

#include "core/base/qf_model.h"
#include "round/iend_game_result.h"

namespace Quenfold {

class Player;

// What both kinds of result keep and answer alike: the round's players, the decided result and
// the facts the end-of-round manager passed on.
class RoundResultBase : public QFModel, public IEndGameResult {
 public:
  ResultType GetResult() const override { return result; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  virtual std::int64_t GetLossPointDifference() const { return lossPointsDifference; }
  // The first local player of the list; none when there is none.
  virtual Player* GetLocalUser() const;

  void SetResultForfeit() { result = ResultType::Forfeit; }
  const std::vector<Player*>& GetPlayers() const { return players; }
  bool GetWasFullTimeElapsed() const { return fullTimeElapsed; }
  bool HasFaceDownCards() const { return hasFaceDownCards; }
  std::int32_t GetNumberOfFaceDownCards() const { return numberOfFaceDownCards; }

  // The round's players; a copy of the caller's list, since a result outlives its round.
  std::vector<Player*> players;
  ResultType result = ResultType::Won;
  bool hasFaceDownCards = false;
  std::int32_t numberOfFaceDownCards = 0;
  std::int64_t lossPointsDifference = 0;
  Player* localPlayer = nullptr;
  bool fullTimeElapsed = false;

 protected:
  RoundResultBase() = default;
  RoundResultBase(std::vector<Player*> roundPlayers, bool fullTime);
};

}  // namespace Quenfold
