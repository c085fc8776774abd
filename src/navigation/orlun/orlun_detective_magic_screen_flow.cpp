#include "navigation/orlun/orlun_detective_magic_screen_flow.h"

#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/orlun/orlun_root_node.h"

namespace Quenfold::Orlun {

namespace {

using namespace Navigation;
using QF = RAVazuruzud::QFNavigationChannel;
using OC = OrlunNavigationChannel;

template <class Screen>
std::string NameOf() {
  return ShortTypeName(typeid(Screen));
}

}  // namespace

OrlunDetectiveMagicScreenFlow::OrlunDetectiveMagicScreenFlow() {
  auto game = std::make_shared<OC::GameScreen>();
  game->screenType = ScreenType::Screen;
  screenFlow[NameOf<QF::ApplicationStartMetaScreen>()] = {game};
  screenFlow[NameOf<OC::OrlunGameMetaScreen>()] = {};
  screenFlow[NameOf<QF::GameEndMetaScreen>()] = {};
  screenFlow[NameOf<QF::DashboardEventPopupMetaScreen>()] = {};
}

OrlunDetectiveMagicScreenFlow::~OrlunDetectiveMagicScreenFlow() = default;

void OrlunDetectiveMagicScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  auto registerNode = [&]<class Screen, class NodeType>(bool madeByLaterSubsystem = false) {
    Node* node = nullptr;
    if constexpr (!std::is_same_v<NodeType, void>) {
      // The rate-us prompt's node comes with the Orlun view; until it registers, the screen declines.
      std::unique_ptr<Node> made = madeByLaterSubsystem ? NodeFactory::Create(NameOf<Screen>()) : nullptr;
      if (!made) made = std::make_unique<NodeType>();
      node = nodes.emplace_back(std::move(made)).get();
    }
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(NameOf<Screen>(), node));
  };
  nodes.clear();
  registerNode.operator()<OC::ApplicationRootScreen, OrlunRootNode>();
  registerNode.operator()<QF::ApplicationStartMetaScreen, void>();
  registerNode.operator()<OC::OrlunGameMetaScreen, void>();
  registerNode.operator()<QF::GameEndMetaScreen, void>();
  registerNode.operator()<OC::GameScreen, DebugGameOrlunNode>();
  registerNode.operator()<QF::RateUsScreen, DecliningNode>(true);
  registerNode.operator()<QF::DashboardEventPopupMetaScreen, void>();
  registerNode.operator()<OC::DetectiveMagicScreen, DetectiveMagicNode>();
}

}  // namespace Quenfold::Orlun
