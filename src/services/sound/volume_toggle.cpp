/*
 * Registers the modal switch's template and keeps the switch and the effects setting in step. Init
 * copies the manager's setting to the switch and binds the change handler; from then on
 * ToggleChanged publishes the player's choice on the master bus. The manager is known only through
 * its announcement, which stores the pointer and leaves the switch as it is.
 */
#include "services/sound/volume_toggle.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "services/sound_channel.h"
#include "services/sound/sound_manager.h"
#include "services/sound/volume_event_channel.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/toggles/draggable_toggle_art.h"
#include "ui/toggles/draggable_toggle_recycler.h"

namespace Quenfold {
namespace {
const bool volumeToggleRegistered = (VolumeToggle::RegisterTemplates(), true);
}

void VolumeToggle::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset("VolumeButton", "default", "SoundToggle",
      std::make_shared<const platform::TemplateAsset>("VolumeButton/SoundToggle"));
  platform::TemplateRegistry::Register("VolumeButton/SoundToggle", [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject("SoundToggle", parent);
    made->AddComponent<Insertable>(std::vector<std::string>{"slot_sound_toggle"});
    DraggableToggleArt::Build(made);
    made->AddComponent<VolumeToggle>();
    made->AddComponent<DraggableToggleRecycler>();
    return made;
  });
}

void VolumeToggle::Init() {
  toggle = GetSceneObject()->GetComponentInChildren<DraggableToggle>(true);
  if (toggle == nullptr) throw Exception("Missing DraggableToggle from " + GetSceneObject()->Name() + " prefab!");
  // Init may run many times on the same object, but the bus listener is added only the first time.
  if (!subscribed_) {
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<SoundManager>& e) { soundManager = e.Instance(); });
    subscribed_ = true;
  }
  if (soundManager == nullptr) return;  // the switch shows nothing before the manager exists
  const bool on = soundManager->GetSoundEffectsSetting();
  Logger::Info("Setting sound toggle to " + InvariantText::FormatBool(on));
  // On a repeated Init the old handler is still bound here; ToggleChanged ignores the call because
  // the value equals the setting.
  toggle->SetValue(on);
  // Bound exactly once, however often the modal opens.
  if (boundToggle_.Get() == toggle) toggle->onValueChanged.RemoveListener(handler_);
  handler_ = toggle->onValueChanged.AddListener([this](bool value) { ToggleChanged(value); });
  // Remembers which switch issued handler_: the number means something only to that switch, so it
  // is never used to remove a listener from another one.
  boundToggle_ = toggle;
}

void VolumeToggle::ToggleChanged(bool value) {
  // Stops echoes: a switch set to the value the manager already holds causes no notice and no new
  // setting.
  if (soundManager == nullptr || value == soundManager->GetSoundEffectsSetting()) return;
  using Action = VolumeEventChannel::SoundButtonAction;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(VolumeEventChannel::SoundButtonPressed(value ? Action::soundOn : Action::soundOff));
  bus.Publish(SoundChannel::SetSoundEffectsSetting(value));
}

}  // namespace Quenfold
