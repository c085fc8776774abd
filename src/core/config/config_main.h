/*
 * Declares the settings asset that ConfigManager loads once and shares. Three public fields
 * identify the build, and the derived names are computed from them at each call. The remaining
 * settings are private fields behind generated properties, whose setters throw before storing,
 * while Read writes the fields directly.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"
#include "core/config/project_list.h"
#include "platform/maths/color.h"

namespace Quenfold {

// A declaration is enough here because Read takes the reader by reference.
class ConfigReader;

// Project identity and general settings of the build.
class ConfigMain : public ConfigBase {
 public:
  // Names the file to load, config/ConfigMain.json. The file's "class" entry must also match the
  // type's name, or TryLoad refuses it.
  static constexpr const char* kResourceName = "ConfigMain";
  // These two codes are the ones configBundle accepts, and PlatformName spells them out; support
  // for another platform needs a change in both.
  static constexpr std::int32_t kIPhonePlayer = 8;
  static constexpr std::int32_t kAndroid = 11;

  ProjectList::ProjectCode projectCode = ProjectList::ProjectCode::SDR1;
  // The default 0 matches neither constant above, so configBundle throws until the asset supplies
  // a platform.
  std::int32_t projectRuntimePlatform = 0;  // the engine's platform code
  ProjectList::BuildType buildType = ProjectList::BuildType::Debug;

  // Each getter returns a reference to the field itself, valid only as long as this asset lives;
  // copy the value to keep it longer.
  QF_CONFIG_PROPERTY(std::int32_t, Qfanalytics_send_interval, qfanalytics_send_interval)
  QF_CONFIG_PROPERTY(std::string, Qfanalytics_code, qfanalytics_code)
  QF_CONFIG_PROPERTY(std::int32_t, Default_screen_to_start, default_screen_to_start)
  QF_CONFIG_PROPERTY(std::string, App_name, app_name)
  QF_CONFIG_PROPERTY(std::string, Bundle_identifier, bundle_identifier)
  QF_CONFIG_PROPERTY(std::string, Leaderboard_game, leaderboard_game)
  QF_CONFIG_PROPERTY(std::string, DXL_game_id, dxl_game_id)
  QF_CONFIG_PROPERTY(std::string, Scripting_symbols, scripting_symbols)
  QF_CONFIG_PROPERTY(std::int32_t, Remote_console_server_port, remote_console_server_port)
  QF_CONFIG_PROPERTY(std::int32_t, Android_minimum_dp, android_minimum_dp)
  QF_CONFIG_PROPERTY(std::string, Facebook_app_id, facebook_app_id)
  QF_CONFIG_PROPERTY(bool, GA_advertiser_id_support, ga_advertiser_id_support)
  QF_CONFIG_PROPERTY(std::string, Qfanalytics_type, qfanalytics_type)
  QF_CONFIG_PROPERTY(platform::Color, Notification_color, notification_color)
  QF_CONFIG_PROPERTY(std::string, CloudProjectID, cloudProjectID)
  QF_CONFIG_PROPERTY(std::string, CloudProjectName, cloudProjectName)
  QF_CONFIG_PROPERTY(std::string, AdMobAppId, adMobAppId)

  // "DEV_" for debug builds, the project code, then "_IOS" or "_AND" ("ORL1_AND"). Other
  // platforms raise NotImplementedException.
  std::string configBundle() const;
  // Project code and platform name in lower case: "orl1_android", "orl1_iphoneplayer".
  std::string GetProjectAndPlatform() const;
  // Fixed in code, so no asset entry can change it.
  static std::string CloudOrganizationId() { return "quenfold"; }

  static std::string ProjectCodeName(ProjectList::ProjectCode code);

  void Read(const ConfigReader& reader);

 private:
  // The initial values below hold for keys the asset leaves out. A key that is present replaces
  // its default even when its text is empty.
  std::int32_t qfanalytics_send_interval = 30;
  std::string qfanalytics_code = "dev";
  std::int32_t default_screen_to_start = -1;
  std::string app_name = "Solitaire";
  std::string bundle_identifier;
  std::string leaderboard_game = "editor";
  std::string dxl_game_id;
  std::string scripting_symbols;
  std::int32_t remote_console_server_port = 51000;
  std::int32_t android_minimum_dp = 0;
  std::string facebook_app_id;
  bool ga_advertiser_id_support = false;
  std::string qfanalytics_type;
  platform::Color notification_color = platform::Color::White();
  std::string cloudProjectID;
  std::string cloudProjectName;
  std::string adMobAppId;
};

}  // namespace Quenfold
