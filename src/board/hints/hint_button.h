#pragma once

#include <memory>

#include "board/model/solitaire_board_go_component.h"

namespace Quenfold {
class ThrottleCallback;
}

namespace Quenfold::BoardV2::Hint {

// The head-to-head board's hint button; hints are free. Whether it may be pressed is the board's
// Hint input, which the hint manager opens and closes.
class HintButton : public SolitaireBoardGOComponent {
 public:
  HintButton();
  ~HintButton() override;

  void Init(SolitaireBoardModel* board) override;
  void OnClick();

  float throttleTime = 2.0f;

 private:
  void ClickAction();

  std::unique_ptr<ThrottleCallback> buttonClickAction;
};

}  // namespace Quenfold::BoardV2::Hint

namespace Quenfold {

class IEventBus;

// Reports the end of the magic-hint animation of the Orlun screen; the animation it sits on
// calls TriggerFinishAnimationEvent.
class HintMagicOrlun : public QFBehaviour {
 public:
  void TriggerFinishAnimationEvent();

 protected:
  void Start() override;

 private:
  std::weak_ptr<IEventBus> solitaireBoardBus;
};

}  // namespace Quenfold
