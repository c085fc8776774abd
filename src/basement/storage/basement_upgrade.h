#pragma once

#include <vector>

#include "basement/storage/basement_player_storage.h"

namespace Quenfold {

// How the lamp, the charger and the battery are upgraded after a lost round: the price and the
// floor from which the next tier opens.
class IBasementUpgrade {
 public:
  using Item = BasementPlayerStorage::InventoryItem;
  explicit IBasementUpgrade(const BasementPlayerStorage& storage) : storage(storage) {}
  virtual ~IBasementUpgrade() = default;

  bool CanUpgradeAndHasEnoughCurrency(Item item) const { return CanUpgradeAndHasEnoughCurrency(std::vector<Item>{item}); }
  // At least one item is open at the current floor and its price is covered.
  bool CanUpgradeAndHasEnoughCurrency(const std::vector<Item>& items) const;
  // The tiers the upgrade adds.
  virtual int GetUpgradeValueForGeneratorParts(Item item) const = 0;
  virtual int GetFloorCap(Item item) const = 0;
  bool CanUpgrade(Item item, int floor) const { return floor >= GetFloorCap(item); }
  virtual int GetRequiredCurrency(Item item) const = 0;

 protected:
  virtual int Balance() const = 0;
  int TierOf(Item item) const;

  const BasementPlayerStorage& storage;
};

// The "basement_1_" rules: paid in generator parts (not spent here), each tier opens at a floor.
class BasementUpgradeWithGeneratorParts : public IBasementUpgrade {
 public:
  explicit BasementUpgradeWithGeneratorParts(const BasementPlayerStorage& storage);
  int GetUpgradeValueForGeneratorParts(Item item) const override;
  int GetFloorCap(Item item) const override;
  int GetRequiredCurrency(Item item) const override;

 protected:
  int Balance() const override { return storage.GetGeneratorParts(); }
};

// The scraps rules: every tier open at every floor, priced in scraps.
class BasementUpgradeWithScraps : public IBasementUpgrade {
 public:
  explicit BasementUpgradeWithScraps(const BasementPlayerStorage& storage);
  int GetUpgradeValueForGeneratorParts(Item) const override { return 1; }
  int GetFloorCap(Item) const override { return -1; }
  int GetRequiredCurrency(Item item) const override;

 protected:
  int Balance() const override { return storage.GetScraps(); }
};

}  // namespace Quenfold
