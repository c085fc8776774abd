#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A raw asset read out of a bundle: a text or binary blob ("TextAsset" in the bundles).
struct TextAsset {
  static constexpr const char* kBundleType = "TextAsset";
  std::string name;
  std::string bytes;
  std::string_view text() const { return bytes; }
};

// An archive of assets stored as one file. The file starts with the line "QFBUNDLE 1"; each asset
// follows as a line "<type> <byte count> <path>" and then exactly that many bytes and a line break.
class AssetBundle {
 public:
  struct Entry {
    std::string type;
    std::string path;
    std::string bytes;
  };

  // nullptr when the file is missing or not a well-formed bundle.
  static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
  // Writes a bundle file (for tools and tests); false when it cannot be written.
  static bool Write(const std::filesystem::path& file, const std::vector<Entry>& entries);

  // The asset at that path as a T; none when the bundle has no such asset of that type.
  template <class T>
  std::optional<T> LoadAsset(std::string_view path) const {
    const Entry* entry = Find(path, T::kBundleType);
    if (entry == nullptr) return std::nullopt;
    return T{entry->path, entry->bytes};
  }

  const Entry* Find(std::string_view path, std::string_view type) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
