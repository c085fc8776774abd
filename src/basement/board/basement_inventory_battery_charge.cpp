/*
 * Plays one timed sequence in which the charger icon rises, a power icon flies to the battery and
 * the charger fades out, then calls back. Everything hangs on a single timeline: the rise runs
 * from 0 to 0.3 seconds, the flight to 0.9 and the fade to 1.2. The battery is told to redraw when
 * the power icon lands, and the caller's callback comes last. The steps reach the scene through
 * handles, because objects may be gone by the time a step runs.
 */
#include "basement/board/basement_inventory_battery_charge.h"

#include <utility>

#include "basement/basement_channel.h"
#include "core/bus/event_bus.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace Quenfold {

namespace {

// A slot that is unset or destroyed yields the fallback, here the icon's own position, so the
// animation still plays from where the icon stands.
platform::Vector3 ChargeSlotPosition(const platform::Handle<platform::SceneObject>& slot, platform::Vector3 fallback) {
  const platform::SceneObject* object = slot.Get();
  return object != nullptr ? object->GetTransform().Position() : fallback;
}

}  // namespace

// The tweens move transforms of scene objects, so the sequence must not run on after this
// component is destroyed.
void BasementInventoryBatteryCharge::OnDestroy() {
  if (chargeSequence.IsActive()) chargeSequence.Kill();
}

void BasementInventoryBatteryCharge::Animate(std::function<void()> callback) {
  platform::Image* charger = chargerIcon.Get();
  platform::Image* power = chargerPowerIcon.Get();
  // With an icon missing or the animation already started, the callback runs at once, so a caller
  // waiting for it is not held up.
  if (batteryChargeComplete || charger == nullptr || power == nullptr) {
    if (callback) callback();
    return;
  }
  // Set at the start, not at the end, so a second call during the animation cannot start another
  // sequence.
  batteryChargeComplete = true;
  platform::SceneObject* chargerObject = charger->GetSceneObject();
  platform::SceneObject* powerObject = power->GetSceneObject();
  const platform::Vector3 banner = ChargeSlotPosition(bannerSlot, chargerObject->GetTransform().Position());
  // Both positions are read once here. A slot that moves during the animation does not bend the
  // flight.
  const platform::Vector3 battery = ChargeSlotPosition(batterySlot, powerObject->GetTransform().Position());
  chargerObject->GetTransform().SetPosition(banner);
  platform::SceneObject* modal = GetCanvasModal();
  // Moved under the modal layer where there is one; otherwise the icon stays under its own parent.
  if (modal != nullptr) chargerObject->SetParent(modal, true);

  platform::Handle<BasementInventoryBatteryCharge> live(this);
  platform::Handle<platform::Image> chargerHandle = chargerIcon;
  platform::Handle<platform::Image> powerHandle = chargerPowerIcon;
  platform::Transform& chargerTransform = chargerObject->GetTransform();
  platform::Transform& powerTransform = powerObject->GetTransform();
  const platform::Color chargerColor = charger->GetColor();
  chargeSequence = platform::CreateSequence();
  chargeSequence.Insert(0.0f, platform::ScaleTo(chargerTransform, 1.0f, kRise))
      .Insert(0.0f, platform::MoveTo(chargerTransform, {banner.x, banner.y + 100.0f, banner.z}, kRise))
      .InsertCallback(kRise, [live, powerHandle] {
        BasementInventoryBatteryCharge* self = live.Get();
        platform::Image* icon = powerHandle.Get();
        if (self == nullptr || icon == nullptr) return;
        // The power icon changes parent only when its flight begins, and as last sibling it is
        // drawn over the others there.
        if (platform::SceneObject* layer = self->GetCanvasModal()) icon->GetSceneObject()->SetParent(layer, true);
        icon->GetSceneObject()->SetAsLastSibling();
      })
      .Insert(kRise, platform::ScaleTo(powerTransform, 0.4f, kFlight))
      .Insert(kRise, platform::MoveTo(powerTransform, battery, kFlight))
      .InsertCallback(kRise + kFlight, [powerHandle] {
        // The icon vanishes on landing, and the update published next makes the battery show its
        // new level at that moment.
        if (platform::Image* icon = powerHandle.Get()) icon->GetSceneObject()->SetActive(false);
        EventBus::Instance().Publish(BasementChannel::UpdatePowerVisually(true));
      })
      .Insert(kRise + kFlight, platform::Float(chargerColor.a, 0.0f, kFade, [chargerHandle](float alpha) {
                // Only alpha is replaced on each tick, so the icon keeps its tint.
                if (platform::Image* icon = chargerHandle.Get()) {
                  platform::Color color = icon->GetColor();
                  color.a = alpha;
                  icon->SetColor(color);
                }
              }))
      .InsertCallback(kRise + kFlight + kFade, [chargerHandle, callback = std::move(callback)] {
        // The charger is hidden before the callback runs, so the caller finds the animation
        // cleared away.
        if (platform::Image* icon = chargerHandle.Get()) icon->GetSceneObject()->SetActive(false);
        if (callback) callback();
      });
}

}  // namespace Quenfold
