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

// The detective-magic test scene's screens: the start queue opens the debug game straight away
// and the other queues are empty, so each hands control back at once. Screens only the full Orlun
// flow registers are refused as unregistered.
class OrlunDetectiveMagicScreenFlow : public QFModel, public Navigation::IScreenFlow {
 public:
  OrlunDetectiveMagicScreenFlow();
  ~OrlunDetectiveMagicScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  const ScreenTable& GetScreens() override { return screenFlow; }

 private:
  ScreenTable screenFlow;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes;
};

}  // namespace Quenfold::Orlun
