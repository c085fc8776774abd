#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold::Orlun {

// The screens of the endless Orlun variant: a node for every screen it uses and the queue of each
// meta-screen. The queues' screen objects are made once and reused every time they run.
class OrlunScreenFlow : public QFModel, public Navigation::IScreenFlow {
 public:
  OrlunScreenFlow();
  ~OrlunScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  const ScreenTable& GetScreens() override { return screenFlow; }

 private:
  ScreenTable screenFlow;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes;
};

}  // namespace Quenfold::Orlun
