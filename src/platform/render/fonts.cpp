#include "platform/render/fonts.h"

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "platform/system/log_sink.h"
#include "qf_build_paths.h"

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

// The open fonts, one per file, each at the size it was last set to. Closed at exit, with SDL_ttf
// kept initialised until then by a reference of its own.
class SharedFonts {
 public:
  SharedFonts() : ready_(TTF_Init() == 0) {}
  ~SharedFonts() {
    for (auto& [path, open] : files_) {
      if (open.font != nullptr) TTF_CloseFont(open.font);
    }
    if (ready_) TTF_Quit();
  }
  SharedFonts(const SharedFonts&) = delete;
  SharedFonts& operator=(const SharedFonts&) = delete;

  TTF_Font* Get(std::string_view family, FontStyle style, int size) {
    if (!ready_) return nullptr;
    // Looking a file up asks the file system; a family and style is looked up once.
    auto known = paths_.find(std::tuple<std::string_view, FontStyle>(family, style));
    if (known == paths_.end()) {
      known = paths_.emplace(std::tuple<std::string, FontStyle>(std::string(family), style),
                             ResolveFontPath(family, style).string()).first;
    }
    const std::string& path = known->second;
    auto it = files_.find(path);
    if (it == files_.end()) {
      TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
      if (font == nullptr) {
        LogSink::Write(LogLevel::Error, "Cannot open font " + std::string(family) + ": " + TTF_GetError());
      }
      it = files_.emplace(path, Open{font, size}).first;
      return font;
    }
    Open& open = it->second;
    if (open.font != nullptr && open.size != size) {
      if (TTF_SetFontSize(open.font, size) != 0) return nullptr;
      open.size = size;
    }
    return open.font;
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& [path, open] : files_) n += open.font != nullptr ? 1 : 0;
    return n;
  }

 private:
  struct Open {
    TTF_Font* font = nullptr;  // null: the file could not be read (not tried again)
    int size = 0;
  };
  bool ready_;
  std::map<std::tuple<std::string, FontStyle>, std::string, std::less<>> paths_;
  std::map<std::string, Open, std::less<>> files_;
};

SharedFonts& Fonts() {
  static SharedFonts fonts;
  return fonts;
}

}  // namespace

_TTF_Font* SizedFont(std::string_view family, FontStyle style, int pixelSize) {
  return Fonts().Get(family, style, pixelSize);
}

std::size_t OpenFontCount() { return Fonts().Count(); }

std::filesystem::path ResolveFontPath(std::string_view family, FontStyle style) {
  if (family.ends_with(".ttf")) family.remove_suffix(4);
  if (IsPlainName(family)) {
    if (auto path = Find(family, style); !path.empty()) return path;
  }
  return Find(kFallbackFamily, style);
}

}  // namespace platform
