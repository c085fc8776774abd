#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orlun/items/collectible_item.h"

namespace Quenfold {

// The items in insertion order with a lookup cache by id.
template <class T>
class CollectibleItemList {
 public:
  using Item = std::shared_ptr<T>;

  // Ignored when an item with that id is present.
  void AddItem(const Item& item) {
    if (!item || GetItem(item->itemId)) return;
    allItems.push_back(item);
    itemCache[item->itemId] = item;
  }
  // A present item takes the new one's data; otherwise the new one is appended.
  void AddOrUpdateItem(const Item& item) {
    if (!item) return;
    if (Item present = GetItem(item->itemId)) {
      present->CopyData(*item);
      return;
    }
    allItems.push_back(item);
    itemCache[item->itemId] = item;
  }
  Item GetItem(std::string_view itemId) {
    const Item* found = Find(itemId);
    return found ? *found : nullptr;
  }
  // The same without a copy of the handle, for a look at the item; null when absent.
  const Item* Find(std::string_view itemId) {
    if (itemId.empty()) return nullptr;
    // The cache compares by view: a string is made only when an id is added to it.
    if (auto it = itemCache.find(itemId); it != itemCache.end()) return &it->second;
    for (const Item& item : allItems) {
      if (item->itemId == itemId) return &(itemCache[std::string(itemId)] = item);
    }
    return nullptr;
  }
  std::vector<Item> GetAvailableItems() const {
    std::vector<Item> out;
    for (const Item& item : allItems) {
      if (item->IsAvailable()) out.push_back(item);
    }
    return out;
  }
  std::vector<Item> GetItems(CollectibleItem::Status status) const {
    std::vector<Item> out;
    for (const Item& item : allItems) {
      if (item->currentStatus() == status) out.push_back(item);
    }
    return out;
  }
  int Count() const { return static_cast<int>(allItems.size()); }
  int CountByItemStatus(CollectibleItem::Status status) const { return static_cast<int>(GetItems(status).size()); }

  // Items absent here are added as the same objects; present ones take the other's data only
  // when overwriting.
  void Merge(const CollectibleItemList& otherList, bool overwrite) {
    for (const Item& other : otherList.allItems) {
      if (Item present = GetItem(other->itemId)) {
        if (overwrite) present->CopyData(*other);
      } else {
        AddItem(other);
      }
    }
  }

  // Looked up by view, never walked: floors ask for every item of each collection they weigh.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
  };

  std::vector<Item> allItems;
  std::unordered_map<std::string, Item, IdHash, std::equal_to<>> itemCache;
};

}  // namespace Quenfold
