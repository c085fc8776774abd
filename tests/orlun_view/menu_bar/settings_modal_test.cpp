// The settings modal of the game screen as the player meets it: opened through the navigation
// with the build's switches and language drop-down, tapped and dragged through the event system,
// and opened again after a restart that reads the stores back from the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "menu_bar_fixture.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/screens/extended_settings_modal.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/localization/language_selection_button.h"
#include "services/localization/language_selector.h"
#include "services/localization/language_selector_dropdown.h"
#include "services/sound/sound_manager.h"
#include "services/sound/volume_toggle.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/widgets/user_profile_settings.h"
#include "qf_build_paths.h"

namespace Quenfold::MenuBarTest {
namespace {

using platform::Vector2;
using Settings = RAVazuruzud::UserProfileSettings;

class SettingsModalTest : public MenuBarFixture {
 protected:
  SettingsModalTest() {
    // The controls come from the build's own features, as in the game.
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      const std::string& slug = feature->Slug();
      if (slug == "VolumeButton" || slug == "BatterySaver" || slug == "LanguageSelector") {
        bundle->features.push_back(feature);
      }
    }
    flow->registrations.emplace_back("ExtendedSettingsScreen", &settingsNode);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    platform::Application::SetSystemLanguageForTests("en_GB.UTF-8");
    ForgetStores();  // they read this test's data folder
    StartServices();
  }
  ~SettingsModalTest() override { ForgetStores(); }

  // What the game has running when the settings open: the sound manager and the language choice.
  void StartServices() {
    SceneObject* object = SceneObject::Create("SoundManager");
    sound = object->AddComponent<SoundManager>();
    Language::Create<LanguageSelector>();
    Step();
  }
  static void ForgetStores() {
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }
  // The game ends (its regular save has run) and starts again over the same data folder.
  void Restart() {
    Close();
    QFPlayerPrefs::Save(true);
    KeyValueSettings::Flush();
    SceneObject::Destroy(sound->GetSceneObject());
    Step();
    ForgetStores();
    StartServices();
  }

  void Open() {
    bus().Publish(NavigationChannel::Open(
        std::make_shared<Orlun::OrlunNavigationChannel::ExtendedSettingsScreen>(Navigation::ScreenType::Modal)));
    Settle(0.5f);
    ASSERT_NE(Modal(), nullptr);
  }
  void Close() {
    if (ExtendedSettingsModal* modal = Modal()) modal->Finish();
    Settle(0.5f);
  }
  ExtendedSettingsModal* Modal() { return root->GetComponentInChildren<ExtendedSettingsModal>(); }
  SceneObject* InSlot(const char* slot) {
    SceneObject* holder = Modal()->GetSceneObject()->Find("Frame/Panel/" + std::string(slot) + "_row/" + slot);
    return holder != nullptr && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
  }
  DraggableToggle* SoundSwitch() { return InSlot("slot_sound_toggle")->GetComponent<DraggableToggle>(); }
  DraggableToggle* BatterySwitch() { return InSlot("battery_saver_toggle")->GetComponent<DraggableToggle>(); }
  LanguageSelectorDropdown* Dropdown() { return root->GetComponentInChildren<LanguageSelectorDropdown>(); }

  static Vector2 CentreOf(SceneObject* object) {
    const platform::Rect r = platform::RectTransform::Of(object)->WorldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }
  // A mouse press and release on the spot, and time for what it started.
  void Tap(Vector2 at) {
    events.PointerDown(platform::PointerEventData::kMousePointerId, at);
    Step();
    events.PointerUp(platform::PointerEventData::kMousePointerId, at);
    Settle(0.5f);
  }
  void Tap(SceneObject* object) { Tap(CentreOf(object)); }
  // The knob taken across the switch, a frame a step.
  void DragAcross(DraggableToggle* toggle) {
    const platform::Rect r = platform::RectTransform::Of(toggle->GetSceneObject())->WorldRect();
    const float y = r.y + r.height / 2.0f;
    const float from = toggle->Value() ? r.XMax() - 20.0f : r.x + 20.0f;
    const float to = toggle->Value() ? r.x + 20.0f : r.XMax() - 20.0f;
    events.PointerDown(platform::PointerEventData::kMousePointerId, {from, y});
    for (int i = 1; i <= 6; ++i) {
      Step();
      events.PointerMove(platform::PointerEventData::kMousePointerId, {from + (to - from) * i / 6.0f, y});
    }
    events.PointerUp(platform::PointerEventData::kMousePointerId, {to, y});
    Settle(0.5f);
  }
  bool StoredSound() const { return QFPlayerPrefs::GetPref(sound->soundEffetsSettingKey, true); }

  Navigation::ExtendedSettingsNode settingsNode;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  SoundManager* sound = nullptr;
};

TEST_F(SettingsModalTest, ATapAndADragFlipTheSwitchesAndTheStoredSettingsSurviveARestart) {
  Open();
  ASSERT_TRUE(SoundSwitch()->Value());
  ASSERT_FALSE(BatterySwitch()->Value());

  Tap(SoundSwitch()->GetSceneObject());
  EXPECT_FALSE(SoundSwitch()->Value());
  EXPECT_FALSE(sound->GetSoundEffectsSetting());
  EXPECT_FALSE(StoredSound());
  DragAcross(BatterySwitch());
  EXPECT_TRUE(BatterySwitch()->Value());
  EXPECT_TRUE(Settings::BatterySaverSetting());

  Restart();
  EXPECT_FALSE(sound->GetSoundEffectsSetting());
  EXPECT_TRUE(Settings::BatterySaverSetting());
  Open();
  EXPECT_FALSE(SoundSwitch()->Value());
  EXPECT_TRUE(BatterySwitch()->Value());

  // And back: a drag turns the sound on, a tap the saver off.
  DragAcross(SoundSwitch());
  Tap(BatterySwitch()->GetSceneObject());
  EXPECT_TRUE(SoundSwitch()->Value());
  EXPECT_FALSE(BatterySwitch()->Value());
  Restart();
  EXPECT_TRUE(sound->GetSoundEffectsSetting());
  EXPECT_FALSE(Settings::BatterySaverSetting());
}

TEST_F(SettingsModalTest, ALanguagePickedInTheDropDownIsSpokenAtOnceAndAfterARestart) {
  Open();
  LanguageSelectorDropdown* dropdown = Dropdown();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_NE(dropdown->currentLanguageButton, nullptr);
  EXPECT_EQ(dropdown->currentLanguageButton->nameText->GetText(), "English");
  // A tap on the current language's name opens the list, over the rows above it where the panel
  // has no room below; a tap beside the list folds it and reaches nothing under it.
  Tap(dropdown->currentLanguageButton->GetSceneObject());
  ASSERT_TRUE(dropdown->selectorExpanded);
  platform::Vector3 list[4];
  platform::Vector3 box[4];
  platform::RectTransform::Of(dropdown->expandableContent)->GetWorldCorners(list);
  platform::RectTransform::Of(dropdown->GetSceneObject())->GetWorldCorners(box);
  EXPECT_GE(list[0].y, box[1].y);
  Tap(Modal()->GetSceneObject()->Find("Frame/Panel/language_selector_toggle_row/Name"));
  EXPECT_FALSE(dropdown->selectorExpanded);
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "EN");
  Tap(dropdown->GetSceneObject());
  ASSERT_TRUE(dropdown->selectorExpanded);
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/settings_language_list.png"));
  LanguageSelectionButton* french = nullptr;
  for (const auto& slot : dropdown->languageSelectorHolder->Children()) {
    auto* button = slot->GetComponentInChildren<LanguageSelectionButton>(true);
    if (button != nullptr && button->countryCode == "FR") french = button;
  }
  ASSERT_NE(french, nullptr);
  // The names read in the language the player reads.
  EXPECT_EQ(french->nameText->GetText(), "French");

  Tap(french->GetSceneObject());
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "FR");
  EXPECT_EQ(Settings::LanguageSelectorSetting(), "FR");
  EXPECT_FALSE(dropdown->selectorExpanded);
  EXPECT_EQ(dropdown->currentLanguageButton->nameText->GetText(), "Fran\u00E7ais");
  // The modal speaks the new language.
  auto* title = Modal()->GetSceneObject()->Find("Frame/Panel/Ribbon/Title")->GetComponent<platform::Text>();
  EXPECT_EQ(title->GetText(), "Param\u00E8tres");

  Restart();
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "FR");
  Open();
  EXPECT_EQ(Dropdown()->currentLanguageButton->countryCode, "FR");
}

TEST_F(SettingsModalTest, TheSettingsLookLikeAGameSettingsPanel) {
  Open();
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/settings_modal_controls.png"));
  // Each control sits inside its row, centred on the row's height.
  for (SceneObject* control : {SoundSwitch()->GetSceneObject(), BatterySwitch()->GetSceneObject(),
                               Dropdown()->GetSceneObject()}) {
    SCOPED_TRACE(control->Name());
    const platform::Rect row = platform::RectTransform::Of(control->Parent()->Parent())->WorldRect();
    const platform::Rect box = platform::RectTransform::Of(control)->WorldRect();
    EXPECT_NEAR(box.y + box.height / 2.0f, row.y + row.height / 2.0f, 1.0f);
    EXPECT_GE(box.x, row.x);
    EXPECT_LE(box.XMax(), row.XMax());
  }
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
