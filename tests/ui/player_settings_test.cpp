/*
 * Checks that the player settings start from their defaults, and that a change is stored and
 * announced on the event bus only when the value differs. The fixture listens to the four settings
 * channels and writes each event into one list of strings, so a test can check the order across
 * channels as well as the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "support/storage_fixture.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

using RAVazuruzud::UserProfileSettings;
using Strings = std::vector<std::string>;

class PlayerSettingsTest : public StorageTest {
 public:
  PlayerSettingsTest() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<UserProfileSettingsChannel::AutoWin>(
        this, [this](auto& e) { heard.push_back("AutoWin " + std::to_string(e.value)); });
    bus.AddListener<UserProfileSettingsChannel::AutoHint>(
        this, [this](auto& e) { heard.push_back("AutoHint " + std::to_string(e.value)); });
    bus.AddListener<UserProfileSettingsChannel::BatterySaver>(
        this, [this](auto& e) { heard.push_back("BatterySaver " + std::to_string(e.value)); });
    bus.AddListener<UserProfileSettingsChannel::LanguageSelector>(
        this, [this](auto& e) { heard.push_back("Language " + e.languageSelected); });
  }
  // Flags are written as numbers, so true reads "1" and false "0".
  Strings heard;
};

TEST_F(PlayerSettingsTest, AFreshInstallHasTheDefaults) {
  EXPECT_TRUE(UserProfileSettings::AutoWinSetting());
  EXPECT_TRUE(UserProfileSettings::AutoHintSetting());
  EXPECT_FALSE(UserProfileSettings::BatterySaverSetting());
  EXPECT_EQ(UserProfileSettings::LanguageSelectorSetting(), "");
}

TEST_F(PlayerSettingsTest, OnlyARealChangeIsStoredAndAnnounced) {
  EXPECT_TRUE(UserProfileSettings::ChangeBatterySaverSetting(true));
  // The fallback passed here, as in the two reads below, is the opposite of the expected value, so
  // a key that was never written fails the check.
  EXPECT_TRUE(QFPlayerPrefs::GetPref("user_battery_setting", false));
  EXPECT_FALSE(UserProfileSettings::ChangeBatterySaverSetting(true));
  // Nothing is stored yet, but the default is already true, so this is no change.
  EXPECT_FALSE(UserProfileSettings::ChangeAutoWinSetting(true));
  EXPECT_TRUE(UserProfileSettings::ChangeAutoWinSetting(false));
  EXPECT_FALSE(QFPlayerPrefs::GetPref("user_auto_win_setting", true));
  EXPECT_TRUE(UserProfileSettings::ChangeAutoHintSetting(false));
  EXPECT_FALSE(QFPlayerPrefs::GetPref("user_auto_hint_setting", true));
  // Five calls, three real changes, in the order they were made.
  EXPECT_EQ(heard, (Strings{"BatterySaver 1", "AutoWin 0", "AutoHint 0"}));
}

TEST_F(PlayerSettingsTest, TheLanguageIsAnnouncedWhenItChangesAndAnEmptyCodeIsRefused) {
  EXPECT_TRUE(UserProfileSettings::ChangeLanguageSelectorSetting("FR"));
  EXPECT_FALSE(UserProfileSettings::ChangeLanguageSelectorSetting("FR"));
  // The stored code is "FR" at this point, so the empty one is refused for being empty and not for
  // being unchanged.
  EXPECT_FALSE(UserProfileSettings::ChangeLanguageSelectorSetting(""));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Country code is null or empty!"));
  EXPECT_EQ(QFPlayerPrefs::GetPref("language_selector", std::string()), "FR");
  EXPECT_EQ(heard, Strings{"Language FR"});
}

}  // namespace
}  // namespace Quenfold
