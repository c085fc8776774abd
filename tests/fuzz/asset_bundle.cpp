// The asset bundle read from any file, and written from any entries (the input split at its
// NULs: a bundle file, then type, path and bytes of each entry to write): reading never fails,
// and a bundle the writer accepts reads back with every entry as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/assets/asset_bundle.h"
#include "platform/system/asset.h"

namespace {

using namespace QuenfoldFuzz;
using platform::AssetBundle;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const std::vector<std::string> parts = Parts(Text(data, size));
  const auto file = DataFolder::Path() / "fuzzed.bundle";
  WriteFile(file, parts[0]);
  if (auto bundle = AssetBundle::LoadFromFile(file)) {
    // A text asset holds exactly its entry's bytes.
    if (const AssetBundle::Entry* entry = bundle->Find("a", "TextAsset")) {
      Check(bundle->LoadAsset<platform::TextAsset>("a")->Text() == entry->bytes, "an asset holds its entry's bytes");
    }
  }

  std::vector<AssetBundle::Entry> entries;
  for (std::size_t i = 1; i + 2 < parts.size(); i += 3) entries.push_back({parts[i], parts[i + 1], parts[i + 2]});
  if (!AssetBundle::Write(file, entries)) return 0;
  const auto bundle = AssetBundle::LoadFromFile(file);
  Check(bundle != nullptr, "a bundle the writer accepts reads back");
  for (const auto& entry : entries) {
    const AssetBundle::Entry* read = bundle->Find(entry.path, entry.type);
    Check(read != nullptr, "every written entry reads back");
    // The first entry of a path and type is the one found.
    for (const auto& first : entries) {
      if (first.path == entry.path && first.type == entry.type) {
        Check(read->bytes == first.bytes, "an entry reads back with its bytes");
        break;
      }
    }
  }
  return 0;
}
