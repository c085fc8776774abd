/*
 * Runs the badge's state and its presses. A press enters at OnClick, passes the throttle and
 * reaches the listeners with the badge's type, while SetInteractable switches the looks and the
 * button together. Beside the view stand the functions that name a badge type and raise the error
 * for an unknown one.
 */
#include "ui/alert_icon/alert_icon_view.h"

#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::AlertIcon {

std::string AlertIconTypeName(AlertIconType type) {
  switch (type) {
    case AlertIconType::WelcomeGift: return "WelcomeGift";
    case AlertIconType::WelcomPackage: return "WelcomPackage";
    case AlertIconType::DashboardEvent_SpecialSale: return "DashboardEvent_SpecialSale";
  }
  ThrowNotImplemented(type);
}

void ThrowNotImplemented(AlertIconType type) {
  // A value outside the enumeration has no name: its number stands for it.
  std::string name;
  // Only known values go back to AlertIconTypeName. It calls this function for unknown ones, so
  // sending those there would recurse without end.
  switch (type) {
    case AlertIconType::WelcomeGift:
    case AlertIconType::WelcomPackage:
    case AlertIconType::DashboardEvent_SpecialSale: name = AlertIconTypeName(type); break;
    default: name = std::to_string(static_cast<int>(type)); break;
  }
  throw Exception(name + " AlertIconType not implemented!");
}

AlertIconView::AlertIconView() = default;
AlertIconView::~AlertIconView() = default;

void AlertIconView::Start() {
  QFBehaviour::Start();
  if (!throttleClick_) MakeThrottle();
}

void AlertIconView::MakeThrottle() {
  throttleClick_ = std::make_unique<ThrottleCallback>(
      [this] {
        // Listeners may remove the badge while they run: call over a copy.
        const Callback listeners = clickCallback;
        for (const auto& listener : listeners) listener(type);
      },
      kThrottleName);
}

platform::Button* AlertIconView::MyButton() {
  // Looked up on first use, and again if the handle has become empty.
  if (!myButton_.Get()) myButton_ = GetSceneObject()->GetComponent<platform::Button>();
  return myButton_.Get();
}

void AlertIconView::SetInteractable(bool value) {
  interactable_ = value;
  if (platform::SceneObject* animated = animationContainer.Get()) animated->SetActive(value);
  if (platform::SceneObject* disabled = disabledStateContainer.Get()) disabled->SetActive(!value);
  if (platform::Button* button = MyButton()) button->SetInteractable(value);
}

void AlertIconView::OnClick() {
  // A press may come before Start has run, so the throttle is made here too; Start then keeps it.
  if (!throttleClick_) MakeThrottle();
  throttleClick_->Trigger();
}

}  // namespace Quenfold::AlertIcon
