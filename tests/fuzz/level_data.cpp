// The Orlun level data read from any four texts (the input split at its NULs: items,
// collections, palettes, layouts, as the game ships them under resources/orlun/): a faulty set is
// refused with a level-data error naming its file, never another failure, and a set that loads
// holds only collections whose items are its own templates, for every container the floors ask.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/orlun_types.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::OrlunLevelData;

void CheckCollections(const std::vector<Quenfold::OrlunCollectionKeeper*>& collections,
                      const std::set<const Quenfold::OrlunItemTemplate*>& own) {
  for (const auto* collection : collections) {
    Check(collection != nullptr, "a collection of a loaded set is there");
    for (const auto* item : collection->Items()) Check(own.count(item) == 1, "a collection holds the set's own templates");
    for (int container = 0; container < Quenfold::kContainerCount; ++container) {
      for (const auto* item : collection->GetAllItemsFor(static_cast<Quenfold::Container>(container), 7)) {
        Check(own.count(item) == 1, "a container's items are the set's own templates");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  std::vector<std::string> parts = Parts(Text(data, size));
  parts.resize(4);
  std::unique_ptr<OrlunLevelData> set;
  try {
    set = OrlunLevelData::FromTexts(parts[0], parts[1], parts[2], parts[3]);
  } catch (const Quenfold::OrlunLevelDataError& e) {
    Check(std::string(e.what()).find("orlun/") == 0, "a refusal names the file at fault");
    return 0;
  } catch (const std::exception& e) {
    Broken(std::string("faulty level data is refused as such, not with: ") + e.what());
  }
  Check(set != nullptr, "a set that loads is there");
  std::set<const Quenfold::OrlunItemTemplate*> own;
  for (const auto& item : set->items) own.insert(item.get());
  CheckCollections(set->itemCollections, own);
  CheckCollections(set->architectureCollections, own);
  CheckCollections(set->boxesCollections, own);
  for (const auto* palette : set->palettes) Check(palette != nullptr, "a palette of a loaded set is there");
  for (const auto* layout : set->layouts) Check(layout != nullptr, "a layout of a loaded set is there");
  return 0;
}
