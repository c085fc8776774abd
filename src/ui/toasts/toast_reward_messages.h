#pragma once

#include <functional>

#include "economy/currency.h"
#include "platform/maths/vector.h"

namespace Quenfold {

// The toasts' messages to subsystems the UI kit is built before: the shops' fly-in of a
// received currency pack and the leaderboards' report of a paid reward. The game installs the
// senders at start-up; until then a toast sends neither.
struct ToastRewardMessages {
  static inline std::function<void(CurrencyName currency, platform::Vector3 worldPosition)> currencyPackReceived;
  static inline std::function<void(CurrencyName currency, int quantity, CurrencyUpdateSource source, int rank)>
      payedOutLeaderboardRewards;
};

}  // namespace Quenfold
