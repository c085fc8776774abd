/*
 * Drives a sliding sound button, a plain one and a switch inside a modal against a started sound
 * manager, and checks what each publishes on the master bus. The shared fixture logs the pressed,
 * opened and effects messages as short strings, so one vector comparison covers both content and
 * order. TestSlots answers the attach requests and records what it placed, which is how the
 * sliding button is found. The manager is started before a control is created, and time moves by
 * stepping frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/animation/animation_controller.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/sound/simple_volume_button.h"
#include "services/sound/sound_fixture.h"
#include "services/sound/sound_toggle_qf_module.h"
#include "services/sound/volume_button.h"
#include "services/sound/volume_event_channel.h"
#include "services/sound/volume_toggle.h"
#include "services/sound/volume_toggle_modal_attacher.h"
#include "services/test_slots.h"
#include "ui/widgets/selectable_state_graphic.h"
#include "ui/toggles/draggable_toggle.h"

namespace Quenfold {
namespace {

// The notices a modal hands its content.
Quenfold::Events::ModalChannel::AtModalAttach attachedNotice(nullptr);
Quenfold::Events::ModalChannel::AtModalDetach detachedNotice;

using Action = VolumeEventChannel::SoundButtonAction;

// Every notice and setting message of the master bus, in order.
class VolumeControlsTest : public SoundTest {
 protected:
  VolumeControlsTest() {
    VolumeButton::RegisterTemplates();
    VolumeToggle::RegisterTemplates();
    auto& bus = EventBus::Instance();
    // Any action other than soundOn is logged as "pressed off".
    bus.AddListener<VolumeEventChannel::SoundButtonPressed>(&seen, [this](VolumeEventChannel::SoundButtonPressed& e) {
      seen.push_back(e.soundActionType == Action::soundOn ? "pressed on" : "pressed off");
    });
    bus.AddListener<VolumeEventChannel::SoundButtonOpened>(&seen, [this](auto&) { seen.push_back("opened"); });
    bus.AddListener<SoundChannel::SetSoundEffectsSetting>(
        &seen, [this](SoundChannel::SetSoundEffectsSetting& e) { seen.push_back(e.setting ? "effects on" : "effects off"); });
  }
  // This body runs before the members are destroyed, so the templates go while the slots still
  // exist. The next test's constructor registers them again.
  ~VolumeControlsTest() override { platform::TemplateRegistry::ResetForTests(); }

  // Being listener owner and vector at once, the log's own address keys the subscriptions, and it
  // still compares directly with a vector of strings.
  struct Seen : ListenerOwner, std::vector<std::string> {};
  Seen seen;
  TestSlots slots;
};

class VolumeButtonTest : public VolumeControlsTest {
 protected:
  // Needs a started manager. The module asks for the button, TestSlots instantiates it and the
  // pointer is taken from its record; 35 frames are about 0.58 s, just past the delay.
  VolumeButton& PlaceButton() {
    SoundToggleQFModule module;
    module.AtStartApp();
    Step(35);  // the half second before the button is placed
    // A failed EXPECT does not stop the test; with nothing placed, at(0) below throws instead of
    // reading past the end.
    EXPECT_EQ(slots.forced.size(), 1u);
    button = slots.forced.at(0)->GetComponent<VolumeButton>();
    Step();
    return *button;
  }
  // The slide is read from the controller on the button's own object, the switch from the separate
  // turnOnAnimator, so the two states can be checked independently.
  std::string Slide() { return button->GetSceneObject()->GetComponent<platform::AnimationController>()->CurrentStateName(); }
  std::string Switch() { return button->turnOnAnimator->CurrentStateName(); }
  // Presses the child's real button component, so the wiring from press to handler is tested too.
  void Tap() { button->GetSceneObject()->Find("Toggle")->GetComponent<platform::Button>()->Press(); }

  // Not owned, and null until PlaceButton has run; the helpers above dereference it unchecked.
  VolumeButton* button = nullptr;
};

TEST_F(VolumeButtonTest, AtStartItShowsTheStoredStateWithoutAPressedNotice) {
  // Stored before the manager starts, so that off is the state the button first meets.
  QFPlayerPrefs::SetPref("soundEffectsSettingKey", false);
  StartManager();
  VolumeButton& volume = PlaceButton();
  EXPECT_EQ(Switch(), VolumeButton::kOnToOff);
  EXPECT_FLOAT_EQ(volume.turnOnAnimator->Speed(), VolumeButton::kInstantSpeed);
  EXPECT_EQ(seen, std::vector<std::string>{"effects off"});
  EXPECT_FALSE(volume.voulumeButtonVisible);
  // It waits beyond the right edge of the screen, not over the buttons in the corner.
  EXPECT_EQ(Slide(), VolumeButton::kSlideOut);
  // For a width of 200, x must exceed 100; with a centred pivot, no part then reaches back over
  // the anchor.
  EXPECT_GT(platform::RectTransform::Of(volume.GetSceneObject())->AnchoredPosition().x,
            platform::RectTransform::Of(volume.GetSceneObject())->SizeDelta().x / 2.0f);
}

TEST_F(VolumeButtonTest, SwitchingOnSlidesOutFiveSecondsAfterTheLastSwitch) {
  StartManager();
  VolumeButton& volume = PlaceButton();
  EventBus::Instance().Publish(DebugChannel::ShowVolumeButton());
  EXPECT_TRUE(volume.voulumeButtonVisible);
  EXPECT_EQ(Slide(), VolumeButton::kSlideIn);
  // Drops the start-up and opened entries, so the next comparison holds just what the tap causes.
  seen.clear();
  Tap();  // on -> off
  // This button sends the setting before the notice, the reverse of the other two controls.
  EXPECT_EQ(seen, (std::vector<std::string>{"effects off", "pressed off"}));
  EXPECT_FALSE(manager->GetSoundEffectsSetting());
  Step(240);  // 4 s
  Tap();      // off -> on restarts the five seconds
  EXPECT_TRUE(manager->GetSoundEffectsSetting());
  Step(240);
  // Eight seconds after the first tap but four after the second: a countdown kept from the first
  // would have hidden it by now.
  EXPECT_TRUE(volume.voulumeButtonVisible);
  // 240 + 61 = 301 frames since the last tap, one more than five seconds.
  Step(61);
  EXPECT_FALSE(volume.voulumeButtonVisible);
  EXPECT_EQ(Slide(), VolumeButton::kSlideOut);
}

TEST_F(VolumeButtonTest, TheSettingsScreenKeepsItAway) {
  StartManager();
  VolumeButton& volume = PlaceButton();
  volume.ShowVolumeButton("ignored");
  auto settings = std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>();
  // A screen of another type, to show that opening just any screen does not hide the button.
  struct OtherScreen : QFScreen {
    OtherScreen() : QFScreen(false) {}
  };
  EventBus::Instance().Publish(NavigationChannel::AutoOpen(std::make_shared<OtherScreen>()));
  EXPECT_TRUE(volume.voulumeButtonVisible);
  EventBus::Instance().Publish(NavigationChannel::AutoOpen(settings));
  EXPECT_FALSE(volume.voulumeButtonVisible);
  EXPECT_TRUE(volume.settingsMenuOpened);
  seen.clear();
  volume.ShowVolumeButton("");
  EXPECT_TRUE(seen.empty());  // not even the opened notice
  // Closing the same screen object lifts the block, but the button has to be asked for again.
  EventBus::Instance().Publish(NavigationChannel::AutoClose(settings));
  volume.ShowVolumeButton("");
  EXPECT_EQ(seen.front(), "opened");
  EXPECT_TRUE(volume.voulumeButtonVisible);
}

class SimpleVolumeButtonTest : public VolumeControlsTest {
 protected:
  SimpleVolumeButton& MakeButton() {
    platform::SceneObject* object = platform::SceneObject::Create("SimpleVolumeButton");
    // Kept inactive until the fields are set, so that activation finds both state objects and the
    // label in place.
    object->SetActive(false);
    button = object->AddComponent<SimpleVolumeButton>();
    button->soundOnGO = platform::SceneObject::Create("On", object);
    button->soundOffGO = platform::SceneObject::Create("Off", object);
    button->soundOnGO->AddComponent<SelectableStateGraphic>();
    button->text = platform::SceneObject::Create("Label", object)->AddComponent<platform::Text>();
    object->SetActive(true);
    Step();
    return *button;
  }
  SimpleVolumeButton* button = nullptr;
  platform::PointerEventData pointer;
};

TEST_F(SimpleVolumeButtonTest, ShowsTheSettingWithALocalizedLabelThatFollowsTheLanguage) {
  // Created before the button, whose label text depends on the current language.
  Language::Create<Language>();
  StartManager();
  SimpleVolumeButton& simple = MakeButton();
  EXPECT_TRUE(simple.isOn);
  EXPECT_TRUE(simple.soundOnGO->ActiveSelf());
  EXPECT_FALSE(simple.soundOffGO->ActiveSelf());
  EXPECT_EQ(simple.text->GetText(), "Sound on");
  EXPECT_EQ(seen, std::vector<std::string>{"effects on"});
  seen.clear();
  simple.OnPointerClick(pointer);
  EXPECT_EQ(simple.text->GetText(), "Sound off");
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed off", "effects off"}));
  // The label changes without another click and keeps the off state.
  Language::Instance().SwitchLanguage("FR");
  EXPECT_EQ(simple.text->GetText(), "Son désactivé");
}

TEST_F(SimpleVolumeButtonTest, ClicksCloserThanHalfASecondAreIgnored) {
  Language::Create<Language>();
  StartManager();
  SimpleVolumeButton& simple = MakeButton();
  simple.OnPointerClick(pointer);
  Step(18);  // 0.3 s
  simple.OnPointerClick(pointer);
  EXPECT_FALSE(simple.isOn);
  // 18 + 13 = 31 frames, about 0.52 s after the accepted click but only 0.22 s after the ignored
  // one, so an ignored click does not restart the wait.
  Step(13);
  simple.OnPointerClick(pointer);
  EXPECT_TRUE(simple.isOn);
}

TEST_F(SimpleVolumeButtonTest, PointerLooksKeepAPressedGraphicPressed) {
  Language::Create<Language>();
  StartManager();
  SimpleVolumeButton& simple = MakeButton();
  auto* graphic = simple.soundOnGO->GetComponent<SelectableStateGraphic>();
  using State = SelectableStateGraphic::SelectionState;
  simple.OnPointerEnter(pointer);
  EXPECT_EQ(graphic->currentState, State::Highlighted);
  simple.OnPointerDown(pointer);
  simple.OnPointerExit(pointer);
  EXPECT_EQ(graphic->currentState, State::Pressed);
  simple.OnPointerUp(pointer);
  // Normal rather than Highlighted, because the pointer left while it was held down.
  EXPECT_EQ(graphic->currentState, State::Normal);
}

class VolumeToggleTest : public VolumeControlsTest {
 protected:
  VolumeToggleModalAttacher& MakeModal() {
    platform::SceneObject* modal = platform::SceneObject::Create("Modal");
    attacher = modal->AddComponent<VolumeToggleModalAttacher>();
    Step();
    return *attacher;
  }
  // Looked up on each call, since attaching again may bring another object; valid only while a
  // switch is attached.
  DraggableToggle* Switch() { return attacher->toggle->GetComponent<DraggableToggle>(); }
  // A tap on the switch, and time for its turn to end.
  void Tap() {
    platform::PointerEventData pointer;
    Switch()->OnPointerClick(pointer);
    Step(15);
  }
  VolumeToggleModalAttacher* attacher = nullptr;
};

TEST_F(VolumeToggleTest, TheModalsSwitchFollowsAndSetsTheEffects) {
  StartManager();
  VolumeToggleModalAttacher& modal = MakeModal();
  modal.AtModalAttach(attachedNotice);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"slot_sound_toggle"});
  // ASSERT ends the test here, as the lines below dereference the switch.
  ASSERT_NE(Switch(), nullptr);
  EXPECT_TRUE(Switch()->Value());
  seen.clear();
  // Invokes the handler directly, without turning the switch, to feed it an unchanged value.
  Switch()->onValueChanged.Invoke(true);  // the value the effects have: nothing
  EXPECT_TRUE(seen.empty());
  Tap();
  // The notice first, then the setting (the sound player, not here, answers the notice too).
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed off", "effects off"}));
  EXPECT_FALSE(manager->GetSoundEffectsSetting());
}

TEST_F(VolumeToggleTest, APooledSwitchReusedRunsItsHandlerOncePerChange) {
  StartManager();
  VolumeToggleModalAttacher& modal = MakeModal();
  modal.AtModalAttach(attachedNotice);
  platform::SceneObject* first = modal.toggle.Get();
  modal.AtModalDetach(detachedNotice);
  // The detached object is idle in the pool, not destroyed, so comparing it with the next one is
  // meaningful.
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(first));
  modal.AtModalAttach(attachedNotice);
  EXPECT_EQ(modal.toggle.Get(), first);
  seen.clear();
  Tap();
  // Exactly one pair: a handler left over from the first attach would also run on this tap and
  // could add entries.
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed off", "effects off"}));
}

TEST_F(VolumeToggleTest, ATemplateWithoutASwitchIsAConfigurationError) {
  StartManager();
  platform::SceneObject* broken = platform::SceneObject::Create("BrokenToggle");
  auto* toggle = broken->AddComponent<VolumeToggle>();
  try {
    // Init looks for the DraggableToggle and throws without one, naming the object, here
    // BrokenToggle, in the message.
    toggle->Init();
    // Reached only if Init returns; FAIL records the failure and leaves the test without entering
    // the catch.
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Missing DraggableToggle from BrokenToggle prefab!");
  }
}

}  // namespace
}  // namespace Quenfold
