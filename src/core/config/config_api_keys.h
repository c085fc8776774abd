/*
 * Holds the keys and ids of outside services as plain strings that Read fills from a configuration
 * reader. Each key is declared as a property with a public name and backed by a private field.
 */
#pragma once

#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"

namespace Quenfold {

// Declared only, as Read takes it by reference; users of the keys need not include the reader.
class ConfigReader;

// Keys and ids of outside services. The shipped asset leaves them empty; a deployment supplies
// its own file.
class ConfigApiKeys : public ConfigBase {
 public:
  static constexpr const char* kResourceName = "ConfigApiKeys";

  // A new key needs a line here, a private field below and a line in Read.
  QF_CONFIG_PROPERTY(std::string, Bugsnag_api, bugsnag_api)
  QF_CONFIG_PROPERTY(std::string, Grow_mobile_key, grow_mobile_key)
  QF_CONFIG_PROPERTY(std::string, Grow_mobile_secret, grow_mobile_secret)
  QF_CONFIG_PROPERTY(std::string, Mobile_app_track_advertiser_id, mobile_app_track_advertiser_id)
  QF_CONFIG_PROPERTY(std::string, Mobile_app_track_conversion_key, mobile_app_track_conversion_key)
  QF_CONFIG_PROPERTY(std::string, Google_analytics_code, google_analytics_code)
  QF_CONFIG_PROPERTY(std::string, App_lovin_sdk_key, app_lovin_sdk_key)
  QF_CONFIG_PROPERTY(std::string, Logservice, logservice)
  QF_CONFIG_PROPERTY(std::string, Gpgs_app_id, gpgs_app_id)
  QF_CONFIG_PROPERTY(std::string, Tune_advertiser_id, tune_advertiser_id)
  QF_CONFIG_PROPERTY(std::string, Tune_conversion_key, tune_conversion_key)
  QF_CONFIG_PROPERTY(std::string, Apps_flyer_key, apps_flyer_key)

  void Read(const ConfigReader& reader);

 private:
  // The strings start empty, so a key that has not been read is empty text rather than an
  // undefined value.
  std::string bugsnag_api;
  std::string grow_mobile_key;
  std::string grow_mobile_secret;
  std::string mobile_app_track_advertiser_id;
  std::string mobile_app_track_conversion_key;
  std::string google_analytics_code;
  std::string app_lovin_sdk_key;
  std::string logservice;
  std::string gpgs_app_id;
  std::string tune_advertiser_id;
  std::string tune_conversion_key;
  std::string apps_flyer_key;
};

}  // namespace Quenfold
