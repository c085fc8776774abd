#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "orlun/orlun_types.h"
#include "orlun_view/floors/orlun_item.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class OrlunColorPalette;
class OrlunItemClickHandler;
class OrlunItemPopup;
class OrlunLevelQFModuleMaster;
class OrlunManagerOffice;
class OrlunUnlockingAnimationsManager;
struct OrlunItemTemplate;

// The holder of one item in one slot of a floor. It places the item (taken from the pool),
// swaps it plainly or behind the unlock animation, colours and skins it, and opens the info
// popup of a closed box tapped during a round. Containers and items come from the object pool
// and go back to it.
class OrlunItemContainer : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "OrlunModal";
  static constexpr const char* kResourceSlug = "ItemContainer";
  static constexpr float kGameRunningDelay = 1.7f;
  static constexpr float kPopupSeconds = 3.0f;
  using ItemClick = std::function<void(OrlunItem* item)>;

  // The pooled templates of the container and of an item drawn for a slot kind.
  static const std::string& ContainerTemplate();
  static std::string ItemTemplate(const OrlunItemTemplate& item, Container kind, bool closedBox);
  // Registers the container and popup templates when missing.
  static void RegisterTemplates();
  // The skin an item takes: the alternate one unless the draw (1 to 99) is above its chance.
  static OrlunItem::SkinType SkinFor(OrlunItem::SkinType alternate, int chance, int draw);

  void Init(std::vector<std::string> labels, Container slotKind, std::vector<const OrlunItemTemplate*> allItemsForSlot);
  void AddListeners();
  // The pooled template of the item for the slot kind, registered when missing.
  static std::string EnsureItemTemplate(const OrlunItemTemplate& item, Container kind, bool closedBox);
  // Takes the item the slot manager just attached into the inner slot as the current one.
  void AdoptItem(platform::SceneObject* attached, const OrlunItemTemplate& item, OrlunManagerOffice* office,
                 const ItemClick& itemClick = nullptr);
  // The first item of a fresh container, then its listeners.
  void ShowItem(const OrlunItemTemplate& item, bool closedBox, const OrlunColorPalette* palette, OrlunManagerOffice* office,
                const ItemClick& itemClick = nullptr);
  // Tints every brush of the item with the palette; nothing without one.
  void FillColor(const OrlunColorPalette* palette);
  void FillSkin(OrlunManagerOffice* office, OrlunItem* item = nullptr);
  void ApplySkin(OrlunItem* item, OrlunItem::SkinType skin);
  // A special item announces that it was seen on this floor.
  void MarkSpecialItemAsShown(int orlunSeed, int floorNumber);
  // Swaps the shown item for `newItem` at once.
  void DoReplace(const OrlunItemTemplate& newItem, const OrlunColorPalette* palette, OrlunManagerOffice* office,
                 const ItemClick& itemClick = nullptr);
  // Swaps it behind the unlock animation over `slot`; `completion` runs once, at once when no
  // animation plays for the kind.
  void DoUnlockAnimation(platform::SceneObject* slot, const OrlunItemTemplate& newItem, const OrlunColorPalette* palette,
                         OrlunManagerOffice* office, OrlunUnlockingAnimationsManager* animations,
                         std::function<void()> completion, const ItemClick& itemClick = nullptr);
  // Empties the container and returns the item to the pool.
  void RecycleItem(OrlunItem* item = nullptr);
  // Bound to the item's click: opens or closes the popup of a closed box during a round.
  void OpenItemPopup();

  OrlunItem* GetOrlunContainerInsertable() const;
  const OrlunItemTemplate* CurrentItem() const { return currentItem; }
  const OrlunItemTemplate* TemplateOf(const OrlunItem* item) const { return item == currentOrlunItem ? currentItem : pendingItem; }
  platform::SceneObject* ItemObject() const;
  bool IsUnboxingContainer() const;

  std::vector<std::string> labels;
  Container slotKind = Container::Ladder;
  platform::SceneObject* itemSlot = nullptr;
  OrlunLevelQFModuleMaster* levelModuleMaster = nullptr;
  OrlunItemClickHandler* clickHandler = nullptr;
  platform::Tween popupTimer;
  OrlunItemPopup* popup = nullptr;
  std::vector<const OrlunItemTemplate*> allItemsForSlot;
  bool busListenersAdded = false;
  bool isGameRunning = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  OrlunItem* AddNewItemInSlot(const OrlunItemTemplate& item, bool closedBox, const OrlunColorPalette* palette,
                              OrlunManagerOffice* office, const ItemClick& itemClick);
  OrlunItem* PrepareItem(platform::SceneObject* object, const OrlunColorPalette* palette, OrlunManagerOffice* office,
                         const ItemClick& itemClick);
  void FinishSwap();
  void ClosePopup();
  bool PopupsOn() const;

  const OrlunItemTemplate* currentItem = nullptr;
  OrlunItem* currentOrlunItem = nullptr;
  const OrlunItemTemplate* pendingItem = nullptr;
  platform::Sequence unlockSequence;
  std::function<void()> pendingSwap_;
};

}  // namespace Quenfold
