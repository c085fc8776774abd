/*
 * Sets up a reduced navigation that goes from application start directly into the debug game. The
 * constructor fills the table of queues by screen name, and Setup registers each name on the bus,
 * with void for those that stand for a queue and have no node class.
 */
#include "navigation/orlun/orlun_detective_magic_screen_flow.h"

#include <string>

#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/flow_queue.h"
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

}  // namespace

OrlunDetectiveMagicScreenFlow::OrlunDetectiveMagicScreenFlow() {
  auto game = std::make_shared<OC::GameScreen>();
  game->screenType = ScreenType::Screen;
  screenFlow[ScreenName<QF::ApplicationStartMetaScreen>()] = {game};
  screenFlow[ScreenName<OC::OrlunGameMetaScreen>()] = {};
  // The round-end listener that DebugGameOrlunNode inherits opens this queue, so it is present
  // though empty.
  screenFlow[ScreenName<QF::GameEndMetaScreen>()] = {};
  screenFlow[ScreenName<QF::DashboardEventPopupMetaScreen>()] = {};
}

OrlunDetectiveMagicScreenFlow::~OrlunDetectiveMagicScreenFlow() = default;

void OrlunDetectiveMagicScreenFlow::Setup(Manager& /*nav*/, IEventBus& bus) {
  // Drops the nodes of an earlier Setup before new ones are registered.
  nodes.Clear();
  nodes.Register<OC::ApplicationRootScreen, OrlunRootNode>(bus);
  nodes.Register<QF::ApplicationStartMetaScreen, void>(bus);
  nodes.Register<OC::OrlunGameMetaScreen, void>(bus);
  nodes.Register<QF::GameEndMetaScreen, void>(bus);
  nodes.Register<OC::GameScreen, DebugGameOrlunNode>(bus);
  // Factory::First gives a node from the factory precedence; DecliningNode serves only when there
  // is none.
  nodes.Register<QF::RateUsScreen, DecliningNode>(bus, FlowNodes::Factory::First);
  nodes.Register<QF::DashboardEventPopupMetaScreen, void>(bus);
  nodes.Register<OC::DetectiveMagicScreen, DecliningNode>(bus, FlowNodes::Factory::First);
}

}  // namespace Quenfold::Orlun
