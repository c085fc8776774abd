#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orlun_view/floors/icon_set.h"
#include "platform/render/pixel_buffer.h"

namespace Quenfold::IconSets {

// The game's shipped icon set: resources/icons/IconSet.json names, for each launcher and
// notification size, the picture under resources/ that the build writes out. The pictures are
// painted by tools/make-icons.
class IconSetAsset {
 public:
  static constexpr const char* kPath = "icons/IconSet.json";
  static constexpr const char* kLauncherFolder = "icons/launcher";
  static constexpr const char* kNotificationFolder = "icons/notification";

  // The picture at a resource path, or none when it is missing or does not decode.
  using LoadImage = std::function<IconSet::Image(const std::string& path)>;

  // Reads the set strictly: a field of the wrong kind, a size outside its table or given twice, a
  // picture that is missing or not a square of its size is damage, thrown as a FormatException
  // naming its place ("androidIcons[2].icon").
  static IconSet Read(std::string_view json, const LoadImage& load);
  // The shipped set, its pictures read from resources/; thrown as Read throws, and when the file
  // is missing.
  static IconSet LoadShipped();
  // The largest launcher icon of the shipped set, for the window; empty (with the reason logged)
  // when the set cannot be read.
  static platform::PixelBuffer WindowIcon();

  // The resource path of a picture of that size, as the icon maker writes it.
  static std::string LauncherPath(int size);
  static std::string NotificationPath(int size);
};

}  // namespace Quenfold::IconSets
