#pragma once

#include <map>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// An animation a floor plays on every slot of one container kind; it sits on the floor view's own
// object and the floor starts it after a build and stops it before the floor moves on.
class OrlunFloorSlotAnimation : public QFBehaviour {
 public:
  virtual Container GetContainer() const = 0;
  virtual void StartAnimation(platform::SceneObject* target) = 0;
  virtual void StopAnimation() = 0;
  virtual void Recycle() = 0;

  // The running tween of each animated object; made on the first start.
  std::unique_ptr<std::map<platform::SceneObject*, platform::Tween>> animatedObjects;
};

// The street's floaters (balloons, ghosts) drift round their place for ever: dropped a little
// below it, they swing left, up, right and back in a smooth loop; stopped, they stand exactly
// where they were.
class OrlunFloorFloaterSlotAnimation : public OrlunFloorSlotAnimation {
 public:
  Container GetContainer() const override { return Container::tt_floater; }
  void StartAnimation(platform::SceneObject* target) override;
  void StopAnimation() override;
  void Recycle() override { StopAnimation(); }

  int minOffset = 50;
  int maxOffset = 100;
  float loopDuration = 1.0f;
  float loops = 3.0f;

 protected:
  void OnDestroy() override { StopAnimation(); }
};

}  // namespace Quenfold
