/*
 * Once kPlacementDelay has passed after construction, publishes a single slot message that asks
 * for the button's prefab on the popup layer.
 */
#include "services/sound/sound_toggle_manager.h"

#include "core/bus/event_bus.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"

namespace Quenfold {

SoundToggleManager::SoundToggleManager() {
  DelayedCall(kPlacementDelay, [] {
    EventBus::Instance().Publish(
        SlotChannel::ForceAttachGameObject(kSlotName, Navigation::ScreenType::Popup, kFeatureSlug, kResourceSlug));
  });
}

}  // namespace Quenfold
