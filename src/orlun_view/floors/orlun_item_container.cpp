/*
 * Fills one slot of a floor with an item and handles its replacement. AddNewItemInSlot registers
 * the item's template on first use and spawns it into itemSlot, then PrepareItem draws, tints and
 * skins it. ShowItem and DoReplace make the new item current at once, while DoUnlockAnimation
 * keeps it hidden and parks the change in pendingSwap_ until the timeline or an early RecycleItem
 * finishes it. RecycleItem drops the bus and click listeners, so AddListeners has to follow a
 * placement. Init comes first, because the slot kind selects the template.
 */
#include "orlun_view/floors/orlun_item_container.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/insertable.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/items/orlun_item_skin_manager.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/module_or_null.h"
#include "orlun_view/floors/orlun_color_palette_brush.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_item_click_handler.h"
#include "orlun_view/floors/orlun_item_popup.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/floors/orlun_wallpaper_item.h"
#include "platform/maths/random.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

constexpr const char* kPopupTemplate = "OrlunModal/default/ItemPopup";
// Offsets on the unlock timeline, each built on the one before: the bounce at 1.1, the unlock
// animation at 1.4 and the swap at 1.7. Moving the bounce moves the other two with it.
constexpr float kBounceAt = 1.1f;
constexpr float kAnimationAt = kBounceAt + 0.3f;
constexpr float kSwapAt = kAnimationAt + 0.3f;

platform::SceneObject* BuildContainer(platform::SceneObject* parent) {
  platform::SceneObject* holder = platform::CreateUiObject(OrlunItemContainer::kResourceSlug, parent);
  platform::RectTransform::Of(holder)->Stretch();
  auto* container = holder->AddComponent<OrlunItemContainer>();
  // The inner slot the item goes into.
  platform::SceneObject* slot = platform::CreateUiObject("item_slot", holder);
  platform::RectTransform::Of(slot)->Stretch();
  slot->AddComponent<Slot>();
  // Pointing itemSlot at the child keeps it distinct from the container's own object, which
  // RecycleItem checks before it resets the slot's size.
  container->itemSlot = slot;
  return holder;
}

// The Has checks make repeated calls harmless, so EnsureItemTemplate and OpenItemPopup can call
// this each time they need a template.
void RegisterTemplates() {
  if (!platform::TemplateRegistry::Has(OrlunItemContainer::ContainerTemplate())) {
    platform::TemplateRegistry::Register(OrlunItemContainer::ContainerTemplate(), BuildContainer);
  }
  if (!platform::TemplateRegistry::Has(kPopupTemplate)) platform::TemplateRegistry::Register(kPopupTemplate, OrlunItemPopup::Build);
}

// The picture of a pooled item, drawn the first time the item stands in a slot: shapes laid out
// while the item has no slot's size would keep the wrong places.
class ItemPicture : public platform::Component {
 public:
  // The flag stays set when the object goes back to the pool, so a reused item keeps its shapes
  // instead of getting a second set. PrepareItem calls this after stretching the item into its
  // slot.
  void DrawOnce() {
    if (drawn) return;
    drawn = true;
    platform::SceneObject* object = GetSceneObject();
    if (closedBox) {
      // A box's picture is its first child, which the unlock and the tiles treat as a whole.
      platform::SceneObject* picture = platform::CreateUiObject("picture", object);
      platform::RectTransform::Of(picture)->Stretch();
      picture->SetAsFirstSibling();
      OrlunFloorArt::DrawItem(picture, itemId, kind, true);
    } else {
      OrlunFloorArt::DrawItem(base, itemId, kind, false);
      OrlunFloorArt::DrawWinterDress(winter, base, kind);
    }
  }

  // The item's two picture layers: its look, and what the winter holidays add to it.
  platform::SceneObject* base = nullptr;
  platform::SceneObject* winter = nullptr;
  std::string itemId;
  Container kind = Container::A1;
  bool closedBox = false;
  bool drawn = false;
};

// Shows a layer of an item drawn in code: the layer's shapes draw themselves, the layer nothing.
const platform::SpriteRef& LayerSprite() {
  static const platform::SpriteRef sprite = platform::Sprite::Solid("orlun_item_layer", {1.0f, 1.0f}, platform::Color::Clear());
  return sprite;
}

// An item for its slot kind, with its item component and tap handler.
platform::SceneObject* BuildItem(platform::SceneObject* parent, const OrlunItemSettings& settings, Container kind,
                                 bool closedBox) {
  platform::SceneObject* object = platform::CreateUiObject(settings.itemId, parent);
  platform::RectTransform::Of(object)->Stretch();
  // An invisible hit area over the whole slot takes the item's taps.
  object->AddComponent<platform::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto* picture = object->AddComponent<ItemPicture>();
  picture->itemId = settings.itemId;
  picture->kind = kind;
  picture->closedBox = closedBox;
  auto* item = object->AddComponent<OrlunItem>();
  // SetSettings overwrites the whole settings part of the item, so it has to run before the box
  // flag and the skins are adjusted below.
  item->SetSettings(settings);
  item->isUnboxingContainer = settings.isUnboxingContainer || closedBox;
  // Only furniture without skins of its own gets the two code-drawn layers; skins that come with
  // the settings are left as they are.
  if (!item->isUnboxingContainer && item->skins.empty()) {
    // Furniture drawn in code has two layers, each shown by the layer sprite: its look, and a
    // dress of snow and lights that only the winter skin shows.
    const platform::SpriteRef shown = LayerSprite();
    for (const char* name : {"look", "winter"}) {
      platform::SceneObject* layer = platform::CreateUiObject(name, object);
      platform::RectTransform::Of(layer)->Stretch();
      auto* image = layer->AddComponent<platform::Image>();
      // The layers lie over the hit area, so they must not catch taps themselves.
      image->SetRaycastTarget(false);
      image->SetSprite(shown);
      item->layers.push_back(image);
    }
    picture->base = item->layers[0]->GetSceneObject();
    picture->winter = item->layers[1]->GetSceneObject();
    picture->winter->SetActive(false);
    // Each skin lists its sprites in the order of the layers above: Default fills the look and
    // leaves the winter layer without a sprite, WinterHoliday fills both.
    item->skins = {{OrlunItem::SkinType::Default, {shown, nullptr}}, {OrlunItem::SkinType::WinterHoliday, {shown, shown}}};
  } else if (item->skins.empty()) {
    // A closed box has one look.
    item->skins.push_back({OrlunItem::SkinType::Default, {}});
  }
  if (kind == Container::Wallpaper) object->AddComponent<OrlunWallpaperItem>();
  object->AddComponent<OrlunItemClickHandler>();
  return object;
}

// An object the pool has handed out goes back to it; one that did not come from there is destroyed
// at once. Null is accepted and ignored.
void Release(platform::SceneObject* object) {
  if (object == nullptr) return;
  auto& pool = platform::ObjectPool::Instance();
  if (pool.IsSpawned(object)) {
    pool.Release(object);
  } else {
    platform::SceneObject::DestroyImmediate(object);
  }
}

}  // namespace

const std::string& OrlunItemContainer::ContainerTemplate() {
  static const std::string name = std::string(kFeatureSlug) + "/default/" + kResourceSlug;
  return name;
}

// The kind and the box flag are part of the name because the picture is drawn once per object and
// depends on both. An item "lamp" therefore has separate pooled objects for its closed box (ending
// in "/box") and its open form, and for each slot kind.
std::string OrlunItemContainer::ItemTemplate(const OrlunItemTemplate& item, Container kind, bool closedBox) {
  return "OrlunItem/" + item.item.itemId + "/" + std::string(ContainerName(kind)) + (closedBox ? "/box" : "");
}

// With a chance of 30, a draw of 30 still gives the alternate skin and 31 gives Default. A chance
// of 100 ignores the draw, and a chance of 0 gives Default for every draw from 1 up.
OrlunItem::SkinType OrlunItemContainer::SkinFor(OrlunItem::SkinType alternate, int chance, int draw) {
  if (chance != 100 && draw > chance) return OrlunItem::SkinType::Default;
  return alternate;
}

void OrlunItemContainer::RegisterTemplates() { Quenfold::RegisterTemplates(); }

void OrlunItemContainer::Awake() {
  // A container not built by BuildContainer may have no inner slot; its own object then holds the
  // item.
  if (itemSlot == nullptr) itemSlot = GetSceneObject();
}

void OrlunItemContainer::OnDestroy() {
  // The swap's timeline calls back into this container.
  unlockSequence.Kill(false);
  pendingSwap_ = nullptr;
}

// Must run before an item is placed, as slotKind otherwise keeps its default, Ladder. The labels
// are mirrored onto the inner Slot component when there is one. The template pointers are kept
// without ownership, so the templates have to outlive their use here.
void OrlunItemContainer::Init(std::vector<std::string> newLabels, Container kind, std::vector<const OrlunItemTemplate*> allItems) {
  labels = std::move(newLabels);
  slotKind = kind;
  if (auto* slot = itemSlot ? itemSlot->GetComponent<Slot>() : nullptr) slot->labels = labels;
  allItemsForSlot = std::move(allItems);
  levelModuleMaster = ModuleOrNull<OrlunLevelQFModuleMaster>();
}

bool OrlunItemContainer::PopupsOn() const {
  return levelModuleMaster != nullptr && levelModuleMaster->item_info_popup_enabled.AsBool();
}

// Has two halves with different lifetimes. The bus listeners are added once, guarded by
// busListenersAdded, until RecycleItem clears the flag. The click listener is looked up anew on
// each call, because the item carrying the handler changes with a swap, and it is added only while
// popups are on.
void OrlunItemContainer::AddListeners() {
  auto& bus = EventBus::Instance();
  if (!busListenersAdded) {
    busListenersAdded = true;
    // FurnitureTapped may come from another slot, so a tap elsewhere on the floors also closes
    // this container's popup.
    bus.AddListener<OrlunChannel::FurnitureTapped>(this, [this](OrlunChannel::FurnitureTapped&) { ClosePopup(); });
    bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
      // Not cancelled when the round stops earlier, as the round's own start is not either.
      DelayedCall(kGameRunningDelay, [this] { isGameRunning = true; });
    });
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) {
      isGameRunning = false;
      ClosePopup();
    });
  }
  if (!PopupsOn()) return;
  clickHandler = GetSceneObject()->GetComponentInChildren<OrlunItemClickHandler>();
  if (clickHandler != nullptr) clickHandler->OnClick.AddListener([this] { OpenItemPopup(); });
}

OrlunItem* OrlunItemContainer::GetOrlunContainerInsertable() const {
  if (itemSlot == nullptr) return nullptr;
  for (std::size_t i = 0; i < itemSlot->ChildCount(); ++i) {
    // Both conditions matter: during an unlock the slot also holds the hidden new item, which is
    // not current yet.
    if (auto* item = itemSlot->Child(i)->GetComponent<OrlunItem>(); item != nullptr && item == currentOrlunItem) return item;
  }
  return nullptr;
}

platform::SceneObject* OrlunItemContainer::ItemObject() const {
  return currentOrlunItem != nullptr ? currentOrlunItem->GetSceneObject() : nullptr;
}

bool OrlunItemContainer::IsUnboxingContainer() const {
  return currentOrlunItem != nullptr && currentOrlunItem->isUnboxingContainer;
}

std::string OrlunItemContainer::EnsureItemTemplate(const OrlunItemTemplate& item, Container kind, bool closedBox) {
  RegisterTemplates();
  std::string name = ItemTemplate(item, kind, closedBox);
  if (platform::TemplateRegistry::Has(name)) return name;
  // Settings and labels are captured by value, since the pool may build further objects long after
  // this call and must not depend on the caller's template.
  platform::TemplateRegistry::Register(name, [settings = item.item, labels = item.insertable.labels, kind,
                                              closedBox](platform::SceneObject* parent) {
    platform::SceneObject* object = BuildItem(parent, settings, kind, closedBox);
    object->AddComponent<Insertable>(labels);
    return object;
  });
  // Runs when an item returns to the pool: it undoes the wallpaper state and the tiles laid out
  // for the old slot, so the next slot does not inherit them. It is set together with the first
  // registration of the name.
  platform::ObjectPool::Instance().SetReleaseCallback(name, [](platform::SceneObject& released) {
    if (auto* wallpaper = released.GetComponent<OrlunWallpaperItem>()) wallpaper->Reset();
    if (auto* orlunItem = released.GetComponent<OrlunItem>()) {
      orlunItem->RecycleTileable();
      orlunItem->SetEnabled(true);
    }
  });
  return name;
}

// Places the item without making it current; the callers do that, each at its own moment. Returns
// null when nothing could be spawned or the object has no OrlunItem.
OrlunItem* OrlunItemContainer::AddNewItemInSlot(const OrlunItemTemplate& item, bool closedBox, const OrlunColorPalette* palette,
                                                OrlunManagerOffice* office, const ItemClick& itemClick) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(EnsureItemTemplate(item, slotKind, closedBox), itemSlot);
  if (object == nullptr) return nullptr;
  GameObjectHelper::ResetLocalPositionScaleRotation(object, false);
  return PrepareItem(object, palette, office, itemClick);
}

OrlunItem* OrlunItemContainer::PrepareItem(platform::SceneObject* object, const OrlunColorPalette* palette,
                                           OrlunManagerOffice* office, const ItemClick& itemClick) {
  // The stretch comes before DrawOnce because the shapes are laid out against the slot's size and
  // are not drawn again later.
  platform::RectTransform::Of(object)->Stretch();
  if (auto* picture = object->GetComponent<ItemPicture>()) picture->DrawOnce();
  auto* orlunItem = object->GetComponent<OrlunItem>();
  // The caller's click callback is attached in debug builds only; in other builds itemClick has no
  // effect.
  if (itemClick && platform::Application::IsDebugBuild()) {
    if (auto* handler = object->GetComponent<OrlunItemClickHandler>()) {
      handler->OnClick.AddListener([itemClick, orlunItem] { itemClick(orlunItem); });
    }
  }
  if (palette != nullptr) {
    for (auto* brush : object->GetComponentsInChildren<OrlunColorPaletteBrush>(true)) brush->Apply(palette);
  }
  // The item is passed explicitly, because currentOrlunItem may still be the old one, and FillSkin
  // would fall back to that.
  if (orlunItem != nullptr) FillSkin(office, orlunItem);
  return orlunItem;
}

// Unlike ShowItem, this neither recycles an earlier item nor adds listeners, so the caller has to
// do both where needed. No palette is passed on, so tinting is left to FillColor. The address of
// the template is stored and has to stay valid while the item is current.
void OrlunItemContainer::AdoptItem(platform::SceneObject* attached, const OrlunItemTemplate& item, OrlunManagerOffice* office,
                                   const ItemClick& itemClick) {
  attached->SetName(item.item.itemId);
  currentOrlunItem = PrepareItem(attached, nullptr, office, itemClick);
  currentItem = currentOrlunItem != nullptr ? &item : nullptr;
}

void OrlunItemContainer::ShowItem(const OrlunItemTemplate& item, bool closedBox, const OrlunColorPalette* palette,
                                  OrlunManagerOffice* office, const ItemClick& itemClick) {
  // Recycling first also finishes a swap still under way; done later, that swap would overwrite
  // the item placed here.
  RecycleItem();
  currentOrlunItem = AddNewItemInSlot(item, closedBox, palette, office, itemClick);
  currentItem = currentOrlunItem != nullptr ? &item : nullptr;
  AddListeners();
}

void OrlunItemContainer::FillColor(const OrlunColorPalette* palette) {
  if (palette == nullptr || ItemObject() == nullptr) return;
  for (auto* brush : ItemObject()->GetComponentsInChildren<OrlunColorPaletteBrush>(true)) brush->Apply(palette);
}

// Without an office or skin manager the item gets Default. A null item means the current one, and
// nothing happens when there is none either.
void OrlunItemContainer::FillSkin(OrlunManagerOffice* office, OrlunItem* item) {
  OrlunItem::SkinType skin = OrlunItem::SkinType::Default;
  int chance = 100;
  if (office != nullptr && office->skinManager != nullptr) {
    skin = office->skinManager->GetAlternateOrlunItemsSkin();
    if (skin != OrlunItem::SkinType::Default) chance = office->skinManager->GetAlternateOrlunItemsSkinChance();
  }
  if (item == nullptr) item = currentOrlunItem;
  if (item == nullptr) return;
  // The draw is made only when the chance can change the result. Range leaves out its upper bound,
  // so it yields 1 to 99.
  if (chance != 100) skin = SkinFor(skin, chance, platform::Random::Range(1, 100));
  ApplySkin(item, skin);
}

void OrlunItemContainer::ApplySkin(OrlunItem* item, OrlunItem::SkinType skin) {
  if (item != nullptr) item->ApplySkin(skin);
}

void OrlunItemContainer::MarkSpecialItemAsShown(int orlunSeed, int floorNumber) {
  // Only items whose template carries a validator count as special, and the validator supplies the
  // type that is announced.
  if (currentItem == nullptr || !currentItem->validator) return;
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunSpecialItemShown>(
      currentItem->validator->GetItemType(), orlunSeed, floorNumber));
}

// The old item is hidden before the new one is built, so the two never show together.
// RecycleItem(old) also removes this container's listeners and clears the current item, which is
// why the new item is recorded and AddListeners called only afterwards.
void OrlunItemContainer::DoReplace(const OrlunItemTemplate& newItem, const OrlunColorPalette* palette, OrlunManagerOffice* office,
                                   const ItemClick& itemClick) {
  OrlunItem* old = currentOrlunItem;
  if (old != nullptr) old->GetSceneObject()->SetActive(false);
  // A template counts as a box by its flag or by its id; either is enough. DoUnlockAnimation uses
  // the same test.
  const bool box = newItem.item.isUnboxingContainer || OrlunItemSettings::IsContainerId(newItem.item.itemId);
  OrlunItem* placed = AddNewItemInSlot(newItem, box, palette, office, itemClick);
  if (old != nullptr) RecycleItem(old);
  currentOrlunItem = placed;
  currentItem = placed != nullptr ? &newItem : nullptr;
  AddListeners();
}

// The new item is built at once but stays inactive, and the old one remains current until the
// swap. The timeline plays the old item's bounce, starts the unlock animation, then runs the swap,
// which reveals the new item and calls completion.
void OrlunItemContainer::DoUnlockAnimation(platform::SceneObject* slot, const OrlunItemTemplate& newItem,
                                           const OrlunColorPalette* palette, OrlunManagerOffice* office,
                                           OrlunUnlockingAnimationsManager* animations, std::function<void()> completion,
                                           const ItemClick& itemClick) {
  OrlunItem* old = currentOrlunItem;
  const bool box = newItem.item.isUnboxingContainer || OrlunItemSettings::IsContainerId(newItem.item.itemId);
  OrlunItem* placed = AddNewItemInSlot(newItem, box, palette, office, itemClick);
  if (placed != nullptr) placed->GetSceneObject()->SetActive(false);
  // While the new item waits, TemplateOf answers for it from pendingItem.
  pendingItem = &newItem;
  // newItem is captured by reference, so the template must live until the swap has run, not just
  // until this call returns.
  auto swap = [this, old, placed, &newItem, completion = std::move(completion)] {
    // Passing old explicitly keeps RecycleItem out of its branch that finishes a pending swap. It
    // also clears the current item, so the new one is set after it.
    if (old != nullptr) RecycleItem(old);
    if (placed != nullptr) placed->GetSceneObject()->SetActive(true);
    currentOrlunItem = placed;
    currentItem = placed != nullptr ? &newItem : nullptr;
    pendingItem = nullptr;
    AddListeners();
    if (completion) completion();
  };
  if (animations == nullptr || !animations->AddAnimation(slot, slotKind, nullptr)) {
    // No animation was added for this kind, so the swap and the completion both run before this
    // call returns.
    swap();
    return;
  }
  const Container kind = slotKind;
  platform::SceneObject* oldObject = old != nullptr ? old->GetSceneObject() : nullptr;
  if (oldObject != nullptr) AnimationHelper::StartAllAnimationsInChildren(oldObject, OrlunFloorArt::kHighlight);
  unlockSequence = platform::CreateSequence();
  if (oldObject != nullptr) {
    // The old item may be destroyed before the bounce is due, so the callback checks the token
    // before touching the raw pointer.
    const platform::LivenessToken alive = oldObject->Liveness();
    unlockSequence.InsertCallback(kBounceAt, [oldObject, alive] {
      if (platform::IsAlive(alive)) AnimationHelper::StartAllAnimationsInChildren(oldObject, "Bounce");
    });
  }
  unlockSequence.InsertCallback(kAnimationAt, [animations, kind] { animations->StartAnimation(kind); });
  // Stored as a member rather than captured by the timeline, so that RecycleItem can run it early
  // after stopping the timeline.
  pendingSwap_ = std::move(swap);
  unlockSequence.InsertCallback(kSwapAt, [this] { FinishSwap(); });
  unlockSequence.SetTarget(this);
  unlockSequence.Play();
}

// The swap is moved out and the member cleared before it runs. A second call then finds nothing to
// do, and a completion that starts another unlock can store its own swap without having it wiped
// here.
void OrlunItemContainer::FinishSwap() {
  std::function<void()> swap = std::move(pendingSwap_);
  pendingSwap_ = nullptr;
  if (swap) swap();
}

// The popup is released in the timer's callback, so closing early means completing the timer with
// Kill(true) instead of dropping it.
void OrlunItemContainer::ClosePopup() {
  if (popup != nullptr && popupTimer.IsActive()) popupTimer.Kill(true);
}

// Called without an item, it empties the container; with one, it releases that item and clears the
// current pointers only if it was the current one. The listeners and the popup go in either case.
// isGameRunning is kept, so an item placed in the middle of a round can still open its popup.
void OrlunItemContainer::RecycleItem(OrlunItem* item) {
  // A swap under way finishes first, so its completion is never lost.
  if (item == nullptr && pendingSwap_) {
    unlockSequence.Kill(false);
    // This has to precede the lines below: the swap changes currentOrlunItem and adds listeners,
    // and both must be in their final state before they are read and removed. The item released is
    // then the newly revealed one.
    FinishSwap();
  }
  if (itemSlot != nullptr) {
    // The size is reset only on a separate inner slot. When itemSlot is the container's own
    // object, its size is left alone.
    if (auto* rt = itemSlot->GetComponent<platform::RectTransform>(); rt != nullptr && itemSlot != GetSceneObject()) {
      rt->SetSizeDelta({0.0f, 0.0f});
    }
  }
  // Cleared together with the listeners; if it stayed true, the next AddListeners would skip
  // subscribing to the bus.
  busListenersAdded = false;
  EventBus::Instance().RemoveAllListeners(this);
  const bool current = item == nullptr || item == currentOrlunItem;
  if (item == nullptr) item = currentOrlunItem;
  // An open popup hangs under the view, not under the item, so releasing the item would not take
  // it along.
  ClosePopup();
  if (clickHandler != nullptr) {
    clickHandler->OnClick.RemoveAllListeners();
    clickHandler = nullptr;
  }
  if (item != nullptr) {
    if (auto* handler = item->GetSceneObject()->GetComponent<OrlunItemClickHandler>()) handler->OnClick.RemoveAllListeners();
    Release(item->GetSceneObject());
  }
  if (current) {
    currentOrlunItem = nullptr;
    currentItem = nullptr;
  }
}

void OrlunItemContainer::OpenItemPopup() {
  if (!isGameRunning) return;
  // A tap while the popup is open closes it and stops here, so the same tap does not open a new
  // one.
  if (popup != nullptr && popupTimer.IsActive()) {
    popupTimer.Kill(true);
    return;
  }
  OrlunItem* item = GetSceneObject()->GetComponentInChildren<OrlunItem>();
  if (item == nullptr) return;
  // Open furniture has no popup, but its tap is still announced, since the click handler stays
  // silent while popups are on.
  if (!OrlunItemSettings::IsContainerId(item->itemId)) {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::FurnitureTapped>());
    return;
  }
  // The container's parent is the slot object and the parent above that is the floor's layout,
  // which the popup needs. If either is missing, or the slot kind is neither ground nor above
  // ground, no popup opens.
  platform::SceneObject* slotObject = GetSceneObject()->Parent();
  platform::SceneObject* layout = slotObject != nullptr ? slotObject->Parent() : nullptr;
  // The popup is drawn over the whole Orlun, in front of every floor.
  auto* view = layout != nullptr ? layout->GetComponentInParent<OrlunVM>() : nullptr;
  const bool fits = OrlunConstants::IsGroundContainer(slotKind) || OrlunConstants::IsAboveGroundContainer(slotKind);
  if (layout == nullptr || view == nullptr || !fits) return;
  RegisterTemplates();
  // The popup is spawned under the item, then reset and updated there, and only afterwards moved
  // under the view. Moving it first would make the reset relative to the view instead of the item.
  platform::SceneObject* made = platform::ObjectPool::Instance().Spawn(kPopupTemplate, item->GetSceneObject());
  popup = made != nullptr ? made->GetComponent<OrlunItemPopup>() : nullptr;
  if (popup == nullptr) return;
  popup->Init(item, slotKind, layout, this, allItemsForSlot);
  made->SetName("popup_" + item->itemId);
  GameObjectHelper::ResetLocalPositionScaleRotation(made, false);
  popup->UpdateUI();
  made->SetParent(view->GetSceneObject(), true);
  made->SetAsLastSibling();
  // Published before popupTimer is set. This container listens to the same message, and with an
  // active timer ClosePopup would close the popup just opened; popups of other containers do
  // close.
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::FurnitureTapped>());
  const platform::LivenessToken alive = made->Liveness();
  // After 3 seconds, or when the timer is completed early, the popup's object is released if it is
  // still alive. Clearing popup and popupTimer lets the next tap open a new one.
  popupTimer = DelayedCall(kPopupSeconds, [this, made, alive] {
    if (platform::IsAlive(alive)) Release(made);
    popup = nullptr;
    popupTimer = platform::Tween();
  });
}

}  // namespace Quenfold
