#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_base.h"
#include "platform/scene/templates.h"
#include "platform/system/asset.h"

namespace Quenfold {

// One named asset of a skin.
struct FeatureSkinInventoryElement {
  FeatureSkinInventoryElement() = default;
  FeatureSkinInventoryElement(std::string elementSlug, platform::AssetRef asset)
      : slug(std::move(elementSlug)), resource(std::move(asset)) {}

  std::string slug;
  platform::AssetRef resource;
};

// One visual variant of a feature and its named assets.
struct FeatureSkinInventory {
  const std::string& Slug() const { return slug; }
  void SetSlug(std::string_view value);  // trimmed

  // The first element's asset of that slug (which may itself be missing). Without one it warns
  // "<skin>: Searching for resource slug <slug> returned null!" and answers nullptr.
  platform::AssetRef GetResourceReference(std::string_view resourceSlug) const;
  bool HasResource(std::string_view resourceSlug) const;
  void AddResource(std::string resourceSlug, platform::AssetRef asset);
  void RemoveResource(std::string_view resourceSlug);
  void RemoveResource(int index);

  std::string slug = "unnamed_skin";
  std::vector<FeatureSkinInventoryElement> Resources;

 private:
  const FeatureSkinInventoryElement* Find(std::string_view resourceSlug) const;
};

// A feature's skins and their assets.
class FeatureInventory : public ConfigBase {
 public:
  static constexpr const char* buildFolderResources = "SkinsInBuild";

  // Both setters refuse any change while the game runs ("Cannot modify values at runtime").
  const std::string& Slug() const { return slug; }
  void SetSlug(std::string_view value);
  std::uint8_t Iteration() const { return iteration; }
  void SetIteration(std::uint8_t value);

  // The first skin, or nullptr.
  const FeatureSkinInventory* GetSkin() const;
  const FeatureSkinInventory* GetSkin(std::string_view skinSlug) const;
  FeatureSkinInventory* GetSkin(std::string_view skinSlug);
  bool HasSkin(std::string_view skinSlug) const { return GetSkin(skinSlug) != nullptr; }
  void AddSkin(std::string skinSlug);
  void RemoveSkin(int index);
  // The first present asset of that slug over the skins in order; every skin asked before it
  // warns as GetResourceReference does.
  platform::AssetRef GetResourceReferenceFromFirstSkin(std::string_view resourceSlug) const;
  // The term, ignoring case, in the slug, the description or a skin's slug.
  bool HasKeyword(std::string_view searchTerm) const;

  std::string slug = "unnamed_feature";
  std::uint8_t iteration = 1;
  std::string Description;
  std::vector<FeatureSkinInventory> Skins;
};

// The feature inventories a build ships.
class RuntimeFeatureBundle : public ConfigBase {
 public:
  // This build's bundle, which features fill at start-up.
  static const std::shared_ptr<RuntimeFeatureBundle>& InBuild();

  // The first inventory of that slug, or nullptr.
  FeatureInventory* Find(std::string_view featureSlug) const;
  // Registers the factory as the template "<feature>/<skin>/<resource>" and lists it under that
  // skin of that feature, both added when missing.
  void AddTemplate(std::string_view featureSlug, std::string_view skinSlug, std::string_view resourceSlug,
                   platform::TemplateRegistry::Factory factory);
  // Lists an asset under that skin of that feature.
  void AddAsset(std::string_view featureSlug, std::string_view skinSlug, std::string_view resourceSlug,
                platform::AssetRef asset);

  std::vector<std::shared_ptr<FeatureInventory>> features;
};

}  // namespace Quenfold
