#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/app/iresource_loader.h"
#include "core/app/qf_module_bundle.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

// The resource loader the core's tests stand on (the real one lives with the navigation): it
// holds a module bundle and finds the template registered as "<feature>/<resource>".
class BundleLoader : public platform::Component, public Quenfold::IResourceLoader {
 public:
  explicit BundleLoader(std::shared_ptr<Quenfold::QFModuleBundle> bundle) : bundle_(std::move(bundle)) {
    MakeCurrent();
  }

  Quenfold::QFModuleBundle* GetModuleBundle() const override { return bundle_.get(); }
  platform::AssetRef GetAsset(const Quenfold::FeatureSkinElementSlugs& slugs) const override {
    return platform::TemplateRegistry::Asset(slugs.featureSlug.value_or("") + "/" + slugs.resourceSlug.value_or(""));
  }

 private:
  std::shared_ptr<Quenfold::QFModuleBundle> bundle_;
};
