#include "navigation/nodes/orlun_node.h"

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"

namespace Quenfold::Navigation {

void OrlunNode::Attach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  eventBus->Publish(NavigationChannel::Open(std::make_shared<Orlun::OrlunNavigationChannel::OrlunGameMetaScreen>()));
}

// Rounds follow one another: when a round's screens have closed, the next round opens.
void OrlunNode::Resume(const std::any& args) { Attach(nullptr, args); }

}  // namespace Quenfold::Navigation
