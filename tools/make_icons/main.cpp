// Paints the game's launcher and notification icons at every size of the icon set's tables and
// writes them, with the set that names them, under resources/icons/.
//   make-icons [resources-folder]   (default: resources, from the source folder)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "orlun_view/floors/icon_set.h"
#include "orlun_view/icons/icon_art.h"
#include "orlun_view/icons/icon_set_asset.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"

namespace {

using Quenfold::IconSets::IconSet;
using Quenfold::IconSets::IconSetAsset;

// Paints each icon into a square buffer, saves it as a PNG below the root folder and lists its
// size and path in a JSON set. The painter comes in as a function pointer, so launcher and
// notification icons share one way of saving. The first picture that fails ends the run with
// status 1, so the set is written only after every picture it names has been saved.
bool Write(const std::filesystem::path& root, const std::string& path, int size,
           void (*paint)(platform::PixelBuffer&)) {
  platform::PixelBuffer pixels(size, size);
  paint(pixels);
  std::filesystem::create_directories((root / path).parent_path());
  std::string why;
  if (!platform::SavePng(root / path, pixels, &why)) {
    std::fprintf(stderr, "make-icons: %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "resources";
  const IconSet defaults;
  // The ordered JSON type keeps keys in insertion order, so their order here is their order in the
  // file.
  nlohmann::ordered_json set{{"projectCode", defaults.projectCode},
                             {"finalIconName", defaults.finalIconName},
                             {"finalNotificationIconName", defaults.finalNotificationIconName},
                             {"customNotificationLayout", defaults.customNotificationLayout},
                             {"androidIcons", nlohmann::ordered_json::array()},
                             {"androidNotificationIcons", nlohmann::ordered_json::array()}};
  for (const auto& [bucket, size] : IconSet::androidIconSizeToName) {
    const std::string path = IconSetAsset::LauncherPath(size);
    if (!Write(root, path, size, Quenfold::IconSets::PaintLauncherIcon)) return 1;
    // The stored path is relative to the root, so the set does not depend on the folder given on
    // the command line.
    set["androidIcons"].push_back({{"size", size}, {"icon", path}});
  }
  for (const auto& [bucket, size] : IconSet::androidNotificationIconSizeToName) {
    const std::string path = IconSetAsset::NotificationPath(size);
    if (!Write(root, path, size, Quenfold::IconSets::PaintNotificationIcon)) return 1;
    set["androidNotificationIcons"].push_back({{"size", size}, {"icon", path}});
  }
  // An ofstream does not create missing folders, so this file's folder must exist by now.
  std::ofstream out(root / IconSetAsset::kPath);
  out << set.dump(2) << "\n";
  // A failed open leaves the stream in a failed state through the write above, so it is caught
  // here.
  if (!out) {
    std::fprintf(stderr, "make-icons: cannot write %s\n", IconSetAsset::kPath);
    return 1;
  }
  std::printf("make-icons: wrote %s and its pictures under %s\n", IconSetAsset::kPath, root.string().c_str());
  return 0;
}
