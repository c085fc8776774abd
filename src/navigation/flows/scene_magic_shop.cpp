/*
 * Gives a development scene a magic shop by registering its meta-screen, creating the shop's node
 * and filling the one-entry queue.
 */
#include "navigation/flows/scene_magic_shop.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold::Navigation {

void SceneMagicShop::Setup(IEventBus& bus, FlowNodes& nodes, IScreenFlow::ScreenTable& screens) {
  using QF = RAVazuruzud::QFNavigationChannel;
  nodes.Register<QF::MagicShopMetaScreen, void>(bus);
  std::unique_ptr<Node> shop = NodeFactory::Create("MagicShopScreen");
  // Without a node the meta-screen stays registered, but no queue is added for it.
  if (!shop) return;
  // The event carries a raw pointer. Moving the owner into node_ leaves the node's address
  // unchanged and keeps it alive after Setup returns.
  bus.Publish(std::make_shared<StickyChannel::RegisterNode>("MagicShopScreen", shop.get()));
  node_ = std::move(shop);
  screens["MagicShopMetaScreen"] = {std::make_shared<QF::MagicShopScreen>(ScreenType::Modal)};
}

}  // namespace Quenfold::Navigation
