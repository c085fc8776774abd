#pragma once

#include <string>
#include <vector>

#include "orlun/orlun_types.h"
#include "platform/scene/component.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class OrlunColorPalette;
struct OrlunItemTemplate;

// The holder of one item in one slot of a floor: the item drawn inside it, and what a tap, a
// palette or an unlock does to it.
class OrlunItemContainer : public platform::Component {
 public:
  void Init(std::vector<std::string> labels, Container slotKind, std::vector<const OrlunItemTemplate*> allItemsForSlot);
  // Draws the item inside the container (replacing what was there).
  void ShowItem(const OrlunItemTemplate& item, bool closedBox);
  // Tints every shape of the item with the palette; nothing without one.
  void FillColor(const OrlunColorPalette* palette);
  // A special item announces that it was seen on this floor.
  void MarkSpecialItemAsShown(int orlunSeed, int floorNumber);
  // Swaps the shown item for `newItem` at once and recolours it.
  void DoReplace(const OrlunItemTemplate& newItem, const OrlunColorPalette* palette);
  // Drops the item; the container is empty afterwards.
  void RecycleItem();

  const OrlunItemTemplate* CurrentItem() const { return currentItem; }
  platform::SceneObject* ItemObject() const { return itemObject; }
  bool IsUnboxingContainer() const { return isUnboxingContainer; }

  std::vector<std::string> labels;
  Container slotKind = Container::Ladder;
  std::vector<const OrlunItemTemplate*> allItemsForSlot;

 private:
  const OrlunItemTemplate* currentItem = nullptr;
  platform::SceneObject* itemObject = nullptr;
  bool isUnboxingContainer = false;
};

}  // namespace Quenfold
