#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"

namespace Quenfold {

class ThrottleCallback;
namespace BoardV2 {
class SolitaireBoardModel;
}

// The new-game button of the single-player board: a tap asks for a new deal (a give-up), at most
// once a second.
class SinglePlayerNewGameButton : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kThrottleName = "NewGameButton";

  SinglePlayerNewGameButton();
  ~SinglePlayerNewGameButton() override;

  // The board is not needed: the request goes to whichever round runs.
  void AttachToBoard(BoardV2::SolitaireBoardModel* board);
  void OnPointerClick(platform::PointerEventData& eventData) override;

  std::unique_ptr<ThrottleCallback> eventTrigger;
};

}  // namespace Quenfold
