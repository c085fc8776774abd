#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/asset.h"

namespace platform {

// The type name under which a bundle stores assets of a kind.
template <class T>
struct BundleType;
template <>
struct BundleType<TextAsset> {
  static constexpr const char* kName = "TextAsset";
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
  // Writes a bundle file (for tools and tests); false when it cannot be written, or when an entry
  // could not be read back as written (a type with a blank or a line break, a path with a line break).
  static bool Write(const std::filesystem::path& file, const std::vector<Entry>& entries);

  // The asset at that path as a T (a text asset holds the bytes, text or binary); none when
  // the bundle has no such asset of that type.
  template <class T>
  std::shared_ptr<const T> LoadAsset(std::string_view path) const {
    const Entry* entry = Find(path, BundleType<T>::kName);
    if (entry == nullptr) return nullptr;
    return std::make_shared<const T>(entry->path, entry->bytes);
  }

  const Entry* Find(std::string_view path, std::string_view type) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
