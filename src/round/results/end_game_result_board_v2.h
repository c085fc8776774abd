#pragma once

#include <cstdint>
#include <vector>

#include "round/results/round_result_base.h"

namespace Quenfold {

class Player;
namespace BoardV2 {
class PlayerGameDataBoardV2;
class SolitaireBoardModel;

// The result of a multi-board BoardV2 round, decided from the round data of each player's board as
// the running round driver hands the boards out.
class EndGameResultBoardV2 : public RoundResultBase {
 public:
  static constexpr const char* kNotLoadedMessage =
      "EndGameManagerBoardV2 : Not all players finished loading when setting game result! Default to loss!";

  EndGameResultBoardV2() = default;
  EndGameResultBoardV2(std::vector<Player*> players, bool fullTimeElapsed);

  std::int64_t GetLocalUserScore() const override;
  std::int32_t GetLocalUserCardsSent() const override;
  std::int32_t GetLocalUserCardsSentFirst() const override;
  // The player's board and its round data from the running driver; none when either is missing.
  static BoardV2::SolitaireBoardModel* BoardOf(Player* player);
  static BoardV2::PlayerGameDataBoardV2* RoundDataOf(Player* player);
};

}  // namespace BoardV2

}  // namespace Quenfold
