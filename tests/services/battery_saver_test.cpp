/*
 * Taps the battery saver switch as a player would and follows the effect: the stored setting, the
 * notice on the global bus and the frame rate of the application. The attacher takes its switch
 * from a template when the modal attaches and gives it back to the object pool when the modal
 * detaches, so attach has to come before a tap. A UIConfig is in the scene too, and it applies a
 * setting stored earlier when it starts.
 */
#include "services/battery/battery_saver_toggle_modal_attacher.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/modal_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "services/services_fixture.h"
#include "services/test_slots.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/widgets/ui_config.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

// The notices a modal hands its content.
Quenfold::Events::ModalChannel::AtModalAttach attachedNotice(nullptr);
Quenfold::Events::ModalChannel::AtModalDetach detachedNotice;

using BatterySaver::BatterySaverToggleModalAttacher;

class BatterySaverTest : public ServicesTest {
 protected:
  BatterySaverTest() {
    BatterySaverToggleModalAttacher::RegisterTemplates();
    EventBus::Instance().AddListener<UserProfileSettingsChannel::BatterySaver>(
        &published, [this](UserProfileSettingsChannel::BatterySaver& e) { published.push_back(e.value); });
    platform::SceneObject::Create("Display")->AddComponent<UIConfig>();
    attacher = platform::SceneObject::Create("Modal")->AddComponent<BatterySaverToggleModalAttacher>();
    Step();
  }
  ~BatterySaverTest() override { platform::TemplateRegistry::ResetForTests(); }
  // Needs an attach first, with a template that has a switch, since it follows toggleGO without a
  // check.
  DraggableToggle* Switch() { return attacher->toggleGO->GetComponent<DraggableToggle>(); }
  // A tap on the switch, and time for its turn to end.
  void Tap() {
    platform::PointerEventData pointer;
    Switch()->OnPointerClick(pointer);
    Step(15);
  }

  // Owner of the subscription and list of what it heard in one, so it can be compared with a plain
  // vector.
  struct Published : ListenerOwner, std::vector<bool> {};
  Published published;
  TestSlots slots;
  BatterySaverToggleModalAttacher* attacher = nullptr;
};

TEST_F(BatterySaverTest, TheSwitchStoresTheSettingAndThePaceFollows) {
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
  attacher->AtModalAttach(attachedNotice);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"battery_saver_toggle"});
  ASSERT_NE(Switch(), nullptr);
  EXPECT_FALSE(Switch()->Value());  // nothing stored: off
  Switch()->onValueChanged.Invoke(false);  // the value stored: nothing
  EXPECT_TRUE(published.empty());
  Tap();
  EXPECT_TRUE(RAVazuruzud::UserProfileSettings::BatterySaverSetting());
  EXPECT_EQ(published, std::vector<bool>{true});
  // Rate and sync count change together: 60 / 2 = 30 with the saver on, 60 / 1 = 60 with it off.
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
  EXPECT_EQ(platform::Application::VSyncCount(), 2);
  Tap();
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
  EXPECT_EQ(platform::Application::VSyncCount(), 1);
}

TEST_F(BatterySaverTest, APooledSwitchAttachedAgainStillPublishesOncePerChange) {
  attacher->AtModalAttach(attachedNotice);
  platform::SceneObject* first = attacher->toggleGO.Get();
  attacher->AtModalDetach(detachedNotice);
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(first));
  attacher->AtModalAttach(attachedNotice);
  // Unless the same object comes back, the check below says nothing about listeners left over from
  // the first attach; one such leftover would give two entries.
  ASSERT_EQ(attacher->toggleGO.Get(), first);
  Tap();
  EXPECT_EQ(published, std::vector<bool>{true});
}

TEST_F(BatterySaverTest, TheStoredSettingIsAppliedAtStart) {
  RAVazuruzud::UserProfileSettings::SetBatterySaverSetting(true);
  // The UIConfig from the constructor has already started with nothing stored, so a new one is
  // needed to show a start with the setting on.
  platform::SceneObject::Create("Display2")->AddComponent<UIConfig>();
  Step();
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
}

TEST_F(BatterySaverTest, ATemplateWithoutASwitchIsShownButNotBound) {
  // Takes the place of the template the constructor registered under this name.
  platform::TemplateRegistry::Register("BatterySaver/battery_saver_toggle",
                                       [](platform::SceneObject* parent) { return platform::SceneObject::Create("Plain", parent); });
  attacher->AtModalAttach(attachedNotice);
  EXPECT_FALSE(attacher->toggleGO);
  attacher->AtModalDetach(detachedNotice);  // nothing to release
}

}  // namespace
}  // namespace Quenfold
