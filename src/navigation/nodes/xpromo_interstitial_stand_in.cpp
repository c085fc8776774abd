#include "navigation/nodes/xpromo_interstitial_stand_in.h"

#include <memory>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/feature_nodes.h"

namespace Quenfold::Navigation {

void RegisterXPromoInterstitial(Launch& launch) {
  auto node = std::make_shared<XPromoInterstitialNode>();
  launch.Keep(node);
  EventBus::Instance().Publish(std::make_shared<StickyChannel::RegisterNode>(ScreenName<XPromoInterstitialScreen>(), node.get()));
}

}  // namespace Quenfold::Navigation
