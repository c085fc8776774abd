/*
 * Tracks the statuses of the Orlun items and, in newItems, the shared items still waiting to be
 * seen. Collection settings reach the list through LoadDefault, rewards through the achievement
 * handlers, and cloud ids through the base, after which LoadNewItems brings newItems back in line.
 * ItemViewed takes an item out again, and ShuffleNewItems picks one by floor and seed. The
 * template cache ties collections to ids and ids to templates; LoadDefault and GetItemPrefab build
 * it when needed, while the other lookups just read it.
 */
#include "orlun/items/orlun_item_storage.h"

#include <algorithm>
#include <array>

#include "board/cards/shuffler.h"
#include "net/split_test_channel.h"
#include "orlun/items/collectible_item_channel.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/orlun_types.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "round/levels/module_settings.h"

namespace Quenfold {

namespace {

// Long fragments of item ids and their tokens in the cloud copy, applied in this order. Stored
// copies depend on every spelling here, also the two that break their neighbours' pattern.
constexpr std::array<std::pair<const char*, const char*>, 28> kIdStringsToReplace{{
    {"floornumber_", "#fn#"}, {"ladder_", "#l#"}, {"wallpaper_", "#w#"}, {"_container", "#c#"},
    {"cravel_", "#k#"}, {"xpromo_", "#x#"}, {"tt_small_banner_", "#ttsb#"}, {"tt_big_banner_", "#ttbb#"},
    {"tt_house_doors_", "#tthd#"}, {"tt_house_garage_", "#tthg#"}, {"tt_house_horn_", "#tthh#"},
    {"tt_house_large_windows_", "#tthlw#"}, {"tt_house_medium_windows", "#tthmw#"},
    {"tt_house_roof_square_", "#tthrs#"}, {"tt_house_roof_triangle_", "#tthrt#"},
    {"tt_house_roof_windows_", "#tthrw#"}, {"tt_house_slim_windows_", "#tthsw#"},
    {"tt_house_small_roof_", "#tthsr#"}, {"tt_house_walls_square_", "#tthws#"},
    {"tt_house_walls_triangle_", "#tthwt#"}, {"tt_house_window_tops_", "#tthwit#"}, {"tt_kid_", "#ttk#"},
    {"tt_floater_", "#ttf#"}, {"tt_medium_deco_", "#ttmd#"}, {"tt_small_deco_", "#ttsd#"},
    {"tt_tall_deco_", "#tttd#"}, {"tt_backyard_item_", "#ttbi#"}, {"tt_backyard_tree_", "#ttbt#"},
}};

// Goes on behind each inserted text, so a replacement is not searched again. The searched fragment
// must not be empty: it would be found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

std::unique_ptr<OrlunItemStorage> OrlunItemStorage::Create() {
  std::unique_ptr<OrlunItemStorage> storage(new OrlunItemStorage());
  // Called on the finished object, since virtual calls made during a base constructor would not
  // reach the overrides of this class.
  storage->Init();
  return storage;
}

OrlunItemStorage::OrlunItemStorage() = default;

OrlunItemStorage::~OrlunItemStorage() {
  // Takes back the announcement that AddListeners published with a raw pointer to this object, so
  // that it does not outlive the storage.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>>();
}

void OrlunItemStorage::LoadItems() {
  CollectibleItemStorage::LoadItems();
  // newItems is derived from the item list, so this has to follow the load.
  LoadNewItems();
}

void OrlunItemStorage::AddListeners() {
  CollectibleItemStorageWithDXL::AddListeners();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>>(this));
  bus.AddListener<SplitTestChannel::SplitTestDataUpdate>(this, [this](SplitTestChannel::SplitTestDataUpdate&) { LoadDefault(); });
  bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](DxlEventChannel::NewIdentity&) {
    // Forgetting the applied settings sends LoadDefault down its first-run branch, so another
    // identity starts from the defaults even when the settings are the same. The split-test
    // listener above keeps them, so unchanged settings lead to a save alone.
    lastLockedCollection.reset();
    LoadDefault();
  });
  bus.AddListener<AchievementChannel::AchievementsUnlocked>(
      this, [this](AchievementChannel::AchievementsUnlocked& e) { AtAchievementsUnlocked(e.achivements); });
  bus.AddListener<AchievementChannel::AchievementsFinishedLoading>(
      this, [this](AchievementChannel::AchievementsFinishedLoading& e) { AtAchievementsFinishedLoading(e.achievementsList); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& e) {
        if (e.Instance()) AtAchievementsFinishedLoading(e.Instance()->achievementsList);
      });
}

void OrlunItemStorage::AtAchievementsUnlocked(const std::vector<std::shared_ptr<Achievement>>& achievements) {
  bool changed = false;
  for (const auto& achievement : achievements) {
    // A false from UnlockItem skips the reward, so it causes neither an event nor a save.
    if (!achievement || achievement->itemRewardId.empty() || !UnlockItem(achievement->itemRewardId)) continue;
    Item item = GetItem(achievement->itemRewardId);
    // Compares shared pointers, not ids. A second entry for the same item would also give it a
    // second chance in the shuffle.
    if (std::find(newItems.begin(), newItems.end(), item) == newItems.end()) newItems.push_back(item);
    EventBus::Instance().Publish(CollectibleItemChannel::ItemUnlocked(std::shared_ptr<CollectibleItem>(item)));
    changed = true;
  }
  // One save after the loop covers all rewards of the event.
  if (changed) Save();
}

void OrlunItemStorage::AtAchievementsFinishedLoading(const std::vector<std::shared_ptr<Achievement>>& achievements) {
  // Both the finished-loading event and the announced manager lead here; the first to arrive is
  // applied and the flag stops the other.
  if (achievementsFinishedLoading) return;
  using Status = Achievement::AchievementStatus;
  for (const auto& achievement : achievements) {
    if (!achievement || achievement->itemRewardId.empty()) continue;
    if (achievement->status != Status::Unlocked && achievement->status != Status::New) continue;
    // The test leaves items that are not locked as they are. Unlike AtAchievementsUnlocked, this
    // handler publishes no ItemUnlocked itself.
    if (IsLocked(achievement->itemRewardId)) UnlockItem(achievement->itemRewardId);
  }
  achievementsFinishedLoading = true;
}

OrlunItemStorage::Item OrlunItemStorage::GetBlankItem(const std::string& itemId) {
  return std::make_shared<OrlunCollectibleItem>(itemId, CollectibleItem::Status::Unavailable);
}

std::string OrlunItemStorage::GetShortId(const std::string& id) const {
  std::string out = id;
  // Each row works on the result of the rows before it. "ladder_container" becomes "#l#container":
  // the underscore is gone by the time "_container" is tried.
  for (const auto& [longFragment, token] : kIdStringsToReplace) out = ReplaceAll(std::move(out), longFragment, token);
  return out;
}

std::string OrlunItemStorage::GetLongId(const std::string& id) const {
  std::string out = id;
  // Turns the same table round, so "#l#container" gives "ladder_container" again. An id that holds
  // a token as its own text would come back changed.
  for (const auto& [longFragment, token] : kIdStringsToReplace) out = ReplaceAll(std::move(out), token, longFragment);
  return out;
}

void OrlunItemStorage::BuildTemplateCache() {
  for (const char* feature : {OrlunResources::kItemCollections, OrlunResources::kArchitectureCollections,
                              OrlunResources::kBoxesCollections}) {
    for (const OrlunCollectionKeeper* keeper : OrlunResources::GetCollections(feature)) {
      for (const OrlunItemTemplate* item : keeper->Items()) {
        if (item->item.itemId.empty()) throw InvalidOperationException("Found item without id " + item->name);
        // Collections that share a slug, also across the three features, share one id list. The
        // lists stay in the order in which their slugs first appeared.
        auto list = std::find_if(cacheItemIdsByCollection.begin(), cacheItemIdsByCollection.end(),
                                 [&](const auto& entry) { return entry.first == keeper->slug; });
        if (list == cacheItemIdsByCollection.end()) {
          cacheItemIdsByCollection.emplace_back(keeper->slug, std::vector<std::string>{});
          list = std::prev(cacheItemIdsByCollection.end());
        }
        list->second.push_back(item->item.itemId);
        // An id found in several collections is listed under each slug, but keeps just the
        // template read last.
        cachePrefabByItemId[item->item.itemId] = item;
      }
    }
  }
  cacheBuilt_ = true;
}

void OrlunItemStorage::LoadDefault() {
  const auto& settings = ModuleSettings<OrlunLevelQFModuleMaster>();
  const std::string locked = settings.locked_item_collections.AsString();
  const std::string unlocked = settings.unlocked_item_collections.AsString();
  // Nothing is remembered on the first run or after a new identity: the base defaults are loaded
  // and newItems is emptied, so no item of the earlier list stays waiting.
  if (!lastLockedCollection) {
    CollectibleItemStorage::LoadDefault();
    newItems.clear();
    lastLockedCollection = locked;
    lastUnlockedCollection = unlocked;
  } else if (locked == *lastLockedCollection && unlocked == lastUnlockedCollection) {
    // The qualified name goes past the Save of the cloud layer, so unchanged settings publish
    // nothing to the document.
    CollectibleItemStorage::Save();
    return;
  }
  if (!cacheBuilt_) BuildTemplateCache();
  for (const auto& [slug, ids] : cacheItemIdsByCollection) {
    // Plain text search: any separator works, and a slug inside another listed slug matches too.
    auto status = CollectibleItem::Status::Unavailable;
    // Tested first, so a slug named in both settings ends as Unlocked. One named in neither stays
    // Unavailable.
    if (unlocked.find(slug) != std::string::npos) {
      status = CollectibleItem::Status::Unlocked;
    } else if (locked.find(slug) != std::string::npos) {
      status = CollectibleItem::Status::Locked;
    }
    for (const std::string& id : ids) AddOrUpdateItem(std::make_shared<OrlunCollectibleItem>(id, status));
  }
}

// Merges instead of rebuilding: waiting items keep their places, missing New ones go to the end
// and Unlocked ones leave. A repeated call changes nothing more.
void OrlunItemStorage::LoadNewItems() {
  for (const Item& item : GetAvailableItems()) {
    auto at = std::find(newItems.begin(), newItems.end(), item);
    if (item->IsNew() && at == newItems.end()) newItems.push_back(item);
    if (item->IsUnlocked() && at != newItems.end()) newItems.erase(at);
  }
}

// Gives nullptr for an id that no collection holds.
const OrlunItemTemplate* OrlunItemStorage::GetItemPrefab(const std::string& itemId) {
  if (!cacheBuilt_) BuildTemplateCache();
  auto it = cachePrefabByItemId.find(itemId);
  return it == cachePrefabByItemId.end() ? nullptr : it->second;
}

std::optional<std::string> OrlunItemStorage::GetCollectionSlugForItem(const std::string& itemId) {
  // The first collection in build order that lists the id wins. This does not build the cache, so
  // before it is built the answer is nullopt.
  for (const auto& [slug, ids] : cacheItemIdsByCollection) {
    if (std::find(ids.begin(), ids.end(), itemId) != ids.end()) return slug;
  }
  return std::nullopt;
}

void OrlunItemStorage::ItemViewed(const std::string& itemId) {
  Item item = GetItem(itemId);
  if (!item) {
    Logger::Error("Trying to set viewed on null item!");
    return;
  }
  // The item leaves the list and changes its status before the event goes out, so a listener
  // reading NewItems no longer finds it.
  newItems.erase(std::remove(newItems.begin(), newItems.end(), item), newItems.end());
  item->SetViewed();
  EventBus::Instance().Publish(CollectibleItemChannel::ItemViewed(std::shared_ptr<CollectibleItem>(item)));
  Save();
}

std::optional<std::string> OrlunItemStorage::ShuffleNewItems(int currentFloor, int orlunSeed) {
  if (newItems.empty()) return std::nullopt;
  // Shuffling a copy leaves newItems in its order, and a shuffler made anew from floor and seed
  // carries nothing over from an earlier pick.
  std::vector<Item> copy = newItems;
  Shuffler<Item>(SeedSum(currentFloor, orlunSeed)).ShuffleList(copy);
  return copy.front()->itemId;
}

std::optional<std::string> OrlunItemStorage::ShuffleNewItems(int currentFloor, int orlunSeed,
                                                             const OrlunCollectionKeeper* collection) {
  if (newItems.empty()) return std::nullopt;
  // No collection means no restriction: the pick is made among all new items.
  if (collection == nullptr) return ShuffleNewItems(currentFloor, orlunSeed);
  auto list = std::find_if(cacheItemIdsByCollection.begin(), cacheItemIdsByCollection.end(),
                           [&](const auto& entry) { return entry.first == collection->slug; });
  // A collection the cache does not know, or one without new items, gives no pick rather than one
  // from elsewhere.
  if (list == cacheItemIdsByCollection.end()) return std::nullopt;
  std::vector<Item> candidates;
  for (const Item& item : newItems) {
    if (std::find(list->second.begin(), list->second.end(), item->itemId) != list->second.end()) candidates.push_back(item);
  }
  if (candidates.empty()) return std::nullopt;
  Shuffler<Item>(SeedSum(currentFloor, orlunSeed)).ShuffleList(candidates);
  std::string listed;
  for (const Item& item : candidates) listed += item->itemId + ",";
  LogWithClassName("Choosing new item from: ", listed, " picked ", candidates.front()->itemId);
  return candidates.front()->itemId;
}

}  // namespace Quenfold
