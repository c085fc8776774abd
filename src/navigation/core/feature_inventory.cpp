/*
 * Keeps a three-level catalogue: the bundle holds features, a feature holds skins and a skin holds
 * assets, found by exact slug in a linear search. Entries arrive through AddTemplate, which
 * registers a factory and hands a matching asset to AddAsset, or through AddAsset directly, which
 * adds the feature and the skin when they are missing. Lookups go down the same way, from the
 * bundle's Find to GetSkin to GetResourceReference. Skins and resources are stored by value in
 * vectors, so a pointer into one of them holds only until that vector changes.
 */
#include "navigation/core/feature_inventory.h"

#include <algorithm>
#include <cctype>

#include "core/util/logger.h"

namespace Quenfold {
namespace {

std::string Trimmed(std::string_view value) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!value.empty() && blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && blank(value.back())) value.remove_suffix(1);
  return std::string(value);
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a byte above 127 could become as a plain char.
std::string Lower(std::string_view value) {
  std::string out(value);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

void FeatureSkinInventory::SetSlug(std::string_view value) { slug = Trimmed(value); }

const FeatureSkinInventoryElement* FeatureSkinInventory::Find(std::string_view resourceSlug) const {
  for (const FeatureSkinInventoryElement& element : Resources) {
    if (element.slug == resourceSlug) return &element;
  }
  return nullptr;
}

// An element listed with a null asset is answered with null and no warning; the warning is for a
// slug without an element.
platform::AssetRef FeatureSkinInventory::GetResourceReference(std::string_view resourceSlug) const {
  if (const FeatureSkinInventoryElement* element = Find(resourceSlug)) return element->resource;
  Logger::Warn(slug + ": Searching for resource slug " + std::string(resourceSlug) + " returned null!");
  return nullptr;
}

bool FeatureSkinInventory::HasResource(std::string_view resourceSlug) const {
  const FeatureSkinInventoryElement* element = Find(resourceSlug);
  return element != nullptr && element->resource != nullptr;
}

// A slug that already has an asset keeps it, so replacing one takes a RemoveResource first, as
// AddAsset does.
void FeatureSkinInventory::AddResource(std::string resourceSlug, platform::AssetRef asset) {
  if (HasResource(resourceSlug)) return;
  Resources.emplace_back(std::move(resourceSlug), std::move(asset));
}

void FeatureSkinInventory::RemoveResource(std::string_view resourceSlug) {
  auto it = std::find_if(Resources.begin(), Resources.end(),
                         [&](const FeatureSkinInventoryElement& e) { return e.slug == resourceSlug; });
  if (it != Resources.end()) Resources.erase(it);
}

void FeatureSkinInventory::RemoveResource(int index) {
  if (index >= 0 && index < static_cast<int>(Resources.size())) Resources.erase(Resources.begin() + index);
}

void FeatureInventory::SetSlug(std::string_view value) {
  RejectChange();
  slug = Trimmed(value);
}

void FeatureInventory::SetIteration(std::uint8_t value) {
  RejectChange();
  iteration = value;
}

const FeatureSkinInventory* FeatureInventory::GetSkin() const { return Skins.empty() ? nullptr : &Skins.front(); }

const FeatureSkinInventory* FeatureInventory::GetSkin(std::string_view skinSlug) const {
  for (const FeatureSkinInventory& skin : Skins) {
    if (skin.slug == skinSlug) return &skin;
  }
  return nullptr;
}

// The const_cast only takes off the const that this line put on to reach the other overload.
FeatureSkinInventory* FeatureInventory::GetSkin(std::string_view skinSlug) {
  return const_cast<FeatureSkinInventory*>(static_cast<const FeatureInventory*>(this)->GetSkin(skinSlug));
}

void FeatureInventory::AddSkin(std::string skinSlug) {
  if (HasSkin(skinSlug)) return;
  FeatureSkinInventory skin;
  skin.slug = std::move(skinSlug);
  Skins.push_back(std::move(skin));
}

void FeatureInventory::RemoveSkin(int index) {
  if (index >= 0 && index < static_cast<int>(Skins.size())) Skins.erase(Skins.begin() + index);
}

// If only the second of two skins has "icon", the first one warns and the second one's asset is
// returned.
platform::AssetRef FeatureInventory::GetResourceReferenceFromFirstSkin(std::string_view resourceSlug) const {
  for (const FeatureSkinInventory& skin : Skins) {
    if (platform::AssetRef asset = skin.GetResourceReference(resourceSlug)) return asset;
  }
  return nullptr;
}

// An empty term matches every feature, since find reports an empty string at position 0.
bool FeatureInventory::HasKeyword(std::string_view searchTerm) const {
  const std::string term = Lower(searchTerm);
  if (Lower(slug).find(term) != std::string::npos) return true;
  if (Lower(Description).find(term) != std::string::npos) return true;
  for (const FeatureSkinInventory& skin : Skins) {
    if (Lower(skin.slug).find(term) != std::string::npos) return true;
  }
  return false;
}

const std::shared_ptr<RuntimeFeatureBundle>& RuntimeFeatureBundle::InBuild() {
  static const std::shared_ptr<RuntimeFeatureBundle> bundle = std::make_shared<RuntimeFeatureBundle>();
  return bundle;
}

FeatureInventory* RuntimeFeatureBundle::Find(std::string_view featureSlug) const {
  for (const auto& feature : features) {
    if (feature && feature->slug == featureSlug) return feature.get();
  }
  return nullptr;
}

void RuntimeFeatureBundle::AddAsset(std::string_view featureSlug, std::string_view skinSlug,
                                    std::string_view resourceSlug, platform::AssetRef asset) {
  FeatureInventory* feature = Find(featureSlug);
  if (feature == nullptr) {
    auto made = std::make_shared<FeatureInventory>();
    // Written to the field directly, so neither the trimming nor the runtime check of SetSlug
    // applies.
    made->slug = std::string(featureSlug);
    // The raw pointer stays good after the move below, which passes on ownership but leaves the
    // object in place.
    feature = made.get();
    features.push_back(std::move(made));
  }
  feature->AddSkin(std::string(skinSlug));
  // Fetched after AddSkin, which may grow the vector and move the skins already in it.
  FeatureSkinInventory* skin = feature->GetSkin(skinSlug);
  // A repeated registration replaces the listed asset.
  skin->RemoveResource(resourceSlug);
  skin->AddResource(std::string(resourceSlug), std::move(asset));
}

void RuntimeFeatureBundle::AddTemplate(std::string_view featureSlug, std::string_view skinSlug,
                                       std::string_view resourceSlug, platform::TemplateRegistry::Factory factory) {
  // Feature "shop", skin "gold" and resource "row" give "shop/gold/row".
  std::string name = std::string(featureSlug) + "/" + std::string(skinSlug) + "/" + std::string(resourceSlug);
  platform::TemplateRegistry::Register(name, std::move(factory));
  AddAsset(featureSlug, skinSlug, resourceSlug, std::make_shared<const platform::TemplateAsset>(name));
}

}  // namespace Quenfold
