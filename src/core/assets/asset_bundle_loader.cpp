/*
 * Opens asset bundles on first use and hands out the same opened bundle afterwards, through one
 * replaceable process-wide loader.
 */
#include "core/assets/asset_bundle_loader.h"

#include "core/util/exceptions.h"
#include "platform/system/resources.h"

namespace Quenfold {
namespace {

std::unique_ptr<AssetBundleLoader>& instance() {
  static std::unique_ptr<AssetBundleLoader> loader;
  return loader;
}

}  // namespace

AssetBundleLoader& AssetBundleLoader::Instance() {
  // Created on first use, so a loader given to SetInstance beforehand takes the place of the
  // default one.
  if (!instance()) instance() = std::make_unique<AssetBundleLoader>();
  return *instance();
}

// The former loader is destroyed with its cached bundles, so references taken from Instance() do
// not survive this call.
void AssetBundleLoader::SetInstance(std::unique_ptr<AssetBundleLoader> loader) { instance() = std::move(loader); }

void AssetBundleLoader::ResetForTests() { instance().reset(); }

std::filesystem::path AssetBundleLoader::StreamingAssetsPath() { return platform::Resources::Root() / "bundles"; }

const platform::AssetBundle& AssetBundleLoader::Bundle(const std::string& name, const std::string& path) {
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto bundle = platform::AssetBundle::LoadFromFile(std::filesystem::path(path) / name);
    // Raised before the cache is touched, so a later call tries the file again.
    if (!bundle) throw Exception("Missing " + name + " asset bundle!");
    it = cache.emplace(name, std::move(bundle)).first;
  }
  return *it->second;
}

}  // namespace Quenfold
