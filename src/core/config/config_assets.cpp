// Reading and the computed members of the smaller configuration assets.
#include <fmt/format.h>

#include "core/config/config_api_keys.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_store.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "platform/system/application.h"

namespace Quenfold {

void ConfigBaseUrls::Read(const ConfigReader& reader) {
  // The asset names the type in text, so a new ConfigUrlsType also needs its name in this table
  // before an asset can select it.
  reader.ReadEnum("configType", configType,
                  {{"Staging", ConfigUrlsType::Staging}, {"Production", ConfigUrlsType::Production}});
  reader.Read("qfanalytics_base", qfanalytics_base);
  reader.Read("xpromo_base", xpromo_base);
  reader.Read("qfapi_base", qfapi_base);
}

void ConfigUrls::Read(const ConfigReader& reader) {
  reader.Read("cdn_base", cdn_base);
  reader.Read("nagging_cdn_path", nagging_cdn_path);
  reader.Read("logservice_errors", logservice_errors);
}

// Loads the asset on first use and keeps it. A failed load returns null and is not remembered, so
// the next call tries again. The object stays held by this ConfigUrls.
ConfigBaseUrls* ConfigUrls::configBaseUrls() {
  if (!_configBaseUrls) _configBaseUrls = ConfigManager::TryLoad<ConfigBaseUrls>(ConfigBaseUrls::kResourceName);
  return _configBaseUrls.get();
}

// Shares the kept object with configBaseUrls but throws when the asset cannot be loaded, with the
// reason from TryLoad in the message, so callers need no null check.
ConfigBaseUrls& ConfigUrls::RequireBaseUrls() {
  if (!_configBaseUrls) {
    std::string why;
    _configBaseUrls = ConfigManager::TryLoad<ConfigBaseUrls>(ConfigBaseUrls::kResourceName, &why);
    if (!_configBaseUrls) {
      throw Exception(std::string("Config ") + ConfigBaseUrls::kResourceName + " missing from build (" + why + ")");
    }
  }
  return *_configBaseUrls;
}

// These three addresses come from the separate ConfigBaseUrls asset, not from the fields Read
// fills, so each call may load it and may throw.
std::string ConfigUrls::Qfanalytics_base() { return RequireBaseUrls().Qfanalytics_base(); }
std::string ConfigUrls::Xpromo_base() { return RequireBaseUrls().Xpromo_base(); }
std::string ConfigUrls::Qfapi_base() { return RequireBaseUrls().Qfapi_base(); }

void ConfigApiKeys::Read(const ConfigReader& reader) {
  reader.Read("bugsnag_api", bugsnag_api);
  reader.Read("grow_mobile_key", grow_mobile_key);
  reader.Read("grow_mobile_secret", grow_mobile_secret);
  reader.Read("mobile_app_track_advertiser_id", mobile_app_track_advertiser_id);
  reader.Read("mobile_app_track_conversion_key", mobile_app_track_conversion_key);
  reader.Read("google_analytics_code", google_analytics_code);
  reader.Read("app_lovin_sdk_key", app_lovin_sdk_key);
  reader.Read("logservice", logservice);
  reader.Read("gpgs_app_id", gpgs_app_id);
  reader.Read("tune_advertiser_id", tune_advertiser_id);
  reader.Read("tune_conversion_key", tune_conversion_key);
  reader.Read("apps_flyer_key", apps_flyer_key);
}

void ConfigStore::Read(const ConfigReader& reader) {
  reader.Read("store_package_prefix", store_package_prefix);
  reader.Read("store_url_id", store_url_id);
  reader.Read("store_url_base", store_url_base);
  reader.Read("android_keystore_alias", android_keystore_alias);
  reader.Read("android_keystore_password", android_keystore_password);
  reader.Read("android_keystore_filename", android_keystore_filename);
}

void ConfigVersion::Read(const ConfigReader& reader) {
  reader.Read("major", major);
  reader.Read("minor", minor);
  reader.Read("android_bundle_version_code", android_bundle_version_code);
  reader.Read("build", build);
  reader.Read("bundle_version_debug", bundle_version_debug);
}

// Major 2, minor 14 and build "3" give "2.14.3". The build is free text, so the result need not be
// a numeric version.
std::string ConfigVersion::GetFullVersion() const { return fmt::format("{}.{}.{}", major, minor, build); }

VersionNumber ConfigVersion::ParseVersion(const std::string& text) {
  std::vector<std::int32_t> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    // Without a further dot the piece runs to the end of the text. After a trailing dot, start
    // equals the text's length, which substr accepts and answers with an empty piece.
    std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::optional<std::int32_t> number = InvariantText::ParseInt32(piece);
    if (!number) throw ArgumentException("Input string was not in a correct format.");
    if (*number < 0) throw ArgumentException("Version's parameters must be greater than or equal to zero.");
    parts.push_back(*number);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) {
    throw ArgumentException("Version string portion was too short or too long.");
  }
  VersionNumber version{parts[0], parts[1]};
  // Parts the text leaves out keep the defaults of VersionNumber.
  if (parts.size() > 2) version.Build = parts[2];
  if (parts.size() > 3) version.Revision = parts[3];
  return version;
}

VersionNumber ConfigVersion::GetFullVersionParsed() const {
  try {
    return ParseVersion(GetFullVersion());
  } catch (const Exception& error) {
    // A build text such as "dev" makes "2.14.dev", which does not parse. A release build reports
    // that as an error, while a debug build carries on with 2.14 and a fixed build number.
    if (!platform::Application::IsDebugBuild()) {
      throw Exception(std::string("App version could not be parsed! ") + error.what());
    }
    return VersionNumber{major, minor, kDebugFallbackBuild};
  }
}

// Joins the parts without their dots: "2.14.3" becomes "2143" and then 2143. A text that does not
// parse as a 32-bit number gives 0.
std::int32_t ConfigVersion::GetIntVersion() const {
  std::string digits = GetFullVersion();
  std::erase(digits, '.');
  return InvariantText::ParseInt32(digits).value_or(0);
}

void ConfigVersion::SetBuildVersion(std::string version) {
  // Called before the assignment, so if it throws, the old build text stays.
  RejectChange();
  build = std::move(version);
}

void ConfigVersion::SetLastCommit(std::string text) {
  RejectChange();
  bundle_version_debug = std::move(text);
}

}  // namespace Quenfold
