/*
 * Holds the base addresses that ConfigUrls loads on demand and hands out through its own getters.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"

namespace Quenfold {

class ConfigReader;

enum class ConfigUrlsType : std::int32_t { Staging = 0, Production = 1 };

// The base addresses of one server environment.
class ConfigBaseUrls : public ConfigBase {
 public:
  static constexpr const char* kResourceName = "ConfigBaseUrls";

  // Stays Staging when the file has no configType. The file gives the name, not the number, so
  // "Production" is accepted and 1 is refused.
  ConfigUrlsType configType = ConfigUrlsType::Staging;

  QF_CONFIG_PROPERTY(std::string, Qfanalytics_base, qfanalytics_base)
  QF_CONFIG_PROPERTY(std::string, Xpromo_base, xpromo_base)
  QF_CONFIG_PROPERTY(std::string, Qfapi_base, qfapi_base)

  void Read(const ConfigReader& reader);

 private:
  std::string qfanalytics_base;
  std::string xpromo_base;
  std::string qfapi_base;
};

}  // namespace Quenfold
