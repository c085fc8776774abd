#include "services/sound/button_click_sound.h"

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "services/sound/sound_channel.h"
#include "ui/toggles/draggable_toggle.h"

namespace Quenfold {
namespace {

// The UI kit's switches ask for the same sound when the player switches them.
const bool toggleSoundInstalled = [] {
  DraggableToggle::ClickSound() = [] { EventBus::Instance().Publish(SoundChannel::ButtonClickSoundEvent()); };
  return true;
}();

}  // namespace

ButtonClickSound::ButtonClickSound() = default;
ButtonClickSound::~ButtonClickSound() = default;

void ButtonClickSound::Start() {
  QFBehaviour::Start();
  button = GetSceneObject()->GetComponent<platform::Button>();
  eventTrigger = std::make_unique<ThrottleCallback>([this] { AtTouch(); }, "ButtonClickSound");
  eventTrigger->throttleTime = kThrottleTime;
}

void ButtonClickSound::OnPointerClick(platform::PointerEventData&) {
  if (eventTrigger) eventTrigger->Trigger();
}

void ButtonClickSound::AtTouch() {
  if (button != nullptr && !button->Interactable()) return;
  eventBus->Publish(SoundChannel::ButtonClickSoundEvent());
}

}  // namespace Quenfold
