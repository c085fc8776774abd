#pragma once

#include <memory>
#include <optional>

#include "round/end_game/end_game_manager_board_v2.h"
#include "round/result_type.h"

namespace Quenfold {

class EndGameResultOrlun;
class PlayerStorageOrlunBase;
struct BasementChannel;

namespace BoardV2 {

// Closes the Orlun game's round with an Orlun result. In an active basement it waits a little after
// BeforeStopGame, long enough for the game screen to say whether the battery gets charged, and a
// second longer when it does.
class OrlunEndGameManagerBoardV2 : public EndGameManagerBoardV2 {
 public:
  static constexpr const char* kNoStorageMessage = "PlayerStorageOrlunBase is null!";
  static constexpr float kPowerAnswerDelay = 0.05f;
  static constexpr float kChargeDelay = 2.5f;

  explicit OrlunEndGameManagerBoardV2(BoardV2::SolitaireBoardModel* board);

  void CustomRelease() override;
  void AttachListeners() override;
  void AtFinishedGame(BoardChannel::UserFinishedGame& e) override;
  void DoEndGameSequence(std::shared_ptr<IEndGameResult> result, float delay) override;

  // The round's floor: the basement's while the basement runs. Raises without the storage.
  std::shared_ptr<EndGameResultOrlun> GetOrlunGameResult(std::optional<ResultType> customResultType);

  bool restoringPlayerPower = false;
  PlayerStorageOrlunBase* playerStorage = nullptr;

 private:
  void AttachOwnListeners();
  void CheckRestoringPlayerPower(const std::shared_ptr<IEndGameResult>& result);
};

}  // namespace BoardV2

}  // namespace Quenfold
