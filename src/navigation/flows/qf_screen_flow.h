#pragma once

#include "navigation/core/iscreen_flow.h"

namespace Quenfold::RAVazuruzud {

// Stand-in: the tournament flow with no screens yet; the tournament screen flow grows it.
class QFScreenFlow : public Navigation::IScreenFlow {
 public:
  void Setup(Navigation::Manager&, IEventBus&) override {}
  const ScreenTable& GetScreens() override { return screens_; }

 private:
  ScreenTable screens_;
};

}  // namespace Quenfold::RAVazuruzud
