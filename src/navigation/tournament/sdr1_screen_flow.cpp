#include "navigation/tournament/sdr1_screen_flow.h"

#include "navigation/tournament/qf_screen_flow.h"

namespace Quenfold::RAVazuruzud {

SDR1ScreenFlow::SDR1ScreenFlow() = default;
SDR1ScreenFlow::~SDR1ScreenFlow() = default;

void SDR1ScreenFlow::Setup(Navigation::Manager& /*nav*/, IEventBus& bus) {
  nodes.Clear();
  QFScreenFlow::RegisterRoundNodes(nodes, bus);
}

}  // namespace Quenfold::RAVazuruzud
