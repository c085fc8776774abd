#pragma once

#include <memory>

#include "navigation/core/iscreen_flow.h"
#include "navigation/core/node.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::Navigation {

class FlowNodes;

// The magic shop of a development scene that opens it without a game flow: its meta-screen,
// holding the shop alone, and the shop's node from the node factory when the build has it.
class SceneMagicShop {
 public:
  void Setup(IEventBus& bus, FlowNodes& nodes, IScreenFlow::ScreenTable& screens);

 private:
  std::unique_ptr<Node> node_;
};

}  // namespace Quenfold::Navigation
