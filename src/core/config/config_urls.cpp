/*
 * Reads three addresses from its own asset and takes the base addresses from a second one, loaded
 * on demand. configBaseUrls and RequireBaseUrls fill the same pointer, so whichever succeeds first
 * serves both; on a failed load the former returns nullptr and the latter throws with the reason.
 */
#include "core/config/config_urls.h"

#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/util/exceptions.h"

namespace Quenfold {

void ConfigUrls::Read(const ConfigReader& reader) {
  reader.Read("cdn_base", cdn_base);
  reader.Read("nagging_cdn_path", nagging_cdn_path);
  reader.Read("logservice_errors", logservice_errors);
}

ConfigBaseUrls* ConfigUrls::configBaseUrls() {
  if (!_configBaseUrls) _configBaseUrls = ConfigManager::TryLoad<ConfigBaseUrls>(ConfigBaseUrls::kResourceName);
  // Ownership stays with the shared pointer: the result may dangle once SetConfigBaseUrls replaces
  // the object or this asset is destroyed.
  return _configBaseUrls.get();
}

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

std::string ConfigUrls::Qfanalytics_base() { return RequireBaseUrls().Qfanalytics_base(); }

std::string ConfigUrls::Xpromo_base() { return RequireBaseUrls().Xpromo_base(); }

std::string ConfigUrls::Qfapi_base() { return RequireBaseUrls().Qfapi_base(); }

}  // namespace Quenfold
