/*
 * Holds the store link parts and signing settings as plain text, filled by Read and then served
 * through getters. GetFullStoreUrl joins the base and the id with nothing between them, so any
 * separator has to be part of one of the two values.
 */
#pragma once

#include <string>

#include "core/config/config_base.h"
#include "core/config/config_property.h"

namespace Quenfold {

class ConfigReader;

// Store links and package signing settings.
class ConfigStore : public ConfigBase {
 public:
  // ConfigManager builds the file name from this, config/ConfigStore.json.
  static constexpr const char* kResourceName = "ConfigStore";

  QF_CONFIG_PROPERTY(std::string, Store_package_prefix, store_package_prefix)
  QF_CONFIG_PROPERTY(std::string, Store_url_id, store_url_id)
  QF_CONFIG_PROPERTY(std::string, Store_url_base, store_url_base)
  QF_CONFIG_PROPERTY(std::string, Android_keystore_alias, android_keystore_alias)
  QF_CONFIG_PROPERTY(std::string, Android_keystore_password, android_keystore_password)
  QF_CONFIG_PROPERTY(std::string, Android_keystore_filename, android_keystore_filename)

  std::string GetFullStoreUrl() const { return store_url_base + store_url_id; }

  void Read(const ConfigReader& reader);

 private:
  std::string store_package_prefix;
  std::string store_url_id;
  std::string store_url_base;
  std::string android_keystore_alias;
  std::string android_keystore_password;
  std::string android_keystore_filename;
};

}  // namespace Quenfold
