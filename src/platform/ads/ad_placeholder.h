#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace platform::ads {

// What the screen shows while a local ad plays: a dark sheet over everything, taking every touch,
// with the ad's kind and the seconds left.
class AdPlaceholder : public Component {
 public:
  static constexpr const char* kObjectName = "AdPlaceholder";
  static constexpr int kSortingOrder = 32000;

  // Lets the local ad network put one up for each showing and take it down at its close.
  static void Install();

  float secondsLeft = 0.0f;
  Handle<Text> countdown;

 protected:
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace platform::ads
