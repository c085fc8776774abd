#pragma once

#include <memory>
#include <vector>

#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold::RAVazuruzud {

// Stand-in: the Sedrin flow with only the round's screens registered and no queues yet; the
// Sedrin screen flow grows it.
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
