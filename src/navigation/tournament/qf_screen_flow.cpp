#include "navigation/tournament/qf_screen_flow.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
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
  auto registerNode = [&]<class Screen, class NodeType>() {
    Navigation::Node* node = nodes_.emplace_back(std::make_unique<NodeType>()).get();
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(ShortTypeName(typeid(Screen)), node));
  };
  nodes_.clear();
  registerNode.operator()<QFNavigationChannel::TournamentRoundScreen, Navigation::GameNode>();
  registerNode.operator()<QFNavigationChannel::GameStartScreen, Navigation::GameStartNode>();
  registerNode.operator()<QFNavigationChannel::GameResultsScreen, Navigation::GameResultsNode>();
  registerNode.operator()<QFNavigationChannel::FourKingsAnimationScreen, Navigation::FourKingsAnimationNode>();
  registerNode.operator()<QFNavigationChannel::QuitScreen, QuitScreenNode>();
  registerNode.operator()<QFNavigationChannel::QuitMenuScreen, QuitMenuNode>();
}

}  // namespace Quenfold::RAVazuruzud
