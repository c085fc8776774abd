#pragma once

namespace Quenfold {
class Launch;
}

namespace Quenfold::Navigation {

// The interstitial's registration for the flows that leave it to the cross-promotion client: the
// interstitial's own node when the build has one (it declines while cross-promotion is off or has
// nothing for the zone), else a node that declines, so the queues pass the interstitial by. The
// launch keeps the node.
void RegisterXPromoInterstitial(Launch& launch);

}  // namespace Quenfold::Navigation
