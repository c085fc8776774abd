#pragma once

#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"

namespace Quenfold::RAVazuruzud {

// The screens of the plain tournament variant: a node for every screen it uses and the queue of
// each meta-screen. The queues' screen objects are made once and reused every time they run; a
// screen several queues offer has its own object in each.
class QFScreenFlow : public Navigation::IScreenFlow {
 public:
  // Which of the two tournament variants a registration is for.
  enum class Variant { Tournament, Sedrin };

  QFScreenFlow();
  ~QFScreenFlow() override;

  void Setup(Navigation::Manager& nav, IEventBus& bus) override;
  const ScreenTable& GetScreens() override { return screenFlow; }

  // The registrations both tournament variants make, in the variant's order; the Sedrin variant's
  // extra screens come after them.
  static void RegisterTournamentScreens(Navigation::FlowNodes& nodes, IEventBus& bus, Variant variant);

 private:
  ScreenTable screenFlow;
  // The flow's nodes, which live as long as the flow.
  Navigation::FlowNodes nodes;
};

}  // namespace Quenfold::RAVazuruzud
