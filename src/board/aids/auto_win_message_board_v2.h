#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class IEventBus;
namespace BoardV2 {

class SolitaireBoardModel;

// Shows the auto-win message shortly after auto-win has started on the user's board. Serves
// one round.
class AutoWinMessageBoardV2 : public QFBehaviour {
 public:
  static constexpr float kShowDelay = 0.4f;

  void SetAutoWinMessage(bool show);

  platform::Handle<platform::SceneObject> autoWinMessage;
  BoardV2::SolitaireBoardModel* myBoard = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AttachListeners();
  void RemoveListeners();
  void AtStartGame();
  void AtBeforeStopGame();

  std::weak_ptr<IEventBus> boardBus_;
};

}  // namespace BoardV2

}  // namespace Quenfold
