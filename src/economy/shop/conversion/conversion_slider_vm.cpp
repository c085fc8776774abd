/*
 * Routes a slider and its convert button to the two hooks a subclass overrides, and switches the
 * bar's look and effects. Init has to run first, because it adds the listeners and creates the
 * throttle. A press then goes from ConvertButtonClicked through convertAction and
 * TriggerClickWithDelay to OnConvertButtonPressed, while a slider move arrives rounded in
 * OnSliderValueChanged. Interactivity and animation are separate states that the subclass drives.
 */
#include "economy/shop/conversion/conversion_slider_vm.h"

#include <cmath>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "platform/animation/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::Currencies::Converters {

ConversionSliderVM::~ConversionSliderVM() = default;

// Adds a fresh set of listeners on every call, so a second call would make each slider move reach
// the hook twice.
void ConversionSliderVM::Init() {
  // The callbacks hold a handle and look the view up when they run, so one that finds it gone does
  // nothing.
  platform::Handle<ConversionSliderVM> self(this);
  if (platform::Slider* bar = slider.Get()) {
    bar->OnValueChanged().AddListener([self](float value) {
      if (ConversionSliderVM* view = self.Get()) view->internalSliderValueChanged(value);
    });
  }
  convertAction = std::make_unique<ThrottleCallback>(
      [self] {
        if (ConversionSliderVM* view = self.Get()) view->StartRoutine(view->TriggerClickWithDelay());
      },
      "ConvertSliderButton");
  if (platform::Button* button = convertButton.Get()) {
    button->OnClick().AddListener([self] {
      if (ConversionSliderVM* view = self.Get()) view->ConvertButtonClicked();
    });
  }
}

void ConversionSliderVM::ConvertButtonClicked() {
  if (convertAction) convertAction->Trigger();
}

platform::Routine ConversionSliderVM::TriggerClickWithDelay() {
  co_await platform::NextFrame();
  OnConvertButtonPressed();
}

// Rounds to the nearest whole number: 2.6 becomes 3, where a plain cast would give 2.
void ConversionSliderVM::internalSliderValueChanged(float value) {
  OnSliderValueChanged(static_cast<int>(std::lround(value)));
}

// Rounds the same way as the change callback, so both report the same number; without a slider it
// is 0.
int ConversionSliderVM::sliderValue() const {
  const platform::Slider* bar = slider.Get();
  return bar ? static_cast<int>(std::lround(bar->Value())) : 0;
}

void ConversionSliderVM::SetSliderValue(int value) {
  if (platform::Slider* bar = slider.Get()) bar->SetValue(static_cast<float>(value));
}

void ConversionSliderVM::SetSliderSettings(int minValue, int maxValue) {
  if (platform::Slider* bar = slider.Get()) bar->SetRange(static_cast<float>(minValue), static_cast<float>(maxValue));
}

void ConversionSliderVM::EnableSlider() {
  if (platform::Button* button = convertButton.Get()) button->SetInteractable(true);
  if (platform::Slider* bar = slider.Get()) bar->SetInteractable(true);
  SwitchBarSprite(true);
}

void ConversionSliderVM::DisableSlider() {
  if (platform::Button* button = convertButton.Get()) button->SetInteractable(false);
  if (platform::Slider* bar = slider.Get()) bar->SetInteractable(false);
  SwitchBarSprite(false);
}

void ConversionSliderVM::SwitchBarSprite(bool active) {
  if (platform::Image* background = fillBarBackgroundImage.Get()) {
    background->SetSprite(active ? enabledBarBackgroundSprite : disabledBarBackgroundSprite);
  }
  if (platform::Image* fill = fillBarImage.Get()) fill->SetSprite(active ? enabledBarSprite : disabledBarSprite);
}

// animationPlaying makes repeated calls harmless: a refresh may ask for the animation again
// without restarting it. Without a container the flag stays false.
void ConversionSliderVM::StartAnimations() {
  platform::SceneObject* container = animationContainer.Get();
  if (container == nullptr || animationPlaying) return;
  animationPlaying = true;
  if (!startAnimationTriggerName.empty()) AnimationHelper::StartAllAnimationsInChildren(container, startAnimationTriggerName);
  for (platform::ParticleSystem* particles : container->GetComponentsInChildren<platform::ParticleSystem>(true)) particles->Play();
}

void ConversionSliderVM::StopAnimations() {
  platform::SceneObject* container = animationContainer.Get();
  if (container == nullptr || !animationPlaying) return;
  animationPlaying = false;
  if (!stopAnimationTriggerName.empty()) AnimationHelper::StartAllAnimationsInChildren(container, stopAnimationTriggerName);
  for (platform::ParticleSystem* particles : container->GetComponentsInChildren<platform::ParticleSystem>(true)) particles->Stop();
}

// Bus listeners owned by the view may capture a plain pointer to it, so they are dropped before
// the base class tears down.
void ConversionSliderVM::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::Currencies::Converters
