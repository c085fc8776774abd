/*
 * Keeps a short list of the items that were new on each floor of a run, and counters of rounds
 * since each kind of special item was shown. The constructor restores both from device settings,
 * subscribes to the bus and then announces the manager. Bus events change the state in memory, and
 * Save writes it to the settings and publishes the list for the cloud document. A changed cloud
 * document goes the other way: the state is emptied first and then refilled from it. The run's
 * seed ties a list to its run, with -1 standing for none.
 */
#include "orlun/history/orlun_item_unlock_history_manager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "basement/basement_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/util/bounded_json.h"
#include "core/util/logger.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "round/game_channel.h"
#include "round/levels/module_settings.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

namespace {

using ItemStorageProvider = StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>;

std::vector<std::string> SplitComma(const std::string& text) { return SplitIds(text); }

}  // namespace

// The entry already present wins. With oneUnlockPerFloor set, a second item for floor 3 is dropped
// whatever its container; otherwise it is dropped only when floor and container both match.
void OrlunItemUnlockHistoryManager::ItemUnlockHistory::Add(ItemUnlockHistoryEntry entry) {
  for (const auto& e : itemUnlockHistory) {
    if (e.floorNumber == entry.floorNumber && (oneUnlockPerFloor || e.container == entry.container)) return;
  }
  // This comes after the duplicate check, so a rejected entry never costs an old one. With 10
  // entries stored, the eleventh pushes out the one at the front.
  if (itemUnlockHistory.size() >= historySize) itemUnlockHistory.erase(itemUnlockHistory.begin());
  itemUnlockHistory.push_back(std::move(entry));
}

// Takes out the first match only, which is enough for a list built through Add, since that never
// admits the same floor and container twice. No match changes nothing.
void OrlunItemUnlockHistoryManager::ItemUnlockHistory::Remove(int floor, Container container) {
  auto it = std::find_if(itemUnlockHistory.begin(), itemUnlockHistory.end(),
                         [&](const auto& e) { return e.floorNumber == floor && e.container == container; });
  if (it != itemUnlockHistory.end()) itemUnlockHistory.erase(it);
}

// The container is stored as its enum number, so renumbering Container would change the meaning of
// histories already on the device. FromJson reads these same key names.
Json OrlunItemUnlockHistoryManager::ItemUnlockHistory::ToJson() const {
  Json entries = Json::array();
  for (const auto& e : itemUnlockHistory) {
    Json entry = Json::object();
    entry["floorNumber"] = e.floorNumber;
    entry["container"] = static_cast<int>(e.container);
    entry["itemId"] = e.itemId;
    entries.push_back(std::move(entry));
  }
  Json out = Json::object();
  out["orlunSeed"] = orlunSeed;
  out["itemUnlockHistory"] = std::move(entries);
  out["oneUnlockPerFloor"] = oneUnlockPerFloor;
  return out;
}

namespace {

// Ids the document writer would copy as they are: printable ASCII with nothing to escape.
bool PlainHistoryId(const std::string& id) {
  // Bytes above 0x7f fail the test whether char is signed (they are negative) or unsigned (they
  // are too large).
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

// FromJson reads this text back, so a field added to ToJson must be written here too, under the
// same name.
std::string OrlunItemUnlockHistoryManager::ItemUnlockHistory::ToText() const {
  for (const auto& e : itemUnlockHistory) {
    // A single id that needs escaping sends the whole history through the JSON library.
    if (!PlainHistoryId(e.itemId)) return ToJson().dump();
  }
  std::string out = "{\"orlunSeed\":" + std::to_string(orlunSeed) + ",\"itemUnlockHistory\":[";
  for (std::size_t i = 0; i < itemUnlockHistory.size(); ++i) {
    const auto& e = itemUnlockHistory[i];
    if (i > 0) out += ',';
    out += "{\"floorNumber\":";
    out += std::to_string(e.floorNumber);
    out += ",\"container\":";
    out += std::to_string(static_cast<int>(e.container));
    out += ",\"itemId\":\"";
    out += e.itemId;
    out += "\"}";
  }
  out += "],\"oneUnlockPerFloor\":";
  out += oneUnlockPerFloor ? "true}" : "false}";
  return out;
}

// A missing key throws from at(), so the caller gets a whole history or none. Entries are appended
// directly, without the duplicate check of Add.
OrlunItemUnlockHistoryManager::ItemUnlockHistory OrlunItemUnlockHistoryManager::ItemUnlockHistory::FromJson(const Json& json) {
  ItemUnlockHistory history;
  history.orlunSeed = JsonInt(json.at("orlunSeed"));
  history.oneUnlockPerFloor = json.at("oneUnlockPerFloor").get<bool>();
  for (const Json& e : json.at("itemUnlockHistory")) {
    const int container = JsonInt(e.at("container"));
    // Checked before the cast, so a number outside the enum never becomes a Container.
    if (container < 0 || container >= kContainerCount) throw std::runtime_error("unknown container in unlock history");
    history.itemUnlockHistory.push_back(
        {JsonInt(e.at("floorNumber")), static_cast<Container>(container), e.at("itemId").get<std::string>()});
  }
  // A longer list than the game keeps (written by hand or by another build) keeps its newest.
  auto& entries = history.itemUnlockHistory;
  // With 13 stored entries the first 3 are erased and the last 10 stay in order.
  if (entries.size() > historySize) entries.erase(entries.begin(), entries.end() - historySize);
  return history;
}

OrlunItemUnlockHistoryManager::OrlunItemUnlockHistoryManager() {
  const bool unlockDuringRound = ModuleSettings<OrlunLevelQFModuleMaster>().unlock_items_during_round.AsBool();
  // This holds when nothing is stored or the stored text can't be read; a history read below
  // brings its own flag.
  itemUnlockHistory.oneUnlockPerFloor = !unlockDuringRound;

  const std::string stored = KeyValueSettings::GetString(localCacheBackupPPKey);
  if (!stored.empty()) {
    try {
      // The assignment happens only once parsing has succeeded, so a failure leaves the empty
      // history in place.
      itemUnlockHistory = ItemUnlockHistory::FromJson(ParseBoundedJson(stored));
    } catch (const std::exception& e) {
      // A damaged history is dropped; the next save writes a sound one.
      Logger::Error(std::string("Could not read the stored unlock history: ") + e.what());
    }
  }
  const std::string counters = KeyValueSettings::GetString(specialItemsLocalCacheBackupPPKey);
  if (!counters.empty() && counters != "{}") {
    try {
      const Json parsed = ParseBoundedJson(counters);
      // The counters are still zero here, so taking the larger value amounts to loading the stored
      // ones.
      MergeCounters(&parsed);
    } catch (const std::exception& e) {
      Logger::Error(std::string("Could not load Special item history from DXL : ") + e.what());
    }
  }

  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ItemStorageProvider>(this, [this](ItemStorageProvider& e) {
    // The provider event is typed on the general item store; a store of another class gives null,
    // which the users of itemStorage check for.
    itemStorage = dynamic_cast<OrlunItemStorage*>(e.Instance());
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { orlunStorage = e.Instance(); });
  bus.AddListener<OrlunItemUnlockHistoryChannel::AddItemToHistory>(
      this, [this](OrlunItemUnlockHistoryChannel::AddItemToHistory& e) { AtAddItemToHistory(e.floor, e.itemId); });
  // Removal changes memory only; the settings keep the old list until the next Save.
  bus.AddListener<OrlunItemUnlockHistoryChannel::RemoveItemFromHistory>(
      this, [this](OrlunItemUnlockHistoryChannel::RemoveItemFromHistory& e) { itemUnlockHistory.Remove(e.floor, e.container); });
  bus.AddListener<OrlunItemUnlockHistoryChannel::ResetHistory>(
      this, [this](OrlunItemUnlockHistoryChannel::ResetHistory&) { ResetUnlockHistory(true); });
  bus.AddListener<OrlunItemUnlockHistoryChannel::SaveItemUnlockHistory>(
      this, [this](OrlunItemUnlockHistoryChannel::SaveItemUnlockHistory& e) { Save(e.syncWithDXL); });
  bus.AddListener<OrlunChannel::OrlunSpecialItemShown>(
      this, [this](OrlunChannel::OrlunSpecialItemShown& e) { AtOrlunSpecialItemShown(e.specialItemType, e.floorNumber); });
  bus.AddListener<GameChannel::BeforeStopGame>(
      this, [this](GameChannel::BeforeStopGame& e) { AtBeforeStopGame(e.gameResult.get()); });
  bus.AddListener<TournamentChannel::TournamentEnded>(
      this, [this](TournamentChannel::TournamentEnded&) { ResetUnlockHistory(true); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxlManager = e.Instance(); });
  bus.AddListener<DxlEventChannel::FinishedResettingDeviceFlags>(this, [this](DxlEventChannel::FinishedResettingDeviceFlags& e) {
    if (e.dataChanged) AtFinishedResettingDeviceFlags(e.newDocument);
  });
  bus.AddListener<BasementChannel::StartBasementTransition>(
      this, [this](BasementChannel::StartBasementTransition&) { ResetUnlockHistory(true); });
  // Published last, so whoever receives the manager finds its stored state loaded and its
  // listeners registered.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<OrlunItemUnlockHistoryManager>>(this));
}

OrlunItemUnlockHistoryManager::~OrlunItemUnlockHistoryManager() {
  // The sticky announcement holds a pointer to this object, so it must not outlive it.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<OrlunItemUnlockHistoryManager>>();
}

// Before the player storage has been announced, the seed already held by the history is kept.
int OrlunItemUnlockHistoryManager::RunSeed() { return orlunStorage ? orlunStorage->OrlunSeed() : itemUnlockHistory.orlunSeed; }

bool OrlunItemUnlockHistoryManager::HasNewItems(int floorNumber) const {
  return std::any_of(itemUnlockHistory.itemUnlockHistory.begin(), itemUnlockHistory.itemUnlockHistory.end(),
                     [&](const auto& e) { return e.floorNumber == floorNumber; });
}

// A floor without entries gives nullopt, never an empty vector, so callers need to test only the
// optional.
std::optional<std::vector<std::string>> OrlunItemUnlockHistoryManager::GetNewItemsIds(int floorNumber) const {
  std::vector<std::string> ids;
  for (const auto& e : itemUnlockHistory.itemUnlockHistory) {
    if (e.floorNumber == floorNumber) ids.push_back(e.itemId);
  }
  if (ids.empty()) return std::nullopt;
  return ids;
}

// The item's own insertable decides the match, not the container recorded in the entry, so an item
// is found for any container it fits. itemId is cleared first and is therefore empty whenever the
// result is false.
bool OrlunItemUnlockHistoryManager::HasNewItem(int floorNumber, Container container, std::string& itemId) const {
  itemId.clear();
  for (const auto& e : itemUnlockHistory.itemUnlockHistory) {
    if (e.floorNumber != floorNumber) continue;
    const OrlunItemTemplate* item = itemStorage ? itemStorage->GetItemPrefab(e.itemId) : nullptr;
    if (item == nullptr) return false;
    if (item->insertable.FitsInContainer(container)) {
      itemId = e.itemId;
      return true;
    }
  }
  return false;
}

// The special-item counters are left as they are. Callers that are loading a document pass false,
// so that the emptied state isn't written or published halfway through.
void OrlunItemUnlockHistoryManager::ResetUnlockHistory(bool save) {
  itemUnlockHistory.orlunSeed = -1;
  itemUnlockHistory.itemUnlockHistory.clear();
  specialItemsShownThisSession.clear();
  // Save sets the seed again through RunSeed, so with a player storage present the stored seed is
  // that of the run, not -1.
  if (save) Save(false);
}

// An unknown id, or a missing item storage, leaves the list alone, though the seed is still
// refreshed. Nothing is saved here.
void OrlunItemUnlockHistoryManager::AtAddItemToHistory(int floor, const std::string& itemId) {
  itemUnlockHistory.orlunSeed = RunSeed();
  if (itemStorage != nullptr) {
    if (const OrlunItemTemplate* item = itemStorage->GetItemPrefab(itemId)) {
      // The first slot stands for the item's container, so a template must list at least one slot.
      itemUnlockHistory.Add({floor, item->insertable.slots.front(), itemId});
    }
  }
  LogHistory();
}

void OrlunItemUnlockHistoryManager::LogHistory() const {
  std::string line = "Item unlock history: " + std::to_string(itemUnlockHistory.orlunSeed) + "; ";
  for (const auto& e : itemUnlockHistory.itemUnlockHistory) line += std::to_string(e.floorNumber) + " " + e.itemId + ";";
  LogWithClassName(line);
}

// Packs the entries into one flat string, three values each: floor, lower-case container name, id.
// Two entries give six values, which LoadFromDocument walks in steps of three, so an id must not
// contain a comma.
Json OrlunItemUnlockHistoryManager::GetStorageForDXL() const {
  std::string items;
  for (const auto& e : itemUnlockHistory.itemUnlockHistory) {
    if (!items.empty()) items += ",";
    items += std::to_string(e.floorNumber) + "," + ToLowerAscii(ContainerName(e.container)) + "," + e.itemId;
  }
  Json out = Json::object();
  // The same choice as RunSeed, which can't be called from a const method.
  out["orlun_seed"] = orlunStorage ? orlunStorage->OrlunSeed() : itemUnlockHistory.orlunSeed;
  out["items"] = items;
  return out;
}

Json OrlunItemUnlockHistoryManager::CountersToJson() const {
  Json counts = Json::array();
  for (int i = 0; i < kSpecialOrlunItemTypeCount; ++i) {
    Json entry = Json::object();
    entry["type"] = ToLowerAscii(SpecialItemTypeName(static_cast<SpecialOrlunItemType>(i)));
    entry["count"] = countFloorsSinceSpecialItemAppeared[i];
    counts.push_back(std::move(entry));
  }
  Json out = Json::object();
  out["count_array"] = std::move(counts);
  return out;
}

void OrlunItemUnlockHistoryManager::Save(bool sendToDXL) {
  // Refreshed before either copy is made, so the settings and the document carry the same seed.
  itemUnlockHistory.orlunSeed = RunSeed();
  KeyValueSettings::SetString(localCacheBackupPPKey, itemUnlockHistory.ToText());
  IEventBus& bus = EventBus::Instance();
  // Published on every save; sendToDXL is only passed along with the data.
  bus.Publish(DxlEventChannel::CustomDataUpdated(dxlDocumentCustomDataUnlockHistoryKey, GetStorageForDXL(), sendToDXL));
  KeyValueSettings::SetString(specialItemsLocalCacheBackupPPKey, CountersToJson().dump());
  KeyValueSettings::Save();
  const DXLDocument* document = dxlManager ? dxlManager->currentDocument : nullptr;
  const Json* custom = document ? document->projectCustomDataFields() : nullptr;
  // The counters are written to the device settings alone, so a field for them found in the
  // document is taken out.
  if (custom && custom->is_object() && custom->contains(dxlDocumentSpecialItemsHistoryKey)) {
    bus.Publish(DxlEventChannel::RemoveCustomData(dxlDocumentSpecialItemsHistoryKey, false));
  }
}

// The level in the game result takes precedence over the storage's current round; a null result or
// one of another class leaves the latter, or 0 without a storage.
void OrlunItemUnlockHistoryManager::AtBeforeStopGame(const IEndGameResult* gameResult) {
  int floor = orlunStorage ? orlunStorage->RoundCurrent() : 0;
  if (const auto* orlun = dynamic_cast<const EndGameResultOrlun*>(gameResult)) floor = orlun->level;
  if (auto ids = GetNewItemsIds(floor); ids && itemStorage) {
    // The items are marked through the storage while their entries remain in the history.
    for (const std::string& id : *ids) itemStorage->ItemViewed(id);
  }
  for (int i = 0; i < kSpecialOrlunItemTypeCount; ++i) {
    const auto type = static_cast<SpecialOrlunItemType>(i);
    // AtOrlunSpecialItemShown never records this type, so without the skip its counter would grow
    // every round.
    if (type == SpecialOrlunItemType::Animation) continue;
    const bool shown = std::find(specialItemsShownThisSession.begin(), specialItemsShownThisSession.end(), type) !=
                       specialItemsShownThisSession.end();
    // A counter at 4 goes to 0 when its type was shown this round and to 5 when it wasn't.
    countFloorsSinceSpecialItemAppeared[i] = shown ? 0 : countFloorsSinceSpecialItemAppeared[i] + 1;
  }
  // Forgetting the last floor lets the next round announce a special item even on the same floor
  // number.
  KeyValueSettings::SetInt(specialItemsLastFloorShown, -1);
  // Must follow the loop above, which reads this list.
  specialItemsShownThisSession.clear();
  Save(false);
}

// The type is recorded before the floor filter. If two types appear on floor 7, only the first is
// published as filtered, but both have their counters reset at the round's end.
void OrlunItemUnlockHistoryManager::AtOrlunSpecialItemShown(SpecialOrlunItemType type, int floorNumber) {
  if (type == SpecialOrlunItemType::Animation) return;
  if (std::find(specialItemsShownThisSession.begin(), specialItemsShownThisSession.end(), type) ==
      specialItemsShownThisSession.end()) {
    specialItemsShownThisSession.push_back(type);
  }
  const int last = KeyValueSettings::GetInt(specialItemsLastFloorShown, -1);
  if (last != -1 && last == floorNumber) return;
  EventBus::Instance().Publish(OrlunChannel::OrlunSpecialItemShownFiltered(type));
  KeyValueSettings::SetInt(specialItemsLastFloorShown, floorNumber);
}

void OrlunItemUnlockHistoryManager::AtFinishedResettingDeviceFlags(const DXLDocument* document) {
  // Saving here would publish an empty history before the document's own has been read.
  ResetUnlockHistory(false);
  // MergeCounters keeps the larger value, so without zeroing, old counts could outlast the
  // document's.
  countFloorsSinceSpecialItemAppeared.fill(0);
  LoadFromDocument(document);
  const Json* custom = document ? document->projectCustomDataFields() : nullptr;
  if (custom && custom->is_object()) {
    try {
      auto it = custom->find(dxlDocumentSpecialItemsHistoryKey);
      // A document without the field passes null, which MergeCounters ignores, leaving the
      // counters at zero.
      MergeCounters(it == custom->end() ? nullptr : &*it);
    } catch (const std::exception& e) {
      Logger::Error(std::string("Could not load Special item history from DXL : ") + e.what());
    }
  }
  LogHistory();
}

void OrlunItemUnlockHistoryManager::LoadFromDocument(const DXLDocument* document) {
  const Json* custom = document ? document->projectCustomDataFields() : nullptr;
  if (custom == nullptr || !custom->is_object()) return;
  auto entry = custom->find(dxlDocumentCustomDataUnlockHistoryKey);
  if (entry == custom->end() || !entry->is_object()) return;
  // A missing or non-integer seed reads as -1, so two absent seeds count as equal and loading goes
  // on.
  const auto seedOf = [](const Json& in) {
    auto it = in.find("orlun_seed");
    return it != in.end() && it->is_number_integer() ? it->get<int>() : -1;
  };
  const int documentSeed = seedOf(*custom);
  // The entry carries the seed it was saved under; if that differs from the document's current
  // one, its items belong to another run and are discarded.
  if (documentSeed != seedOf(*entry)) {
    ResetUnlockHistory(false);
    return;
  }
  if (itemUnlockHistory.orlunSeed != -1 && itemUnlockHistory.orlunSeed != documentSeed) {
    LogWithClassName("Clearing item unlock history because DXL has different data!");
    ResetUnlockHistory(false);
  }
  itemUnlockHistory.orlunSeed = documentSeed;
  try {
    auto items = entry->find("items");
    const std::string text = items != entry->end() && items->is_string() ? items->get<std::string>() : std::string();
    const std::vector<std::string> values = SplitComma(text);
    for (std::size_t i = 0; i < values.size(); i += 3) {
      // Seven values make two entries and a stray at index 6, where 8 >= 7 throws. The two entries
      // added before it stay.
      if (i + 2 >= values.size()) throw std::runtime_error("an entry without its item id");
      int floor = 0;
      const std::string& f = values[i];
      const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), floor);
      // A floor that isn't wholly a number, such as "3x", skips just this entry, whereas an
      // unknown container below ends the load.
      if (error != std::errc() || end != f.data() + f.size()) continue;
      auto container = ContainerFromLowerName(values[i + 1]);
      if (!container) throw std::runtime_error("Unknown Container : " + values[i + 1]);
      // Going through Add applies the duplicate rule and the size limit to the document's items
      // too.
      itemUnlockHistory.Add({floor, *container, values[i + 2]});
    }
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not load unlock history from DXL : ") + e.what());
  }
}

// Can be repeated with the same data without effect, since each counter only rises. A node of
// another shape is ignored, but an unknown type name throws; the callers catch it and elements
// merged before it stay.
void OrlunItemUnlockHistoryManager::MergeCounters(const Json* node) {
  if (node == nullptr || !node->is_object() || !node->contains("count_array")) return;
  for (const Json& element : node->at("count_array")) {
    const std::string name = element.at("type").get<std::string>();
    auto type = SpecialItemTypeFromLowerName(name);
    if (!type) throw std::runtime_error("Unknown SpecialOrlunItemType : " + name);
    int& counter = countFloorsSinceSpecialItemAppeared[static_cast<int>(*type)];
    // With 4 in memory, a stored 2 leaves 4 and a stored 6 gives 6.
    counter = std::max(counter, JsonInt(element.at("count")));
  }
}

}  // namespace Quenfold
