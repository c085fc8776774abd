#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/config/config_base_urls.h"
#include "core/config/config_reader.h"
#include "core/util/type_name.h"

namespace Quenfold {

class ConfigMain;
class ConfigApiKeys;
class ConfigUrls;
class ConfigStore;
class ConfigVersion;

// The build's configuration assets, each read from resources/config/<Name>.json on first use and
// kept. A missing or unreadable asset raises "Config <Name> missing from build" followed by the
// reason in brackets, at every access until it can be read.
class ConfigManager {
 public:
  enum class Configs { ConfigMain = 0, ConfigApiKeys = 1, ConfigUrls = 2, ConfigStore = 3 };
  enum class ProjectSettings { ProjectSettings = 0 };
  using ConfigUrlsType = Quenfold::ConfigUrlsType;

  static constexpr const char* kFolder = "config/";

  static Quenfold::ConfigMain& ConfigMain();
  static Quenfold::ConfigApiKeys& ConfigApiKeys();
  static Quenfold::ConfigUrls& ConfigUrls();
  static Quenfold::ConfigStore& ConfigStore();
  static Quenfold::ConfigVersion& ConfigVersion();

  // The application's data folder cut after its last "/" (its parent, with a trailing "/").
  static std::string GetRAVazuruzudPath();

  // The asset of class T under that resource name; nullptr when the file is missing, malformed
  // or holds another class, with the reason in `whyMissing`.
  template <class T>
  static std::shared_ptr<T> TryLoad(const std::string& resourceName, std::string* whyMissing = nullptr) {
    std::optional<std::string> text = ReadAssetText(resourceName, whyMissing);
    if (!text) return nullptr;
    try {
      ConfigReader reader(*text, FileNameOf(resourceName));
      if (reader.ClassName() != ShortTypeName(typeid(T))) {
        if (whyMissing) *whyMissing = reader.FileName() + " holds \"" + reader.ClassName() + "\", not " + ShortTypeName(typeid(T));
        return nullptr;
      }
      auto asset = std::make_shared<T>();
      asset->Read(reader);
      return asset;
    } catch (const ConfigFileError& error) {
      if (whyMissing) *whyMissing = error.what();
      return nullptr;
    }
  }

  // Forgets every loaded asset.
  static void ResetForTests();

 private:
  static std::string FileNameOf(const std::string& resourceName);
  static std::optional<std::string> ReadAssetText(const std::string& resourceName, std::string* whyMissing);
};

}  // namespace Quenfold
