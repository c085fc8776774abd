/*
 * Starts the diamonds' cooldown when a claim is made, then announces that claim on the event bus.
 */
#include "economy/diamonds/free_diamonds_cooldown.h"

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_qf_module.h"

namespace Quenfold {

FreeDiamondsCooldown::FreeDiamondsCooldown(const DiamondsQFModule& module)
    : FreeCurrencyCooldown(cooldownKey, module.dailySecondsCD.AsInt()), module(module) {}

void FreeDiamondsCooldown::AtClaim(CurrencyPackage* package) {
  // Zero seconds ago means now. Recording comes first, so a listener of the claim event already
  // meets the new cooldown.
  SetLastClaim(0);
  EventBus::Instance().Publish(CurrenciesChannel::RewardWasClaimed<FreeDiamondsCooldown>(this, package));
}

int FreeDiamondsCooldown::GetQuantity() const { return module.dailyQuantity.AsInt(); }

void FreeDiamondsCooldown::LogClaim(const std::string& line) { Log(line); }

}  // namespace Quenfold
