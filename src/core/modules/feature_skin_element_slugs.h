#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/system/asset.h"

namespace Quenfold {

// The address of one asset: the feature it belongs to, the skin of that feature (missing means
// any skin) and the resource's own slug; or, with a direct reference, the asset itself.
struct FeatureSkinElementSlugs {
  FeatureSkinElementSlugs() = default;
  FeatureSkinElementSlugs(std::optional<std::string> featureSlug, std::optional<std::string> resourceSlug,
                          std::optional<std::string> skinSlug = std::nullopt)
      : featureSlug(std::move(featureSlug)), skinSlug(std::move(skinSlug)), resourceSlug(std::move(resourceSlug)) {}
  explicit FeatureSkinElementSlugs(platform::AssetRef reference) : directReference(std::move(reference)) {}

  // Equal slugs (a missing one equals only a missing one) and the same referenced asset.
  friend bool operator==(const FeatureSkinElementSlugs& a, const FeatureSkinElementSlugs& b) {
    return a.featureSlug == b.featureSlug && a.skinSlug == b.skinSlug && a.resourceSlug == b.resourceSlug &&
           a.directReference == b.directReference;
  }

  // The slugs' hashes combined; a missing slug adds nothing.
  std::size_t Hash() const {
    auto of = [](const std::optional<std::string>& slug) {
      return slug ? std::hash<std::string>{}(*slug) : std::size_t{0};
    };
    return of(featureSlug) ^ of(resourceSlug) ^ of(skinSlug);
  }

  // "[FeatureSkinElementSlugs: featureSlug=a, skinSlug=, resourceSlug=b, reference=null]".
  std::string ToString() const {
    return "[FeatureSkinElementSlugs: featureSlug=" + featureSlug.value_or("") + ", skinSlug=" + skinSlug.value_or("") +
           ", resourceSlug=" + resourceSlug.value_or("") +
           ", reference=" + (directReference ? directReference->ToString() : std::string("null")) + "]";
  }

  std::optional<std::string> featureSlug;
  std::optional<std::string> skinSlug;
  std::optional<std::string> resourceSlug;
  platform::AssetRef directReference;
};

}  // namespace Quenfold
