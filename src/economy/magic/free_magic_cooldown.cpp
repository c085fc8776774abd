/*
 * Starts the magic cooldown when a claim is made, announces the claim on the event bus, and logs
 * only while debugEnabled is set.
 */
#include "economy/magic/free_magic_cooldown.h"

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/magic/magic_qf_module.h"

namespace Quenfold {

FreeMagicCooldown::FreeMagicCooldown(const MagicQFModule& module)
    : FreeCurrencyCooldown(cooldownKey, module.dailySecondsCD.AsInt()), module(module) {}

void FreeMagicCooldown::AtClaim(CurrencyPackage* package) {
  // Recorded before the event, so its listeners already find the cooldown running.
  SetLastClaim(0);
  EventBus::Instance().Publish(CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>(this, package));
}

// Read again at each call, whereas the constructor takes the period from the module once.
int FreeMagicCooldown::GetQuantity() const { return module.dailyQuantity.AsInt(); }

void FreeMagicCooldown::LogRemaining(int seconds) {
  if (debugEnabled) Logger::Info(remainingLogText + std::to_string(seconds));
}

void FreeMagicCooldown::LogClaim(const std::string& line) {
  if (debugEnabled) Logger::Info(line);
}

}  // namespace Quenfold
