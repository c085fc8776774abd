/*
 * Shifts an object by a fixed offset when the watched slot gets a view. Start records the resting
 * position and then subscribes; a matching attach event, or a slot manager whose slot already has
 * a child, leads to ApplyOffset. Revert is the way back and is left to callers.
 */
#include "ui/screens/change_position_after_attach.h"

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

std::string Describe(platform::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

void ChangePositionAfterAttach::Start() {
  QFBehaviour::Start();
  // Read before subscribing, because ApplyOffset and Revert both place the object from this value.
  originalLocalPosition = GetSceneObject()->GetTransform().LocalPosition();
  eventBus->AddListener<SlotChannel::AfterAttach>(this, [this](SlotChannel::AfterAttach& e) {
    if (e.parentSlotName == watchSlotLabel) ApplyOffset();
  });
  if (searchRetroactive) {
    eventBus->AddListener<StickyChannel::ProviderRequestAsync<SlotManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<SlotManager>& e) { AtSlotManager(e.Instance()); });
  }
}

void ChangePositionAfterAttach::AtSlotManager(SlotManager* manager) {
  if (manager == nullptr) return;
  platform::SceneObject* slot = manager->FindSlotByName(watchSlotLabel, nullptr);
  // An empty slot leaves the object where it is; a later attach event moves it.
  if (slot != nullptr && slot->ChildCount() > 0) ApplyOffset();
}

void ChangePositionAfterAttach::ApplyOffset() {
  Logger::Info("Change my position with " + Describe(addLocalOffset) + " " + GetSceneObject()->Name());
  const platform::Vector3 o = originalLocalPosition;
  // Computed from the start position, not the current one: with a start x of 10 and an offset of
  // 5, repeated calls all give 15.
  GetSceneObject()->GetTransform().SetLocalPosition({o.x + addLocalOffset.x, o.y + addLocalOffset.y, o.z + addLocalOffset.z});
}

void ChangePositionAfterAttach::Revert() {
  GetSceneObject()->GetTransform().SetLocalPosition(originalLocalPosition);
  Logger::Info("Revert my position with " + Describe(addLocalOffset) + " " + GetSceneObject()->Name());
}

}  // namespace Quenfold
