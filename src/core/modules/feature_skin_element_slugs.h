#pragma once

#include <string>
#include <utility>

namespace Quenfold {

// The address of a skinnable object template: feature, resource and (optional) skin.
struct FeatureSkinElementSlugs {
  FeatureSkinElementSlugs() = default;
  FeatureSkinElementSlugs(std::string featureSlug, std::string resourceSlug, std::string skinSlug = {})
      : featureSlug(std::move(featureSlug)),
        resourceSlug(std::move(resourceSlug)),
        skinSlug(std::move(skinSlug)) {}

  // The template registry name: "feature/resource", or "feature/skin/resource" for a skin.
  std::string TemplateName() const {
    return skinSlug.empty() ? featureSlug + "/" + resourceSlug
                            : featureSlug + "/" + skinSlug + "/" + resourceSlug;
  }

  std::string featureSlug;
  std::string resourceSlug;
  std::string skinSlug;
};

}  // namespace Quenfold
