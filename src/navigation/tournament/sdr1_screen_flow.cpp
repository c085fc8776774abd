#include "navigation/tournament/sdr1_screen_flow.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/game_node.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/quit_screen_node.h"

namespace Quenfold::RAVazuruzud {

SDR1ScreenFlow::SDR1ScreenFlow() = default;
SDR1ScreenFlow::~SDR1ScreenFlow() = default;

void SDR1ScreenFlow::Setup(Navigation::Manager& /*nav*/, IEventBus& bus) {
  auto registerNode = [&]<class Screen, class NodeType>() {
    Navigation::Node* node = nodes.emplace_back(std::make_unique<NodeType>()).get();
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(ShortTypeName(typeid(Screen)), node));
  };
  nodes.clear();
  registerNode.operator()<QFNavigationChannel::TournamentRoundScreen, Navigation::GameNode>();
  registerNode.operator()<QFNavigationChannel::GameStartScreen, Navigation::GameStartNode>();
  registerNode.operator()<QFNavigationChannel::GameResultsScreen, Navigation::GameResultsNode>();
  registerNode.operator()<QFNavigationChannel::FourKingsAnimationScreen, Navigation::FourKingsAnimationNode>();
  registerNode.operator()<QFNavigationChannel::QuitScreen, QuitScreenNode>();
  registerNode.operator()<QFNavigationChannel::QuitMenuScreen, QuitMenuNode>();
}

}  // namespace Quenfold::RAVazuruzud
