#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/assets/asset_bundle.h"

namespace Quenfold {

// Loads assets out of bundle files and keeps every opened bundle for the process, keyed by the
// bundle's name alone: once open, later loads use it whatever bundle path they give.
class AssetBundleLoader {
 public:
  static AssetBundleLoader& Instance();
  static void SetInstance(std::unique_ptr<AssetBundleLoader> loader);
  static void ResetForTests();

  // Where bundles ship: the "bundles" folder of the application's resources.
  static std::filesystem::path StreamingAssetsPath();

  template <class T>
  std::shared_ptr<const T> LoadAsset(const std::string& assetBundleName, const std::string& assetPath) {
    return LoadAsset<T>(assetBundleName, StreamingAssetsPath().string(), assetPath);
  }
  // Raises "Missing <name> asset bundle!" when the bundle cannot be opened (nothing is cached
  // then); none when the bundle has no such asset of that type.
  template <class T>
  std::shared_ptr<const T> LoadAsset(const std::string& assetBundleName, const std::string& assetBundlePath,
                             const std::string& assetPath) {
    return Bundle(assetBundleName, assetBundlePath).LoadAsset<T>(assetPath);
  }

 private:
  const platform::AssetBundle& Bundle(const std::string& name, const std::string& path);

  std::map<std::string, std::unique_ptr<platform::AssetBundle>> cache;
};

}  // namespace Quenfold
