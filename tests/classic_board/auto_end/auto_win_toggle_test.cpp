/*
 * Checks the auto-win switch that a modal receives, either at its start or once it has animated
 * in, and the way from the switch to the stored setting. A click on the switch changes the
 * setting, and the change is published on the global bus, where the fixture records it. Settings,
 * templates and the object pool are shared by the whole process, so the fixture resets settings
 * and templates around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic_board/auto_end/auto_win_toggle_modal_attacher.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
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

Events::ModalChannel::AtModalInAnimationFinished inAnimationFinished;
Events::ModalChannel::AtModalDetach detachedNotice;

class AutoWinToggleTest : public CoreTest {
 protected:
  // The switch's setting lives in the process-wide settings: each test starts from the default.
  AutoWinToggleTest() {
    // Comes before any attacher exists, so the switch reads the default, which is on, and not a
    // value left by an earlier test.
    ResetSettings();
    AutoWinToggleModalAttacher::RegisterTemplates();
    EventBus::Instance().AddListener<UserProfileSettingsChannel::AutoWin>(
        &published, [this](UserProfileSettingsChannel::AutoWin& e) { published.push_back(e.value); });
    platform::SceneObject::Create("Display")->AddComponent<UIConfig>();
  }
  ~AutoWinToggleTest() override {
    platform::TemplateRegistry::ResetForTests();
    ResetSettings();
  }
  static void ResetSettings() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  AutoWinToggleModalAttacher* Attacher(bool atStart) {
    auto* attacher = platform::SceneObject::Create("Modal")->AddComponent<AutoWinToggleModalAttacher>();
    // The flag is set after the component is added but before its first frame, so the Step below
    // already runs with the chosen mode.
    attacher->attachToggleAtStart = atStart;
    Step();
    return attacher;
  }
  DraggableToggle* Switch(AutoWinToggleModalAttacher* attacher) {
    // Valid only once a toggle has been attached; until then there is no object to ask for the
    // component.
    return attacher->toggleGO->GetComponent<DraggableToggle>();
  }

  // One object serves as the listener's owner and as the record, and as a vector it can be
  // compared directly with the expected values.
  struct Published : ListenerOwner, std::vector<bool> {};
  Published published;
  TestSlots slots;
};

TEST_F(AutoWinToggleTest, AtStartTheSwitchShowsTheSettingAndAChangeIsStoredAndPublished) {
  auto* attacher = Attacher(true);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"auto_win_toggle"});
  ASSERT_NE(attacher->toggleGO.Get(), nullptr);
  EXPECT_TRUE(Switch(attacher)->Value()) << "auto-win is on by default";
  // Raises the change event by hand with the value already stored, to show that an unchanged
  // setting is not announced again.
  Switch(attacher)->onValueChanged.Invoke(true);
  EXPECT_TRUE(published.empty()) << "the stored value publishes nothing";
  platform::PointerEventData pointer;
  Switch(attacher)->OnPointerClick(pointer);
  // The click takes effect over some frames, so the setting is read only after 15 of them.
  Step(15);
  EXPECT_FALSE(RAVazuruzud::UserProfileSettings::AutoWinSetting());
  EXPECT_EQ(published, std::vector<bool>{false});

  // The raw pointer is taken before the detach, so the check does not depend on what toggleGO
  // holds afterwards. Idle means that the switch went back to the pool and was not destroyed.
  platform::SceneObject* made = attacher->toggleGO.Get();
  attacher->AtModalDetach(detachedNotice);
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(made));
}

TEST_F(AutoWinToggleTest, OtherwiseTheSwitchComesWhenTheModalHasAnimatedIn) {
  auto* attacher = Attacher(false);
  // The first frame has already passed here, so the empty list shows that the switch really waits
  // for the modal.
  EXPECT_TRUE(slots.attached.empty());
  attacher->AtModalInAnimationFinished(inAnimationFinished);
  EXPECT_EQ(slots.attached, std::vector<std::string>{"auto_win_toggle"});
}

}  // namespace
}  // namespace Quenfold
