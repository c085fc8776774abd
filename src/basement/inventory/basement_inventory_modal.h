#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basement/basement_kinds.h"
#include "basement/storage/basement_player_storage.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"
#include "services/localization/localized_string.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class IFtueStorage;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The basement inventory, opened from the basement event's title label while the run is active.
class BasementInventoryNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "InventoryScreen";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "Modal";
  static constexpr const char* kTileSlug = "Tile";

  BasementInventoryNode();
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The six items of the run as tiles: locked until the tutorial introduced the item, greyed while
// the run is below it, else with its value. Tiles come from the pool at each showing and go back
// once the modal has gone.
class BasementInventoryModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  using Item = BasementInventoryItem;
  using Status = BasementPlayerStorage::InventoryItemStatus;

  // One item's pictures; shared with the upgrade tiles, which also use the glows.
  struct InventoryItemDetails {
    Item itemType = Item::Lamp;
    platform::SpriteRef sprite;
    platform::SpriteRef disabledSprite;
    platform::SpriteRef glowSprite;
    platform::SpriteRef disabledGlowSprite;
  };

  static constexpr const char* kScrapsBalanceTemplate = "ScrapsBalance";
  static constexpr const char* kScrapsBalanceSlot = "basement_scraps_balance_slot";

  static void Register(RuntimeFeatureBundle& bundle);
  // The item's status at this tutorial step; raises for an item outside the list.
  static Status GetItemStatus(Item item, int tutorialStep, const BasementPlayerStorage& storage);
  static std::string SlotName(Item item);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  std::vector<InventoryItemDetails> inventoryItems;
  platform::Handle<platform::Text> titleText;
  platform::Handle<platform::SceneObject> gridContainer;
  platform::Handle<platform::SceneObject> backgroundRegular;
  platform::Handle<platform::SceneObject> backgroundScraps;
  platform::Handle<platform::SceneObject> scrapsBalanceHolder;

 protected:
  void OnDestroy() override;

 private:
  void Init();
  void Recycle();

  platform::Handle<Modals::ModalViewModel> myModalView;
  IFtueStorage* orlunFtueStorage = nullptr;
};

// One item of the inventory; a tap on an unlocked tile opens the item's details.
class BasementInventoryTile : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  using Item = BasementInventoryItem;
  using Status = BasementPlayerStorage::InventoryItemStatus;
  using Details = BasementInventoryModal::InventoryItemDetails;

  static constexpr const char* powerSymbol = "\u2154";
  static constexpr LocalizationKey maxLocalizationKey = "MAX";

  // The item's value line ("100 ⅔ MAX", "+10 ⅔", "2 / 5"...); raises for an item outside the list.
  static LocalizedString GetItemDescription(Item item, const BasementPlayerStorage& storage);
  // "Unlocks on floor -N" in the run's skin.
  static LocalizedString GetItemUnlockText(const Details& item);

  void SetInventoryItem(const Details& item, Status itemStatus);
  void Init();
  void UpdateUI();
  // Back to the pool, cleared.
  void Release();
  void OnPointerClick(platform::PointerEventData& eventData) override;

  Status GetStatus() const { return status; }
  const Details& GetItem() const { return myItem; }

  platform::Handle<platform::SceneObject> unlockedContainer;
  platform::Handle<platform::Image> inventoryItemImage;
  platform::Handle<platform::Text> inventoryItemTitle;
  platform::Handle<platform::Text> inventoryItemDetails;
  platform::Handle<platform::SceneObject> disabledContainer;
  platform::Handle<platform::Image> inventoryItemDisabledImage;
  platform::Handle<platform::Text> inventoryItemDisabledTitle;
  platform::Handle<platform::Text> inventoryItemDisabledDetails;
  platform::Handle<platform::SceneObject> lockedContainer;
  platform::Handle<platform::Text> inventoryItemLockedDetails;

  BasementPlayerStorage* basementStorage = nullptr;

 private:
  void DestroyGenerator();

  Details myItem;
  Status status = Status::Locked;
  platform::Handle<platform::SceneObject> generator;
};

}  // namespace Quenfold
