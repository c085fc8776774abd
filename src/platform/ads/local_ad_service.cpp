#include "platform/ads/local_ad_service.h"

#include <utility>

namespace platform::ads {

LocalAdService::AdId LocalAdService::Show(EndHandler onEnd) {
  if (!HasAd()) return 0;
  playing_ = ++lastId_;
  onEnd_ = std::move(onEnd);
  return playing_;
}

void LocalAdService::Finish(bool rewarded) {
  if (playing_ == 0) return;
  const AdId id = std::exchange(playing_, 0);
  // Taken out first: the handler may start the next ad.
  EndHandler onEnd = std::exchange(onEnd_, nullptr);
  if (onEnd) onEnd(id, rewarded);
}

}  // namespace platform::ads
