#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "orlun/items/collectible_item_list.h"
#include "orlun/items/stored_item_list.h"

namespace Quenfold {

// Keeps a list of items in a file. Two-phase: construct, then Init (the virtual load and listeners).
template <class T>
class CollectibleItemStorage : public QFModel {
 public:
  using Item = std::shared_ptr<T>;

  ~CollectibleItemStorage() override = default;

  // Loads and subscribes; the concrete store's constructor ends with it.
  void Init() {
    LoadItems();
    AddListeners();
  }

  virtual void LoadItems() {
    LoadDefault();
    std::optional<StoredItemList> stored = storage->LoadFile();
    // The game writes every item it knows: a list without any fell back to the defaults. The
    // backup's items come first then, and that list never takes the backup's place.
    if (stored && stored->allItems.empty()) {
      storage->KeepBackup();
      if (std::optional<StoredItemList> backup = storage->LoadBackupFile(); backup && !backup->allItems.empty()) {
        Logger::Error("The item file holds no item; its backup is read");
        stored = std::move(backup);
      }
    }
    if (stored) {
      CollectibleItemList<T> loaded;
      for (const auto& entry : stored->allItems) {
        Item item = GetBlankItem(entry.itemId);
        item->SetCurrentStatus(static_cast<CollectibleItem::Status>(entry._currentStatus));
        item->dateUnlocked = entry.dateUnlocked;
        loaded.AddItem(item);
      }
      itemList->Merge(loaded, true);
    }
  }
  virtual void Save() {
    StoredItemList document;
    for (const Item& item : itemList->allItems) {
      document.allItems.push_back({item->itemId, static_cast<int>(item->currentStatus()), item->dateUnlocked});
    }
    storage->SaveFile(document);
  }
  virtual void AddListeners() {}
  virtual void LoadDefault() {
    if (!itemList) itemList = std::make_unique<CollectibleItemList<T>>();
  }
  virtual Item GetBlankItem(const std::string& /*itemId*/) { throw NotImplementedException("GetBlankItem"); }

  void AddItem(const Item& item) { itemList->AddItem(item); }
  void AddOrUpdateItem(const Item& item) { itemList->AddOrUpdateItem(item); }
  Item GetItem(std::string_view itemId) { return itemList->GetItem(itemId); }
  std::vector<Item> GetItems(CollectibleItem::Status status) const { return itemList->GetItems(status); }
  std::vector<Item> GetAvailableItems() const { return itemList->GetAvailableItems(); }

  bool UnlockItem(std::string_view itemId) {
    Item item = GetItem(itemId);
    return item && item->Unlock();
  }
  // These look at the item without a copy of its handle: floors ask for every item of a collection.
  bool IsLocked(std::string_view itemId) {
    const T* item = Look(itemId);
    return !item || item->IsLocked();
  }
  bool IsUnavailable(std::string_view itemId) {
    const T* item = Look(itemId);
    return !item || item->IsUnavailable();
  }
  bool IsUnlocked(std::string_view itemId) {
    const T* item = Look(itemId);
    return item && item->IsUnlocked();
  }
  bool IsAvailable(std::string_view itemId) {
    const T* item = Look(itemId);
    return item && item->IsAvailable();
  }
  void SetItemViewed(std::string_view itemId) {
    if (Item item = GetItem(itemId)) item->SetViewed();
  }
  void SetItemViewed(const Item& item) {
    if (item) item->SetViewed();
  }
  void MarkItemAsNew(const Item& item) {
    if (item) item->SetCurrentStatus(CollectibleItem::Status::New);
  }
  void MarkItemAsUnlocked(const Item& item) {
    if (item) item->SetCurrentStatus(CollectibleItem::Status::Unlocked);
  }
  void MarkItemAsNew(const std::string& itemId) { MarkItemAsNew(GetOrAddBlank(itemId)); }
  void MarkItemAsUnlocked(const std::string& itemId) { MarkItemAsUnlocked(GetOrAddBlank(itemId)); }

  CollectibleItemList<T>& List() { return *itemList; }
  // Waits for pending file writes.
  void FlushFile() { storage->Flush(); }

 protected:
  CollectibleItemStorage() : storage(FileStorage<StoredItemList>::Create<CollectibleItemFileStorage>()) {}

  const T* Look(std::string_view itemId) {
    const Item* item = itemList->Find(itemId);
    return item ? item->get() : nullptr;
  }

  Item GetOrAddBlank(const std::string& itemId) {
    Item item = GetItem(itemId);
    if (!item && !itemId.empty()) {
      item = GetBlankItem(itemId);
      AddItem(item);
    }
    return item;
  }

  std::unique_ptr<CollectibleItemList<T>> itemList;
  std::unique_ptr<CollectibleItemFileStorage> storage;
};

}  // namespace Quenfold
