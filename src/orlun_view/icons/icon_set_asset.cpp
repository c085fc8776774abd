/*
 * Turns the icon set's JSON into an IconSet, checking each field and picture on the way, and picks
 * the window's icon from it. Read takes the text and a picture loader from its caller; LoadShipped
 * supplies both from the resources. Damage is thrown up through the readers, and WindowIcon alone
 * catches it, logs it and returns an empty buffer.
 */
#include "orlun_view/icons/icon_set_asset.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/system/resources.h"

namespace Quenfold::IconSets {

namespace {

using Json = nlohmann::json;
using SizeTable = std::array<std::pair<const char*, int>, 6>;

// Never returns, so callers carry on after a failed check without an else.
[[noreturn]] void Damage(const std::string& where, const std::string& what) {
  throw FormatException("Icon set: " + where + " " + what);
}

// The prefix brings its own dot: "androidIcons[2]." and "size" are reported as
// "androidIcons[2].size". The result refers into the object, which must outlive it.
const Json& Field(const Json& object, const char* name, const std::string& where) {
  auto it = object.find(name);
  if (it == object.end()) Damage(where + name, "is missing");
  return *it;
}

std::string Text(const Json& object, const char* name) {
  const Json& value = Field(object, name, "");
  if (!value.is_string()) Damage(name, "is not a text");
  return value.get<std::string>();
}

bool InTable(const SizeTable& table, int size) {
  for (const auto& [bucket, tableSize] : table) {
    if (tableSize == size) return true;
  }
  return false;
}

// An empty list passes, and no size of the table is required to appear.
void ReadIcons(const Json& root, const char* name, const SizeTable& table, const IconSetAsset::LoadImage& load,
               std::vector<IconSet::Icon>& into) {
  const Json& list = Field(root, name, "");
  if (!list.is_array()) Damage(name, "is not a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
    const Json& entry = list[i];
    if (!entry.is_object()) Damage(where, "is not an object");
    const Json& size = Field(entry, "size", where + ".");
    // Refuses 48.0 as well as 48.5, since both are parsed as floating-point numbers.
    if (!size.is_number_integer()) Damage(where + ".size", "is not a whole number");
    const std::int64_t pixels = size.get<std::int64_t>();
    // The range is tested before the cast to int: 4294967344 would otherwise narrow to 48.
    if (pixels > 1024 || pixels < 1 || !InTable(table, static_cast<int>(pixels))) {
      Damage(where + ".size", "is not a size of its table");
    }
    // Looks only at this list's own icons, so a launcher and a notification icon may share a size.
    for (const IconSet::Icon& known : into) {
      if (known.size == pixels) Damage(where + ".size", "is given twice");
    }
    const Json& path = Field(entry, "icon", where + ".");
    if (!path.is_string()) Damage(where + ".icon", "is not a text");
    IconSet::Image image = load(path.get<std::string>());
    if (!image) Damage(where + ".icon", "names no picture");
    if (image->Width() != pixels || image->Height() != pixels) Damage(where + ".icon", "is not a square of its size");
    into.push_back({static_cast<int>(pixels), std::move(image)});
  }
}

// A missing file and one that does not decode both give null, which ReadIcons reports as naming no
// picture.
IconSet::Image LoadResourcePicture(const std::string& path) {
  const std::optional<std::filesystem::path> file = platform::Resources::Locate(path);
  if (!file) return nullptr;
  std::optional<platform::PixelBuffer> pixels = platform::LoadPng(*file);
  if (!pixels) return nullptr;
  return platform::Texture::Create(std::move(*pixels));
}

}  // namespace

IconSet IconSetAsset::Read(std::string_view json, const LoadImage& load) {
  // With exceptions turned off, bad JSON comes back as a discarded value, so it too is reported as
  // a FormatException.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) Damage("the file", "is not JSON");
  if (!root.is_object()) Damage("the file", "is not an object");
  IconSet set;
  set.projectCode = Text(root, "projectCode");
  set.finalIconName = Text(root, "finalIconName");
  set.finalNotificationIconName = Text(root, "finalNotificationIconName");
  set.customNotificationLayout = Text(root, "customNotificationLayout");
  ReadIcons(root, "androidIcons", IconSet::androidIconSizeToName, load, set.androidIcons);
  ReadIcons(root, "androidNotificationIcons", IconSet::androidNotificationIconSizeToName, load,
            set.androidNotificationIcons);
  return set;
}

IconSet IconSetAsset::LoadShipped() {
  const std::optional<std::string> text = platform::Resources::LoadText(kPath);
  if (!text) throw FormatException(std::string("Icon set: ") + kPath + " is missing");
  return Read(*text, LoadResourcePicture);
}

platform::PixelBuffer IconSetAsset::WindowIcon() {
  try {
    const IconSet set = LoadShipped();
    IconSet::Image largest;
    for (const IconSet::Icon& icon : set.androidIcons) {
      // The picture's width can stand for its icon's size because Read has checked that they are
      // equal.
      if (!largest || icon.size > largest->Width()) largest = icon.icon;
    }
    if (largest) return largest->Pixels();
    // Reached when the set is sound but its launcher list is empty.
    Logger::Warn("Icon set: no launcher icon for the window");
  } catch (const std::exception& error) {
    Logger::Warn(std::string("The window keeps the system's icon: ") + error.what());
  }
  return {};
}

// Size 48 gives "icons/launcher/app_icon_48.png".
std::string IconSetAsset::LauncherPath(int size) {
  return std::string(kLauncherFolder) + "/app_icon_" + std::to_string(size) + ".png";
}

std::string IconSetAsset::NotificationPath(int size) {
  return std::string(kNotificationFolder) + "/notification_badge_" + std::to_string(size) + ".png";
}

}  // namespace Quenfold::IconSets
