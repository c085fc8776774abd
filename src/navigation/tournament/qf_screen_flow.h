#pragma once

#include <memory>
#include <vector>

#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold::RAVazuruzud {

// Stand-in: the tournament flow with only the round's screens registered and no queues yet; the
// tournament screen flow grows it.
class QFScreenFlow : public Navigation::IScreenFlow {
 public:
  QFScreenFlow();
  ~QFScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  // The round's screens, which the tournament variants share.
  static void RegisterRoundNodes(Navigation::FlowNodes& nodes, IEventBus& bus);
  const ScreenTable& GetScreens() override { return screens_; }

 private:
  ScreenTable screens_;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes_;
};

}  // namespace Quenfold::RAVazuruzud
