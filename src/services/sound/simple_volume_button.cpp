/*
 * Keeps a button's look, label and isOn in step with the sound effects setting. Start takes the
 * first state from the SoundManager announcement, and later each throttled click flips it through
 * Toggle. Both ways end in Show, which draws the state and publishes SetSoundEffectsSetting, so
 * the manager's setters are reached by message alone. The enter, exit, down and up handlers change
 * the look and leave the setting as it is.
 */
#include "services/sound/simple_volume_button.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "platform/scene/scene_object.h"
#include "services/sound_channel.h"
#include "services/sound/sound_manager.h"
#include "services/sound/volume_event_channel.h"
#include "ui/widgets/selectable_state_graphic.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

using State = SelectableStateGraphic::SelectionState;

// Applies the look to each state graphic that exists; `unlessPressed` keeps a pressed look.
void Look(std::initializer_list<platform::SceneObject*> objects, State state, bool unlessPressed) {
  for (platform::SceneObject* object : objects) {
    auto* graphic = object ? object->GetComponent<SelectableStateGraphic>() : nullptr;
    if (graphic == nullptr) continue;
    // Enter and exit must not undo the look of a button still held down; down and up pass false
    // and so apply in any state.
    if (unlessPressed && graphic->currentState == State::Pressed) continue;
    graphic->DoTransition(state);
  }
}

}  // namespace

SimpleVolumeButton::SimpleVolumeButton() = default;
SimpleVolumeButton::~SimpleVolumeButton() = default;

void SimpleVolumeButton::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SoundManager>& e) {
        if (e.Instance() == nullptr) return;
        isOn = e.Instance()->GetSoundEffectsSetting();
        if (isOn) {
          // False keeps this first sync from being reported as a press. Show still publishes the
          // setting, so the manager gets back the value it just gave.
          TurnOn(false);
        } else {
          TurnOff(false);
        }
      });
}

void SimpleVolumeButton::Show(bool on, bool sendTrackingEvent) {
  if (soundOnGO) soundOnGO->SetActive(on);
  if (soundOffGO) soundOffGO->SetActive(!on);
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(on ? kSoundOnKey : kSoundOffKey));
  if (sendTrackingEvent) {
    using Action = VolumeEventChannel::SoundButtonAction;
    // Carries the state being entered: a click while the sound is on sends soundOff.
    eventBus->Publish(VolumeEventChannel::SoundButtonPressed(on ? Action::soundOn : Action::soundOff));
  }
  eventBus->Publish(SoundChannel::SetSoundEffectsSetting(on));
  isOn = on;
}

void SimpleVolumeButton::TurnOn(bool sendTrackingEvent) { Show(true, sendTrackingEvent); }
void SimpleVolumeButton::TurnOff(bool sendTrackingEvent) { Show(false, sendTrackingEvent); }

void SimpleVolumeButton::Toggle() {
  if (isOn) {
    TurnOff(true);
  } else {
    TurnOn(true);
  }
}

void SimpleVolumeButton::OnPointerClick(platform::PointerEventData&) {
  // Made at the first click and then kept, since clicks can be spaced only if they share one
  // throttle.
  if (!callback) {
    callback = std::make_unique<ThrottleCallback>([this] { Toggle(); }, "SImpleVolumeButtonToggle");
    callback->throttleTime = kThrottleTime;
  }
  callback->Trigger();
}

void SimpleVolumeButton::OnPointerEnter(platform::PointerEventData&) {
  Look({soundOnGO, soundOffGO}, State::Highlighted, true);
}
void SimpleVolumeButton::OnPointerExit(platform::PointerEventData&) {
  Look({soundOnGO, soundOffGO}, State::Normal, true);
}
void SimpleVolumeButton::OnPointerDown(platform::PointerEventData&) {
  Look({soundOnGO, soundOffGO}, State::Pressed, false);
}
void SimpleVolumeButton::OnPointerUp(platform::PointerEventData&) { Look({soundOnGO, soundOffGO}, State::Normal, false); }

}  // namespace Quenfold
