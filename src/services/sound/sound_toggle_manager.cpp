#include "services/sound/sound_toggle_manager.h"

#include "core/bus/event_bus.h"
#include "navigation/manager.h"
#include "navigation/slot_channel.h"

namespace Quenfold {

SoundToggleManager::SoundToggleManager() {
  DelayedCall(kPlacementDelay, [] {
    EventBus::Instance().Publish(
        SlotChannel::ForceAttachGameObject(kSlotName, Navigation::Manager::ScreenType::Popup, kFeatureSlug, kResourceSlug));
  });
}

}  // namespace Quenfold
