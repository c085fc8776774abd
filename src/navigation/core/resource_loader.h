#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/qf_behaviour.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "core/app/iresource_loader.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/node_resources.h"
#include "platform/frame/routine.h"
#include "platform/scene/templates.h"
#include "platform/system/asset.h"

namespace platform {
struct AudioClip;
}

namespace Quenfold {

class QFModuleBundle;

// Finds assets by feature, skin and resource slug through the build's feature inventories,
// loads path-addressed assets through a cache, holds the build's module bundle, and gathers from
// every registered navigation node what the splash screen preloads. One per process: a second
// one destroys its own object.
class ResourceLoader : public QFBehaviour, public IResourceLoader {
 public:
  explicit ResourceLoader(std::shared_ptr<QFModuleBundle> moduleBundle = nullptr,
                          std::shared_ptr<RuntimeFeatureBundle> features = RuntimeFeatureBundle::InBuild());
  ~ResourceLoader() override;

  // The live loader, or nullptr.
  static ResourceLoader* instance();

  // The asset at the address: the direct reference when set; else, from the feature's inventory,
  // the first skin that has the resource (no skin named) or the named skin's resource (no
  // fallback). A feature or named skin the build lacks raises "Feature skins missing from build
  // (no SO) <address>" or "Feature skins missing from build (no skin) <feature> <skin>".
  static platform::AssetRef GetSkinAsset(const FeatureSkinElementSlugs& slugs);
  template <class T>
  static std::shared_ptr<const T> GetSkinAsset(const FeatureSkinElementSlugs& slugs) {
    return std::dynamic_pointer_cast<const T>(GetSkinAsset(slugs));
  }
  template <class T>
  static std::shared_ptr<const T> Load(const FeatureSkinElementSlugs& slugs) {
    return GetSkinAsset<T>(slugs);
  }
  // The asset as an object template; nullptr when it is something else or missing.
  static std::shared_ptr<const platform::TemplateAsset> LoadPrefab(const FeatureSkinElementSlugs& slugs);
  static std::shared_ptr<const platform::TemplateAsset> LoadPrefab(std::optional<std::string> featureSlug,
                                                                   std::optional<std::string> resourceSlug,
                                                                   std::optional<std::string> skinSlug = std::nullopt);
  static FeatureInventory& GetFeatureInBuild(const FeatureSkinElementSlugs& slugs);
  // Whether the running loader's build has the feature the slugs name (a direct reference has none).
  static bool HasFeatureInBuild(const FeatureSkinElementSlugs& slugs);

  // The asset at a path, remembered (a missing one too) by the live loader; without one, loaded
  // from the build each time.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(LoadPath(path));
  }
  static platform::AssetRef LoadPath(std::string_view path);

  // The live loader's module bundle; raises NullReferenceException without a loader.
  static QFModuleBundle* GetCurrentModuleBundle();
  // The build keeps nothing to unload; kept for the callers that ask.
  static void UnloadUnusedAssets() {}
  static platform::Routine UnloadUnusedAssetsAsync();

  static constexpr const char* kSoundsFolder = "sounds";

  // The sound clip at the address: resources/sounds/<feature>[/<skin>]/<resource>.wav, read once
  // and kept. nullptr when the feature has no such clip; a feature without a sounds folder raises
  // "Feature <feature> missing from build".
  static std::shared_ptr<const platform::AudioClip> LoadAudioClip(const FeatureSkinElementSlugs& slugs);
  static void ForgetAudioClipsForTests();

  const NodeResources& GetNodePaths() const { return nodeResourcePaths; }

  QFModuleBundle* GetModuleBundle() const override { return qfModuleBundle.get(); }
  platform::AssetRef GetAsset(const FeatureSkinElementSlugs& slugs) const override;

  std::shared_ptr<RuntimeFeatureBundle> assetBundle;
  std::shared_ptr<QFModuleBundle> qfModuleBundle;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static ResourceLoader& Live();
  platform::AssetRef Resolve(const FeatureSkinElementSlugs& slugs) const;
  FeatureInventory& FeatureOf(const FeatureSkinElementSlugs& slugs) const;
  platform::AssetRef CachedLoad(std::string_view path);

  std::map<std::string, platform::AssetRef, std::less<>> resourceCache;
  NodeResources nodeResourcePaths;
};

}  // namespace Quenfold
