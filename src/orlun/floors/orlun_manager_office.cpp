/*
 * Chooses a floor's layout, collections and palette by filtering the lists of OrlunResources
 * through virtual rules and giving the survivors, with a seed, to WeightUtils. Create builds one
 * of four offices and announces it; the storages and the unlock history arrive through bus
 * listeners, so their pointers can be null and the rules test for that. Variants override the
 * rules and branch on the shared field currentOrlunType. New items take the opposite path:
 * ShuffleNewItems publishes one to the unlock history, and the layout and collection rules then
 * look for a floor that can show it.
 */
#include "orlun/floors/orlun_manager_office.h"

#include <algorithm>

#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_server_data.h"
#include "core/random/weight_utils.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/leaderboard_types.h"
#include "net/split_test_channel.h"
#include "orlun/base/orlun_type_names.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/items/orlun_item_skin_manager.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/system/application.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using ItemStorageProvider = StickyChannel::ProviderRequestAsync<CollectibleItemStorage<OrlunCollectibleItem>>;

// The entry after the named one, the first after the last or when none matches; none for an empty list.
template <class T>
T* NextAfter(const std::vector<T*>& candidates, std::string_view slug, std::string (*slugOf)(const T&)) {
  // front() at the end is undefined on an empty vector, so that case has to leave first.
  if (candidates.empty()) return nullptr;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // The modulo wraps the end of the list: with three candidates and a match at index 2, (2 + 1)
    // % 3 gives index 0. A lone candidate that matches is returned again.
    if (slugOf(*candidates[i]) == slug) return candidates[(i + 1) % candidates.size()];
  }
  return candidates.front();
}

// The two resource types spell the field differently, Slug and slug, so NextAfter reads it through
// a function pointer.
std::string LayoutSlug(const OrlunLayout& layout) { return layout.Slug; }
std::string PaletteSlug(const OrlunColorPalette& palette) { return palette.slug; }

}  // namespace

// An unknown value raises before Announce, so no office is published for it. The caller owns the
// result, while the announcement carries a bare pointer that the destructor withdraws.
std::unique_ptr<OrlunManagerOffice> OrlunManagerOffice::Create(std::string_view officeType) {
  std::unique_ptr<OrlunManagerOffice> office;
  if (officeType == "default") {
    office = std::make_unique<OrlunManagerOffice>();
  } else if (officeType == "hof") {
    office = std::make_unique<OrlunManagerOfficeHOF>();
  } else if (officeType == "basement") {
    office = std::make_unique<OrlunManagerOfficeHOFAndEvents>();
  } else if (officeType == "cravel") {
    office = std::make_unique<OrlunManagerOfficeCravel>();
  } else {
    throw InvalidOperationException(OrlunLevelQFModuleMaster::kUnknownOfficeMessage);
  }
  // Has to wait for make_unique to return: inside the base constructor the derived part does not
  // exist yet, and a listener calling a virtual rule would get the base version.
  office->Announce();
  return office;
}

OrlunManagerOffice::OrlunManagerOffice() {
  // Null is a valid state: InFloorGeneratorScene reads it as not being in that scene.
  levelModuleMaster = nullptr;
  try {
    TryGetQFModule(levelModuleMaster);
  } catch (const InvalidOperationException&) {
    // No module manager runs (a tool or test): the module's defaults apply.
  }
  IEventBus& bus = EventBus::Instance();
  // Each update replaces the whole payload. Until the first one the pointer is null and
  // ApplySplitTestWeight leaves the weights alone.
  bus.AddListener<SplitTestChannel::SplitTestDataUpdate>(
      this, [this](SplitTestChannel::SplitTestDataUpdate& e) { lastSplitTestsData_ = e.data; });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { orlunStorage = e.Instance(); });
  // The storage is announced under its generic base type, so it is narrowed here; another
  // implementation of that base leaves itemStorage null.
  bus.AddListener<ItemStorageProvider>(
      this, [this](ItemStorageProvider& e) { itemStorage = dynamic_cast<OrlunItemStorage*>(e.Instance()); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<OrlunItemUnlockHistoryManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunItemUnlockHistoryManager>& e) { itemUnlockHistory = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  skinManager = std::make_unique<OrlunItemSkinManager>();
}

OrlunManagerOffice::~OrlunManagerOffice() {
  // Watchers expire first, so whatever runs while the announcement is withdrawn already finds the
  // office gone.
  liveness_.End();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>();
}

void OrlunManagerOffice::Announce() {
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(this));
}

// Writes the weight into the entry itself, so a rule that runs afterwards filters by the new
// value. The GetNext methods do not call it and read whatever weight the entry holds. The template
// body is in this source file, so it can be instantiated only from here.
template <class Entry>
void OrlunManagerOffice::ApplySplitTestWeight(Entry& entry) {
  if (!lastSplitTestsData_) return;
  const std::string name = entry.GetSplitTestResourceNameWeight();
  if (!lastSplitTestsData_->HasResource(name)) return;
  entry.SetWeight(lastSplitTestsData_->GetValueFor(name, std::to_string(entry.GetWeight()))->AsInt());
  LogWithClassName("Override WEIGHT from split test", entry.ToString());
}

// Turns seed and floor into an index from 0 to 5 for the stair table: seed 10 and floor 3 give 13
// % 6 = 1. A negative seed is accepted as long as the sum is not negative, so -2 and 5 give 3.
int OrlunManagerOffice::StairKey(int orlunSeed, int floorNumber) {
  // Widened before adding, as the sum of two large ints could overflow int. The sign test is
  // needed because % keeps the sign in C++: -7 % 6 is -1, which is outside the table.
  const long long k = static_cast<long long>(orlunSeed) + floorNumber;
  if (k < 0) {
    Logger::Error("Received corrupted orlun seed and floor number (" + std::to_string(orlunSeed) + "," +
                  std::to_string(floorNumber) + "). Using default value!");
    return 0;
  }
  return static_cast<int>(k % 6);
}

// Without the storage the step is 0, which meets neither the == 1 nor the > 1 test of the
// collection rules.
int OrlunManagerOffice::AchievementsStep() const { return ftueStorage ? ftueStorage->GetStepFor(kAchievementsFlow) : 0; }

// Only reports the type. The rules read the field currentOrlunType instead, so a change shows in
// them once that field has been set.
OrlunType OrlunManagerOffice::GetOrlunType() { return OrlunType::Default; }

FloorStairPosition OrlunManagerOffice::GetStairPositionForFloor(int orlunSeed, int floorNumber) {
  return fixedStairPositionOrder[StairKey(orlunSeed, floorNumber)];
}

bool OrlunManagerOffice::CheckGroundLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition stairPosition) {
  return stairPosition == layout.myStairPosition;
}

bool OrlunManagerOffice::CheckLayoutFloorPositionRule(const OrlunLayout& layout, int floorNumber, int orlunSeed) {
  // Both ends of the stair must match. With seed 10, floor 2 has key 0 (B) and floor 3 has key 1
  // (C), so floor 3 takes layouts whose previous position is B and whose own is C.
  return GetStairPositionForFloor(orlunSeed, floorNumber - 1) == layout.previousStairPosition &&
         GetStairPositionForFloor(orlunSeed, floorNumber) == layout.myStairPosition;
}

bool OrlunManagerOffice::CheckNextLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition previous) {
  // Works from a known previous position instead of a seed and floor, and refuses a layout that
  // keeps the stair where it was.
  return previous == layout.previousStairPosition && previous != layout.myStairPosition;
}

bool OrlunManagerOffice::IsLayoutValid(const OrlunLayout& orlunLayout, int floorNumber) {
  // A weight below 1 switches a layout off. This comes first because it also holds for calls that
  // have no floor.
  if (orlunLayout.GetWeight() < 1 || !orlunLayout.IsValidForOrlunType(currentOrlunType)) return false;
  // Floor -1 means that no particular floor is meant, as in the GetNext methods, and skips the fit
  // test. HasNewItems is virtual, so a variant that reports no new items skips it too.
  if (floorNumber != -1 && HasNewItems(floorNumber) && itemUnlockHistory && itemStorage) {
    auto ids = itemUnlockHistory->GetNewItemsIds(floorNumber);
    if (ids && !ids->empty()) {
      // Just the first new item is tested for a fit. An id without a prefab puts no limit on the
      // layout.
      if (const OrlunItemTemplate* item = itemStorage->GetItemPrefab(ids->front())) {
        return orlunLayout.CanFitItem(item->insertable);
      }
    }
  }
  return true;
}

// One item that is both available and allowed is enough. Without an item storage nothing counts as
// unlocked, so no collection passes.
bool OrlunManagerOffice::CollectionHasUnlockedItems(const OrlunCollectionKeeper& keeper, int floorNumber) {
  if (itemStorage == nullptr) return false;
  for (const OrlunItemTemplate* item : keeper.Items()) {
    if (!itemStorage->IsAvailable(item->item.itemId)) continue;
    if (!item->validator || item->validator->IsValid(floorNumber, nullptr)) return true;
  }
  return false;
}

bool OrlunManagerOffice::InFloorGeneratorScene() const {
  return levelModuleMaster != nullptr && levelModuleMaster->IsInFloorGeneratorScene();
}

// The order of the tests matters: the floor generator's scene accepts any collection with a
// weight, before unlocked items, new items or the forced default are considered.
bool OrlunManagerOffice::IsCollectionValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  if (keeper.GetWeight() < 1) return false;
  if (InFloorGeneratorScene()) return true;
  if (!CollectionHasUnlockedItems(keeper, floorNumber)) return false;
  // Applied from step 2 on. At step 1 the default collection is forced, and a new item outside it
  // would leave no valid collection.
  if (AchievementsStep() > 1 && HasNewItems(floorNumber) && itemUnlockHistory) {
    auto ids = itemUnlockHistory->GetNewItemsIds(floorNumber);
    if (ids && !ids->empty() && !keeper.HasItem(ids->front())) return false;
  }
  if (ShouldForceDefaultCollectionOnFirstFloor(floorNumber)) return keeper.slug == GetDefaultCollectionSlug();
  return true;
}

bool OrlunManagerOffice::IsArchitectureCollectionValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  return keeper.GetWeight() >= 1 && CollectionHasUnlockedItems(keeper, floorNumber);
}

bool OrlunManagerOffice::IsWantedArchitectureValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  if (InFloorGeneratorScene()) return keeper.GetWeight() >= 1;
  // The qualified name prevents a virtual call. The overrides of IsArchitectureCollectionValid
  // call this method, so a virtual call would recurse without end.
  return OrlunManagerOffice::IsArchitectureCollectionValid(keeper, floorNumber);
}

// True at achievements step 1 on every floor; otherwise on floor 1 while the storage counts no run
// given up. Without an Orlun storage the second case is false.
bool OrlunManagerOffice::ShouldForceDefaultCollectionOnFirstFloor(int floorNumber) {
  if (AchievementsStep() == 1) return true;
  return floorNumber == 1 && orlunStorage != nullptr && orlunStorage->TotalGaveUp() == 0;
}

bool OrlunManagerOffice::HasNewItem(int floorNumber, Container container, std::string& itemId) {
  // Cleared first, so the caller does not keep an old id when there is no history.
  itemId.clear();
  return itemUnlockHistory != nullptr && itemUnlockHistory->HasNewItem(floorNumber, container, itemId);
}

bool OrlunManagerOffice::HasNewItems(int floorNumber) {
  return itemUnlockHistory != nullptr && itemUnlockHistory->HasNewItems(floorNumber);
}

// Does nothing while the default collection is forced, so no new item is drawn that the forced
// collection might lack. An empty result from the storage publishes nothing.
void OrlunManagerOffice::ShuffleNewItems(int currentRound, int orlunSeed) {
  if (ShouldForceDefaultCollectionOnFirstFloor(currentRound) || itemStorage == nullptr) return;
  if (auto id = itemStorage->ShuffleNewItems(currentRound, orlunSeed)) {
    // Sent over the bus rather than through itemUnlockHistory, so this step does not need that
    // pointer.
    EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::AddItemToHistory(currentRound, *id));
  }
}

// The weight override has to come before the rule, which drops weights below 1. The filter is
// virtual, so this one loop serves all offices.
OrlunCollectionKeeper* OrlunManagerOffice::GetRandomCollectionBasedOnWeight(int floorNumber, int orlunSeed) {
  std::vector<OrlunCollectionKeeper*> candidates;
  for (OrlunCollectionKeeper* keeper : OrlunResources::GetCollections(OrlunResources::kItemCollections)) {
    ApplySplitTestWeight(*keeper);
    if (IsCollectionValid(*keeper, floorNumber)) candidates.push_back(keeper);
  }
  // IsCollectionValid can refuse every collection because none holds the new item. The history or
  // the item is then dealt with before another attempt. With no new item pending, an empty list
  // goes on to WeightUtils as it is.
  if (candidates.empty() && itemUnlockHistory && itemUnlockHistory->HasNewItems(floorNumber)) {
    // A matching seed means that the history belongs to this run, so just the one item is marked
    // as viewed. With another seed the history as a whole is reset.
    if (itemUnlockHistory->GetOrlunSeed() == orlunSeed) {
      Logger::Error("New unlocked item is not part of a valid collection. Setting it as unlocked!");
      auto ids = itemUnlockHistory->GetNewItemsIds(floorNumber);
      if (ids && !ids->empty() && itemStorage) itemStorage->ItemViewed(ids->front());
    } else {
      Logger::Error("Found corrupted unlock history , resetting it now!");
      itemUnlockHistory->ResetUnlockHistory(true);
    }
    return GetRandomCollectionBasedOnWeight(floorNumber, SeedSum(floorNumber, orlunSeed));
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, SeedSum(floorNumber, orlunSeed));
}

// Same pattern as the item collections but without a retry. In the hall-of-fame offices the rule
// accepts a single slug, and an exception from IsInHOF passes through this loop to the caller.
OrlunCollectionKeeper* OrlunManagerOffice::GetRandomArchitectureCollectionBasedOnWeight(int floorNumber, int orlunSeed) {
  std::vector<OrlunCollectionKeeper*> candidates;
  for (OrlunCollectionKeeper* keeper : OrlunResources::GetCollections(OrlunResources::kArchitectureCollections)) {
    ApplySplitTestWeight(*keeper);
    if (IsArchitectureCollectionValid(*keeper, floorNumber)) candidates.push_back(keeper);
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, SeedSum(floorNumber, orlunSeed));
}

// No rule filters the boxes, so entries with a weight below 1 reach WeightUtils as well. The seed
// is used as given, without adding a floor.
OrlunCollectionKeeper* OrlunManagerOffice::GetRandomBoxesCollectionBasedOnWeight(int seed, const OrlunLayout* /*layout*/) {
  std::vector<OrlunCollectionKeeper*> candidates;
  for (OrlunCollectionKeeper* keeper : OrlunResources::GetCollections(OrlunResources::kBoxesCollections)) {
    ApplySplitTestWeight(*keeper);
    candidates.push_back(keeper);
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, seed);
}

OrlunColorPalette* OrlunManagerOffice::GetRandomColorPaletteBasedOnWeight(int seed) {
  return GetRandomColorPaletteBasedOnWeight(seed, currentOrlunType);
}

// Takes the type as an argument, so a palette can be picked for a type other than the current one.
OrlunColorPalette* OrlunManagerOffice::GetRandomColorPaletteBasedOnWeight(int seed, OrlunType orlunType) {
  std::vector<OrlunColorPalette*> candidates;
  for (OrlunColorPalette* palette : OrlunResources::GetColorPalettes()) {
    ApplySplitTestWeight(*palette);
    if (palette->GetWeight() >= 1 && palette->IsValidForOrlunType(orlunType)) candidates.push_back(palette);
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, seed);
}

OrlunLayout* OrlunManagerOffice::GetRandomGroundLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed) {
  std::vector<OrlunLayout*> candidates;
  // Depends on seed and floor alone, so it is worked out once for all layouts.
  const FloorStairPosition stair = GetStairPositionForFloor(orlunSeed, floorNumber);
  for (OrlunLayout* layout : OrlunResources::GetLayouts()) {
    if (!layout->mayBeGroundFloor || !CheckGroundLayoutFloorPositionRule(*layout, stair)) continue;
    ApplySplitTestWeight(*layout);
    if (IsLayoutValid(*layout, floorNumber)) candidates.push_back(layout);
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, SeedSum(floorNumber, orlunSeed));
}

// Ground layouts are left out here, and the position rule looks at two neighbouring floors instead
// of one.
OrlunLayout* OrlunManagerOffice::GetRandomFloorLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed) {
  std::vector<OrlunLayout*> candidates;
  for (OrlunLayout* layout : OrlunResources::GetLayouts()) {
    if (layout->mayBeGroundFloor || !CheckLayoutFloorPositionRule(*layout, floorNumber, orlunSeed) ||
        !IsLayoutValid(*layout, floorNumber)) {
      continue;
    }
    // Judged by the weight before this call's override, as the stored data ships it.
    ApplySplitTestWeight(*layout);
    candidates.push_back(layout);
  }
  return WeightUtils::GetRandomBasedOnWeight(candidates, SeedSum(floorNumber, orlunSeed));
}

// Steps through the layouts that can follow the given stair position, in resource order and
// without weighting. Returns null when none qualifies.
OrlunLayout* OrlunManagerOffice::GetNextFloorLayout(std::string_view slug, FloorStairPosition previous) {
  std::vector<OrlunLayout*> candidates;
  for (OrlunLayout* layout : OrlunResources::GetLayouts()) {
    if (!layout->mayBeGroundFloor && CheckNextLayoutFloorPositionRule(*layout, previous) && IsLayoutValid(*layout, -1)) {
      candidates.push_back(layout);
    }
  }
  return NextAfter(candidates, slug, &LayoutSlug);
}

OrlunLayout* OrlunManagerOffice::GetNextGroundLayout(std::string_view slug) {
  std::vector<OrlunLayout*> candidates;
  for (OrlunLayout* layout : OrlunResources::GetLayouts()) {
    if (layout->mayBeGroundFloor && IsLayoutValid(*layout, -1)) candidates.push_back(layout);
  }
  return NextAfter(candidates, slug, &LayoutSlug);
}

OrlunColorPalette* OrlunManagerOffice::GetNextColorPalette(std::string_view slug) {
  std::vector<OrlunColorPalette*> candidates;
  for (OrlunColorPalette* palette : OrlunResources::GetColorPalettes()) {
    if (palette->GetWeight() >= 1 && palette->IsValidForOrlunType(currentOrlunType)) candidates.push_back(palette);
  }
  return NextAfter(candidates, slug, &PaletteSlug);
}

// Searches the item collections only, so an architecture or boxes slug gives null, as does an
// unknown one. Weight and validity are not looked at.
OrlunCollectionKeeper* OrlunManagerOffice::GetCollection(std::string_view slug) {
  for (OrlunCollectionKeeper* keeper : OrlunResources::GetCollections(OrlunResources::kItemCollections)) {
    if (keeper->slug == slug) return keeper;
  }
  return nullptr;
}

// ---- Hall of fame

OrlunManagerOfficeHOF::OrlunManagerOfficeHOF() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  // The debug switches are static, so this clears the override for every office in the process.
  // Outside debug builds IsInHOF then has to ask the leaderboard manager.
  if (!platform::Application::IsDebugBuild()) overrideHOF = false;
}

bool OrlunManagerOfficeHOF::IsInHOF() {
  // Comes before the manager test, so the debug override also works where no manager has been
  // announced.
  if (overrideHOF) return isDebugHOF;
  if (ldbTypesManager == nullptr) throw InvalidOperationException(kNoManagerMessage);
  const LeaderboardTypes::Types type = ldbTypesManager->GetCurrentLeaderboardType();
  if (!LeaderboardTypes::IsORLType(type)) throw InvalidOperationException(kUnknownTypeMessage);
  return LeaderboardTypes::IsHOFType(type);
}

// Exactly one slug can pass, chosen by whether the player is in the hall of fame; weight and
// unlocked items are checked on top of that.
bool OrlunManagerOfficeHOF::IsArchitectureCollectionValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  const char* wanted = IsInHOF() ? kHOFArchitectureCollection : kArchitectureCollection;
  return keeper.slug == wanted && IsWantedArchitectureValid(keeper, floorNumber);
}

// ---- Hall of fame and events

OrlunManagerOfficeHOFAndEvents::OrlunManagerOfficeHOFAndEvents() {
  if (!platform::Application::IsDebugBuild()) overrideOrlunType = false;
  // A virtual call in a constructor resolves to this class's version, never to an override further
  // down. An office without a basement therefore needs the other constructor.
  basementStorage = GetBasementStorage();
  SubscribeEvents();
}

// Leaves basementStorage null, which GetOrlunType reads as the Default type. The tag argument
// serves only to select this overload.
OrlunManagerOfficeHOFAndEvents::OrlunManagerOfficeHOFAndEvents(NoBasement) {
  if (!platform::Application::IsDebugBuild()) overrideOrlunType = false;
  SubscribeEvents();
}

void OrlunManagerOfficeHOFAndEvents::SubscribeEvents() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
}

BasementPlayerStorage* OrlunManagerOfficeHOFAndEvents::GetBasementStorage() { return &BasementPlayerStorage::Instance(); }

// With the override on, the storage is ignored and Basement wins if both debug flags are set.
// Otherwise an inactive or absent basement means Default, and an active one with a skin not listed
// here raises.
OrlunType OrlunManagerOfficeHOFAndEvents::GetOrlunType() {
  if (overrideOrlunType) {
    if (isDebugBasement) return OrlunType::Basement;
    if (isDebugTrickOrTreat) return OrlunType::TrickOrTreat;
    return OrlunType::Default;
  }
  if (basementStorage == nullptr || !basementStorage->IsActive()) return OrlunType::Default;
  switch (basementStorage->GetEventSkin()) {
    case BasementPlayerStorage::EventSkin::Basement: return OrlunType::Basement;
    case BasementPlayerStorage::EventSkin::TrickOrTreat: return OrlunType::TrickOrTreat;
    default: break;
  }
  throw InvalidOperationException(std::to_string(static_cast<int>(basementStorage->GetEventSkin())) +
                                  " basement skin does not define orlun type!");
}

bool OrlunManagerOfficeHOFAndEvents::IsXpromoEventActive() { return overrideOrlunType && isDebugXpromo; }

bool OrlunManagerOfficeHOFAndEvents::IsXpromoLayoutValid(const OrlunLayout& /*layout*/) {
  return overrideOrlunType && isDebugXpromo;
}

// Raises for Default, so callers must rule that type out first: ShuffleNewItems returns early for
// it, and IsCollectionValid passes just the two event types.
std::string OrlunManagerOfficeHOFAndEvents::GetCollectionName(OrlunType type) {
  if (type == OrlunType::Basement) return kBasementCollection;
  if (type == OrlunType::TrickOrTreat) return kTrickOrTreatCollection;
  throw NotImplementedException("No event collection for the Orlun type " + std::string(OrlunTypeName(type)));
}

std::string OrlunManagerOfficeHOFAndEvents::GetXpromoEventArchitectureCollection() {
  return IsInHOF() ? kXpromoHOFArchitectureCollection : kXpromoArchitectureCollection;
}

bool OrlunManagerOfficeHOFAndEvents::HasGroundFloor() {
  // The event types have none; nor has the cross-promotion challenge, whose layouts are all upper
  // floors, so its ground floor takes one of them too.
  return currentOrlunType == OrlunType::Default && !IsXpromoEventActive();
}

OrlunLayout* OrlunManagerOfficeHOFAndEvents::GetRandomGroundLayoutPrefabBasedOnWeight(int floorNumber, int orlunSeed) {
  // The upper-floor path applies the seed, position and validity rules of the current type to the
  // same floor number.
  if (!HasGroundFloor()) return GetRandomFloorLayoutPrefabBasedOnWeight(floorNumber, orlunSeed);
  return OrlunManagerOffice::GetRandomGroundLayoutPrefabBasedOnWeight(floorNumber, orlunSeed);
}

OrlunLayout* OrlunManagerOfficeHOFAndEvents::GetNextGroundLayout(std::string_view slug) {
  // No floor comes before this one, so A is passed as the previous position. For Basement that
  // admits layouts leading from A to B or C; for TrickOrTreat the position does not matter.
  if (!HasGroundFloor()) return GetNextFloorLayout(slug, FloorStairPosition::A);
  return OrlunManagerOffice::GetNextGroundLayout(slug);
}

// Basement reads the table backwards: key 1 gives index 5 - 1 = 4, which is B, where Default gives
// C. TrickOrTreat alternates A and B; as the table length is even, the change from key 5 (B) to
// key 0 (A) keeps the alternation.
FloorStairPosition OrlunManagerOfficeHOFAndEvents::GetStairPositionForFloor(int orlunSeed, int floorNumber) {
  const int k = StairKey(orlunSeed, floorNumber);
  switch (currentOrlunType) {
    case OrlunType::Basement: return fixedStairPositionOrder[5 - k];
    case OrlunType::TrickOrTreat: return k % 2 == 0 ? FloorStairPosition::A : FloorStairPosition::B;
    case OrlunType::Default: break;
  }
  return fixedStairPositionOrder[k];
}

bool OrlunManagerOfficeHOFAndEvents::CheckGroundLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition stair) {
  if (dynamic_cast<const XpromoEventLayout*>(&layout) && IsXpromoEventActive()) return true;
  return OrlunManagerOffice::CheckGroundLayoutFloorPositionRule(layout, stair);
}

// A cross-promotion layout fits any position while the challenge runs. TrickOrTreat compares the
// floor's own position and ignores the previous one.
bool OrlunManagerOfficeHOFAndEvents::CheckLayoutFloorPositionRule(const OrlunLayout& layout, int n, int s) {
  if (dynamic_cast<const XpromoEventLayout*>(&layout) && IsXpromoEventActive()) return true;
  switch (currentOrlunType) {
    case OrlunType::TrickOrTreat: return GetStairPositionForFloor(s, n) == layout.myStairPosition;
    case OrlunType::Basement:
      // With the table reversed, the neighbour is floor n + 1. For seed 10 and floor 3, key 1
      // gives B and floor 4 with key 2 gives C, so the layout must lead from C to B. That is the
      // same pair Default asks for at key 4, so both directions can use the same kind of layout.
      return GetStairPositionForFloor(s, n) == layout.myStairPosition &&
             GetStairPositionForFloor(s, n + 1) == layout.previousStairPosition;
    case OrlunType::Default: break;
  }
  return OrlunManagerOffice::CheckLayoutFloorPositionRule(layout, n, s);
}

bool OrlunManagerOfficeHOFAndEvents::CheckNextLayoutFloorPositionRule(const OrlunLayout& layout, FloorStairPosition previous) {
  if (dynamic_cast<const XpromoEventLayout*>(&layout) && IsXpromoEventActive()) return true;
  if (currentOrlunType == OrlunType::TrickOrTreat) return true;
  return OrlunManagerOffice::CheckNextLayoutFloorPositionRule(layout, previous);
}

// Splits the layouts in two: cross-promotion ones are valid only during the challenge, and during
// it nothing else is. Their weight and Orlun type are not checked here.
bool OrlunManagerOfficeHOFAndEvents::IsLayoutValid(const OrlunLayout& layout, int floorNumber) {
  if (dynamic_cast<const XpromoEventLayout*>(&layout)) return IsXpromoLayoutValid(layout);
  if (IsXpromoEventActive()) return false;
  return OrlunManagerOffice::IsLayoutValid(layout, floorNumber);
}

bool OrlunManagerOfficeHOFAndEvents::IsCollectionValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  // Must precede the slug tests, so that the generator's scene can show event collections outside
  // their event.
  if (keeper.GetWeight() > 0 && InFloorGeneratorScene()) return true;
  for (OrlunType type : {OrlunType::Basement, OrlunType::TrickOrTreat}) {
    // For an event type the slug alone decides, without regard to unlocked or new items. Under
    // Default neither iteration matches the type, so both event collections are refused and the
    // loop falls through.
    if (type == currentOrlunType) return keeper.slug == GetCollectionName(type);
    if (keeper.slug == GetCollectionName(type)) return false;
  }
  if (IsXpromoEventActive()) return keeper.slug == GetXpromoEventCollection();
  if (keeper.slug == GetXpromoEventCollection()) return false;
  return OrlunManagerOffice::IsCollectionValid(keeper, floorNumber);
}

// An event type takes precedence over the challenge, and the challenge over the plain hall-of-fame
// rule. TrickOrTreat has one architecture for both cases and does not call IsInHOF, so it needs no
// leaderboard manager.
bool OrlunManagerOfficeHOFAndEvents::IsArchitectureCollectionValid(const OrlunCollectionKeeper& keeper, int floorNumber) {
  std::string wanted;
  if (currentOrlunType == OrlunType::TrickOrTreat) {
    wanted = kTrickOrTreatArchitectureCollection;
  } else if (currentOrlunType == OrlunType::Basement) {
    wanted = IsInHOF() ? kBasementHOFArchitectureCollection : kBasementArchitectureCollection;
  } else if (IsXpromoEventActive()) {
    wanted = GetXpromoEventArchitectureCollection();
  } else {
    return OrlunManagerOfficeHOF::IsArchitectureCollectionValid(keeper, floorNumber);
  }
  return keeper.slug == wanted && IsWantedArchitectureValid(keeper, floorNumber);
}

void OrlunManagerOfficeHOFAndEvents::ShuffleNewItems(int currentRound, int orlunSeed) {
  if (currentOrlunType == OrlunType::Default) {
    OrlunManagerOffice::ShuffleNewItems(currentRound, orlunSeed);
    return;
  }
  if (ShouldForceDefaultCollectionOnFirstFloor(currentRound) || itemStorage == nullptr) return;
  // The draw is given the event's own collection, since IsCollectionValid accepts no other one for
  // these types.
  if (auto id = itemStorage->ShuffleNewItems(currentRound, orlunSeed, GetCollection(GetCollectionName(currentOrlunType)))) {
    EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::AddItemToHistory(currentRound, *id));
  }
}

// The events and the challenge have collections of their own; forcing the default one there would
// contradict IsCollectionValid.
bool OrlunManagerOfficeHOFAndEvents::ShouldForceDefaultCollectionOnFirstFloor(int floorNumber) {
  if (IsXpromoEventActive() || currentOrlunType != OrlunType::Default) return false;
  return OrlunManagerOffice::ShouldForceDefaultCollectionOnFirstFloor(floorNumber);
}

bool OrlunManagerOfficeHOFAndEvents::HasNewItem(int floorNumber, Container container, std::string& itemId) {
  if (IsXpromoEventActive()) {
    itemId.clear();
    return false;
  }
  return OrlunManagerOffice::HasNewItem(floorNumber, container, itemId);
}

// Returning false here also turns off the item-fit test in the base IsLayoutValid, which calls
// this method virtually.
bool OrlunManagerOfficeHOFAndEvents::HasNewItems(int floorNumber) {
  if (IsXpromoEventActive() || currentOrlunType == OrlunType::TrickOrTreat) return false;
  return OrlunManagerOffice::HasNewItems(floorNumber);
}

// ---- Cravel

OrlunManagerOfficeCravel::OrlunManagerOfficeCravel() : OrlunManagerOfficeHOFAndEvents(NoBasement{}) {}

// IsInHOF chooses the wording of the message; the collection returned is the same in both cases.
std::string OrlunManagerOfficeCravel::GetXpromoEventArchitectureCollection() {
  Logger::Error(IsInHOF() ? "Architecture HOF Collection not set for XPROMO_CRV_ORL event! - using default!"
                          : "Architecture Collection not set for XPROMO_CRV_ORL event! - using default!");
  Logger::Error("Also make sure layouts to, from and default are set in OrlunLayouts");
  return kCravelDefaultCollection;
}

}  // namespace Quenfold
