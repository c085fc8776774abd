/*
 * Turns clicks on a button into sound requests on the event bus. Start builds the throttle that
 * OnPointerClick triggers, and the throttle runs AtTouch, which decides whether to publish.
 */
#include "services/sound/button_click_sound.h"

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "services/sound_channel.h"

namespace Quenfold {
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
  // Tested when the throttle runs, not at the click. With no Button on the object, the request is
  // published regardless.
  if (button != nullptr && !button->Interactable()) return;
  eventBus->Publish(SoundChannel::ButtonClickSoundEvent());
}

}  // namespace Quenfold
