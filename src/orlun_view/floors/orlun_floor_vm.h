#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class OrlunCollectionKeeper;
class OrlunItem;
class OrlunColorPalette;
class OrlunFloorSlotAnimation;
struct OrlunContainerInsertable;
struct OrlunContainerSlot;
class OrlunItemContainer;
struct OrlunItemTemplate;
class OrlunLayout;
class OrlunLevelQFModuleMaster;
class OrlunManagerOffice;
class OrlunUnlockingAnimationsManager;

// One floor of the Orlun on screen. Given a floor number and the run's seed it asks the floor
// generator for the floor's layout, collections and palette, lays out the layout's slots and fills
// each with an item, an architecture piece or a closed box. Every choice is seeded by the floor
// number and the seed (slot i adds i), so a floor built twice looks the same.
class OrlunFloorVM : public QFBehaviour {
 public:
  // A slot of the spawned layout and the object its item goes into.
  struct SlotInLayout {
    const OrlunContainerSlot* slot = nullptr;
    platform::SceneObject* object = nullptr;
  };

  static constexpr std::array<Container, 6> ArchitectureReservedSlots{
      Container::Ladder, Container::Wallpaper, Container::Walls, Container::X, Container::D1, Container::LadderBack};

  // A floor object sized like a floor, with its frame and this view, under `parent`.
  static OrlunFloorVM* CreateFloorObject(platform::SceneObject* parent);

  static bool IsReservedArchitectureContainer(Container kind);
  // Whether a slot shows a box: p = L / (3U + L) of its U unlocked and L locked candidates,
  // compared with the slot's seeded draw r (a box when p >= r).
  static bool ShowBox(int unlocked, int locked, float r);

  void Init(int newFloorNumber, int orlunSeed);
  void Build(int newFloorNumber, int newOrlunSeed);
  void BuildLadder(int newFloorNumber, int newOrlunSeed);
  void UpdateOrlunFloor(int newFloorNumber);
  void MarkSpecialItemsAsShown();
  void StartCustomAnimations();
  void StopCustomAnimations();
  void RecycleCustomAnimations();
  void RecycleLayout();
  void RebuildArchitecture();
  void DoNewItemUnlock(bool withAnimation);
  std::vector<platform::SceneObject*> FindOrlunItemsInFloor(Container slotType) const;
  bool HasBoxes() const { return hasBoxes; }
  // Swaps a closed box in the slot for the item at once; false during a floor move.
  bool DoReplace(const SlotInLayout& slot, const OrlunItemTemplate& newItem);
  // Swaps it behind the unlock animation; false while another swap of this floor runs.
  bool DoUnlockanimation(const SlotInLayout& slot, const OrlunItemTemplate& newItem);
  // Development builds: a tap shows another item of the slot's collection there.
  void DebugReplaceItem(const SlotInLayout& slot);

  // The floor generator scene's builders. Their floor numbers, seeds and the layouts they step
  // through are random, so a developer sees many floors quickly.
  // Lays out the chosen layout, fills every slot without the item storage and starts the slot animations.
  void DebugBuild();
  // A random floor from 1 to 149: a ground layout, or a floor layout above `previousFloor`.
  void DebugStartBuilder();
  // The layout after the current one, a new seed and a random floor from 1 to 998.
  void DebugTotallyRandomLayout();
  // New collections for a new seed on the same layout.
  void DebugTotallyRandomCollection();
  // The palette after the current one.
  void DebugTotallyRandomColors();
  // New collections, every furnishable slot shows a closed box.
  void DebugBoxesCollection();
  void FillItemsWithBoxes();
  // Development builds: a tap on an item of the floor replaces it (DebugReplaceItem).
  void DebugAfterSlots();
  // Development builds: the floor's "debug/Text" names its layout, collection and palette.
  void DebugUpdate();

  const std::vector<OrlunItemContainer*>& CurrentItemContainers() const { return currentItemContainers; }
  const std::vector<SlotInLayout>& SlotsInLayout() const { return slotsInLayout; }

  const OrlunLayout* blueprintLayout = nullptr;
  const OrlunCollectionKeeper* blueprintCollection = nullptr;
  const OrlunCollectionKeeper* blueprintArchitectureCollection = nullptr;
  const OrlunCollectionKeeper* boxesCollection = nullptr;
  const OrlunColorPalette* blueprintPalette = nullptr;
  platform::SceneObject* layoutParent = nullptr;
  int floorNumber = 0;
  platform::SceneObject* currentLayout = nullptr;
  std::vector<const OrlunContainerInsertable*> prefabsCurrentItems;
  std::vector<OrlunItemContainer*> currentItemContainers;
  OrlunLevelQFModuleMaster* levelModuleMaster = nullptr;
  std::vector<SlotInLayout> slotsInLayout;
  bool unlockAnimationRunning = false;
  bool hasSpecialItem = false;
  bool hasBoxes = false;
  bool floorUpAnimationRunning = false;
  std::vector<OrlunFloorSlotAnimation*> customSlotAnimations;
  // The floor below; set only by the floor generator scene.
  OrlunFloorVM* previousFloor = nullptr;
  OrlunManagerOffice* orlunManagerOffice = nullptr;
  OrlunUnlockingAnimationsManager* unlockingAnimationsManager = nullptr;
  int orlunSeed = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  OrlunManagerOffice* GetOfficeManager();
  void SetBlueprintLayout();
  bool AchievementsTutorialDone() const;
  void FillLayout();
  void FillItemsWithDuplicates(bool checkItemStorage);
  void FillItemsWithDuplicates(bool checkItemStorage, Container only);
  void FillSlot(Container kind, int i, bool checkItemStorage);
  std::vector<const OrlunItemTemplate*> GetItemsForSlotWithDuplicates(Container kind, int i, bool checkItemStorage);
  bool FilterSpecialItems(std::vector<const OrlunItemTemplate*>& list);
  bool StorageHasNewItemForSlot(Container kind);
  void FilterItemsFromStorage(Container kind, std::vector<const OrlunItemTemplate*>& list, int seed);
  std::vector<const OrlunItemTemplate*> GetBoxes(Container kind, int seed) const;
  void FillSingleItem(const OrlunItemTemplate& item, const SlotInLayout& slot, bool checkGroupedItems);
  void FillSkins();
  void PickCollections();
  void NewDebugSeed();
  void RestartCustomAnimations();
  void DebugFillFromFloorNumber();
  void DebugNewCollections(bool boxesOnly);
  const OrlunCollectionKeeper* CollectionFor(Container kind) const;
  void ShowNeighbours();
  std::function<void(OrlunItem*)> ItemClickFor(const SlotInLayout& slot);
  static void ReleaseToPool(platform::SceneObject* object);
  void FillColor();
  void FillFloorNumber();
  void RecycleItems();
  bool DoNewItemUnlockForSlot(const SlotInLayout& slot, bool withAnimation);
  OrlunItemContainer* ContainerOf(const SlotInLayout& slot) const;
  int SlotSeed(int i) const { return SeedSum(i, SeedSum(floorNumber, orlunSeed)); }
  bool IsBox(const OrlunItemTemplate& item) const;
  bool UnlockDuringRound() const;

  bool listenersAdded_ = false;
  bool officeRequested_ = false;
};

}  // namespace Quenfold
