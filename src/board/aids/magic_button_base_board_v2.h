#pragma once

#include <memory>

#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_go_component.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class IEventBus;
class InputBlocker;
class ThrottleCallback;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

// The control with which the player uses magic: a throttled press becomes a magic request on
// the board's bus. It glows when the hints propose magic and locks its input while a shop is open.
class MagicButtonBaseBoardV2 : public SolitaireBoardGOComponent {
 public:
  using MagicAnimationStyle = BoardV2Channel::MagicActionEvent::MagicAnimationStyle;
  static constexpr const char* kClickThrottleName = "MagicTouchInput";
  static constexpr const char* kStartHintAnimation = "StartHintAnimation";
  static constexpr const char* kStopAnimation = "Stop";

  MagicButtonBaseBoardV2();
  ~MagicButtonBaseBoardV2() override;

  void Init(SolitaireBoardModel* board) override;
  virtual float GetClickThrottleTime() const { return 1.0f; }
  virtual void AddListeners();
  virtual void AtTouch();
  virtual void RemoveListeners();

  // A click within the throttle time of the last accepted one is dropped.
  void OnClick();
  // The glow's end, called by its animation.
  void AtHintAnimationFinished();

  MagicAnimationStyle animationStyle = MagicAnimationStyle::FromMagicButton;
  platform::Handle<platform::SceneObject> hintAnimationTarget;
  std::unique_ptr<ThrottleCallback> clickAction;
  bool hintAnimationRunning = false;

 protected:
  void Start() override;
  void OnDestroy() override;

  // The board, its registry and its bus are there; otherwise warns that no round runs.
  bool CheckRunningBoard() const;
  InputBlocker* Blocker() const;
  // Publishes the request on the board's bus; a failure inside its dispatch is logged.
  void PublishRequest(bool drawTwoCards, MagicAnimationStyle style);
  void RemoveBoardListeners();

  std::weak_ptr<IEventBus> boardBus_;

 private:
  void AtAnimateHint();
  void AtCancelHint(BoardV2Channel::CancelMagicButtonHint& e);
};

}  // namespace Quenfold::BoardV2
