#pragma once

#include <memory>
#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"

namespace Quenfold {

class ConfigBaseUrls;
class ConfigReader;

// Service addresses; the base addresses come from the ConfigBaseUrls asset, loaded on first use.
class ConfigUrls : public ConfigBase {
 public:
  static constexpr const char* kResourceName = "ConfigUrls";

  QF_CONFIG_PROPERTY(std::string, Cdn_base, cdn_base)
  QF_CONFIG_PROPERTY(std::string, Nagging_cdn_path, nagging_cdn_path)
  QF_CONFIG_PROPERTY(std::string, Logservice_errors, logservice_errors)

  // Loads "ConfigBaseUrls" on first use; nullptr when the build has no such asset (the next
  // read tries again).
  ConfigBaseUrls* configBaseUrls();
  void SetConfigBaseUrls(std::shared_ptr<ConfigBaseUrls> urls) { _configBaseUrls = std::move(urls); }

  // The same-named fields of configBaseUrls; they raise "Config ConfigBaseUrls missing from
  // build" when there is none. Setting them does nothing.
  std::string Qfanalytics_base();
  std::string Xpromo_base();
  std::string Qfapi_base();
  void SetQfanalytics_base(const std::string&) {}
  void SetXpromo_base(const std::string&) {}
  void SetQfapi_base(const std::string&) {}

  void Read(const ConfigReader& reader);

 private:
  ConfigBaseUrls& RequireBaseUrls();

  std::string cdn_base;
  std::string nagging_cdn_path;
  std::shared_ptr<ConfigBaseUrls> _configBaseUrls;
  std::string logservice_errors;
};

}  // namespace Quenfold
