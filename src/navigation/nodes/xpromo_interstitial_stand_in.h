#pragma once

namespace Quenfold {
class Launch;
}

namespace Quenfold::Navigation {

// Stand-in: the cross-promotion client's registration of the interstitial, for the flows that
// leave it to the client; its node declines, so the queues pass the interstitial by. The launch
// keeps the node.
void RegisterXPromoInterstitial(Launch& launch);

}  // namespace Quenfold::Navigation
