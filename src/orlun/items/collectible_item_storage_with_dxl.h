/*
 * Keeps an item list in step with one entry of the cloud document. A manager announced on the bus,
 * or a document update, lands in AtManager, which keeps the pointer, marks the listed cloud ids in
 * the item list and then runs AfterDXLSync. The way back starts in Save, which saves through the
 * base and then publishes the entry built by GetStorageForDXL. Ids pass GetShortId on the way out
 * and GetLongId on the way in, so an override of one needs the matching override of the other.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"
#include "core/util/type_name.h"
#include "orlun/base/orlun_json.h"
#include "orlun/items/collectible_item_storage.h"

namespace Quenfold {

// Splits at ',' with empty parts dropped.
std::vector<std::string> SplitIds(std::string_view text);

// A file-kept item list whose Unlocked and New ids also live in the cloud document under
// "item_storage". The cloud only ever raises statuses.
template <class T>
class CollectibleItemStorageWithDXL : public CollectibleItemStorage<T> {
  using Base = CollectibleItemStorage<T>;

 public:
  static constexpr int version = 1;
  static constexpr const char* dxlDocumentCustomDataKey = "item_storage";
  static constexpr const char* dxlDocumentCustomDataUnlockedItemsKey = "unlocked_ids";
  static constexpr const char* dxlDocumentCustomDataNewItemsKey = "new_ids";
  static constexpr const char* kNoManagerMessage = "Trying to get achievements from dxl but no dxl manager!";

  void AddListeners() override {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { AtManager(e.Instance()); });
    // An update that carries no manager falls back to the one already held, so it does not drop
    // the pointer.
    bus.AddListener<DxlEventChannel::DocumentUpdate>(
        this, [this](DxlEventChannel::DocumentUpdate& e) { AtManager(e.manager ? e.manager : dxlManager); });
  }

  void Save() override {
    // Runs before the manager check, so a storage without a cloud manager still saves through the
    // base and just the publish is left out.
    Base::Save();
    if (dxlManager == nullptr) {
      // A build that names no game service never gets a document manager: there the missing copy
      // is the build's set-up, not a fault.
      const std::string message = "Dxl manager is null in " + ShortTypeName(typeid(*this));
      if (NamesNoGameService()) {
        Logger::Warn(message);
      } else {
        Logger::Error(message);
      }
      return;
    }
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(dxlDocumentCustomDataKey, GetStorageForDXL(), false));
  }

  virtual void AfterDXLSync() {}

  static bool NamesNoGameService() {
    try {
      return ConfigManager::ConfigUrls().Qfapi_base().empty();
    } catch (const std::exception&) {
      // A configuration that throws counts as naming no service, so Save warns instead of logging
      // an error.
      return true;
    }
  }

  // Builds the whole entry from the present list. With "a" and "b" Unlocked, nothing New and ids
  // passed unchanged, it is {"version": 1, "unlocked_ids": "a,b"}: a status without items leaves
  // its key out.
  virtual Json GetStorageForDXL() {
    Json entry = Json::object();
    entry["version"] = version;
    const auto joined = [this](CollectibleItem::Status status) {
      std::string out;
      for (const auto& item : this->itemList->GetItems(status)) {
        // The comma is also where SplitIds cuts on reading, so a short id must not hold one or it
        // would come back as two ids.
        if (!out.empty()) out += ",";
        out += GetShortId(item->itemId);
      }
      return out;
    };
    if (std::string ids = joined(CollectibleItem::Status::Unlocked); !ids.empty()) {
      entry[dxlDocumentCustomDataUnlockedItemsKey] = ids;
    }
    if (std::string ids = joined(CollectibleItem::Status::New); !ids.empty()) entry[dxlDocumentCustomDataNewItemsKey] = ids;
    return entry;
  }

  virtual std::string GetShortId(const std::string& id) const { return id; }
  virtual std::string GetLongId(const std::string& id) const { return id; }

  // Reads the cloud entry into the list; raises without a manager.
  void GetUnlockedItemsFromDXL() {
    if (dxlManager == nullptr) throw InvalidOperationException(kNoManagerMessage);
    const Json* entry = CheckDXLItemsJSON();
    if (entry == nullptr) return;
    const auto read = [&](const char* key, bool unlocked) {
      auto it = entry->find(key);
      // A key that is missing or no string is passed over, so either list may stand alone.
      if (it == entry->end() || !it->is_string()) return;
      for (const std::string& part : SplitIds(it->template get_ref<const std::string&>())) {
        if (unlocked) {
          this->MarkItemAsUnlocked(GetLongId(part));
        } else {
          this->MarkItemAsNew(GetLongId(part));
        }
      }
    };
    read(dxlDocumentCustomDataUnlockedItemsKey, true);
    read(dxlDocumentCustomDataNewItemsKey, false);
  }

  DXLManager* dxlManager = nullptr;

 protected:
  virtual void UpgradeDXLStorageAndLoad() {}

 private:
  void AtManager(DXLManager* manager) {
    // A null is stored too, which sends a later Save down its path without a manager. The pointer
    // must be set before the read, which uses it, and AfterDXLSync comes last so that an override
    // sees the merged list.
    dxlManager = manager;
    if (dxlManager == nullptr) return;
    GetUnlockedItemsFromDXL();
    AfterDXLSync();
  }

  // The entry when it is of version 1 and lists any id; nullptr otherwise.
  const Json* CheckDXLItemsJSON() {
    const DXLDocument* document = dxlManager->currentDocument;
    const Json* custom = document ? document->projectCustomDataFields() : nullptr;
    if (custom == nullptr || !custom->is_object()) return nullptr;
    auto it = custom->find(dxlDocumentCustomDataKey);
    if (it == custom->end() || !it->is_object()) return nullptr;
    const Json& entry = *it;
    auto v = entry.find("version");
    // Stays empty when the version is missing or no number. Empty differs from 1, so such an entry
    // goes to the upgrade hook, as version 2 does, while 3000000000 is logged and dropped before
    // that.
    std::optional<std::int64_t> number;
    if (v != entry.end() && v->is_number()) {
      number = OrlunJson::Whole(*v);
      // A version past the 32-bit range is no version to upgrade from: the entry is damaged.
      if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
          *number > std::numeric_limits<std::int32_t>::max()) {
        const DamagedFieldError damage(std::string(dxlDocumentCustomDataKey) + ".version",
                                       "holds " + v->dump() + ", outside the 32-bit range");
        Logger::Error(std::string("The cloud item list is left out: ") + damage.what());
        return nullptr;
      }
    }
    if (number != version) {
      UpgradeDXLStorageAndLoad();
      return nullptr;
    }
    const auto listed = [&](const char* key) {
      auto ids = entry.find(key);
      return ids != entry.end() && ids->is_string() && !ids->template get_ref<const std::string&>().empty();
    };
    // The result points into the document's own fields rather than to a copy, so it must be used
    // before the document changes.
    return listed(dxlDocumentCustomDataUnlockedItemsKey) || listed(dxlDocumentCustomDataNewItemsKey) ? &entry : nullptr;
  }
};

}  // namespace Quenfold
