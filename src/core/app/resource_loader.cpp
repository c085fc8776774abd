#include "core/app/resource_loader.h"

#include "core/app/qf_module_bundle.h"
#include "core/util/exceptions.h"
#include "platform/scene/templates.h"

namespace Quenfold {

ResourceLoader::ResourceLoader(std::shared_ptr<QFModuleBundle> bundle) : qfModuleBundle(std::move(bundle)) {
  Current() = this;
}

ResourceLoader::~ResourceLoader() {
  if (Current() == this) Current() = nullptr;
}

ResourceLoader*& ResourceLoader::Current() {
  static ResourceLoader* current = nullptr;
  return current;
}

QFModuleBundle* ResourceLoader::GetCurrentModuleBundle() {
  if (Current() == nullptr) throw NullReferenceException();
  return Current()->qfModuleBundle.get();
}

std::string ResourceLoader::GetSkinAsset(const FeatureSkinElementSlugs& slugs) {
  std::string name = slugs.TemplateName();
  if (platform::TemplateRegistry::Has(name)) return name;
  if (!slugs.skinSlug.empty()) {
    throw Exception("Feature skins missing from build (no skin) " + slugs.featureSlug + " " + slugs.skinSlug);
  }
  throw Exception("Template " + name + " missing from build");
}

}  // namespace Quenfold
