#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/exceptions.h"
#include "orlun/level/orlun_level_data.h"

namespace Quenfold {

// A fault in the level data, naming the file and the entry.
class OrlunLevelDataError : public InvalidOperationException {
 public:
  using InvalidOperationException::InvalidOperationException;
};

// The Orlun's level data set: item templates, the three kinds of collections, palettes and layouts.
class OrlunLevelData {
 public:
  static constexpr const char* kItemsFile = "orlun/items.json";
  static constexpr const char* kCollectionsFile = "orlun/collections.json";
  static constexpr const char* kPalettesFile = "orlun/palettes.json";
  static constexpr const char* kLayoutsFile = "orlun/layouts.json";

  // Parses and checks the four texts; raises OrlunLevelDataError on the first fault.
  static std::unique_ptr<OrlunLevelData> FromTexts(std::string_view items, std::string_view collections,
                                                   std::string_view palettes, std::string_view layouts);
  // The data set under resources/orlun/; raises OrlunLevelDataError when a file is missing or faulty.
  static std::unique_ptr<OrlunLevelData> FromResources();

  std::vector<std::unique_ptr<OrlunItemTemplate>> items;
  std::vector<std::unique_ptr<OrlunCollectionKeeper>> collectionStore;
  std::vector<OrlunCollectionKeeper*> itemCollections;
  std::vector<OrlunCollectionKeeper*> architectureCollections;
  std::vector<OrlunCollectionKeeper*> boxesCollections;
  std::vector<std::unique_ptr<OrlunColorPalette>> paletteStore;
  std::vector<OrlunColorPalette*> palettes;
  std::vector<std::unique_ptr<OrlunLayout>> layoutStore;
  std::vector<OrlunLayout*> layouts;
};

// The level data of the build by feature slug, loaded on first use and kept for the process.
class OrlunResources {
 public:
  static constexpr const char* kItemCollections = "OrlunItemCollections";
  static constexpr const char* kArchitectureCollections = "OrlunArchitectureCollections";
  static constexpr const char* kBoxesCollections = "OrlunBoxesCollections";
  static constexpr const char* kColorPalettes = "OrlunColorPalettes";
  static constexpr const char* kLayouts = "OrlunLayouts";

  // The collections of one of the three collection features; raises for another slug.
  static const std::vector<OrlunCollectionKeeper*>& GetCollections(std::string_view featureSlug);
  static const std::vector<OrlunColorPalette*>& GetColorPalettes();
  static const std::vector<OrlunLayout*>& GetLayouts();
  static OrlunLevelData& Data();

  // Tests and tools put their own data set in place; none goes back to the build's.
  static void SetData(std::unique_ptr<OrlunLevelData> data);
  static void ResetForTests() { SetData(nullptr); }
};

}  // namespace Quenfold
