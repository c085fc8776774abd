#include "orlun_view/floors/orlun_item_container.h"

#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_color_pallet_brush.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

void OrlunItemContainer::Init(std::vector<std::string> newLabels, Container kind,
                              std::vector<const OrlunItemTemplate*> allItems) {
  labels = std::move(newLabels);
  slotKind = kind;
  allItemsForSlot = std::move(allItems);
}

void OrlunItemContainer::ShowItem(const OrlunItemTemplate& item, bool closedBox) {
  RecycleItem();
  currentItem = &item;
  isUnboxingContainer = closedBox;
  itemObject = platform::CreateUiObject(item.item.itemId, GetSceneObject());
  platform::RectTransform::Of(itemObject)->Stretch();
  OrlunFloorArt::DrawItem(itemObject, item.item.itemId, slotKind, closedBox);
}

void OrlunItemContainer::FillColor(const OrlunColorPalette* palette) {
  if (palette == nullptr || itemObject == nullptr) return;
  for (auto* brush : itemObject->GetComponentsInChildren<OrlunColorPalletBrush>(true)) brush->Apply(palette);
}

void OrlunItemContainer::MarkSpecialItemAsShown(int orlunSeed, int floorNumber) {
  if (currentItem == nullptr || !currentItem->validator) return;
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunSpecialItemShown>(
      currentItem->validator->GetItemType(), orlunSeed, floorNumber));
}

void OrlunItemContainer::DoReplace(const OrlunItemTemplate& newItem, const OrlunColorPalette* palette) {
  ShowItem(newItem, false);
  FillColor(palette);
}

void OrlunItemContainer::RecycleItem() {
  if (itemObject != nullptr) platform::SceneObject::DestroyImmediate(itemObject);
  itemObject = nullptr;
  currentItem = nullptr;
  isUnboxingContainer = false;
}

}  // namespace Quenfold
