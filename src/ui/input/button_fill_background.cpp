/*
 * Animates an image's fill while a button is held: a press tweens it towards full, a release or
 * click back to empty. Start decides whether the image can be filled; until it has, OnButton
 * ignores events.
 */
#include "ui/input/button_fill_background.h"

#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Quenfold {

using QFInput::ButtonState;

void ButtonFillBackground::Start() {
  QFBehaviour::Start();
  myButton = GetSceneObject()->GetComponent<platform::Button>();
  platform::Image* image = targetGraphic.Get();
  if (image != nullptr && (image->GetType() == platform::Image::Type::Filled ||
                           image->GetFillMethod() == platform::Image::FillMethod::Radial360)) {
    canAnimate = true;
    image->SetFillAmount(0.0f);
    return;
  }
#ifdef QF_DEVELOPMENT_BUILD
  Logger::Warn("Can't fill background for " + GetSceneObject()->Name() + " because it;s not radial filled");
#endif
}

void ButtonFillBackground::OnButton(ButtonEventData& eventData) {
  if (!canAnimate) return;
  switch (eventData.buttonState) {
    case ButtonState::OnPress: TweenTo(1.0f, fillDuration); break;
    case ButtonState::OnRelease:
    case ButtonState::OnClick: TweenTo(0.0f, clearDuration); break;
    case ButtonState::Pressed:
    case ButtonState::OnLongClick: break;
  }
}

void ButtonFillBackground::TweenTo(float value, float duration) {
  platform::Image* image = targetGraphic.Get();
  if (image == nullptr) return;
  // With no Button on the object this check is passed over and the fill still animates.
  if (platform::Button* button = myButton.Get(); button != nullptr && !button->IsInteractable()) return;
  // Press and release can overlap; two live tweens would both write the fill amount.
  if (tween) tween.Kill();
  // The closures hold a handle, so once the image is gone they read 0 and write nothing.
  platform::Handle<platform::Image> target = image;
  tween = platform::To<float>(
      [target] { return target.Get() != nullptr ? target.Get()->FillAmount() : 0.0f; },
      [target](float v) {
        if (platform::Image* i = target.Get()) i->SetFillAmount(v);
      },
      value, duration);
  tween.SetTarget(this);
}

}  // namespace Quenfold
