#pragma once

#include <cstdint>

#include "platform/scene/handle.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/screens/game_results_view_model.h"

namespace Quenfold {

class PlayerScoreSDR1;

// The head-to-head results screen's view model: the figures come from each player's board score,
// the points being the counts times the points a card (or a first card) is worth.
class GameResultsViewModelBoardV2 : public GameResultsViewModel {
 public:
  static constexpr const char* kWrongDriverMessage = "The running round driver is not a head-to-head driver";

  // Under a driver of another kind the screen is misconfigured: raises an invalid cast.
  void Init() override;
  std::int64_t GetKingsBonus(Player* player) override;
  std::int64_t GetNumberOfCardsSendFirst(Player* player) override;
  std::int64_t GetNumberOfCardsSendWithPoints(Player* player) override;
  std::int64_t GetPointsForCardsSend(Player* player) override;
  std::int64_t GetPointsForCardsSendFirst(Player* player) override;

  // The driver of the round, for as long as it lives: the round's screen may close before the
  // count-up ends.
  platform::Handle<GameSDR1BoardV2> game;

 private:
  PlayerScoreSDR1* ScoreOf(Player* player) const;
};

}  // namespace Quenfold
