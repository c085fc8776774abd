#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orlun/items/collectible_item_storage_with_dxl.h"
#include "orlun/items/orlun_collectible_item.h"

namespace Quenfold {

struct Achievement;
class OrlunCollectionKeeper;
struct OrlunItemTemplate;

// The statuses of every item of the Orlun collections, on the device and in the cloud document;
// the new items not yet seen; the choice of the new item a floor shows. Announced with
// StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>.
class OrlunItemStorage : public CollectibleItemStorageWithDXL<OrlunCollectibleItem> {
 public:
  // Made, loaded and announced.
  static std::unique_ptr<OrlunItemStorage> Create();
  ~OrlunItemStorage() override;

  void LoadItems() override;
  void AddListeners() override;
  void LoadDefault() override;
  Item GetBlankItem(const std::string& itemId) override;
  void AfterDXLSync() override { LoadNewItems(); }
  std::string GetShortId(const std::string& id) const override;
  std::string GetLongId(const std::string& id) const override;

  const OrlunItemTemplate* GetItemPrefab(const std::string& itemId);
  std::optional<std::string> GetCollectionSlugForItem(const std::string& itemId);
  void ItemViewed(const std::string& itemId);
  std::optional<std::string> ShuffleNewItems(int currentFloor, int orlunSeed);
  std::optional<std::string> ShuffleNewItems(int currentFloor, int orlunSeed, const OrlunCollectionKeeper* collection);

  const std::vector<Item>& NewItems() const { return newItems; }

  std::optional<std::string> lastLockedCollection;
  std::string lastUnlockedCollection;

 private:
  OrlunItemStorage();
  void LoadNewItems();
  void BuildTemplateCache();
  void AtAchievementsUnlocked(const std::vector<std::shared_ptr<Achievement>>& achievements);
  // Once: applies the rewards of achievements that were already unlocked.
  void AtAchievementsFinishedLoading(const std::vector<std::shared_ptr<Achievement>>& achievements);

  std::vector<Item> newItems;
  std::vector<std::pair<std::string, std::vector<std::string>>> cacheItemIdsByCollection;
  std::map<std::string, const OrlunItemTemplate*, std::less<>> cachePrefabByItemId;
  bool cacheBuilt_ = false;
  bool achievementsFinishedLoading = false;
};

}  // namespace Quenfold
