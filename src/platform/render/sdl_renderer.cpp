#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/fonts.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"
#include "platform/system/log_sink.h"

namespace platform {
namespace {

constexpr int kMaxPixelSize = 512;
constexpr std::int64_t kSweepEvery = 240;  // frames between cache sweeps
constexpr std::int64_t kKeepUnused = 240;  // frames an unused cached texture survives

struct FontKey {
  std::string family;
  FontStyle style;
  int size;
};
struct FontKeyView {
  std::string_view family;
  FontStyle style;
  int size;
};
struct FontLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return std::tuple<int, FontStyle, std::string_view>(a.size, a.style, a.family) <
           std::tuple<int, FontStyle, std::string_view>(b.size, b.style, b.family);
  }
};

struct TextKey {
  std::string text;
  std::string family;
  FontStyle style;
  int size;
};
struct TextKeyView {
  std::string_view text;
  std::string_view family;
  FontStyle style;
  int size;
};
struct TextLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return std::tuple<int, FontStyle, std::string_view, std::string_view>(a.size, a.style, a.family, a.text) <
           std::tuple<int, FontStyle, std::string_view, std::string_view>(b.size, b.style, b.family, b.text);
  }
};

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::int64_t lastUsed = 0;
};

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // off-screen target, owned
  SDL_Window* window = nullptr;    // not owned
  bool ttfReady = false;
  bool keepFrames = false;
  PixelBuffer kept;
  std::int64_t frame = 0;

  std::map<FontKey, TTF_Font*, FontLess> fonts;
  std::map<TextKey, CachedTexture, TextLess> texts;
  std::map<std::uint64_t, CachedTexture> textures;
  std::vector<SDL_Vertex> vertices;  // reused for every batch
  std::string scratch;               // NUL-terminated copy of text for SDL_ttf

  ~Impl() {
    for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : textures) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : fonts) {
      if (font != nullptr) TTF_CloseFont(font);
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (ttfReady) TTF_Quit();
  }

  // A font at a pixel size, opened on first use; null when no font file can be read.
  TTF_Font* Font(std::string_view family, FontStyle style, int size) {
    size = std::clamp(size, 1, kMaxPixelSize);
    const FontKeyView view{family, style, size};
    if (auto it = fonts.find(view); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const auto path = ResolveFontPath(family, style);
    if (!path.empty()) font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
      LogSink::Write(LogLevel::Error, "Cannot open font " + std::string(family) + ": " + TTF_GetError());
    }
    fonts.emplace(FontKey{std::string(family), style, size}, font);
    return font;
  }

  const char* Terminated(std::string_view text) {
    scratch.assign(text.data(), text.size());
    return scratch.c_str();
  }

  CachedTexture* TextTexture(std::string_view text, const TextStyle& style, int pixelSize) {
    const TextKeyView view{text, style.font, style.style, pixelSize};
    if (auto it = texts.find(view); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* font = Font(style.font, style.style, pixelSize);
    if (font == nullptr) return nullptr;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, Terminated(text), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) return nullptr;
    CachedTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    entry.width = glyphs->w;
    entry.height = glyphs->h;
    entry.lastUsed = frame;
    SDL_FreeSurface(glyphs);
    if (entry.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    auto [it, inserted] = texts.emplace(TextKey{std::string(text), std::string(style.font), style.style, pixelSize}, entry);
    return &it->second;
  }

  SDL_Texture* ImageTexture(const Texture& texture) {
    if (auto it = textures.find(texture.Id()); it != textures.end()) {
      it->second.lastUsed = frame;
      return it->second.texture;
    }
    const PixelBuffer& px = texture.Pixels();
    if (px.Empty()) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          px.width, px.height);
    if (made == nullptr) return nullptr;
    SDL_UpdateTexture(made, nullptr, px.rgba.data(), px.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    textures.emplace(texture.Id(), CachedTexture{made, px.width, px.height, frame});
    return made;
  }

  // Drops cached textures nobody drew for a while, so changing texts do not pile up.
  void Sweep() {
    auto sweep = [this](auto& cache) {
      for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsed > kKeepUnused) {
          SDL_DestroyTexture(it->second.texture);
          it = cache.erase(it);
        } else {
          ++it;
        }
      }
    };
    sweep(texts);
    sweep(textures);
  }

  bool Read(PixelBuffer& out) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out = PixelBuffer(w, h);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
  }
};

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (TTF_Init() != 0) {
    SetError(error, TTF_GetError());
    return nullptr;
  }
  impl->ttfReady = true;
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface == nullptr) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (impl->renderer == nullptr) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool software,
                                                          std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (TTF_Init() != 0) {
    SetError(error, TTF_GetError());
    return nullptr;
  }
  impl->ttfReady = true;
  impl->window = window;
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  impl->renderer = SDL_CreateRenderer(window, -1, flags);
  if (impl->renderer == nullptr && !software) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (impl->renderer == nullptr) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::Width() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

Vector2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  TTF_Font* font = impl_->Font(style.font, style.style, style.size);
  if (font == nullptr) return {};
  int w = 0;
  int h = 0;
  if (!utf8.empty()) TTF_SizeUTF8(font, impl_->Terminated(utf8), &w, &h);
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

float SdlRenderer::LineHeight(const TextStyle& style) {
  TTF_Font* font = impl_->Font(style.font, style.style, style.size);
  return font == nullptr ? static_cast<float>(style.size) : static_cast<float>(TTF_FontLineSkip(font));
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  if (impl_->surface != nullptr) return impl_->Read(out);
  if (!impl_->keepFrames || impl_->kept.Empty()) return false;
  out = impl_->kept;
  return true;
}

void SdlRenderer::KeepFrames(bool keep) { impl_->keepFrames = keep; }

void SdlRenderer::DoBeginFrame(Color clear) {
  ++impl_->frame;
  if (impl_->frame % kSweepEvery == 0) impl_->Sweep();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::DoEndFrame() {
  if (impl_->surface == nullptr && impl_->keepFrames) impl_->Read(impl_->kept);
  SDL_RenderPresent(impl_->renderer);
}

void SdlRenderer::DoSetClip(const ClipRect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  // A zero-sized rectangle would lift clipping in SDL; keep one off-target pixel instead.
  SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

void SdlRenderer::DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                  const Texture* texture) {
  SDL_Texture* sdlTexture = texture != nullptr ? impl_->ImageTexture(*texture) : nullptr;
  auto& out = impl_->vertices;
  out.resize(vertices.size());
  // Upright rectangles land on whole pixels, so neighbouring edges meet without seams or
  // uneven borders.
  const bool upright = vertices.size() == 4 && vertices[0].position.y == vertices[1].position.y &&
                       vertices[1].position.x == vertices[2].position.x &&
                       vertices[2].position.y == vertices[3].position.y &&
                       vertices[3].position.x == vertices[0].position.x;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vector2 p = vertices[i].position;
    if (upright) p = {std::round(p.x), std::round(p.y)};
    out[i].position = SDL_FPoint{p.x, p.y};
    out[i].color = ToSdl(vertices[i].color);
    out[i].tex_coord = SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y};
  }
  SDL_RenderGeometry(impl_->renderer, sdlTexture, out.data(), static_cast<int>(out.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                             const TextStyle& style, Color color) {
  // Glyphs are rasterised at the size they appear on screen, then mapped back to local units.
  const float scale = std::sqrt(std::fabs(localToScreen.Determinant()));
  if (scale <= 0.0f || !std::isfinite(scale)) return;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size * scale)), 1, kMaxPixelSize);
  CachedTexture* entry = impl_->TextTexture(utf8, style, pixelSize);
  if (entry == nullptr) return;
  const float w = entry->width / scale;
  const float h = entry->height / scale;
  Vector2 corners[4] = {localToScreen.Apply(topLeft), localToScreen.Apply({topLeft.x + w, topLeft.y}),
                        localToScreen.Apply({topLeft.x + w, topLeft.y - h}),
                        localToScreen.Apply({topLeft.x, topLeft.y - h})};
  if (localToScreen.b == 0.0f && localToScreen.c == 0.0f) {
    // Upright text lands on whole pixels so it stays crisp.
    const float dx = std::round(corners[0].x) - corners[0].x;
    const float dy = std::round(corners[0].y) - corners[0].y;
    for (auto& p : corners) p = {p.x + dx, p.y + dy};
  }
  const SDL_Color c = ToSdl(color);
  SDL_Vertex v[4];
  static constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  static constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, c, SDL_FPoint{kU[i], kV[i]}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(impl_->renderer, entry->texture, v, 4, kIndices, 6);
}

}  // namespace platform
