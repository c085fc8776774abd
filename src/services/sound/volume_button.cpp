/*
 * Builds the sliding button's template and runs its behaviour. A tap on the child switch calls
 * TurnOn or TurnOff, which animate the switch and publish the new effects setting on the bus;
 * nothing here writes to the sound manager directly. The same two methods, called with
 * instantAnimation, only mirror the manager's setting, with no press notice and no hide timer. The
 * visible and settings-open flags decide whether the button may slide in and whether it must leave
 * early.
 */
#include "services/sound/volume_button.h"

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/invariant_text.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_player.h"
#include "platform/maths/color.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/sound_channel.h"
#include "services/sound/sound_manager.h"
#include "services/sound/volume_event_channel.h"

namespace Quenfold {
namespace {

// Screens are compared by name, not by pointer, so another instance of the settings screen matches
// too; null never does.
bool IsSettingsScreen(const QFScreen* screen) {
  return screen != nullptr && screen->name() == Orlun::SinglePlayerNavigationChannel::SettingsScreen().name();
}

// Offsets from the parent's (1, 1) corner, where both anchors sit. Only x differs, so the slide is
// horizontal: 120 - (-80) = 200 units.
constexpr platform::Vector2 kShown{-80.0f, -200.0f};
constexpr platform::Vector2 kHidden{120.0f, -200.0f};

// The comma expression runs the registration during static initialisation; the bool itself carries
// no information.
const bool volumeButtonRegistered = (VolumeButton::RegisterTemplates(), true);

}  // namespace

void VolumeButton::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset("VolumeButton", "default", "VolumeToggleParent",
      std::make_shared<const platform::TemplateAsset>("VolumeButton/VolumeToggleParent"));
  platform::TemplateRegistry::Register("VolumeButton/VolumeToggleParent", [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject("VolumeToggleParent", parent);
    made->AddComponent<Insertable>(std::vector<std::string>{"slot_toggle_volume"});
    // Inactive until the end of the build, so the object becomes active only when the child that
    // Start finds by name is in place.
    made->SetActive(false);
    auto* rect = made->GetComponent<platform::RectTransform>();
    rect->SetAnchorMin({1.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({120.0f, 120.0f});
    rect->SetAnchoredPosition(kHidden);
    made->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(40, 40, 60));
    auto* slide = made->AddComponent<platform::AnimationController>();
    slide->AddState(kSlideOut);  // the first state is where it rests
    slide->AddState(kSlideIn);
    slide->OnStateEntered([rect](const std::string& state) {
      rect->SetAnchoredPosition(state == kSlideIn ? kShown : kHidden);
    });

    platform::SceneObject* toggle = platform::CreateUiObject(kSwitchName, made);
    toggle->GetComponent<platform::RectTransform>()->SetSizeDelta({80.0f, 80.0f});
    auto* look = toggle->AddComponent<platform::Image>();
    auto* switcher = toggle->AddComponent<platform::AnimationController>();
    // The first state is the resting one here too, so until another state is played the switch
    // counts as on and a tap turns the effects off.
    switcher->AddState(kOffToOn);
    switcher->AddState(kOnToOff);
    switcher->OnStateEntered([look](const std::string& state) {
      look->SetColor(state == kOffToOn ? platform::Color::FromBytes(90, 200, 120) : platform::Color::FromBytes(120, 120, 120));
    });
    auto* button = made->AddComponent<VolumeButton>();
    toggle->AddComponent<platform::Button>()->OnClick().AddListener([button, switcher] {
      // States are named after the transition that led to them: resting in OFFtoON means the
      // effects are on now, so the tap turns them off.
      if (switcher->IsInState(kOffToOn)) {
        button->TurnOff(false);
      } else {
        button->TurnOn(false);
      }
    });
    made->SetActive(true);
    return made;
  });
}

void VolumeButton::Start() {
  QFBehaviour::Start();
  if (platform::SceneObject* toggle = GetSceneObject()->Find(kSwitchName))
    turnOnAnimator = toggle->GetComponent<platform::AnimationController>();
  // Placing it in its slot put it back at the slot's corner, over the bar's buttons: it waits
  // off the screen until it is called.
  if (!voulumeButtonVisible) {
    if (platform::AnimationController* animator = OwnAnimator()) animator->Play(kSlideOut);
  }
  // Until a manager is announced sm stays null and ShowCurrentState does nothing; each
  // announcement replaces sm and refreshes the switch.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SoundManager>& e) {
        sm = e.Instance();
        ShowCurrentState();
      });
  eventBus->AddListener<DebugChannel::ShowVolumeButton>(this, [this](auto&) { ShowVolumeButton({}); });
  eventBus->AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
    if (!IsSettingsScreen(e.screen.get())) return;
    // Set even when the button is hidden, because ShowVolumeButton refuses to open while it holds.
    settingsMenuOpened = true;
    if (voulumeButtonVisible) {
      // The button leaves now, so the running timer must not play the slide-out a second time.
      pendingHide_.Kill();
      HideVolumeButton();
    }
  });
  eventBus->AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    if (IsSettingsScreen(e.sender.get())) settingsMenuOpened = false;
  });
}

platform::AnimationController* VolumeButton::OwnAnimator() const {
  return GetSceneObject()->GetComponent<platform::AnimationController>();
}

void VolumeButton::ShowCurrentState() {
  if (sm == nullptr) return;
  if (sm->GetSoundEffectsSetting()) {
    TurnOn(true);
  } else {
    TurnOff(true);
  }
}

// Each call restarts the countdown: shown at 0 s the button would leave at 5 s, but a press at 3 s
// moves that to 8 s.
void VolumeButton::ScheduleHide() {
  if (!autoHide) return;
  pendingHide_.Kill();
  pendingHide_ = DelayedCall(kAutoHideDelay, [this] { HideVolumeButton(); });
}

void VolumeButton::TurnOn(bool instantAnimation) {
  // The speed stays at 20 after an instant turn, as it always has.
  if (turnOnAnimator != nullptr) {
    if (instantAnimation) turnOnAnimator->SetSpeed(kInstantSpeed);
    turnOnAnimator->Play(kOffToOn);
  }
  eventBus->Publish(SoundChannel::SetSoundEffectsSetting(true));
  Log("VolumeButton + system volume = " +
      InvariantText::FormatSingle(platform::Engine::Current().Audio().MasterVolume()));
  // An instant turn only mirrors the stored setting, so it must neither prolong the button's stay
  // nor be announced as a player's press.
  if (instantAnimation) return;
  ScheduleHide();
  eventBus->Publish(VolumeEventChannel::SoundButtonPressed(VolumeEventChannel::SoundButtonAction::soundOn));
}

void VolumeButton::TurnOff(bool instantAnimation) {
  if (turnOnAnimator != nullptr) {
    if (instantAnimation) turnOnAnimator->SetSpeed(kInstantSpeed);
    turnOnAnimator->Play(kOnToOff);
  }
  eventBus->Publish(SoundChannel::SetSoundEffectsSetting(false));
  if (instantAnimation) return;
  ScheduleHide();
  eventBus->Publish(VolumeEventChannel::SoundButtonPressed(VolumeEventChannel::SoundButtonAction::soundOff));
}

void VolumeButton::ShowVolumeButton(const std::string& /*message*/) {
  if (settingsMenuOpened) return;
  eventBus->Publish(VolumeEventChannel::SoundButtonOpened());
  // Runs before the slide-in so the switch already shows the manager's present setting when the
  // button appears.
  ShowCurrentState();
  voulumeButtonVisible = true;
  if (platform::AnimationController* animator = OwnAnimator()) animator->Play(kSlideIn);
  ScheduleHide();
}

void VolumeButton::HideVolumeButton() {
  if (platform::AnimationController* animator = OwnAnimator()) animator->Play(kSlideOut);
  voulumeButtonVisible = false;
}

}  // namespace Quenfold
