/*
 * Turns each reward call into a currency update on the global bus, marked with the Reward source;
 * no balance is read or written here.
 */
#include "economy/daily/reward_manager.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"

namespace Quenfold {

namespace {
// The type C selects the event that goes out. The text in what brings its own leading space: 5
// with " magic" logs "Reward: Give 5 magic".
template <class C>
void Give(int quantity, const char* what) {
  Logger::Info("Reward: Give " + std::to_string(quantity) + what);
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<C>(quantity, CurrencyUpdateSource::Reward));
}
}  // namespace

void RewardManager::GiveRewardMagic(int quantity) { Give<Currency::Magic>(quantity, " magic"); }
void RewardManager::GiveRewardTournaments(int quantity) {
  Give<Currency::TournamentWithoutCooldown>(quantity, " tournaments");
}
void RewardManager::GiveRewardDiamond(int quantity) { Give<Currency::Diamonds>(quantity, " diamonds"); }

}  // namespace Quenfold
