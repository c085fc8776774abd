/*
 * Fills the project settings from their asset and derives the identifying names from them. The
 * project code, platform and build type that Read stores are the input of configBundle and
 * GetProjectAndPlatform, both of which get the code's text from ProjectCodeName. They differ on a
 * platform code they don't know: the first throws, the second puts the number in the name.
 */
#include "core/config/config_main.h"

#include "core/config/config_reader.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"

namespace Quenfold {
namespace {

// An unknown code becomes its decimal text, so the default settings (SDR1, platform 0) give
// "sdr1_0" in GetProjectAndPlatform.
std::string PlatformName(std::int32_t code) {
  switch (code) {
    case ConfigMain::kIPhonePlayer: return "IPhonePlayer";
    case ConfigMain::kAndroid: return "Android";
    default: return std::to_string(code);
  }
}

}  // namespace

// Must stay in step with the name table in Read: a project code added only there would show up in
// the bundle names as a bare number.
std::string ConfigMain::ProjectCodeName(ProjectList::ProjectCode code) {
  switch (code) {
    case ProjectList::ProjectCode::SDR1: return "SDR1";
    case ProjectList::ProjectCode::ORL1: return "ORL1";
    case ProjectList::ProjectCode::CRV1: return "CRV1";
  }
  return std::to_string(static_cast<std::int32_t>(code));
}

std::string ConfigMain::configBundle() const {
  // A debug build of ORL1 for Android collects "DEV_", then "ORL1", then "_AND", giving
  // "DEV_ORL1_AND".
  std::string bundle = buildType == ProjectList::BuildType::Debug ? "DEV_" : "";
  bundle += ProjectCodeName(projectCode);
  if (projectRuntimePlatform == kIPhonePlayer) return bundle + "_IOS";
  if (projectRuntimePlatform == kAndroid) return bundle + "_AND";
  throw NotImplementedException();
}

std::string ConfigMain::GetProjectAndPlatform() const {
  return InvariantText::ToLower(ProjectCodeName(projectCode) + "_" + PlatformName(projectRuntimePlatform));
}

void ConfigMain::Read(const ConfigReader& reader) {
  reader.ReadEnum("projectCode", projectCode,
                  {{"SDR1", ProjectList::ProjectCode::SDR1},
                   {"ORL1", ProjectList::ProjectCode::ORL1},
                   {"CRV1", ProjectList::ProjectCode::CRV1}});
  // Read as a plain number with no check against the known platforms; an unsupported one shows
  // only when configBundle is called.
  reader.Read("projectRuntimePlatform", projectRuntimePlatform);
  reader.ReadEnum("buildType", buildType,
                  {{"Debug", ProjectList::BuildType::Debug}, {"Release", ProjectList::BuildType::Release}});
  reader.Read("qfanalytics_send_interval", qfanalytics_send_interval);
  reader.Read("qfanalytics_code", qfanalytics_code);
  reader.Read("default_screen_to_start", default_screen_to_start);
  reader.Read("app_name", app_name);
  reader.Read("bundle_identifier", bundle_identifier);
  reader.Read("leaderboard_game", leaderboard_game);
  reader.Read("dxl_game_id", dxl_game_id);
  reader.Read("scripting_symbols", scripting_symbols);
  reader.Read("remote_console_server_port", remote_console_server_port);
  reader.Read("android_minimum_dp", android_minimum_dp);
  reader.Read("facebook_app_id", facebook_app_id);
  reader.Read("ga_advertiser_id_support", ga_advertiser_id_support);
  reader.Read("qfanalytics_type", qfanalytics_type);
  reader.Read("notification_color", notification_color);
  reader.Read("cloudProjectID", cloudProjectID);
  reader.Read("cloudProjectName", cloudProjectName);
  reader.Read("adMobAppId", adMobAppId);
}

}  // namespace Quenfold
