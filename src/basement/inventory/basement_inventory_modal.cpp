/*
 * Builds the inventory as one named slot for each item and asks the slot channel to put a pooled
 * tile into each. On show, Init reads the tutorial step and the player storage, GetItemStatus
 * turns them into locked, disabled or unlocked, and the attach callback passes that status to the
 * tile, which draws itself in UpdateUI. A click on an unlocked tile opens the popup with that
 * item's details. Closing happens in two stages: listeners go at exit, and tiles and the scraps
 * balance are given back once the out animation has finished.
 */
#include "basement/inventory/basement_inventory_modal.h"

#include <exception>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/texts/basement_localizations.h"
#include "basement/views/scraps_balance.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/sound_channel.h"
#include "ui/ftue_storage.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

const Navigation::NodeRegistration<BasementInventoryNode> basementInventoryNodeRegistration{BasementInventoryNode::kScreenName};

using InventoryFtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
constexpr const char* kInventoryFlow = "basement";

// Slots are created in this order, whatever the order of the enum or of the configured
// inventoryItems. An item missing here gets no slot.
constexpr BasementInventoryItem kInventoryOrder[] = {BasementInventoryItem::Lamp,    BasementInventoryItem::Battery,
                                                     BasementInventoryItem::Generator, BasementInventoryItem::Charger,
                                                     BasementInventoryItem::PowerLoss, BasementInventoryItem::Checkpoint};

// The name goes into both the container's name and, in lower case, the slot's name: PowerLoss
// becomes "inventory_item_powerloss". Changing a name here therefore changes the slot as well.
std::string InventoryItemName(BasementInventoryItem item) {
  switch (item) {
    case BasementInventoryItem::Lamp: return "Lamp";
    case BasementInventoryItem::Battery: return "Battery";
    case BasementInventoryItem::Generator: return "Generator";
    case BasementInventoryItem::Charger: return "Charger";
    case BasementInventoryItem::PowerLoss: return "PowerLoss";
    case BasementInventoryItem::Checkpoint: return "Checkpoint";
  }
  // A value outside the enum is named by its number.
  return std::to_string(static_cast<int>(item));
}

// Written at once, and bound so that it follows a change of language where the binding exists.
void SetInventoryText(platform::Text* text, const LocalizedString& value) {
  if (text == nullptr) return;
  text->SetText(value.ToString());
  UITextExtension::SetLocalizedText(text, value);
}

void ShowInventoryPart(SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void AddInventoryDebugCommand() {
  static bool added = false;
  // The node's constructor calls this, so the static flag keeps a second node from adding the
  // command again.
  if (added || !platform::Application::IsDebugBuild()) return;
  added = true;
  // The inventory as the event's title label opens it.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Dashboard Events/Basement/Inventory", [] {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<BasementNavigationChannel::InventoryScreen>(QFScreen::ScreenType::Modal)));
  }));
}

}  // namespace

// --- Node ---

BasementInventoryNode::BasementInventoryNode() { AddInventoryDebugCommand(); }

// The inventory opens only during an active run. HasInstance is asked first so that Instance is
// not called without a storage.
bool BasementInventoryNode::IsValid(const std::any& /*args*/) {
  return BasementPlayerStorage::HasInstance() && BasementPlayerStorage::Instance().IsActive();
}

void BasementInventoryNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

// The tile is declared as pooled, which is why Recycle releases the tiles to the pool when the
// modal closes.
std::optional<NodeResources> BasementInventoryNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true),
                        ResourceOptions(GetResourceSlug(kTileSlug), ResourceType::Pooled, 6, true)});
}

// --- Modal ---

std::string BasementInventoryModal::SlotName(Item item) { return "inventory_item_" + InvariantText::ToLower(InventoryItemName(item)); }

// Two gates decide the status. The tutorial step comes first and locks the item whatever the
// player has reached; past it, the run's progress chooses between unlocked and disabled. Battery
// at step 3 is locked on every floor; at step 4 it is disabled on floor 2 and unlocked from floor
// 3.
BasementInventoryModal::Status BasementInventoryModal::GetItemStatus(Item item, int step, const BasementPlayerStorage& storage) {
  const int floor = storage.GetRound();
  auto status = [step](int lockedBelow, bool unlocked) {
    if (step < lockedBelow) return Status::Locked;
    return unlocked ? Status::Unlocked : Status::Disabled;
  };
  switch (item) {
    // Zero health still counts as unlocked, so the lamp stays open to the player when power has
    // run out.
    case Item::Lamp: return status(1, storage.GetHealthPoints() >= 0);
    case Item::Battery: return status(4, floor >= 3);
    case Item::Generator: return status(5, storage.GetGeneratorParts() > 0);
    // Reaching floor 2 is not enough; the charger must also have been unlocked in the storage.
    case Item::Charger: return status(3, floor >= 2 && storage.GetChargerUnlocked());
    // Power loss and checkpoint depend on the tutorial step alone, so they go straight from locked
    // to unlocked.
    case Item::PowerLoss: return status(2, true);
    case Item::Checkpoint: return status(7, true);
  }
  throw Exception("Unknown InventoryItem " + std::to_string(static_cast<int>(item)));
}

void BasementInventoryModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void BasementInventoryModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // A tile that cannot be built is left out; the inventory still shows and closes.
  try {
    Init();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void BasementInventoryModal::Init() {
  // The listener receives the tutorial storage and stays registered until the modal exits or is
  // destroyed. It has to be added before the step is read below.
  EventBus::Instance().AddListener<InventoryFtueProvider>(this, [this](InventoryFtueProvider& p) { orlunFtueStorage = p.Instance(); });
  if (!BasementPlayerStorage::HasInstance()) return;
  BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  SetInventoryText(titleText.Get(), BasementLocalizations::GetEventName());
  // Without a tutorial storage the step is 0, below the lowest threshold of 1, so every item shows
  // as locked.
  const int step = orlunFtueStorage != nullptr ? orlunFtueStorage->GetStepFor(kInventoryFlow) : 0;
  // The regular look until the style is known.
  ShowInventoryPart(backgroundScraps.Get(), false);
  ShowInventoryPart(scrapsBalanceHolder.Get(), false);
  SceneObject* grid = gridContainer.Get();
  for (Item item : kInventoryOrder) {
    const std::string slotName = SlotName(item);
    SceneObject* slotObject = platform::CreateUiObject(InventoryItemName(item) + " Container", grid);
    // The slot must carry its name before the request below is published, because the request
    // finds its target by that name.
    slotObject->AddComponent<Slot>(std::vector<std::string>{slotName});
    slotObject->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    slotObject->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    const Status itemStatus = GetItemStatus(item, step, storage);
    // An item without a configured entry keeps its empty slot and gets no tile.
    for (const InventoryItemDetails& details : inventoryItems) {
      if (details.itemType != item) continue;
      // The callback takes its own copy of the details and status, so it does not depend on the
      // loop's variables. The storage is held by reference and has to outlive the request.
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          BasementInventoryNode::kFeatureSlug, BasementInventoryNode::kTileSlug, slotName,
          [&storage, details, itemStatus](SceneObject* instance) {
            auto* tile = instance != nullptr ? instance->GetComponent<BasementInventoryTile>() : nullptr;
            if (tile == nullptr) return;
            // Set before SetInventoryItem, which draws at once and reads the storage. A tile from
            // the pool arrives without one, since Release clears it.
            if (tile->basementStorage == nullptr) tile->basementStorage = &storage;
            tile->SetInventoryItem(details, itemStatus);
            // A reused tile may carry the scale and size of its last place, so both are set again
            // to fill the slot.
            instance->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (auto* rect = platform::RectTransform::Of(instance)) rect->Stretch();
          },
          grid, true));
    }
  }
  // The style picks one of the two backgrounds; the balance is attached only for scraps.
  const bool scraps = storage.GetEventUpgradeStyle() == BasementPlayerStorage::UpgradeStyle::Scraps;
  ShowInventoryPart(backgroundScraps.Get(), scraps);
  ShowInventoryPart(backgroundRegular.Get(), !scraps);
  ShowInventoryPart(scrapsBalanceHolder.Get(), scraps);
  if (!scraps) return;
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      BasementInventoryNode::kFeatureSlug, kScrapsBalanceTemplate, kScrapsBalanceSlot,
      [](SceneObject* instance) {
        if (auto* balance = instance != nullptr ? instance->GetComponent<ScrapsBalance>() : nullptr) balance->Init(true);
      },
      scrapsBalanceHolder.Get(), true));
}

void BasementInventoryModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void BasementInventoryModal::AtModalExit(Events::ModalChannel::AtModalExit&) { EventBus::Instance().RemoveAllListeners(this); }

// The tiles are given back here and not at exit, because they are still on screen while the modal
// animates out.
void BasementInventoryModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) { Recycle(); }

void BasementInventoryModal::Recycle() {
  SceneObject* grid = gridContainer.Get();
  // Without the grid nothing is given back, the scraps balance included.
  if (grid == nullptr) return;
  for (BasementInventoryTile* tile : grid->GetComponentsInChildren<BasementInventoryTile>(true)) tile->Release();
  if (SceneObject* holder = scrapsBalanceHolder.Get()) {
    for (ScrapsBalance* balance : holder->GetComponentsInChildren<ScrapsBalance>(true)) balance->ReleaseObject();
  }
}

// Covers a modal destroyed without an exit event; after a normal exit there is nothing left to
// remove.
void BasementInventoryModal::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Tile ---

LocalizedString BasementInventoryTile::GetItemDescription(Item item, const BasementPlayerStorage& storage) {
  const std::string power = std::string(" ") + powerSymbol;
  switch (item) {
    case Item::Lamp:
      // Only the "max" word is localised; the number and the power symbol are joined in front of
      // it as plain text.
      return LocalizedString(std::to_string(storage.GetMaxHealthPoints()) + power + " ") + LocalizedString::Get(maxLocalizationKey);
    case Item::Battery: return LocalizedString("+" + std::to_string(storage.GetHealthPointsFromItem()) + power);
    case Item::Generator:
      return LocalizedString(std::to_string(storage.GetGeneratorParts()) + " / " + std::to_string(storage.GetMaxGeneratorParts()));
    case Item::Charger: return LocalizedString("+" + std::to_string(storage.GetHealthPointRegeneration()) + power);
    case Item::PowerLoss: {
      const int loss = storage.powerLoss();
      // The sign is left out at zero, so a loss of 5 reads "-5" and no loss reads "0" rather than
      // "-0", each followed by the power symbol.
      return LocalizedString((loss == 0 ? std::string() : std::string("-")) + std::to_string(loss) + power);
    }
    case Item::Checkpoint: return BasementLocalizations::GetInventoryCheckpointInfo(storage.GetNewFloorAfterLoss());
  }
  throw Exception("Unknown description for " + std::to_string(static_cast<int>(item)));
}

LocalizedString BasementInventoryTile::GetItemUnlockText(const Details& item) {
  return BasementLocalizations::GetUnlocksAtFloor(BasementPlayerStorage::GetFloorUnlockForItem(item.itemType));
}

// Stores its own copy of the details, which a later click passes on to the popup. It can be called
// again on the same tile, since UpdateUI redraws everything that depends on the item or status.
void BasementInventoryTile::SetInventoryItem(const Details& item, Status itemStatus) {
  myItem = item;
  status = itemStatus;
  UpdateUI();
}

// A fallback for a tile that was not handed a storage; one already set is kept.
void BasementInventoryTile::Init() {
  if (basementStorage == nullptr && BasementPlayerStorage::HasInstance()) basementStorage = &BasementPlayerStorage::Instance();
}

void BasementInventoryTile::UpdateUI() {
  Init();
  ShowInventoryPart(unlockedContainer.Get(), status == Status::Unlocked);
  ShowInventoryPart(disabledContainer.Get(), status == Status::Disabled);
  ShowInventoryPart(lockedContainer.Get(), status == Status::Locked);
  // Runs before the early returns below, so a redrawn tile never keeps an old generator or ends up
  // with two.
  DestroyGenerator();
  // Without storage the right container is shown, but its texts and pictures are left as they
  // were.
  if (basementStorage == nullptr) return;
  const BasementPlayerStorage& storage = *basementStorage;
  const bool isGenerator = myItem.itemType == Item::Generator;
  switch (status) {
    case Status::Unlocked:
      SetInventoryText(inventoryItemTitle.Get(), BasementLocalizations::GetInventoryItemTitle(myItem.itemType));
      SetInventoryText(inventoryItemDetails.Get(), GetItemDescription(myItem.itemType, storage));
      if (platform::Image* image = inventoryItemImage.Get()) {
        image->SetSprite(myItem.sprite);
        image->SetNativeSize();
        // The generator's picture is hidden because the widget attached below takes its place.
        // Release switches the image on again for the tile's next use.
        image->GetSceneObject()->SetActive(!isGenerator);
      }
      break;
    case Status::Disabled:
      // A disabled tile has a different layout: the item's value stands in the title's place and
      // the floor that unlocks it in the details.
      SetInventoryText(inventoryItemDisabledTitle.Get(), GetItemDescription(myItem.itemType, storage));
      SetInventoryText(inventoryItemDisabledDetails.Get(), GetItemUnlockText(myItem));
      if (platform::Image* image = inventoryItemDisabledImage.Get()) {
        image->SetSprite(myItem.disabledSprite);
        image->SetNativeSize();
        image->GetSceneObject()->SetActive(!isGenerator);
      }
      break;
    // Returns instead of breaking, so a locked generator shows only its unlock text and no widget.
    case Status::Locked: SetInventoryText(inventoryItemLockedDetails.Get(), GetItemUnlockText(myItem)); return;
  }
  if (!isGenerator) return;
  // The generator is drawn with its parts in place of its picture.
  if (BasementInventoryGeneratorMaker* made =
          BasementPrefabHelper::AttachGeneratorPrefab(GetSceneObject(), storage.GetGeneratorParts(), status == Status::Disabled)) {
    // Remembered so that DestroyGenerator can remove the widget on the next redraw or on release.
    generator = made->GetSceneObject();
  }
}

void BasementInventoryTile::OnPointerClick(platform::PointerEventData&) {
  // Locked and disabled tiles ignore the click, without even a sound.
  if (status != Status::Unlocked) return;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<SoundChannel::ButtonClickSoundEvent>());
  // Listeners hear of the opening before the navigation request goes out. The request carries a
  // copy of the item inside std::any, so the receiver must cast to exactly that type.
  bus.Publish(std::make_shared<BasementChannel::InventoryPopupOpened>(myItem.itemType, true));
  bus.Publish(std::make_shared<NavigationChannel::Open>(
      std::make_shared<BasementNavigationChannel::InventoryPopupScreen>(QFScreen::ScreenType::Modal), std::any(myItem)));
}

void BasementInventoryTile::DestroyGenerator() {
  // The widget is destroyed, not returned to the pool with the tile. Clearing the handle lets a
  // second call do nothing.
  if (SceneObject* made = generator.Get()) SceneObject::Destroy(made);
  generator = nullptr;
}

// Undoes what UpdateUI set so that the next user of the pooled tile starts fresh: sprites are
// dropped, pictures hidden for the generator are shown again and the widget is removed.
void BasementInventoryTile::Release() {
  for (platform::Image* image : {inventoryItemImage.Get(), inventoryItemDisabledImage.Get()}) {
    if (image == nullptr) continue;
    image->SetSprite(platform::SpriteRef());
    image->GetSceneObject()->SetActive(true);
  }
  ShowInventoryPart(unlockedContainer.Get(), false);
  ShowInventoryPart(lockedContainer.Get(), false);
  EventBus::Instance().RemoveAllListeners(this);
  DestroyGenerator();
  // Cleared so that the next use takes the storage of its own run and not a pointer from this one.
  basementStorage = nullptr;
  // Comes last, since from here on the pool may give the object to someone else.
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
