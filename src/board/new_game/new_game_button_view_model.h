#pragma once

#include <memory>

#include "board/model/solitaire_board_go_component.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class IEventBus;
class ThrottleCallback;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

// Shows the new-game button when the board offers it; a tap marks the player as stuck.
class NewGameButtonViewModel : public SolitaireBoardGOComponent, public IPoolRelease {
 public:
  NewGameButtonViewModel();
  ~NewGameButtonViewModel() override;

  void Init(SolitaireBoardModel* board) override;
  // Bound to the button; taps within 1 s of the last accepted one are dropped.
  void OnClick();
  void ReleaseObject() override;

  platform::Handle<platform::SceneObject> buttonContainer;
  std::unique_ptr<ThrottleCallback> throttleClick;

 private:
  void Show(bool shown);
  void ClickAction();
  void RemoveListeners();

  std::weak_ptr<IEventBus> boardBus_;
};

}  // namespace Quenfold::BoardV2
