/*
 * Declares the base view for a conversion slider: the scene parts are public handles for a
 * template to fill, and the behaviour is left to two protected hooks. A subclass calls Init once
 * from its Start, then sets range, value and interactivity as its balances change.
 */
#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "core/time/throttle_callback.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class Button;
class Image;
class SceneObject;
class Slider;

class Text;
}  // namespace platform

namespace Quenfold::Currencies::Converters {

// A slider with a convert button under it. Clicks closer than the throttle are dropped and the
// press reaches the subclass one frame later; the bar's sprites follow interactivity.
class ConversionSliderVM : public QFBehaviour {
 public:
  ~ConversionSliderVM() override;

  void Init();
  void ConvertButtonClicked();
  int sliderValue() const;
  void SetSliderValue(int value);
  void SetSliderSettings(int minValue, int maxValue);
  void EnableSlider();
  void DisableSlider();
  void SwitchBarSprite(bool active);
  void StartAnimations();
  void StopAnimations();
  bool AnimationPlaying() const { return animationPlaying; }

  platform::Handle<platform::Button> convertButton;
  platform::Handle<platform::Slider> slider;
  platform::Handle<platform::Image> fillBarImage;
  platform::Handle<platform::Image> fillBarBackgroundImage;
  // SwitchBarSprite picks from these four, so the enabled pair must be filled before the first
  // switch back to enabled.
  platform::SpriteRef disabledBarSprite;
  platform::SpriteRef enabledBarSprite;
  platform::SpriteRef disabledBarBackgroundSprite;
  platform::SpriteRef enabledBarBackgroundSprite;
  // An empty trigger name skips the animators; the particle systems still start and stop.
  std::string startAnimationTriggerName;
  std::string stopAnimationTriggerName;
  // Without a container, StartAnimations and StopAnimations do nothing.
  platform::Handle<platform::SceneObject> animationContainer;

 protected:
  void OnDestroy() override;
  virtual void OnConvertButtonPressed() {}
  virtual void OnSliderValueChanged(int /*value*/) {}

  // Null until Init, which is why ConvertButtonClicked checks it.
  std::unique_ptr<ThrottleCallback> convertAction;
  bool animationPlaying = false;

 private:
  platform::Routine TriggerClickWithDelay();
  void internalSliderValueChanged(float value);
};

}  // namespace Quenfold::Currencies::Converters
