#include "platform/render/glyph_mask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/fonts.h"

namespace platform {
namespace {

constexpr std::size_t kMaxOpenFonts = 32;
constexpr int kMaxPixelSize = 1024;

// The fonts masks are drawn with, opened on first use; the few least recently used are closed
// once more than kMaxOpenFonts are open (every card size asks for its own).
class MaskFonts {
 public:
  MaskFonts() : ready_(TTF_Init() == 0) {}
  ~MaskFonts() {
    for (auto& f : fonts_) TTF_CloseFont(f.font);
    if (ready_) TTF_Quit();
  }

  TTF_Font* Get(std::string_view family, FontStyle style, int size) {
    if (!ready_) return nullptr;
    const std::string path = ResolveFontPath(family, style).string();
    if (path.empty()) return nullptr;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      if (fonts_[i].size == size && fonts_[i].path == path) {
        std::rotate(fonts_.begin(), fonts_.begin() + static_cast<long>(i), fonts_.begin() + static_cast<long>(i) + 1);
        return fonts_.front().font;
      }
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) return nullptr;
    if (fonts_.size() >= kMaxOpenFonts) {
      TTF_CloseFont(fonts_.back().font);
      fonts_.pop_back();
    }
    fonts_.insert(fonts_.begin(), Open{path, size, font});
    return font;
  }

 private:
  struct Open {
    std::string path;
    int size;
    TTF_Font* font;
  };
  bool ready_;
  std::vector<Open> fonts_;  // most recently used first
};

}  // namespace

AlphaMask RenderTextMask(std::string_view utf8, const TextStyle& style) {
  static MaskFonts fonts;
  AlphaMask mask;
  if (utf8.empty() || style.size <= 0) return mask;
  TTF_Font* font = fonts.Get(style.font, style.style, std::min(style.size, kMaxPixelSize));
  if (font == nullptr) return mask;
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return mask;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < mask.width; ++x) {
      mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = static_cast<unsigned char>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return mask;
}

}  // namespace platform
