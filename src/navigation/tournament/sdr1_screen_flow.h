#pragma once

#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::RAVazuruzud {

// The screens of the Sedrin variant: the tournament flow with leaderboards after every
// tournament, the keep-multiplier shop as each tournament starts and the welcome gift at several
// points.
class SDR1ScreenFlow : public Navigation::IScreenFlow {
 public:
  SDR1ScreenFlow();
  ~SDR1ScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  const ScreenTable& GetScreens() override { return screenFlow; }

 private:
  ScreenTable screenFlow;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes;
};

}  // namespace Quenfold::RAVazuruzud
