#include "orlun/items/stored_item_list.h"

#include <stdexcept>

namespace Quenfold {

void to_json(Json& j, const StoredItemList& list) {
  Json items = Json::array();
  for (const auto& entry : list.allItems) {
    Json item = Json::object();
    item["itemId"] = entry.itemId;
    item["_currentStatus"] = entry._currentStatus;
    item["dateUnlocked"] = entry.dateUnlocked;
    items.push_back(std::move(item));
  }
  j = Json::object();
  j["allItems"] = std::move(items);
}

void from_json(const Json& j, StoredItemList& list) {
  const Json& items = j.at("allItems");
  if (!items.is_array()) throw std::runtime_error("allItems is not an array");
  list.allItems.clear();
  for (const Json& item : items) {
    StoredItemList::Entry entry;
    entry.itemId = item.at("itemId").get<std::string>();
    entry._currentStatus = item.at("_currentStatus").get<int>();
    entry.dateUnlocked = item.at("dateUnlocked").get<std::int32_t>();
    if (entry.itemId.empty() || entry._currentStatus < 0 || entry._currentStatus > 3) {
      throw std::runtime_error("stored item without id or with an unknown status");
    }
    list.allItems.push_back(std::move(entry));
  }
}

}  // namespace Quenfold
