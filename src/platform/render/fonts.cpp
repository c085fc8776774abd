#include "platform/render/fonts.h"

#include <array>
#include <string>

namespace platform {
namespace {

constexpr std::string_view kFallbackFamily = "DejaVuSans";

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '-' || ch == '_' || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

std::string_view StyleSuffix(FontStyle style) {
  switch (style) {
    case FontStyle::Bold: return "-Bold";
    case FontStyle::Italic: return "-Oblique";
    case FontStyle::BoldItalic: return "-BoldOblique";
    case FontStyle::Normal: break;
  }
  return "";
}

std::filesystem::path Find(std::string_view family, FontStyle style) {
  const std::array<std::filesystem::path, 2> dirs = {
      std::filesystem::path(QF_RESOURCES_DIR) / "fonts",
      std::filesystem::path("/usr/share/fonts/truetype/dejavu")};
  for (const auto& dir : dirs) {
    for (std::string_view suffix : {StyleSuffix(style), std::string_view{}}) {
      auto path = dir / (std::string(family) + std::string(suffix) + ".ttf");
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  return {};
}

}  // namespace

std::filesystem::path ResolveFontPath(std::string_view family, FontStyle style) {
  if (family.ends_with(".ttf")) family.remove_suffix(4);
  if (IsPlainName(family)) {
    if (auto path = Find(family, style); !path.empty()) return path;
  }
  return Find(kFallbackFamily, style);
}

}  // namespace platform
