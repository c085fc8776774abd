#pragma once

#include "core/base/qf_behaviour.h"
#include "events/cards/dashboard_event_modal.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// The basement event's card: the best floor under the countdown once the player has moved in (or
// after the event), smoke over the house, and the finished generator's glow blinking.
class BasementDashboardEventModal : public Quenfold::DashboardEventModal {
 public:
  static constexpr const char* kSmokeAnimation = "SMOKE";
  static constexpr float kGlowSeconds = 1.0f;

  void SetUIContent() override;

  platform::Handle<platform::Text> eventInfoText;
  platform::Handle<platform::Image> generatorComplete;
  platform::Handle<platform::Image> generatorCompleteGlow;
  bool generatorGlowEnabled = false;

 protected:
  void OnDestroy() override;

 private:
  void UpdateInfoText();

  platform::Sequence glowToggle;
};

// Flickers an image of the card: it lights for a moment at random times.
class BasementDashboardEventLightBlinker : public Quenfold::QFBehaviour {
 public:
  float minBlinkRate = 1.5f;
  float maxBlinkRate = 4.0f;
  platform::Handle<platform::Image> blinkImage;

  bool IsBlinking() const { return blinkSequence.IsActive(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Blink();

  platform::Sequence blinkSequence;
};
