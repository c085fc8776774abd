#include "navigation/tournament/qf_screen_flow.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "core/bus/event_bus.h"
#include "core/util/type_name.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/manager.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/game_node.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/quit_screen_node.h"

namespace Quenfold::RAVazuruzud {
namespace {

// The flow a manager is built with when no starter built one.
[[maybe_unused]] const bool registered = [] {
  Navigation::Manager::SetDefaultFlow([] { return std::make_shared<QFScreenFlow>(); });
  return true;
}();

}  // namespace

QFScreenFlow::QFScreenFlow() = default;
QFScreenFlow::~QFScreenFlow() = default;

void QFScreenFlow::Setup(Navigation::Manager& /*nav*/, IEventBus& bus) {
  nodes_.Clear();
  RegisterRoundNodes(nodes_, bus);
}

void QFScreenFlow::RegisterRoundNodes(Navigation::FlowNodes& nodes, IEventBus& bus) {
  nodes.Register<QFNavigationChannel::TournamentRoundScreen, Navigation::GameNode>(bus);
  nodes.Register<QFNavigationChannel::GameStartScreen, Navigation::GameStartNode>(bus);
  nodes.Register<QFNavigationChannel::GameResultsScreen, Navigation::GameResultsNode>(bus);
  nodes.Register<QFNavigationChannel::FourKingsAnimationScreen, Navigation::FourKingsAnimationNode>(bus);
  nodes.Register<QFNavigationChannel::QuitScreen, QuitScreenNode>(bus);
  nodes.Register<QFNavigationChannel::QuitMenuScreen, QuitMenuNode>(bus);
}

}  // namespace Quenfold::RAVazuruzud
