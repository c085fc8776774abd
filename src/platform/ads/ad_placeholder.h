#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace platform::ads {

class BannerView;

// What the screen shows while a local ad plays: a dark sheet over everything, taking every touch,
// with the ad's kind and the seconds left.
class AdPlaceholder : public Component {
 public:
  static constexpr const char* kObjectName = "AdPlaceholder";
  static constexpr int kSortingOrder = 32000;
  // A shown banner's stand-in: a strip of the banner's size where it sits, below a showing's sheet.
  static constexpr const char* kBannerObjectPrefix = "AdBanner ";
  static constexpr int kBannerSortingOrder = 31000;

  // Lets the local ad network put one up for each showing and take it down at its close, and
  // draw each banner while it is up.
  static void Install();
  // The name of a banner's stand-in.
  static std::string BannerObjectName(const BannerView& banner);

  float secondsLeft = 0.0f;
  Handle<Text> countdown;

 protected:
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace platform::ads
