/*
 * Turns the item list into JSON and back. Writing puts out all three fields of each entry; reading
 * asks for the same three and raises on a bad one instead of filling in a default.
 */
#include "orlun/items/stored_item_list.h"

#include <string>
#include <utility>

#include "core/util/stored_fields.h"

namespace Quenfold {

namespace {
// Unavailable, Locked, New and Unlocked.
constexpr std::int32_t kStatuses = 4;
}  // namespace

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
  StoredFields::RequireObject(j);
  const Json* items = StoredFields::List(j, "allItems");
  if (items == nullptr) throw DamagedFieldError("allItems", "is missing");
  // Emptied before the entries are read, so a raise partway leaves just the entries before the
  // damaged one. A caller must not take the list as complete after a failure.
  list.allItems.clear();
  // Each member strictly, named by its path: a date past 32 bits would be cut to another one.
  StoredFields::ForEach(*items, "allItems", [&](const Json& item) {
    StoredFields::RequireObject(item);
    StoredItemList::Entry entry;
    const Json& id = StoredFields::Required(item, "itemId");
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) throw DamagedFieldError("itemId", "is no item id");
    entry.itemId = id.get<std::string>();
    const Json& status = StoredFields::Required(item, "_currentStatus");
    // The limit comes from kStatuses, which has to grow with the set of statuses or stored items
    // with a new one would be refused.
    StoredFields::Within("_currentStatus", [&] { entry._currentStatus = StoredFields::EnumOf<int>(status, kStatuses); });
    const Json& date = StoredFields::Required(item, "dateUnlocked");
    StoredFields::Within("dateUnlocked", [&] { entry.dateUnlocked = StoredFields::Int32Of(date); });
    list.allItems.push_back(std::move(entry));
  });
}

}  // namespace Quenfold
