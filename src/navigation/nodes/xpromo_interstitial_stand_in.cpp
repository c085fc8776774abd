#include "navigation/nodes/xpromo_interstitial_stand_in.h"

#include <memory>
#include <string>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"

namespace Quenfold::Navigation {

void RegisterXPromoInterstitial(Launch& launch) {
  // The first registration of a screen is the one the navigation keeps, so a declining node put
  // here would shut the client's interstitials out for the whole run.
  const std::string screen = ScreenName<XPromoInterstitialScreen>();
  std::shared_ptr<Node> node = NodeFactory::Create(screen);
  if (node == nullptr) node = std::make_shared<XPromoInterstitialNode>();
  launch.Keep(node);
  EventBus::Instance().Publish(std::make_shared<StickyChannel::RegisterNode>(screen, node.get()));
}

}  // namespace Quenfold::Navigation
