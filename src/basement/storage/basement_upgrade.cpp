/*
 * Works out when the lamp, the charger and the battery may gain tiers and at what price, under two
 * interchangeable sets of rules. The shared check takes the round and the balance from the run's
 * storage and asks the rules in force for the floor cap and the price. The storage is only read
 * here, so a positive answer neither spends currency nor raises a tier.
 */
#include "basement/storage/basement_upgrade.h"

#include <algorithm>
#include <string>

#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

// Rounds an odd tier down, so that two neighbouring tiers share a floor cap: 8 and 9 both give 8.
int EvenTierOf(int tier) { return tier % 2 == 0 ? tier : tier - 1; }

std::string UpgradeItemName(IBasementUpgrade::Item item) { return std::to_string(static_cast<int>(item)); }

}  // namespace

bool IBasementUpgrade::CanUpgradeAndHasEnoughCurrency(const std::vector<Item>& items) const {
  const int floor = storage.GetRound();
  const int balance = Balance();
  // An empty list gives false. The search stops at the first item that passes, so an item without
  // an upgrade raises only when it is reached.
  return std::any_of(items.begin(), items.end(),
                     [&](Item item) { return CanUpgrade(item, floor) && balance >= GetRequiredCurrency(item); });
}

int IBasementUpgrade::TierOf(Item item) const {
  switch (item) {
    case Item::Lamp: return storage.GetMaxHealthPointsTier();
    case Item::Charger: return storage.GetHealthPointRegenerationTier();
    case Item::Battery: return storage.GetHealthPointsFromItemTier();
    default: throw Exception("Item " + UpgradeItemName(item) + " cannot be upgraded!");
  }
}

BasementUpgradeWithGeneratorParts::BasementUpgradeWithGeneratorParts(const BasementPlayerStorage& storage)
    : IBasementUpgrade(storage) {
  Logger::Info("BasementUpgradeWithGeneratorParts initialized");
}

int BasementUpgradeWithGeneratorParts::GetRequiredCurrency(Item item) const {
  switch (item) {
    case Item::Lamp: return 0;
    case Item::Charger: return 1;
    case Item::Battery: return 2;
    default: throw NotImplementedException();
  }
}

int BasementUpgradeWithGeneratorParts::GetUpgradeValueForGeneratorParts(Item item) const {
  int threshold = 0;
  switch (item) {
    case Item::Lamp: threshold = 3; break;
    case Item::Charger: threshold = 4; break;
    case Item::Battery: threshold = 5; break;
    default: throw NotImplementedException();
  }
  // The parts held decide the gain: with 3 parts the lamp rises 2 tiers, the charger still 1.
  return storage.GetGeneratorParts() >= threshold ? 2 : 1;
}

int BasementUpgradeWithGeneratorParts::GetFloorCap(Item item) const {
  const int t = TierOf(item);
  switch (item) {
    case Item::Lamp: {
      static constexpr int kFirst[] = {2, 3, 5, 7};
      if (t < 4) return kFirst[std::max(0, t)];
      // Tiers 4, 5 and 6 open at floors 10, 13 and 16. Above that the caps go in pairs: tier 7
      // gives 19, tiers 8 and 9 both give 22.
      if (t <= 6) return 3 * t - 2;
      return (3 * EvenTierOf(t) + 18) / 2 + 1;
    }
    case Item::Charger:
      if (t <= 0) return 4;
      if (t == 1) return 6;
      if (t <= 7) return 3 * t + 3;
      return (3 * EvenTierOf(t) + 24) / 2;
    default:  // Battery; TierOf has refused the rest.
      if (t <= 0) return 8;
      if (t <= 4) return 3 * t + 8;
      // The sum is odd here, so the division drops a half: tier 6 gives 45 / 2 = 22, plus 2 is 24.
      return (3 * EvenTierOf(t) + 27) / 2 + 2;
  }
}

BasementUpgradeWithScraps::BasementUpgradeWithScraps(const BasementPlayerStorage& storage) : IBasementUpgrade(storage) {
  Logger::Info("BasementUpgradeWithScraps initialized");
}

int BasementUpgradeWithScraps::GetRequiredCurrency(Item item) const {
  int offset = 0;
  switch (item) {
    case Item::Lamp: offset = 0; break;
    case Item::Charger: offset = 1; break;
    case Item::Battery: offset = 2; break;
    default: throw NotImplementedException();
  }
  const float n = static_cast<float>(TierOf(item) + offset);
  // For n = 0, 1, 2 and 3 the price is 0, 2, 16 and 37; the floor at zero matters for n = 0, where
  // the formula gives -5. n * (n + 1) is even, so the product with 3.5 is whole and the cast cuts
  // off no fraction.
  return static_cast<int>(std::max(0.0f, n * 3.5f * (n + 1.0f) - 5.0f));
}

}  // namespace Quenfold
