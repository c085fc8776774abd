#pragma once

#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "platform/maths/color.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementPlayerStorage;
class IFtueStorage;

// The battery of a basement round: a slider filled to the power percentage and coloured by its
// band, the power number, a glow when power rises, the low-power and full-power animations, and a
// button to the refill shop while power is below the maximum. The shop and the tutorial show
// still copies that hear nothing.
class BasementInventoryBatteryMaker : public QFBehaviour {
 public:
  static constexpr float animationDuration = 0.5f;
  static constexpr const char* kLowPowerAnimation = "BASEMENT_BATTERY_POWER_LOW";
  static constexpr const char* kMaxPowerAnimation = "BASEMENT_BATTERY_POWER_MAX";
  static constexpr float kLowPowerRepeat = 3.0f;

  void UpdateBattery(bool animated);
  virtual void SetBatteryEnabled(bool enabled, bool animated);
  void SetShop(bool enabled);
  void SetBatteryUI(float percentage, const std::string& text);
  void SetBatteryUIAnimated(float start, float end);
  void SetBatteryFillColor(float percentage);
  // The colour of the first band whose bound is at least the rounded percentage; none above 100.
  static std::optional<platform::Color> BandColor(float percentage);
  platform::SceneObject* GetBatteryClone() const;
  void SetBatteryForTutorial();
  // Paused and looping for ever: the fill rises to full at `speed` percent a second.
  platform::Sequence DoShopAnimation(float speed);
  void OnShopButtonClicked();
  platform::SceneObject* GetBatteryObjectToAnimate() const { return batteryHolder.Get(); }
  platform::Image* GetBatteryBackground() const { return batteryBackground.Get(); }

  bool BatteryEnabled() const { return batteryEnabled; }
  bool LowPowerAnimating() const { return lowPowerAnimating; }

  platform::Handle<platform::CanvasGroup> batteryCanvas;
  platform::Handle<platform::Text> batteryText;
  platform::Handle<platform::Slider> batterySlider;
  platform::Handle<platform::Image> batteryFill;
  platform::Handle<platform::Image> batteryGlow;
  platform::Handle<platform::Image> batteryShopIcon;
  platform::Handle<platform::Image> batteryBackground;
  platform::Handle<platform::Button> batteryShopButton;
  platform::Handle<platform::SceneObject> batteryToClone;
  platform::Handle<platform::SceneObject> batteryHolder;
  // Set on the template only; a charging battery animates slower and keeps its shop button.
  bool chargeStarted = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AttachBatteryListeners();
  void RemoveBatteryListeners();
  void MakeStillCopy();
  void StopLowPower();
  float CurrentPercentage() const;
  void ShowPower(float percentage, int power);

  bool batteryEnabled = false;
  bool lowPowerAnimating = false;
  bool isCloneBattery = false;
  BasementPlayerStorage* basementPlayerStorage = nullptr;
  IFtueStorage* orlunFtueStorage = nullptr;
  platform::Tween sliderTween;
  platform::Sequence textSequence;
  platform::Sequence glowSequence;
  platform::Sequence shopSequence;
  platform::Tween fadeTween;
  platform::Sequence lowPowerRepeat;
};

}  // namespace Quenfold
