/*
 * Turns an unavailable or locked item New with a time stamp, refusing repeats.
 */
#include "orlun/items/collectible_item.h"

#include "platform/frame/clock.h"

namespace Quenfold {

bool CollectibleItem::Unlock() {
  if (IsAvailable()) return false;
  _currentStatus = Status::New;
  dateUnlocked = static_cast<std::int32_t>(platform::Clock::UnixNow());
  return true;
}

}  // namespace Quenfold
