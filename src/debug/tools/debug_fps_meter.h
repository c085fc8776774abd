#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold::Debug {

// The frame rate on screen: the mean of the frames' rates over each interval, each scaled by the
// game's time scale (a paused game reads 0.00), red below 10, yellow below 30, else white.
// "Various/Toggle FPS" hides and shows every meter; the counting goes on while hidden.
class DebugFPSMeter : public QFBehaviour {
 public:
  static constexpr const char* kToggleCommand = "Various/Toggle FPS";
  static inline bool showOnScreen = true;

  float updateInterval = 0.5f;

  // One frame of `frameSeconds` (real time) at the game's time scale.
  void CountFrame(float frameSeconds, float timeScale);
  platform::Text* UiText() const { return uiText; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
  platform::Text* uiText = nullptr;
  float shownRate_ = 0.0f;
  std::string shownText_;
};

}  // namespace Quenfold::Debug
