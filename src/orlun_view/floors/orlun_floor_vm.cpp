/*
 * Builds one floor on screen from a floor number and a seed. The office manager picks a layout,
 * collections, boxes and a palette; the layout is spawned from the pool, its slots are filled with
 * items or closed boxes, and skins, colours and the number plate follow. Later calls open boxes
 * for newly unlocked items, swap the architecture or give everything back to the pool. The steps
 * share slotsInLayout, which keeps the data's order, and currentItemContainers, so the layout must
 * be filled before the items, and the items before skins and colours.
 */
#include "orlun_view/floors/orlun_floor_vm.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/random_utils.h"
#include "core/util/exceptions.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "navigation/core/slot_channel.h"
#include "orlun/base/orlun_type_names.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/floors/module_or_null.h"
#include "orlun_view/floors/orlun_color_palette_brush.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_number_text.h"
#include "orlun_view/floors/orlun_floor_slot_animation.h"
#include "orlun_view/floors/orlun_item_click_handler.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
#include "platform/base/liveness.h"
#include "platform/maths/random.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

constexpr const char* kAchievementsFlow = "achievements";

// A plate on the facade above the room, `x` from its middle; answers the object of its text.
platform::SceneObject* Plate(platform::SceneObject* floor, const char* name, platform::Vector2 size, float x, platform::Color board,
                             int fontSize, platform::Color ink) {
  platform::SceneObject* plate = platform::CreateUiObject(name, floor);
  auto* rt = platform::RectTransform::Of(plate);
  rt->SetSizeDelta(size);
  // The plate's centre sits at 640 / 2 - 4 = 316, just under the floor's upper edge, so about half
  // of the plate reaches above the floor.
  rt->SetAnchoredPosition({x, OrlunFloorArt::kFloorHeight / 2.0f - 4.0f});
  plate->AddComponent<platform::Image>()->SetColor(board);
  platform::SceneObject* number = platform::CreateUiObject("Text", plate);
  platform::RectTransform::Of(number)->Stretch();
  auto* text = number->AddComponent<platform::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(ink);
  return number;
}

bool Contains(const std::vector<const OrlunContainerInsertable*>& list, const OrlunContainerInsertable* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

OrlunFloorVM* OrlunFloorVM::CreateFloorObject(platform::SceneObject* parent) {
  platform::SceneObject* floor = platform::CreateUiObject("OrlunFloor", parent);
  platform::RectTransform::Of(floor)->SetSizeDelta({OrlunFloorArt::kFloorWidth, OrlunFloorArt::kFloorHeight});
  OrlunFloorArt::DrawFloorFrame(floor);
  platform::SceneObject* layout = platform::CreateUiObject("Layout", floor);
  platform::RectTransform::Of(layout)->Stretch();
  // The number plate hangs on the facade beside the ceiling; a basement floor also names the
  // Orlun floor the player left to go down.
  Plate(floor, "NumberPlate", {150.0f, 64.0f}, 0.0f, platform::Color::FromBytes(40, 34, 30), 44,
        platform::Color::FromBytes(255, 236, 190))
      ->AddComponent<OrlunFloorNumberText>();
  platform::Text* oldText = Plate(floor, "OldFloorPlate", {110.0f, 48.0f}, 170.0f, platform::Color::FromBytes(60, 52, 46), 32,
                                  platform::Color::FromBytes(220, 210, 180))
                                ->GetComponent<platform::Text>();
  // Plate answers the text's object, one level below the board. The basement component goes on the
  // board itself, so that switching the board off hides board and text together.
  platform::SceneObject* oldPlate = oldText->GetSceneObject()->Parent();
  // The text is handed over here because the component looks for a text on its own object, and
  // this one sits on the child.
  oldPlate->AddComponent<OrlunBasementOldFloorNumberText>()->myText = oldText;
  // Hidden until FillFloorNumber finds the floor to be in the basement; that search includes
  // inactive objects, so the plate can still be found.
  oldPlate->SetActive(false);
  auto* view = floor->AddComponent<OrlunFloorVM>();
  view->layoutParent = layout;
  // The street's floaters drift round their places.
  floor->AddComponent<OrlunFloorFloaterSlotAnimation>();
  return view;
}

bool OrlunFloorVM::IsReservedArchitectureContainer(Container kind) {
  // The answer decides which collection fills a slot (see CollectionFor) and which slots
  // RebuildArchitecture empties and fills again.
  return std::find(ArchitectureReservedSlots.begin(), ArchitectureReservedSlots.end(), kind) !=
         ArchitectureReservedSlots.end();
}

bool OrlunFloorVM::ShowBox(int unlocked, int locked, float r) {
  // An unlocked item weighs three times as much as a locked one, so boxes grow rare as the player
  // unlocks more. With 1 unlocked and 3 locked, p = 3 / (3 + 3) = 0.5, and a roll r of 0.5 or less
  // shows a box.
  const float sum = 3.0f * static_cast<float>(unlocked) + static_cast<float>(locked);
  // No locked items means no box, whatever the roll. The test on sum keeps an empty slot list from
  // dividing by zero.
  const float p = locked == 0 || sum == 0.0f ? 0.0f : static_cast<float>(locked) / sum;
  // With nothing unlocked, p is exactly 1, for example 4 / (0 + 4), and the box is certain without
  // looking at r.
  if (p >= 1.0f) return true;
  if (p == 0.0f) return false;
  return p >= r;
}

void OrlunFloorVM::Start() {
  QFBehaviour::Start();
  // CreateFloorObject sets layoutParent itself, so the first child is taken just for a view that
  // was put together in another way.
  if (layoutParent == nullptr && GetSceneObject()->ChildCount() > 0) layoutParent = GetSceneObject()->Child(0);
}

void OrlunFloorVM::OnDestroy() {
  // The blueprints are borrowed pointers, so they are dropped here and not deleted.
  blueprintPalette = nullptr;
  blueprintLayout = nullptr;
  blueprintCollection = nullptr;
  blueprintArchitectureCollection = nullptr;
  boxesCollection = nullptr;
}

OrlunManagerOffice* OrlunFloorVM::GetOfficeManager() {
  // The office is asked for once, however often this is called. Until the bus answers the result
  // is null, so callers have to check it and give up or leave their part empty.
  if (orlunManagerOffice == nullptr && !officeRequested_) {
    officeRequested_ = true;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { orlunManagerOffice = e.Instance(); });
  }
  return orlunManagerOffice;
}

void OrlunFloorVM::Init(int newFloorNumber, int newOrlunSeed) {
  GetOfficeManager();
  levelModuleMaster = ModuleOrNull<OrlunLevelQFModuleMaster>();
  // A view is initialised again when it is given another floor number, and the flag keeps the
  // listeners from being added twice. The seed, the number and the layout below are renewed on
  // every call.
  if (!listenersAdded_) {
    listenersAdded_ = true;
    auto& bus = EventBus::Instance();
    bus.AddListener<OrlunChannel::OrlunFloorUpAnimationStart>(this, [this](OrlunChannel::OrlunFloorUpAnimationStart&) {
      floorUpAnimationRunning = true;
      ShowNeighbours();
    });
    bus.AddListener<OrlunChannel::OrlunFloorUpAnimationFinished>(this, [this](OrlunChannel::OrlunFloorUpAnimationFinished&) {
      floorUpAnimationRunning = false;
      ShowNeighbours();
    });
    bus.AddListener<StickyChannel::ProviderRequestAsync<OrlunUnlockingAnimationsManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunUnlockingAnimationsManager>& e) {
          unlockingAnimationsManager = e.Instance();
        });
  }
  // Seed and number must be stored before SetBlueprintLayout, which reads both. Nothing is spawned
  // here: Init just settles which layout the floor has, and Build or BuildLadder fills it.
  orlunSeed = newOrlunSeed;
  floorNumber = newFloorNumber;
  SetBlueprintLayout();
}

void OrlunFloorVM::SetBlueprintLayout() {
  if (GetOfficeManager() == nullptr) return;
  // The view below the ground floor stands for no storey and is never built until it is
  // numbered again; its stair, the one of floor -1, would read as a damaged run.
  if (floorNumber < 1) {
    blueprintLayout = nullptr;
    return;
  }
  // Floor 1 draws from the ground layouts and higher floors from the ordinary ones. The manager is
  // read directly because GetOfficeManager was found to be non-null above.
  blueprintLayout = floorNumber == 1 ? orlunManagerOffice->GetRandomGroundLayoutPrefabBasedOnWeight(floorNumber, orlunSeed)
                                     : orlunManagerOffice->GetRandomFloorLayoutPrefabBasedOnWeight(floorNumber, orlunSeed);
}

bool OrlunFloorVM::AchievementsTutorialDone() const {
  // The flow counts as done from step 2 on. A missing office or storage counts as not done, so the
  // floor then shows items without asking what is unlocked.
  return orlunManagerOffice != nullptr && orlunManagerOffice->ftueStorage != nullptr &&
         orlunManagerOffice->ftueStorage->GetStepFor(kAchievementsFlow) > 1;
}

bool OrlunFloorVM::UnlockDuringRound() const {
  // Without the level module the answer is no, and an unlock that finds no box is then logged as
  // an error.
  return levelModuleMaster != nullptr && levelModuleMaster->unlock_items_during_round.AsBool();
}

void OrlunFloorVM::Build(int newFloorNumber, int newOrlunSeed) {
  // Both flags describe this build alone; GetItemsForSlotWithDuplicates sets them again while the
  // slots are filled.
  hasSpecialItem = false;
  hasBoxes = false;
  orlunSeed = newOrlunSeed;
  floorNumber = newFloorNumber;
  if (GetOfficeManager() == nullptr) {
    Logger::Error("No floor generator: floor " + std::to_string(floorNumber) + " stays empty");
    return;
  }
  // The layout comes before the collections because the boxes collection is picked to suit it.
  SetBlueprintLayout();
  PickCollections();
  Logger::Info(fmt::format("{} Floor Layout \"{}\" , collection \"{}\" palette \"{}\"", floorNumber,
                           blueprintLayout ? blueprintLayout->Slug : "", blueprintCollection ? blueprintCollection->slug : "",
                           blueprintPalette ? blueprintPalette->ToString() : ""));
  // Before the tutorial is done, an Orlun that is not a basement skips the unlock check, so its
  // slots show items straight from the collection instead of closed boxes.
  const bool checkItemStorage = AchievementsTutorialDone() || orlunManagerOffice->currentOrlunType == OrlunType::Basement;
  ShowNeighbours();
  // FillLayout also recycles what the floor held before. Items need its slots, and skins and
  // colours run over the containers that the items bring, so these calls cannot change places.
  FillLayout();
  FillItemsWithDuplicates(checkItemStorage);
  FillSkins();
  FillColor();
  FillFloorNumber();
  DebugAfterSlots();
}

void OrlunFloorVM::PickCollections() {
  blueprintCollection = orlunManagerOffice->GetRandomCollectionBasedOnWeight(floorNumber, orlunSeed);
  blueprintArchitectureCollection = orlunManagerOffice->GetRandomArchitectureCollectionBasedOnWeight(floorNumber, orlunSeed);
  // The boxes collection is given the layout as well, so blueprintLayout has to belong to the
  // current floor number by now.
  boxesCollection = orlunManagerOffice->GetRandomBoxesCollectionBasedOnWeight(SeedSum(floorNumber, orlunSeed), blueprintLayout);
  blueprintPalette = orlunManagerOffice->GetRandomColorPaletteBasedOnWeight(SeedSum(floorNumber, orlunSeed));
}

void OrlunFloorVM::ShowNeighbours() {
  // While floors move, the real neighbours are on screen and the glimpses would cover them; the
  // ground floor has no storey below it to glimpse.
  if (platform::SceneObject* below = GetSceneObject()->Find("neighbour_below")) {
    // On floor 1 the lower glimpse stays hidden; from floor 2 up it is shown whenever no floor-up
    // animation runs.
    below->SetActive(!floorUpAnimationRunning && floorNumber > 1);
  }
  if (platform::SceneObject* above = GetSceneObject()->Find("neighbour_above")) above->SetActive(!floorUpAnimationRunning);
}

void OrlunFloorVM::BuildLadder(int newFloorNumber, int newOrlunSeed) {
  // A lighter Build that fills just the ladder slots. It picks neither an item nor a boxes
  // collection and leaves the number plate and the glimpses of the neighbours as they are.
  hasSpecialItem = false;
  hasBoxes = false;
  orlunSeed = newOrlunSeed;
  floorNumber = newFloorNumber;
  if (GetOfficeManager() == nullptr) return;
  SetBlueprintLayout();
  // Cleared so that nothing from an earlier build is used: with no boxes collection GetBoxes
  // answers an empty list, and RebuildArchitecture returns early on such a floor.
  blueprintCollection = nullptr;
  blueprintArchitectureCollection = orlunManagerOffice->GetRandomArchitectureCollectionBasedOnWeight(floorNumber, orlunSeed);
  boxesCollection = nullptr;
  blueprintPalette = orlunManagerOffice->GetRandomColorPaletteBasedOnWeight(SeedSum(floorNumber, orlunSeed));
  FillLayout();
  FillItemsWithDuplicates(AchievementsTutorialDone(), Container::Ladder);
  FillSkins();
  FillColor();
  DebugAfterSlots();
}

namespace {

// Slot objects are laid in drawing order (walls first, boxes last); the slot list keeps the data's order.
std::vector<std::size_t> DrawingOrder(const std::vector<Container>& kinds, FloorStairPosition stair) {
  // Gives slot indices sorted by layer, and the stable sort keeps slots of one layer in the data's
  // order. Layers 2, 0, 2, 1 become the indices 1, 3, 0, 2. The template and FillLayout must both
  // use this order, since it is what ties a child to its slot.
  std::vector<std::pair<int, std::size_t>> order;
  for (std::size_t i = 0; i < kinds.size(); ++i) order.emplace_back(OrlunFloorArt::SlotPlace(kinds[i], stair).layer, i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> indices;
  for (const auto& [layer, i] : order) indices.push_back(i);
  return indices;
}

std::vector<Container> KindsOf(const OrlunLayout& layout) {
  std::vector<Container> kinds;
  for (const OrlunContainerSlot& slot : layout.slots) kinds.push_back(slot.slot);
  return kinds;
}

// The pooled template of a layout: its slots placed in the floor, empty. Named by what it lays
// out, so two layouts of one slug never share instances.
std::string LayoutTemplate(const OrlunLayout& layout) {
  const std::vector<Container> kinds = KindsOf(layout);
  const FloorStairPosition stair = layout.myStairPosition;
  std::string name = "OrlunLayout/default/" + layout.Slug + "/" + std::string(StairName(stair));
  for (Container kind : kinds) name += "-" + std::string(ContainerName(kind));
  // A template is registered once per name; later floors with the same slug, stair and kinds reuse
  // it.
  if (platform::TemplateRegistry::Has(name)) return name;
  // The lambda holds copies of the slug, the kinds and the stair, because the pool may call it
  // long after the layout reference given here has ended.
  platform::TemplateRegistry::Register(name, [slug = layout.Slug, kinds, stair](platform::SceneObject* parent) {
    platform::SceneObject* root = platform::CreateUiObject(slug, parent);
    platform::RectTransform::Of(root)->Stretch();
    for (std::size_t i : DrawingOrder(kinds, stair)) {
      const OrlunFloorArt::Place place = OrlunFloorArt::SlotPlace(kinds[i], stair);
      platform::SceneObject* object = platform::CreateUiObject(std::string(ContainerName(kinds[i])), root);
      auto* rt = platform::RectTransform::Of(object);
      rt->SetSizeDelta(place.size);
      rt->SetAnchoredPosition(place.center);
    }
    return root;
  });
  return name;
}

}  // namespace

void OrlunFloorVM::FillLayout() {
  // The old layout has to go first, as currentLayout and slotsInLayout are overwritten below. With
  // no blueprint, as on a floor below 1, the view stays empty after this.
  RecycleLayout();
  if (blueprintLayout == nullptr || layoutParent == nullptr) return;
  currentLayout = platform::ObjectPool::Instance().Spawn(LayoutTemplate(*blueprintLayout), layoutParent);
  if (currentLayout == nullptr) return;
  // An instance from the pool may still carry the transform of its last use.
  GameObjectHelper::ResetLocalPositionScaleRotation(currentLayout, false);
  platform::RectTransform::Of(currentLayout)->Stretch();
  const std::vector<std::size_t> order = DrawingOrder(KindsOf(*blueprintLayout), blueprintLayout->myStairPosition);
  // Entries stand in the data's order and point into the blueprint's own slot list, so the layout
  // must outlive the floor's use of it.
  slotsInLayout.assign(blueprintLayout->slots.size(), SlotInLayout{});
  for (std::size_t j = 0; j < order.size() && j < currentLayout->ChildCount(); ++j) {
    // Child j was created for slot order[j]. With the order 1, 3, 0, 2 the first child belongs to
    // slot 1 and the third to slot 0.
    slotsInLayout[order[j]] = SlotInLayout{&blueprintLayout->slots[order[j]], currentLayout->Child(j)};
  }
  customSlotAnimations = GetSceneObject()->GetComponents<OrlunFloorSlotAnimation>();
}

void OrlunFloorVM::StartCustomAnimations() {
  for (OrlunFloorSlotAnimation* animation : customSlotAnimations) {
    for (const SlotInLayout& slot : slotsInLayout) {
      // Animations pick their slots by container kind. Build does not call this, so the drift has
      // to be started separately once the floor stands.
      if (slot.slot->slot == animation->GetContainer()) animation->StartAnimation(slot.object);
    }
  }
}

void OrlunFloorVM::StopCustomAnimations() {
  for (OrlunFloorSlotAnimation* animation : customSlotAnimations) animation->StopAnimation();
}

void OrlunFloorVM::RecycleCustomAnimations() {
  for (OrlunFloorSlotAnimation* animation : customSlotAnimations) animation->Recycle();
}

void OrlunFloorVM::FillItemsWithDuplicates(bool checkItemStorage) {
  const std::string slug = blueprintLayout ? blueprintLayout->Slug : "";
  if (slotsInLayout.empty()) {
    Logger::Error("No Slots were found in the layout " + slug + " ABORT");
    return;
  }
  // The index is the slot's place in the data, not in the drawing order, so changing a layer in
  // SlotPlace does not change the number a slot hands to SlotSeed.
  for (std::size_t i = 0; i < slotsInLayout.size(); ++i) FillSlot(slotsInLayout[i].slot->slot, static_cast<int>(i), checkItemStorage);
  if (currentItemContainers.empty()) {
    Logger::Error("No items were filled " + slug + "-" + (blueprintCollection ? blueprintCollection->slug : ""));
  }
}

void OrlunFloorVM::FillItemsWithDuplicates(bool checkItemStorage, Container only) {
  const std::string slug = blueprintLayout ? blueprintLayout->Slug : "";
  if (slotsInLayout.empty()) {
    Logger::Error("No Slots were found in the layout " + slug + " ABORT");
    return;
  }
  for (std::size_t i = 0; i < slotsInLayout.size(); ++i) {
    // The index still counts every slot, not just the matching ones, so a ladder hands the same
    // index to SlotSeed here as in a full build.
    if (slotsInLayout[i].slot->slot == only) FillSlot(only, static_cast<int>(i), checkItemStorage);
  }
  if (currentItemContainers.empty()) {
    Logger::Error("No items were filled " + slug + "-" + (blueprintCollection ? blueprintCollection->slug : ""));
  }
}

void OrlunFloorVM::FillSlot(Container kind, int i, bool checkItemStorage) {
  std::vector<const OrlunItemTemplate*> candidates = GetItemsForSlotWithDuplicates(kind, i, checkItemStorage);
  // An empty list here means that not even a box was offered, or that the unlock check is off and
  // the collection has nothing of this kind; the slot then stays empty.
  if (candidates.empty()) return;
  const OrlunItemTemplate* chosen = nullptr;
  // The first candidate that may repeat or is not on the floor yet wins. If A is already placed
  // without duplicateItem and the list is A, B, the slot gets B.
  for (const OrlunItemTemplate* candidate : candidates) {
    if (candidate->insertable.duplicateItem || !Contains(prefabsCurrentItems, &candidate->insertable)) {
      chosen = candidate;
      break;
    }
  }
  const SlotInLayout& slot = slotsInLayout[static_cast<std::size_t>(i)];
  if (chosen != nullptr) {
    // Noted before the item is made, so an item whose filling throws still counts as used for the
    // slots after it.
    prefabsCurrentItems.push_back(&chosen->insertable);
    try {
      FillSingleItem(*chosen, slot, true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
    return;
  }
  // Reached when every candidate is already on the floor and may not repeat; a closed box stands
  // in for them. It is not noted in prefabsCurrentItems, so the same box can appear in several
  // slots.
  std::vector<const OrlunItemTemplate*> boxes = GetBoxes(kind, SlotSeed(i));
  if (!boxes.empty()) {
    FillSingleItem(*boxes.front(), slot, true);
  } else {
    Logger::Error("Did not find any item for slot in collection " + std::string(ContainerName(kind)) + "-" +
                  (blueprintCollection ? blueprintCollection->slug : ""));
  }
}

std::vector<const OrlunItemTemplate*> OrlunFloorVM::GetItemsForSlotWithDuplicates(Container kind, int i, bool checkItemStorage) {
  const OrlunCollectionKeeper* collection = CollectionFor(kind);
  std::vector<const OrlunItemTemplate*> list;
  if (collection != nullptr) list = collection->GetAllItemsFor(kind, SlotSeed(i));
  // Special items are filtered even when the unlock check is off, so refused ones are dropped in
  // both cases.
  const bool special = FilterSpecialItems(list);
  hasSpecialItem |= special;
  if (!checkItemStorage) return list;
  // The order of these tests is a ranking: a valid special item beats a waiting unlock, and a
  // waiting unlock beats the usual choice between items and a box.
  if (special) {
    // The special item takes the slot in which the unlock would have been shown, so the history is
    // told to drop its entry for this floor and kind.
    EventBus::Instance().Publish(std::make_shared<OrlunItemUnlockHistoryChannel::RemoveItemFromHistory>(floorNumber, kind));
  } else if (StorageHasNewItemForSlot(kind)) {
    const platform::SceneObject* parent = GetSceneObject()->Parent();
    DebugLog::Text((parent ? parent->Name() : "") + "/" + GetSceneObject()->Name() + "Item storage has new item for " +
                   std::string(ContainerName(kind)) + " : force show a box!");
    // Emptying the list leads to the boxes below, which gives DoNewItemUnlock a closed box to open
    // in this slot.
    list.clear();
  } else {
    FilterItemsFromStorage(kind, list, SlotSeed(i));
  }
  if (!list.empty()) return list;
  // From here the slot is meant to hold a box; FilterItemsFromStorage asks for one in the same
  // way, by leaving the list empty.
  hasBoxes = true;
  return GetBoxes(kind, SlotSeed(i));
}

bool OrlunFloorVM::FilterSpecialItems(std::vector<const OrlunItemTemplate*>& list) {
  std::vector<const OrlunItemTemplate*> valid;
  std::vector<const OrlunItemTemplate*> refused;
  const std::string slug = blueprintCollection ? blueprintCollection->slug : std::string();
  for (const OrlunItemTemplate* item : list) {
    // Items without a validator are ordinary and land in neither set, so what happens to them
    // depends on whether a special one is valid.
    if (!item->validator) continue;
    (item->validator->IsValid(floorNumber, &slug) ? valid : refused).push_back(item);
  }
  auto in = [](const std::vector<const OrlunItemTemplate*>& set, const OrlunItemTemplate* item) {
    return std::find(set.begin(), set.end(), item) != set.end();
  };
  // Take an ordinary A, a valid B and a refused C: the list shrinks to B and the answer is true.
  // Without B it shrinks to A and the answer is false.
  if (valid.empty()) {
    std::erase_if(list, [&](const OrlunItemTemplate* item) { return in(refused, item); });
    return false;
  }
  std::erase_if(list, [&](const OrlunItemTemplate* item) { return !in(valid, item); });
  return true;
}

bool OrlunFloorVM::StorageHasNewItemForSlot(Container kind) {
  std::string itemId;
  // HasNewItem also writes the id that is looked up below.
  if (orlunManagerOffice == nullptr || !orlunManagerOffice->HasNewItem(floorNumber, kind, itemId)) return false;
  if (orlunManagerOffice->itemStorage == nullptr) return false;
  const OrlunItemTemplate* item = orlunManagerOffice->itemStorage->GetItemPrefab(itemId);
  // The id must lead to a known item that fits this kind, otherwise no box is forced for it.
  return item != nullptr && item->insertable.FitsInContainer(kind);
}

void OrlunFloorVM::FilterItemsFromStorage(Container kind, std::vector<const OrlunItemTemplate*>& list, int seed) {
  OrlunItemStorage* storage = orlunManagerOffice ? orlunManagerOffice->itemStorage : nullptr;
  // Without a storage every item counts as locked, so a list that is not empty leads to a box.
  auto unlocked = [storage](const OrlunItemTemplate* item) { return storage != nullptr && storage->IsUnlocked(item->item.itemId); };
  // With 4 of 10 items unlocked, u = 4 and l = 6, so p = 6 / (12 + 6), about 0.33, and a box
  // appears when the roll is at or below that.
  const int u = static_cast<int>(std::count_if(list.begin(), list.end(), unlocked));
  const int l = static_cast<int>(list.size()) - u;
  const std::string name(ContainerName(kind));
  const float sum = 3.0f * static_cast<float>(u) + static_cast<float>(l);
  const float p = l == 0 || sum == 0.0f ? 0.0f : static_cast<float>(l) / sum;
  bool box = false;
  if (p >= 1.0f) {
    box = true;
    DebugLog::Text("c: " + name + " p: 1 showBox True");
  } else if (p == 0.0f) {
    // An empty list also ends here, with u and l both 0. It stays empty, and the caller turns that
    // into a box.
    DebugLog::Text("c: " + name + " p: 0 showBox False");
  } else {
    // The roll is drawn from the slot's seed, not from the free random source, which ties the
    // choice of a box to the slot.
    const float r = RandomUtils::Range(0.0f, 1.0f, seed);
    box = ShowBox(u, l, r);
    DebugLog::Text(fmt::format("c: {} p: {}>= r: {} : showBox {}", name, p, r, box ? "True" : "False"));
  }
  if (box) {
    // The empty list is the signal for a box; the caller looks at nothing else.
    list.clear();
  } else {
    // No box, so the locked items go and at least one unlocked item is left, as p below 1 needs
    // one.
    std::erase_if(list, [&](const OrlunItemTemplate* item) { return !unlocked(item); });
  }
}

std::vector<const OrlunItemTemplate*> OrlunFloorVM::GetBoxes(Container kind, int seed) const {
  if (boxesCollection == nullptr) return {};
  std::vector<const OrlunItemTemplate*> boxes = boxesCollection->GetAllItemsFor(kind, seed);
  const std::string slug = blueprintCollection ? blueprintCollection->slug : std::string();
  // Boxes without a validator stay beside the valid ones, unlike in FilterSpecialItems, where one
  // valid item pushes the ordinary ones out.
  std::erase_if(boxes, [&](const OrlunItemTemplate* item) { return item->validator && !item->validator->IsValid(floorNumber, &slug); });
  return boxes;
}

bool OrlunFloorVM::IsBox(const OrlunItemTemplate& item) const {
  // Decided by id against the floor's boxes collection; with none, as after BuildLadder, nothing
  // counts as a box.
  return boxesCollection != nullptr && boxesCollection->HasItem(item.item.itemId);
}

void OrlunFloorVM::FillSingleItem(const OrlunItemTemplate& item, const SlotInLayout& slot, bool checkGroupedItems) {
  // A slot that already has a child is left alone. This is what lets a slot filled earlier through
  // its group keep that item when the loop in FillItemsWithDuplicates reaches it.
  if (slot.object == nullptr || slot.object->ChildCount() > 0) return;
  OrlunItemContainer::RegisterTemplates();
  platform::SceneObject* holder = platform::ObjectPool::Instance().Spawn(OrlunItemContainer::ContainerTemplate(), slot.object);
  if (holder == nullptr) {
    Logger::Error("Could not find any available item containers in pool!");
  } else {
    GameObjectHelper::ResetLocalPositionScaleRotation(holder, false);
    holder->SetName("item_holder_" + slot.object->Name());
    platform::RectTransform::Of(holder)->Stretch();
    auto* container = holder->GetComponent<OrlunItemContainer>();
    if (container == nullptr) {
      Logger::Error("Item container not found for: " + holder->Name());
    } else {
      const OrlunCollectionKeeper* collection = CollectionFor(slot.slot->slot);
      container->Init(slot.slot->labels, slot.slot->slot,
                      collection ? collection->GetAllItemsFor(slot.slot->slot, 0) : std::vector<const OrlunItemTemplate*>{});
      // The flag goes into the template, since the look of a closed box differs from that of an
      // item.
      const bool box = IsBox(item);
      const std::string templateName = OrlunItemContainer::EnsureItemTemplate(item, slot.slot->slot, box);
      // The item is attached through the bus, not created here: the callback hands the made object
      // to the container. It holds the template by reference, so the template has to outlive the
      // request.
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          platform::TemplateRegistry::Prototype(templateName), slot.slot->labels.empty() ? "" : slot.slot->labels.front(),
          [container, &item, office = orlunManagerOffice](platform::SceneObject* attached) {
            container->AdoptItem(attached, item, office, nullptr);
          },
          holder, true));
      container->AddListeners();
      currentItemContainers.push_back(container);
      // ItemObject is tested because the container has no item until the callback above has run.
      if (platform::Application::IsDebugBuild() && container->ItemObject() != nullptr) {
        DebugLog::Text("Filled Floor" + GetSceneObject()->Name() + " with " + container->ItemObject()->Name() + " in " +
                       std::string(ContainerName(slot.slot->slot)));
      }
    }
  }
  // Slots of one kind with the same groupId show the same item. If slots 2 and 5 share a group,
  // filling 2 also fills 5; the false passed on below stops slot 5 from starting the round again.
  if (!checkGroupedItems || slot.slot->groupId.empty()) return;
  for (const SlotInLayout& other : slotsInLayout) {
    if (other.slot != slot.slot && other.slot->groupId == slot.slot->groupId && other.slot->slot == slot.slot->slot) {
      FillSingleItem(item, other, false);
    }
  }
}

OrlunItemContainer::ItemClick OrlunFloorVM::ItemClickFor(const SlotInLayout& slot) {
  // Developers swap items by tapping them; players never do.
  if (!platform::Application::IsDebugBuild()) return nullptr;
  // The click keeps the slot's data pointer and looks the slot up again when tapped, because
  // entries of slotsInLayout are replaced with each layout. If the layout has changed since,
  // nothing matches and the tap does nothing.
  const OrlunContainerSlot* data = slot.slot;
  return [this, data](OrlunItem*) {
    for (const SlotInLayout& s : slotsInLayout) {
      if (s.slot == data) DebugReplaceItem(s);
    }
  };
}

void OrlunFloorVM::FillSkins() {
  for (OrlunItemContainer* container : currentItemContainers) container->FillSkin(orlunManagerOffice);
}

void OrlunFloorVM::FillColor() {
  for (OrlunItemContainer* container : currentItemContainers) container->FillColor(blueprintPalette);
  // The containers are told about a missing palette too, but the frame then keeps the colours it
  // has.
  if (blueprintPalette == nullptr) return;
  // The frame around the room follows the floor's palette too.
  for (std::size_t i = 0; i < GetSceneObject()->ChildCount(); ++i) {
    platform::SceneObject* child = GetSceneObject()->Child(i);
    // The items under the layout were coloured through their containers above, so this loop is for
    // the facade, the glimpses and the plates.
    if (child == layoutParent) continue;
    for (auto* brush : child->GetComponentsInChildren<OrlunColorPaletteBrush>(true)) brush->Apply(blueprintPalette);
  }
}

void OrlunFloorVM::FillFloorNumber() {
  // The search includes inactive objects, as does the one for the basement plate, which starts
  // hidden.
  auto* plate = GetSceneObject()->GetComponentInChildren<OrlunFloorNumberText>(true);
  if (plate == nullptr) {
    Logger::Error("This floor doesn't have a post sign " + GetSceneObject()->Name());
    return;
  }
  const OrlunType type = orlunManagerOffice != nullptr ? orlunManagerOffice->currentOrlunType : OrlunType::Default;
  auto* oldFloor = GetSceneObject()->GetComponentInChildren<OrlunBasementOldFloorNumberText>(true);
  switch (type) {
    case OrlunType::Default:
    case OrlunType::TrickOrTreat:
      plate->Apply(floorNumber);
      if (oldFloor != nullptr) oldFloor->GetSceneObject()->SetActive(false);
      return;
    case OrlunType::Basement:
      // Basement floors count downwards on the plate while floorNumber itself stays positive:
      // floor 3 reads -3.
      plate->Apply(-floorNumber);
      if (oldFloor != nullptr) {
        // The board is switched on before Apply writes the round the player left from.
        oldFloor->GetSceneObject()->SetActive(true);
        oldFloor->Apply();
      }
      return;
  }
  // The switch returns for the types it knows, so a new OrlunType ends here until it gets a case
  // of its own.
  throw NotImplementedException(std::string(OrlunTypeName(type)) + " orlun type not implemented!");
}

void OrlunFloorVM::UpdateOrlunFloor(int newFloorNumber) {
  // Renumbers the plate alone; layout, items and colours stay those of the last build.
  floorNumber = newFloorNumber;
  FillFloorNumber();
}

void OrlunFloorVM::MarkSpecialItemsAsShown() {
  for (OrlunItemContainer* container : currentItemContainers) container->MarkSpecialItemAsShown(orlunSeed, floorNumber);
}

void OrlunFloorVM::RecycleItems() {
  GetOfficeManager();
  for (OrlunItemContainer* container : currentItemContainers) {
    // The item is given back before its holder, so that the holder does not go into the pool with
    // an item still inside. The slots stay, and the floor can be filled again at once.
    container->RecycleItem();
    ReleaseToPool(container->GetSceneObject());
  }
  currentItemContainers.clear();
  // Cleared with the containers, or items of the last filling would still count as used in the
  // next one.
  prefabsCurrentItems.clear();
  if (unlockingAnimationsManager != nullptr) unlockingAnimationsManager->RecycleRunningAnimations();
}

void OrlunFloorVM::RecycleLayout() {
  // Item holders are children of the slots, so they must leave before the layout returns to the
  // pool, or the next floor to use that layout would find its slots occupied.
  RecycleItems();
  hasSpecialItem = false;
  hasBoxes = false;
  if (currentLayout != nullptr) {
    // Running animations end while the slot objects still belong to this floor; the floaters are
    // back in their places before the layout can be reused.
    RecycleCustomAnimations();
    customSlotAnimations.clear();
    ReleaseToPool(currentLayout);
    currentLayout = nullptr;
    slotsInLayout.clear();
  }
}

std::vector<platform::SceneObject*> OrlunFloorVM::FindOrlunItemsInFloor(Container slotType) const {
  std::vector<platform::SceneObject*> found;
  for (const SlotInLayout& slot : slotsInLayout) {
    // What is returned is the item holder, the slot's first child, and not the item inside it.
    if (slot.slot->slot == slotType && slot.object->ChildCount() > 0) found.push_back(slot.object->Child(0));
  }
  return found;
}

OrlunItemContainer* OrlunFloorVM::ContainerOf(const SlotInLayout& slot) const {
  if (slot.object == nullptr) return nullptr;
  for (std::size_t i = 0; i < slot.object->ChildCount(); ++i) {
    if (auto* container = slot.object->Child(i)->GetComponent<OrlunItemContainer>()) return container;
  }
  // Null stands for an empty slot, and callers rely on that to tell it from an occupied one.
  return nullptr;
}

void OrlunFloorVM::RebuildArchitecture() {
  // Works on a floor that Build has filled; after BuildLadder the item collection is null and
  // nothing happens.
  if (slotsInLayout.empty() || blueprintCollection == nullptr || boxesCollection == nullptr || orlunManagerOffice == nullptr) return;
  blueprintArchitectureCollection = orlunManagerOffice->GetRandomArchitectureCollectionBasedOnWeight(floorNumber, orlunSeed);
  const bool basement = orlunManagerOffice->currentOrlunType == OrlunType::Basement;
  for (std::size_t i = 0; i < slotsInLayout.size(); ++i) {
    const SlotInLayout& slot = slotsInLayout[i];
    const Container kind = slot.slot->slot;
    // Other slots keep their items. In the basement the slots of kind B2 are renewed along with
    // the architecture.
    if (!IsReservedArchitectureContainer(kind) && !(basement && kind == Container::B2)) continue;
    if (OrlunItemContainer* held = ContainerOf(slot)) {
      auto it = std::find(currentItemContainers.begin(), currentItemContainers.end(), held);
      // A holder standing in a slot has to be listed in currentItemContainers as well. If the two
      // disagree, the rebuild stops instead of releasing an object whose owner is unclear.
      if (it == currentItemContainers.end()) throw InvalidOperationException("Item found in orlun floor is not part of currentItems");
      // Taken off the list before the release, so that the later skin and colour passes do not
      // touch a holder that is back in the pool.
      currentItemContainers.erase(it);
      held->RecycleItem();
      ReleaseToPool(held->GetSceneObject());
    }
    std::vector<const OrlunItemTemplate*> candidates = GetItemsForSlotWithDuplicates(kind, static_cast<int>(i), AchievementsTutorialDone());
    if (candidates.empty()) continue;
    try {
      // The first candidate is taken without regard to duplicates, unlike in FillSlot.
      FillSingleItem(*candidates.front(), slot, true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
  if (currentItemContainers.empty()) {
    Logger::Error("No items were filled " + (blueprintLayout ? blueprintLayout->Slug : std::string()) + "-" + blueprintCollection->slug);
  }
  // These passes run over all containers, the kept ones included, not just over those filled here.
  FillSkins();
  FillColor();
  FillFloorNumber();
}

void OrlunFloorVM::DoNewItemUnlock(bool withAnimation) {
  if (orlunManagerOffice == nullptr) return;
  // The tutorial holds unlocks back in the default Orlun alone; the other types go on.
  if (orlunManagerOffice->currentOrlunType == OrlunType::Default && !AchievementsTutorialDone()) return;
  if (!orlunManagerOffice->HasNewItems(floorNumber)) return;
  bool any = false;
  // The |= calls the function for every slot, even after one has succeeded. With animations, the
  // first one started makes the later slots answer false while it runs; plain replacements can
  // open several boxes in one pass.
  for (const SlotInLayout& slot : slotsInLayout) any |= DoNewItemUnlockForSlot(slot, withAnimation);
  if (!any && !UnlockDuringRound()) Logger::Error("itemUnlockHistory has new items for floor but no animation started!");
}

bool OrlunFloorVM::DoNewItemUnlockForSlot(const SlotInLayout& slot, bool withAnimation) {
  if (unlockAnimationRunning) return false;
  std::string itemId;
  // The new item must also belong to this floor's collection, so an item from another collection
  // is not shown here.
  if (!orlunManagerOffice->HasNewItem(floorNumber, slot.slot->slot, itemId) || blueprintCollection == nullptr ||
      blueprintCollection->GetItem(itemId) == nullptr) {
    return false;
  }
  const OrlunItemTemplate* item = orlunManagerOffice->itemStorage ? orlunManagerOffice->itemStorage->GetItemPrefab(itemId) : nullptr;
  if (item == nullptr) return false;
  OrlunItemContainer* held = ContainerOf(slot);
  // Just a slot that still holds a closed box is opened, and the item must fit the slot itself,
  // not merely its kind.
  if (slot.slot->Fits(item->insertable) && held != nullptr && held->IsUnboxingContainer()) {
    return withAnimation ? DoUnlockanimation(slot, *item) : DoReplace(slot, *item);
  }
  // When items unlock during the round, a slot without a box is expected, so nothing is logged
  // then.
  if (!UnlockDuringRound()) {
    Logger::Error(held != nullptr ? "Found item to unlock but slot occupied by other item !" : "Found item to unlock but no slot in floor!");
  }
  return false;
}

bool OrlunFloorVM::DoUnlockanimation(const SlotInLayout& slot, const OrlunItemTemplate& newItem) {
  if (unlockAnimationRunning) return false;
  // Set before the animation starts, so that a second unlock cannot begin on this floor meanwhile;
  // the callback below clears it.
  unlockAnimationRunning = true;
  OrlunItemContainer* held = ContainerOf(slot);
  if (held == nullptr) {
    unlockAnimationRunning = false;
    return true;
  }
  // The animation may end after this view is destroyed, and the token keeps the callback from
  // writing to it then.
  const platform::LivenessToken alive = Liveness();
  held->DoUnlockAnimation(slot.object, newItem, blueprintPalette, orlunManagerOffice, unlockingAnimationsManager,
                          [this, alive] {
                            if (platform::IsAlive(alive)) unlockAnimationRunning = false;
                          },
                          ItemClickFor(slot));
  return true;
}

bool OrlunFloorVM::DoReplace(const SlotInLayout& slot, const OrlunItemTemplate& newItem) {
  // No swap while floors move; the false tells DoNewItemUnlock that nothing was opened here.
  if (floorUpAnimationRunning) return false;
  // Held during the swap, so an unlock asked for from within it is refused.
  unlockAnimationRunning = true;
  if (OrlunItemContainer* held = ContainerOf(slot)) held->DoReplace(newItem, blueprintPalette, orlunManagerOffice, ItemClickFor(slot));
  unlockAnimationRunning = false;
  return true;
}

void OrlunFloorVM::DebugReplaceItem(const SlotInLayout& slot) {
  // With the item popup switched on, a tap does not swap the item.
  if (levelModuleMaster != nullptr && levelModuleMaster->item_info_popup_enabled.AsBool()) return;
  const Container kind = slot.slot->slot;
  const OrlunCollectionKeeper* collection = CollectionFor(kind);
  if (collection == nullptr) return;
  // A fresh random seed for each tap, so that repeated taps can bring up different items of the
  // same collection.
  std::vector<const OrlunItemTemplate*> items = collection->GetAllItemsFor(kind, platform::Random::Range(1, 100000));
  if (items.empty()) return;
  if (OrlunManagerOffice::isDebugReplaceAnimationEnabled) {
    DoUnlockanimation(slot, *items.front());
  } else {
    DoReplace(slot, *items.front());
  }
}

void OrlunFloorVM::ReleaseToPool(platform::SceneObject* object) {
  auto& pool = platform::ObjectPool::Instance();
  // Objects that the pool did not hand out are destroyed at once, so a caller must not use the
  // object after this in either case.
  if (pool.IsSpawned(object)) {
    pool.Release(object);
  } else {
    platform::SceneObject::DestroyImmediate(object);
  }
}

const OrlunCollectionKeeper* OrlunFloorVM::CollectionFor(Container kind) const {
  // The result can be null, for instance for ordinary slots after BuildLadder, so callers check
  // it.
  return IsReservedArchitectureContainer(kind) ? blueprintArchitectureCollection : blueprintCollection;
}

void OrlunFloorVM::DebugAfterSlots() {
  if (!platform::Application::IsDebugBuild()) return;
  for (const SlotInLayout& slot : slotsInLayout) {
    OrlunItemContainer* container = ContainerOf(slot);
    platform::SceneObject* item = container != nullptr ? container->ItemObject() : nullptr;
    // The handler belongs to the item, so this runs after the slots are filled. Slots without an
    // item or a handler are passed over.
    auto* handler = item != nullptr ? item->GetComponent<OrlunItemClickHandler>() : nullptr;
    if (handler == nullptr) continue;
    const OrlunContainerSlot* data = slot.slot;
    handler->OnClick.AddListener([this, data] {
      for (const SlotInLayout& s : slotsInLayout) {
        if (s.slot == data) DebugReplaceItem(s);
      }
    });
  }
}

void OrlunFloorVM::DebugUpdate() {
  if (!platform::Application::IsDebugBuild()) return;
  platform::SceneObject* label = GetSceneObject()->Find("debug/Text");
  auto* text = label != nullptr ? label->GetComponent<platform::Text>() : nullptr;
  // A floor without the debug label has nothing to write to, and that is no error.
  if (text == nullptr) return;
  text->SetText((blueprintLayout ? blueprintLayout->Slug : std::string()) + " " +
                (blueprintCollection ? blueprintCollection->slug : std::string()) + " " +
                (blueprintPalette ? blueprintPalette->slug : std::string()));
}

void OrlunFloorVM::RestartCustomAnimations() {
  // Stopping first puts the floaters back in their places before they are started again.
  StopCustomAnimations();
  StartCustomAnimations();
}

void OrlunFloorVM::DebugBuild() {
  if (GetOfficeManager() == nullptr) return;
  // Fills the floor from the blueprints already chosen and picks no new ones; DebugStartBuilder
  // chooses them first.
  FillLayout();
  // The false skips the unlock check, so locked items can be seen too.
  FillItemsWithDuplicates(false);
  FillSkins();
  FillColor();
  FillFloorNumber();
  RestartCustomAnimations();
  DebugAfterSlots();
  DebugUpdate();
}

void OrlunFloorVM::DebugStartBuilder() {
  if (GetOfficeManager() == nullptr) return;
  floorNumber = platform::Random::Range(1, 150);
  // The layout's kind follows the floor below, not the random number: without a laid out floor
  // beneath, a ground layout is used even if the number is, say, 87.
  const bool ground = previousFloor == nullptr || previousFloor->blueprintLayout == nullptr;
  blueprintLayout = ground ? orlunManagerOffice->GetRandomGroundLayoutPrefabBasedOnWeight(floorNumber, orlunSeed)
                           : orlunManagerOffice->GetRandomFloorLayoutPrefabBasedOnWeight(floorNumber, orlunSeed);
  PickCollections();
  DebugBuild();
}

void OrlunFloorVM::NewDebugSeed() {
  // Without an office or its storage the old seed is kept.
  if (orlunManagerOffice != nullptr && orlunManagerOffice->orlunStorage != nullptr) {
    orlunSeed = orlunManagerOffice->orlunStorage->GetNewOrlunSeed();
  }
}

void OrlunFloorVM::DebugFillFromFloorNumber() {
  FillFloorNumber();
  FillSkins();
  FillColor();
  RestartCustomAnimations();
  DebugAfterSlots();
  DebugUpdate();
}

void OrlunFloorVM::DebugTotallyRandomLayout() {
  if (GetOfficeManager() == nullptr) return;
  NewDebugSeed();
  const std::string slug = blueprintLayout ? blueprintLayout->Slug : std::string();
  const OrlunLayout* below = previousFloor != nullptr ? previousFloor->blueprintLayout : nullptr;
  // The current slug is passed on to find the next layout, and an upper floor also hands over the
  // stair position of the floor below.
  blueprintLayout = below == nullptr ? orlunManagerOffice->GetNextGroundLayout(slug)
                                     : orlunManagerOffice->GetNextFloorLayout(slug, below->myStairPosition);
  // The number changes before the items are filled, so validators judge them by the new one. The
  // collections stay as they were.
  floorNumber = platform::Random::Range(1, 999);
  Logger::Info("new random : " + (blueprintLayout ? blueprintLayout->Slug : std::string()) + " floor number = " +
               std::to_string(floorNumber));
  FillLayout();
  FillItemsWithDuplicates(false);
  DebugFillFromFloorNumber();
}

void OrlunFloorVM::DebugTotallyRandomCollection() { DebugNewCollections(false); }

void OrlunFloorVM::DebugBoxesCollection() { DebugNewCollections(true); }

void OrlunFloorVM::DebugNewCollections(bool boxesOnly) {
  if (GetOfficeManager() == nullptr) return;
  NewDebugSeed();
  PickCollections();
  Logger::Info("new random : " + (blueprintCollection ? blueprintCollection->slug : std::string()));
  Logger::Info("new random architecture: " + (blueprintArchitectureCollection ? blueprintArchitectureCollection->slug : std::string()));
  if (boxesOnly) {
    FillItemsWithBoxes();
  } else {
    // The layout stays, so the slots must be emptied first: FillSingleItem passes over a slot that
    // still has a child.
    RecycleItems();
    FillItemsWithDuplicates(false);
  }
  // The items above were picked under the old number; the plate written next shows the new one.
  floorNumber = platform::Random::Range(1, 999);
  DebugFillFromFloorNumber();
}

void OrlunFloorVM::DebugTotallyRandomColors() {
  if (GetOfficeManager() == nullptr) return;
  NewDebugSeed();
  blueprintPalette = orlunManagerOffice->GetNextColorPalette(blueprintPalette ? blueprintPalette->slug : std::string());
  Logger::Info("new random : " + (blueprintPalette ? blueprintPalette->slug : std::string()));
  // A new palette needs no new items, as FillColor recolours the ones in place.
  FillColor();
  DebugUpdate();
}

void OrlunFloorVM::FillItemsWithBoxes() {
  RecycleItems();
  const std::string slug = blueprintLayout ? blueprintLayout->Slug : "";
  if (slotsInLayout.empty()) {
    Logger::Error("No Slots were found in the layout " + slug + " ABORT");
    return;
  }
  for (std::size_t i = 0; i < slotsInLayout.size(); ++i) {
    const Container kind = slotsInLayout[i].slot->slot;
    // Architecture keeps its own collection, while the other slots are filled from the boxes.
    const OrlunCollectionKeeper* collection = IsReservedArchitectureContainer(kind) ? blueprintArchitectureCollection : boxesCollection;
    std::vector<const OrlunItemTemplate*> candidates;
    if (collection != nullptr) candidates = collection->GetAllItemsFor(kind, SlotSeed(static_cast<int>(i)));
    if (candidates.empty()) continue;
    const OrlunItemTemplate* chosen = nullptr;
    for (const OrlunItemTemplate* candidate : candidates) {
      // The same rule for repeats as in FillSlot, but without a box to fall back on: if no
      // candidate is left, the slot stays empty.
      if (candidate->insertable.duplicateItem || !Contains(prefabsCurrentItems, &candidate->insertable)) {
        chosen = candidate;
        break;
      }
    }
    if (chosen == nullptr) {
      Logger::Error("Did not find any item for slot in collection " + std::string(ContainerName(kind)) + "-" +
                    (collection ? collection->slug : ""));
      continue;
    }
    // Noted before the filling, as in FillSlot, so that a failure does not offer the same item to
    // the next slot.
    prefabsCurrentItems.push_back(&chosen->insertable);
    try {
      FillSingleItem(*chosen, slotsInLayout[i], true);
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
  if (currentItemContainers.empty()) {
    Logger::Error("No items were filled " + slug + "-" + (blueprintCollection ? blueprintCollection->slug : ""));
  }
}

}  // namespace Quenfold
