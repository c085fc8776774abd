#include "economy/currency/free_currency_cooldown.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {
// The stored second is 32 bits; a value outside it is clamped instead of wrapping.
int ToStoredSecond(std::int64_t second) {
  return static_cast<int>(std::clamp<std::int64_t>(second, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int FreeCurrencyCooldown::GetRemainingSeconds() {
  const std::int64_t now = DateTimeUtil::GetUnixTimestamp();
  const std::int64_t last = QFPlayerPrefs::GetPref(rewardCooldownKey, secondsCooldown);
  // A clock set back after a claim lengthens the wait: nothing caps it at the cooldown.
  const std::int64_t remaining = std::max<std::int64_t>(0, last + secondsCooldown - now);
  const int seconds = static_cast<int>(std::min<std::int64_t>(remaining, std::numeric_limits<int>::max()));
  LogRemaining(seconds);
  return seconds;
}

void FreeCurrencyCooldown::SetLastClaim(int secondsAgo) {
  QFPlayerPrefs::SetPref(rewardCooldownKey, ToStoredSecond(DateTimeUtil::GetUnixTimestamp() - secondsAgo));
  LogClaim(claimLogText + std::to_string(GetRemainingSeconds()));
}

}  // namespace Quenfold
