/*
 * Draws a line of text through RenderTextSurface and keeps just its alpha, one byte per pixel,
 * packed without row padding.
 */
#include "platform/render/glyph_mask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/fonts.h"

namespace platform {
namespace {

constexpr int kMaxPixelSize = 1024;

}  // namespace

AlphaMask RenderTextMask(std::string_view utf8, const TextStyle& style) {
  AlphaMask mask;
  if (utf8.empty() || style.size <= 0) return mask;
  SDL_Surface* argb = RenderTextSurface(style.font, style.style, std::min(style.size, kMaxPixelSize), utf8);
  if (argb == nullptr) return mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < mask.height; ++y) {
    // pitch is in bytes and may exceed width * 4, so each row's start is found from it.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < mask.width; ++x) {
      // In ARGB8888 the alpha is the top byte; the text is white, so alpha alone holds the
      // coverage.
      mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = static_cast<unsigned char>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return mask;
}

}  // namespace platform
