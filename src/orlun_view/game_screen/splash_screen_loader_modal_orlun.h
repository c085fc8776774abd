#pragma once

#include "navigation/screens/splash_screen_loader_modal.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// The Orlun look of the splash loader: its bar starts at 55 % and only moves above it.
class SplashScreenLoaderModalOrlun : public SplashScreenLoaderModal {
 public:
  static constexpr float kStartValue = 0.55f;

  // Makes the splash template of the bundle carry this loader.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
};

}  // namespace Quenfold
