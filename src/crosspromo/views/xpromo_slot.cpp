/*
 * Ties a type and placement zone to the labels of the Slot on the same object. GetSlot creates
 * that Slot on demand, so even reading through FirstLabel can add one.
 */
#include "crosspromo/views/xpromo_slot.h"

#include "crosspromo/xpromo/xpromo_utils.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

Slot& XPromoSlot::GetSlot() {
  platform::SceneObject* object = GetSceneObject();
  if (auto* slot = object->GetComponent<Slot>()) return *slot;
  return *object->AddComponent<Slot>();
}

void XPromoSlot::Set(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) {
  typeString = type.Name();
  placementZoneString = zone.Name();
  // Replaces the whole label list, so labels set earlier are lost.
  GetSlot().labels = std::vector<std::string>{XPromoUtils::GetDefaultLabel(type, zone)};
}

std::string XPromoSlot::FirstLabel() {
  const auto& labels = GetSlot().labels;
  // The labels are optional: both an absent list and an empty one give an empty string.
  return labels && !labels->empty() ? labels->front() : std::string();
}

}  // namespace Quenfold
