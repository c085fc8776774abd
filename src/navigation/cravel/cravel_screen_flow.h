#pragma once

#include "core/base/qf_model.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::Cravel {

// The screens of the Cravel variant: the Orlun game without the basement mode, the
// detective-magic event and the reshuffle offer, whose screens it does not register.
class CravelScreenFlow : public QFModel, public Navigation::IScreenFlow {
 public:
  CravelScreenFlow();
  ~CravelScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  const ScreenTable& GetScreens() override { return screenFlow; }

 private:
  ScreenTable screenFlow;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes;
};

}  // namespace Quenfold::Cravel
