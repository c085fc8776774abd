#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/storage/file_storage.h"
#include "core/util/json.h"

namespace Quenfold {

// The item list as its file holds it: {"allItems": [{"itemId", "_currentStatus", "dateUnlocked"}]}.
struct StoredItemList {
  struct Entry {
    std::string itemId;
    int _currentStatus = 0;
    std::int32_t dateUnlocked = 0;
  };
  std::vector<Entry> allItems;
};

void to_json(Json& j, const StoredItemList& list);
// Raises on a document of the wrong shape, so the store falls back to its backup.
void from_json(const Json& j, StoredItemList& list);

// "itemStoragePPKey.dat" with its backup "itemStoragePPKey.bck".
class CollectibleItemFileStorage : public FileStorage<StoredItemList> {
 public:
  static constexpr const char* itemStoragePPKey = "itemStoragePPKey";
  std::string GetKey() const override { return itemStoragePPKey; }
};

}  // namespace Quenfold
