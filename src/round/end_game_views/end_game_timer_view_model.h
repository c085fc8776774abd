#pragma once

#include <cstdint>
#include <memory>

#include "board/model/solitaire_board_go_component.h"
#include "platform/base/liveness.h"
#include "round/end_game_views/end_game_timer_text.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class EndGameTimer;
class IEventBus;

// Shows the head-to-head round's end-of-round countdown of the user's board: hidden until a
// countdown starts, then the minutes and seconds left with their unit word.
class EndGameTimerViewModel : public BoardV2::SolitaireBoardGOComponent {
 public:
  static constexpr const char* kMissingTimerError = "missing end game timer at view model init";

  // Keeps the board, hides the container and follows the board's countdown.
  void Init(BoardV2::SolitaireBoardModel* board) override;
  void UpdateTimer(std::int32_t remainingSeconds);
  // Back to its pool: it follows no board any more.
  void ReleaseObject();

  platform::SceneObject* timerContainer = nullptr;
  platform::Text* endGameTimerText = nullptr;
  platform::Text* endGameTimerUnitText = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void Show(bool shown);

  // The board may go before its view: its bus and timer are reached only while they live.
  EndGameTimer* timer_ = nullptr;
  platform::LivenessWatch timerAlive_;
  std::weak_ptr<IEventBus> bus_;
  EndGameTimerUnitShown unitShown_;
};

}  // namespace Quenfold
