#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "orlun/orlun_types.h"

namespace Quenfold {

class DXLDocument;
class DXLManager;
class IEndGameResult;
class OrlunItemStorage;
class PlayerStorageOrlunBase;

// Which new item belongs to which floor and container in the current run, kept on the device and
// in the cloud document; and, per kind of special item, the floors played since one was shown.
// Announced with StickyChannel::ProviderRequestAsync<OrlunItemUnlockHistoryManager>.
class OrlunItemUnlockHistoryManager : public QFModel {
 public:
  static constexpr const char* localCacheBackupPPKey = "orlunItemUnlockHistoryPPKey";
  static constexpr const char* specialItemsLocalCacheBackupPPKey = "specialItemHistoryPPKey";
  static constexpr const char* dxlDocumentCustomDataUnlockHistoryKey = "unlock_history";
  static constexpr const char* dxlDocumentSpecialItemsHistoryKey = "special_items";
  static constexpr const char* specialItemsLastFloorShown = "specialItemLastFloorPPKey";

  struct ItemUnlockHistoryEntry {
    int floorNumber = 0;
    Container container = Container::Ladder;
    std::string itemId;
  };

  // The history of one run: at most historySize entries, oldest first.
  struct ItemUnlockHistory {
    static constexpr std::size_t historySize = 10;
    int orlunSeed = -1;
    std::vector<ItemUnlockHistoryEntry> itemUnlockHistory;
    bool oneUnlockPerFloor = true;

    // One entry per floor (or per floor and container); the oldest goes past the limit.
    void Add(ItemUnlockHistoryEntry entry);
    void Remove(int floor, Container container);
    Json ToJson() const;
    // ToJson().dump(), written straight: the history is stored at every round's end.
    std::string ToText() const;
    // Raises on a document of the wrong shape.
    static ItemUnlockHistory FromJson(const Json& json);
  };

  OrlunItemUnlockHistoryManager();
  ~OrlunItemUnlockHistoryManager() override;

  int GetOrlunSeed() const { return itemUnlockHistory.orlunSeed; }
  bool HasNewItems(int floorNumber) const;
  // The floor's ids in history order; none without entries.
  std::optional<std::vector<std::string>> GetNewItemsIds(int floorNumber) const;
  // An entry of the floor whose item fits the container.
  bool HasNewItem(int floorNumber, Container container, std::string& itemId) const;

  void ResetUnlockHistory(bool save);
  // The round's end: seals the floor's new items as seen and moves the special-item counters.
  void AtBeforeStopGame(const IEndGameResult* gameResult);
  void Save(bool sendToDXL);
  Json GetStorageForDXL() const;

  const ItemUnlockHistory& History() const { return itemUnlockHistory; }
  int Counter(SpecialOrlunItemType type) const { return countFloorsSinceSpecialItemAppeared[static_cast<int>(type)]; }

 private:
  void AtAddItemToHistory(int floor, const std::string& itemId);
  void AtOrlunSpecialItemShown(SpecialOrlunItemType type, int floorNumber);
  void AtFinishedResettingDeviceFlags(const DXLDocument* document);
  void LoadFromDocument(const DXLDocument* document);
  void MergeCounters(const Json* node);
  Json CountersToJson() const;
  void LogHistory() const;
  int RunSeed();

  DXLManager* dxlManager = nullptr;
  PlayerStorageOrlunBase* orlunStorage = nullptr;
  OrlunItemStorage* itemStorage = nullptr;
  ItemUnlockHistory itemUnlockHistory;
  std::array<int, kSpecialOrlunItemTypeCount> countFloorsSinceSpecialItemAppeared{};
  std::vector<SpecialOrlunItemType> specialItemsShownThisSession;
};

}  // namespace Quenfold
