/*
 * Loads each configuration asset at its first access and keeps it for later ones. The accessors
 * pass their slot of the one shared Cache to Cached, which returns the kept asset or calls
 * TryLoad; that fetches the text through ReadAssetText and has the asset read itself.
 */
#include "core/config/config_manager.h"

#include "core/config/config_api_keys.h"
#include "core/config/config_main.h"
#include "core/config/config_store.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/util/exceptions.h"
#include "platform/system/application.h"
#include "platform/system/resources.h"

namespace Quenfold {
namespace {

struct Cache {
  std::shared_ptr<ConfigMain> configMain;
  std::shared_ptr<ConfigApiKeys> configApiKeys;
  std::shared_ptr<ConfigUrls> configUrls;
  std::shared_ptr<ConfigStore> configStore;
  std::shared_ptr<ConfigVersion> configVersion;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

template <class T>
T& Cached(std::shared_ptr<T>& slot) {
  // The slot is filled only by a successful load. After a failure it stays empty, which is why the
  // next access tries again.
  if (!slot) {
    std::string why;
    slot = ConfigManager::TryLoad<T>(T::kResourceName, &why);
    if (!slot) throw Exception(std::string("Config ") + T::kResourceName + " missing from build (" + why + ")");
  }
  return *slot;
}

}  // namespace

// "ConfigMain" becomes "config/ConfigMain.json".
std::string ConfigManager::FileNameOf(const std::string& resourceName) {
  return std::string(kFolder) + resourceName + ".json";
}

std::optional<std::string> ConfigManager::ReadAssetText(const std::string& resourceName, std::string* whyMissing) {
  std::optional<std::string> text = platform::Resources::LoadText(FileNameOf(resourceName));
  if (!text && whyMissing) *whyMissing = FileNameOf(resourceName) + " not found";
  return text;
}

// The return type is looked up in the namespace, where the name is the class. Inside ConfigManager
// the same name is the accessor, hence the qualified types in the header.
ConfigMain& ConfigManager::ConfigMain() { return Cached(TheCache().configMain); }
ConfigApiKeys& ConfigManager::ConfigApiKeys() { return Cached(TheCache().configApiKeys); }
ConfigUrls& ConfigManager::ConfigUrls() { return Cached(TheCache().configUrls); }
ConfigStore& ConfigManager::ConfigStore() { return Cached(TheCache().configStore); }
ConfigVersion& ConfigManager::ConfigVersion() { return Cached(TheCache().configVersion); }

std::string ConfigManager::GetRAVazuruzudPath() {
  std::string path = platform::Application::PersistentDataPath().string();
  std::size_t slash = path.rfind('/');
  // "/data/app/files" gives "/data/app/"; a path without a "/" comes back whole.
  return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

// The cache lets go of its assets here, so references obtained earlier from the accessors must not
// be used afterwards.
void ConfigManager::ResetForTests() { TheCache() = Cache(); }

}  // namespace Quenfold
