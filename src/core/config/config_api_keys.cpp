/*
 * Copies the service keys from a configuration reader into the object's fields, one call per key.
 * The quoted names are the ones looked up in the configuration, so they must change together with
 * the asset, whatever the fields are called.
 */
#include "core/config/config_api_keys.h"

#include "core/config/config_reader.h"

namespace Quenfold {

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

}  // namespace Quenfold
