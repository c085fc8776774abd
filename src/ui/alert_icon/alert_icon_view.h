#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "ui/i_pool_release.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {
class ThrottleCallback;
}

namespace Quenfold::AlertIcon {

enum class AlertIconType : int { WelcomeGift = 0, WelcomPackage = 1, DashboardEvent_SpecialSale = 2 };

// The type's name; raises "<value> AlertIconType not implemented!" for a value outside the three.
std::string AlertIconTypeName(AlertIconType type);
// The error for a type outside the three.
[[noreturn]] void ThrowNotImplemented(AlertIconType type);

// The badge itself: animated while it can be pressed, greyed while not. A press passes at most
// once per throttle interval and tells every listener the badge's type.
class AlertIconView : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kThrottleName = "AlertIconClick";
  using Callback = std::vector<std::function<void(AlertIconType)>>;

  AlertIconView();
  ~AlertIconView() override;

  void SetInteractable(bool value);
  bool interactable() const { return interactable_; }
  void SetType(AlertIconType value) { type = value; }
  AlertIconType GetAlertIconType() const { return type; }
  // Bound to the badge's button.
  void OnClick();
  void ReleaseObject() override { clickCallback.clear(); }

  Callback clickCallback;
  platform::Handle<platform::SceneObject> animationContainer;
  platform::Handle<platform::SceneObject> disabledStateContainer;
  AlertIconType type = AlertIconType::WelcomeGift;

 protected:
  void Start() override;

 private:
  platform::Button* MyButton();
  void MakeThrottle();

  std::unique_ptr<ThrottleCallback> throttleClick_;
  platform::Handle<platform::Button> myButton_;
  bool interactable_ = true;
};

}  // namespace Quenfold::AlertIcon
