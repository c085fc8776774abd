#pragma once

#include "core/modules/feature_skin_element_slugs.h"
#include "platform/system/asset.h"

namespace Quenfold {

class QFModuleBundle;

// The scene's resource loader as the core sees it. The loader itself belongs to the navigation,
// which resolves feature skins and gathers what the registered screens preload; the live one
// makes itself current here, so the module start-up reaches the build's module bundle and the
// templates of its managers.
class IResourceLoader {
 public:
  // The live loader. Raises NullReferenceException when none exists yet.
  static IResourceLoader& Current();
  static IResourceLoader* CurrentOrNull();

  // The bundle the loader holds; nullptr when it holds none.
  virtual QFModuleBundle* GetModuleBundle() const = 0;
  // The asset at the address; errors of a missing feature or skin reach the caller.
  virtual platform::AssetRef GetAsset(const FeatureSkinElementSlugs& slugs) const = 0;

 protected:
  IResourceLoader() = default;
  ~IResourceLoader();
  IResourceLoader(const IResourceLoader&) = delete;
  IResourceLoader& operator=(const IResourceLoader&) = delete;

  // Makes this loader the live one; it stays so until it goes away or another takes its place.
  void MakeCurrent();
};

}  // namespace Quenfold
