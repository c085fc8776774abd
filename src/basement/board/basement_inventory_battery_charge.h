#pragma once

#include <functional>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// The charger's animation after a won basement round: the charger icon rises out of the basement
// banner and sends a power icon into the battery, which then shows the regenerated power. It
// plays once; a later call only calls back.
class BasementInventoryBatteryCharge : public QFBehaviour {
 public:
  static constexpr float kRise = 0.3f;
  static constexpr float kFlight = 0.6f;
  static constexpr float kFade = 0.3f;

  virtual void Animate(std::function<void()> callback);

  platform::Handle<platform::CanvasGroup> batteryCanvas;
  platform::Handle<platform::Image> chargerIcon;
  platform::Handle<platform::Image> chargerPowerIcon;
  // Where the game screen shows the basement banner and the battery; the menu bar hands them over.
  platform::Handle<platform::SceneObject> bannerSlot;
  platform::Handle<platform::SceneObject> batterySlot;
  bool batteryChargeComplete = false;

 protected:
  void OnDestroy() override;

 private:
  platform::Sequence chargeSequence;
};

}  // namespace Quenfold
