/*
 * Checks the switch that a modal gets for the auto-hint setting: when it is attached, what it
 * shows, and when a change is stored and published. The attacher makes the switch either at its
 * start or once the modal has animated in. A tap goes through the switch to the stored setting and
 * from there to the event bus, where the fixture logs each value. The setting and the templates
 * are shared by the process, so the fixture sets them up anew for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic_board/settings/auto_hint_toggle_modal_attacher.h"
#include "core/bus/event_bus.h"
#include "navigation/core/modal_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "services/test_slots.h"
#include "support/core_fixture.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/widgets/ui_config.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

using RAVazuruzud::UserProfileSettings;

// The tests call the attacher's handlers directly with these two messages, so no modal has to be
// animated or closed.
Events::ModalChannel::AtModalInAnimationFinished inAnimationFinished;
Events::ModalChannel::AtModalDetach detachedNotice;

class AutoHintToggleTest : public CoreTest {
 protected:
  AutoHintToggleTest() {
    AutoHintToggleModalAttacher::RegisterTemplates();
    // Stored before the listener is added, so that the log starts empty whatever an earlier test
    // left behind.
    UserProfileSettings::SetAutoHintSetting(true);
    EventBus::Instance().AddListener<UserProfileSettingsChannel::AutoHint>(
        &published, [this](UserProfileSettingsChannel::AutoHint& e) { published.push_back(e.value); });
    platform::SceneObject::Create("Display")->AddComponent<UIConfig>();
  }
  ~AutoHintToggleTest() override { platform::TemplateRegistry::ResetForTests(); }
  AutoHintToggleModalAttacher* Attacher(bool atStart) {
    auto* attacher = platform::SceneObject::Create("Modal")->AddComponent<AutoHintToggleModalAttacher>();
    // Has to be set before Step, since the attacher reads it when it starts.
    attacher->attachToggleAtStart = atStart;
    Step();
    return attacher;
  }
  DraggableToggle* Switch(AutoHintToggleModalAttacher* attacher) {
    return attacher->toggleGO->GetComponent<DraggableToggle>();
  }
  void Tap(AutoHintToggleModalAttacher* attacher) {
    platform::PointerEventData pointer;
    Switch(attacher)->OnPointerClick(pointer);
    // Gives the switch time to settle after the click before a test reads its value.
    Step(15);
  }

  // Owner of the subscription and log in one object; as a vector it compares directly with the
  // expected values.
  struct Published : ListenerOwner, std::vector<bool> {};
  Published published;
  TestSlots slots;
};

TEST_F(AutoHintToggleTest, TheSwitchShowsTheSettingAndEachRealChangeIsStoredAndPublishedOnce) {
  auto* attacher = Attacher(true);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"auto_hint_toggle"});
  ASSERT_NE(attacher->toggleGO.Get(), nullptr);
  EXPECT_TRUE(Switch(attacher)->Value());
  Switch(attacher)->onValueChanged.Invoke(true);
  EXPECT_TRUE(published.empty()) << "the stored value publishes nothing";

  Tap(attacher);
  EXPECT_FALSE(UserProfileSettings::AutoHintSetting());
  // The tap has already stored false, so this repeat must add nothing; the log below holds two
  // values for three calls with a changed or equal value after the first check.
  Switch(attacher)->onValueChanged.Invoke(false);
  Tap(attacher);
  EXPECT_TRUE(UserProfileSettings::AutoHintSetting());
  EXPECT_EQ(published, (std::vector<bool>{false, true}));

  // The pointer is taken before the detach, which may let go of toggleGO. The switch must return
  // to the pool for reuse.
  platform::SceneObject* made = attacher->toggleGO.Get();
  attacher->AtModalDetach(detachedNotice);
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(made));
}

TEST_F(AutoHintToggleTest, AStoredOffShowsOffAndASwitchComesOnlyOnceTheModalHasAnimatedInWhenAsked) {
  // Set while the listener is already in place: the empty log at the end shows that storing a
  // value this way publishes nothing.
  UserProfileSettings::SetAutoHintSetting(false);
  auto* attacher = Attacher(false);
  EXPECT_TRUE(slots.attached.empty());
  attacher->AtModalInAnimationFinished(inAnimationFinished);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"auto_hint_toggle"});
  ASSERT_NE(attacher->toggleGO.Get(), nullptr);
  EXPECT_FALSE(Switch(attacher)->Value());
  EXPECT_TRUE(published.empty());
}

}  // namespace
}  // namespace Quenfold
