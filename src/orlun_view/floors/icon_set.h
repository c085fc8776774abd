#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Texture;
}

namespace Quenfold::IconSets {

// The launcher and notification icons of one app in every screen density, with the names the
// build writes them under. The build's tooling reads it, and the window takes its icon from the
// shipped set (IconSetAsset).
class IconSet {
 public:
  using Image = std::shared_ptr<const platform::Texture>;
  struct Icon {
    int size = 0;
    Image icon;
  };

  // Density bucket and icon size in pixels, in order.
  static constexpr std::array<std::pair<const char*, int>, 6> androidIconSizeToName{
      {{"ldpi", 36}, {"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}}};
  static constexpr std::array<std::pair<const char*, int>, 6> androidNotificationIconSizeToName{
      {{"ldpi", 18}, {"mdpi", 24}, {"hdpi", 36}, {"xhdpi", 48}, {"xxhdpi", 72}, {"xxxhdpi", 96}}};

  Image GetAndroidIcon(int size) const { return Get(androidIcons, size); }
  // Ignored for a size outside the launcher table.
  void SetAndroidIcon(int size, Image icon) { Set(androidIcons, androidIconSizeToName, size, std::move(icon)); }
  Image GetAndroidNotificationIcon(int size) const { return Get(androidNotificationIcons, size); }
  void SetAndroidNotificationIcon(int size, Image icon) {
    Set(androidNotificationIcons, androidNotificationIconSizeToName, size, std::move(icon));
  }
  bool HasAllAndroidIcons() const {
    for (const auto& [bucket, size] : androidIconSizeToName) {
      if (!GetAndroidIcon(size)) return false;
    }
    return true;
  }
  std::vector<Image> GetIconsForPlayerSettings() const {
    std::vector<Image> out;
    for (const Icon& icon : androidIcons) out.push_back(icon.icon);
    return out;
  }

  std::string projectCode = "ORL1";
  std::string finalIconName = "app_icon.png";
  std::string finalNotificationIconName = "notification_badge.png";
  std::string customNotificationLayout;
  std::vector<Icon> androidIcons;
  std::vector<Icon> androidNotificationIcons;

 private:
  static Image Get(const std::vector<Icon>& icons, int size) {
    for (const Icon& icon : icons) {
      if (icon.size == size) return icon.icon;
    }
    return nullptr;
  }
  static void Set(std::vector<Icon>& icons, const std::array<std::pair<const char*, int>, 6>& table, int size, Image image) {
    bool known = false;
    for (const auto& [bucket, tableSize] : table) known |= tableSize == size;
    if (!known) return;
    for (Icon& icon : icons) {
      if (icon.size == size) {
        icon.icon = std::move(image);
        return;
      }
    }
    icons.push_back({size, std::move(image)});
  }
};

}  // namespace Quenfold::IconSets
