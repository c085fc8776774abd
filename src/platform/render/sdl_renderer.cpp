#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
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
constexpr std::size_t kUploadBandBytes = std::size_t{256} << 10;
constexpr std::size_t kMeasuresKept = 4096;
constexpr int kLayerGranule = 64;  // layer pictures are made in steps of this many pixels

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

// A line of text in a font at a size.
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
  bool operator()(const TextKeyView& a, const TextKeyView& b) const {
    return std::tuple<int, FontStyle, std::string_view, std::string_view>(a.size, a.style, a.family, a.text) <
           std::tuple<int, FontStyle, std::string_view, std::string_view>(b.size, b.style, b.family, b.text);
  }
};

// An SDL texture with one owner.
class OwnedTexture {
 public:
  OwnedTexture() = default;
  explicit OwnedTexture(SDL_Texture* texture) : texture_(texture) {}
  OwnedTexture(OwnedTexture&& o) noexcept : texture_(std::exchange(o.texture_, nullptr)) {}
  OwnedTexture& operator=(OwnedTexture&& o) noexcept {
    std::swap(texture_, o.texture_);
    return *this;
  }
  ~OwnedTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  }
  SDL_Texture* Get() const { return texture_; }

 private:
  SDL_Texture* texture_ = nullptr;
};

struct TextTexture {
  OwnedTexture texture;
  int width = 0;
  int height = 0;
};

// What was made of texts (their textures, their measures), the least recently used dropped
// first once the total cost passes the budget, so a label that counts up every frame does not
// grow memory without bound.
template <class Value>
class TextLru {
 public:
  explicit TextLru(std::size_t budget) : budget_(budget) {}

  Value* Find(const TextKeyView& key, std::int64_t frame) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    nodes_.splice(nodes_.begin(), nodes_, it->second);
    it->second->lastUsed = frame;
    return &it->second->value;
  }

  Value& Insert(const TextKeyView& key, Value value, std::size_t cost, std::int64_t frame) {
    nodes_.push_front(Node{TextKey{std::string(key.text), std::string(key.family), key.style, key.size},
                           std::move(value), cost, frame});
    Node& node = nodes_.front();
    index_.emplace(View(node), nodes_.begin());
    cost_ += cost;
    Trim();
    return node.value;
  }

  // Drops what was not used in the last `keep` frames.
  void Sweep(std::int64_t frame, std::int64_t keep) {
    while (!nodes_.empty() && frame - nodes_.back().lastUsed > keep) PopLast();
  }

  void SetBudget(std::size_t budget) {
    budget_ = budget;
    Trim();
  }
  void Clear() {
    index_.clear();
    nodes_.clear();
    cost_ = 0;
  }
  std::size_t Cost() const { return cost_; }
  std::size_t Size() const { return nodes_.size(); }

 private:
  struct Node {
    TextKey key;
    Value value;
    std::size_t cost;
    std::int64_t lastUsed;
  };
  // The index's keys look into the nodes' own strings, which a list never moves.
  static TextKeyView View(const Node& n) { return {n.key.text, n.key.family, n.key.style, n.key.size}; }

  void Trim() {
    // The entry just made stays, even alone over the budget.
    while (cost_ > budget_ && nodes_.size() > 1) PopLast();
  }
  void PopLast() {
    cost_ -= nodes_.back().cost;
    index_.erase(View(nodes_.back()));
    nodes_.pop_back();
  }

  std::size_t budget_;
  std::size_t cost_ = 0;
  std::list<Node> nodes_;  // most recently used first
  std::map<TextKeyView, typename std::list<Node>::iterator, TextLess> index_;
};

struct ImageTexture {
  OwnedTexture texture;
  std::size_t bytes = 0;
  std::int64_t lastUsed = 0;
};

struct LayerTexture {
  OwnedTexture texture;
  int width = 0;
  int height = 0;
  bool busy = false;
  bool premultiplied = false;  // laid on as premultiplied colour (backends that can)
  std::int64_t lastUsed = 0;
};

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SetRenderError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Four corners of an upright rectangle, in order around it.
bool IsUpright(std::span<const Vertex> v) {
  return v.size() == 4 && v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
}

bool SameColor(std::span<const Vertex> v) {
  return v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
}

// An upright picture of one tint as SDL's copy, as plain SDL draws it: the software renderer
// blends a copy straight into the target, where triangles go through a cleared scratch picture
// of their own. False when the picture is mirrored or its part is not whole pixels.
bool CopyUpright(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const Vertex> v) {
  const Vertex& a = v[0];
  const Vertex& c = v[2];
  // Opposite corners; the picture's left and top edges are those of the smaller x and y.
  const Vertex& left = a.position.x <= c.position.x ? a : c;
  const Vertex& right = &left == &a ? c : a;
  const Vertex& top = a.position.y <= c.position.y ? a : c;
  const Vertex& bottom = &top == &a ? c : a;
  if (left.uv.x > right.uv.x || top.uv.y > bottom.uv.y) return false;
  int width = 0;
  int height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  const float u0 = left.uv.x * static_cast<float>(width);
  const float u1 = right.uv.x * static_cast<float>(width);
  const float v0 = top.uv.y * static_cast<float>(height);
  const float v1 = bottom.uv.y * static_cast<float>(height);
  const auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
  if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1)) return false;
  const SDL_Rect source{static_cast<int>(std::round(u0)), static_cast<int>(std::round(v0)),
                        static_cast<int>(std::round(u1 - u0)), static_cast<int>(std::round(v1 - v0))};
  const float x0 = std::round(left.position.x);
  const float x1 = std::round(right.position.x);
  const float y0 = std::round(top.position.y);
  const float y1 = std::round(bottom.position.y);
  if (source.w <= 0 || source.h <= 0 || x1 <= x0 || y1 <= y0) return true;
  const SDL_Rect place{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  const SDL_Color tint = ToSdl(a.color);
  if (tint.a == 0) return true;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopy(renderer, texture, &source, &place);
  // Geometry takes its tint from its corners alone.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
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

  std::map<FontKey, float, FontLess> lineHeights;  // a few floats per font and size
  TextLru<TextTexture> texts{kDefaultTextCacheBytes};
  TextLru<Vector2> measures{kMeasuresKept};
  std::map<std::uint64_t, ImageTexture> textures;
  std::size_t textureBytes = 0;
  std::size_t textureBudget = kDefaultImageCacheBytes;
  std::vector<LayerTexture> layerPool;

  // The frame's clear waits for its first drawing, so that an opaque rectangle over the whole
  // target drawn first (a felt) becomes the clear rather than a second pass over every pixel.
  bool clearPending = false;
  SDL_Color clearColor{};
  bool clipped = false;  // a clip smaller than the target is set

  void ClearIfPending() {
    if (!clearPending) return;
    clearPending = false;
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
  }

  // Opaque colours as one-pixel pictures: stretched over a small rectangle they cost a fraction
  // of SDL's software fill, whose streaming stores write partial cache lines row by row.
  static constexpr std::size_t kSolidsKept = 16;
  std::vector<std::pair<std::uint32_t, OwnedTexture>> solids;
  std::size_t nextSolid = 0;

  SDL_Texture* Solid(SDL_Color c) {
    const std::uint32_t argb = 0xff000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    for (const auto& [colour, texture] : solids) {
      if (colour == argb) return texture.Get();
    }
    OwnedTexture made(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (made.Get() == nullptr) return nullptr;
    SDL_UpdateTexture(made.Get(), nullptr, &argb, 4);
    SDL_SetTextureBlendMode(made.Get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(made.Get(), SDL_ScaleModeNearest);
    SDL_Texture* raw = made.Get();
    if (solids.size() < kSolidsKept) {
      solids.emplace_back(argb, std::move(made));
    } else {
      solids[nextSolid] = {argb, std::move(made)};
      nextSolid = (nextSolid + 1) % kSolidsKept;
    }
    return raw;
  }
  std::vector<std::size_t> openLayers;  // indices into layerPool, innermost last
  std::vector<SDL_Vertex> vertices;     // reused for every batch
  std::string scratch;                  // NUL-terminated copy of text for SDL_ttf
  std::vector<std::uint8_t> upload;     // pixels on their way into a texture

  ~Impl() {
    // Textures go before the renderer that made them.
    texts.Clear();
    textures.clear();
    layerPool.clear();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (ttfReady) TTF_Quit();
  }

  // A font at a pixel size (callers use it at once: the next call may set another size).
  static TTF_Font* Font(std::string_view family, FontStyle style, int size) {
    return SizedFont(family, style, std::clamp(size, 1, kMaxPixelSize));
  }

  const char* Terminated(std::string_view text) {
    scratch.assign(text.data(), text.size());
    return scratch.c_str();
  }

  TextTexture* Text(std::string_view text, const TextStyle& style, int pixelSize) {
    const TextKeyView key{text, style.font, style.style, pixelSize};
    if (TextTexture* found = texts.Find(key, frame)) return found;
    SDL_Surface* glyphs = RenderTextSurface(style.font, style.style, std::clamp(pixelSize, 1, kMaxPixelSize), text);
    if (glyphs == nullptr) return nullptr;
    TextTexture made{OwnedTexture(SDL_CreateTextureFromSurface(renderer, glyphs)), glyphs->w, glyphs->h};
    SDL_FreeSurface(glyphs);
    if (made.texture.Get() == nullptr) return nullptr;
    SDL_SetTextureBlendMode(made.texture.Get(), SDL_BLENDMODE_BLEND);
    const auto cost = static_cast<std::size_t>(made.width) * made.height * 4;
    return &texts.Insert(key, std::move(made), cost, frame);
  }

  SDL_Texture* Image(const Texture& texture) {
    if (auto it = textures.find(texture.Id()); it != textures.end()) {
      it->second.lastUsed = frame;
      return it->second.texture.Get();
    }
    const PixelBuffer& px = texture.Pixels();
    if (px.Empty()) return nullptr;
    // In the target's own pixel order, which SDL's software blitter blends fastest.
    OwnedTexture made(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height));
    if (made.Get() == nullptr) return nullptr;
    // A band of rows at a time, so a large picture never has a third whole copy beside its pixels
    // and the backend's.
    const int pitch = px.width * 4;
    const int bandRows = std::clamp(static_cast<int>(kUploadBandBytes / static_cast<std::size_t>(pitch)), 1, px.height);
    upload.resize(static_cast<std::size_t>(bandRows) * pitch);
    for (int y = 0; y < px.height; y += bandRows) {
      const int rows = std::min(bandRows, px.height - y);
      SDL_ConvertPixels(px.width, rows, SDL_PIXELFORMAT_RGBA32, px.rgba.data() + static_cast<std::size_t>(y) * pitch,
                        pitch, SDL_PIXELFORMAT_ARGB8888, upload.data(), pitch);
      const SDL_Rect band{0, y, px.width, rows};
      SDL_UpdateTexture(made.Get(), &band, upload.data(), pitch);
    }
    // Counted before the pixels go: a painted picture's buffer is emptied just below.
    const auto bytes = static_cast<std::size_t>(px.width) * px.height * 4;
    // The copy is ours now; a painted picture paints again should it be wanted once more.
    texture.ReleasePixels();
    SDL_SetTextureBlendMode(made.Get(), SDL_BLENDMODE_BLEND);
    // Pictures drawn at another size than their own (a card growing) are filtered where the
    // backend can.
    SDL_SetTextureScaleMode(made.Get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = made.Get();
    textures.emplace(texture.Id(), ImageTexture{std::move(made), bytes, frame});
    textureBytes += bytes;
    TrimImages();
    return raw;
  }

  // Over the budget, the copies drawn longest ago go, never one drawn in this frame.
  void TrimImages() {
    while (textureBytes > textureBudget) {
      auto oldest = textures.end();
      for (auto it = textures.begin(); it != textures.end(); ++it) {
        if (it->second.lastUsed < frame && (oldest == textures.end() || it->second.lastUsed < oldest->second.lastUsed)) {
          oldest = it;
        }
      }
      if (oldest == textures.end()) return;
      EraseImage(oldest);
    }
  }

  std::map<std::uint64_t, ImageTexture>::iterator EraseImage(std::map<std::uint64_t, ImageTexture>::iterator it) {
    textureBytes -= it->second.bytes;
    return textures.erase(it);
  }

  // Drops cached textures, measures and layer pictures nobody used for a while.
  void Sweep() {
    for (auto it = textures.begin(); it != textures.end();) {
      it = frame - it->second.lastUsed > kKeepUnused ? EraseImage(it) : std::next(it);
    }
    texts.Sweep(frame, kKeepUnused);
    measures.Sweep(frame, kKeepUnused);
    if (openLayers.empty()) {
      std::erase_if(layerPool, [this](const LayerTexture& l) { return frame - l.lastUsed > kKeepUnused; });
    }
  }

  bool BeginLayer(int width, int height) {
    if (SDL_RenderTargetSupported(renderer) == SDL_FALSE) return false;
    std::size_t best = layerPool.size();
    for (std::size_t i = 0; i < layerPool.size(); ++i) {
      const LayerTexture& l = layerPool[i];
      if (l.busy || l.width < width || l.height < height) continue;
      if (best == layerPool.size() || l.width * l.height < layerPool[best].width * layerPool[best].height) best = i;
    }
    if (best == layerPool.size()) {
      const int w = (width + kLayerGranule - 1) / kLayerGranule * kLayerGranule;
      const int h = (height + kLayerGranule - 1) / kLayerGranule * kLayerGranule;
      OwnedTexture made(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
      if (made.Get() == nullptr) return false;
      // What is blended into a clear layer holds premultiplied colour. GPU backends lay it on as
      // such; the software one has only straight alpha, which darkens the layer's half-covered
      // edge pixels a little.
      const SDL_BlendMode premultiplied =
          SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                     SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
      const bool exact = SDL_SetTextureBlendMode(made.Get(), premultiplied) == 0;
      if (!exact) SDL_SetTextureBlendMode(made.Get(), SDL_BLENDMODE_BLEND);
      layerPool.push_back(LayerTexture{std::move(made), w, h, false, exact, frame});
    }
    LayerTexture& layer = layerPool[best];
    if (SDL_SetRenderTarget(renderer, layer.texture.Get()) != 0) return false;
    layer.busy = true;
    layer.lastUsed = frame;
    openLayers.push_back(best);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    return true;
  }

  void EndLayer(const ClipRect& place, float alpha) {
    if (openLayers.empty()) return;
    LayerTexture& layer = layerPool[openLayers.back()];
    openLayers.pop_back();
    SDL_SetRenderTarget(renderer, openLayers.empty() ? nullptr : layerPool[openLayers.back()].texture.Get());
    layer.busy = false;
    const SDL_Rect from{0, 0, place.width, place.height};
    const SDL_Rect to{place.x, place.y, place.width, place.height};
    const auto a = static_cast<Uint8>(std::lround(alpha * 255.0f));
    // Premultiplied, the colour fades with the alpha too.
    if (layer.premultiplied) SDL_SetTextureColorMod(layer.texture.Get(), a, a, a);
    SDL_SetTextureAlphaMod(layer.texture.Get(), a);
    SDL_RenderCopy(renderer, layer.texture.Get(), &from, &to);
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
    SetRenderError(error, TTF_GetError());
    return nullptr;
  }
  impl->ttfReady = true;
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface == nullptr) {
    SetRenderError(error, SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (impl->renderer == nullptr) {
    SetRenderError(error, SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  std::unique_ptr<SdlRenderer> made(new SdlRenderer(std::move(impl)));
  made->SetBudgets(CacheBudgets::ForScreen(made->Width(), made->Height()));
  return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool software,
                                                          std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (TTF_Init() != 0) {
    SetRenderError(error, TTF_GetError());
    return nullptr;
  }
  impl->ttfReady = true;
  impl->window = window;
  // Without this SDL opens a hidden OpenGL window to choose how a software picture reaches the
  // screen, loading the very driver a software renderer is there to avoid; X11's shared-memory
  // picture is what it would pick on a display without a graphics device anyway.
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  impl->renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
  if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(window, -1, flags);
  if (impl->renderer == nullptr && !software) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (impl->renderer == nullptr) {
    SetRenderError(error, SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  std::unique_ptr<SdlRenderer> made(new SdlRenderer(std::move(impl)));
  made->SetBudgets(CacheBudgets::ForScreen(made->Width(), made->Height()));
  return made;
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
  const int size = std::clamp(style.size, 1, kMaxPixelSize);
  const TextKeyView key{utf8, style.font, style.style, size};
  if (const Vector2* known = impl_->measures.Find(key, impl_->frame)) return *known;
  const Vector2 measured = MeasureTextRuns(style.font, style.style, size, utf8);
  impl_->measures.Insert(key, measured, 1, impl_->frame);
  return measured;
}

float SdlRenderer::LineHeight(const TextStyle& style) {
  // Kept apart from the fonts, which close and open again as sizes come and go.
  const int size = std::clamp(style.size, 1, kMaxPixelSize);
  const FontKeyView key{style.font, style.style, size};
  if (auto it = impl_->lineHeights.find(key); it != impl_->lineHeights.end()) return it->second;
  TTF_Font* font = impl_->Font(style.font, style.style, size);
  const float height = font == nullptr ? static_cast<float>(size) : static_cast<float>(TTF_FontLineSkip(font));
  impl_->lineHeights.emplace(FontKey{std::string(style.font), style.style, size}, height);
  return height;
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  impl_->ClearIfPending();
  if (impl_->surface != nullptr) return impl_->Read(out);
  if (!impl_->keepFrames || impl_->kept.Empty()) return false;
  out = impl_->kept;
  return true;
}

void SdlRenderer::KeepFrames(bool keep) { impl_->keepFrames = keep; }

void SdlRenderer::SetTextCacheBudget(std::size_t bytes) { impl_->texts.SetBudget(bytes); }

void SdlRenderer::SetBudgets(const CacheBudgets& budgets) {
  impl_->texts.SetBudget(budgets.textBytes);
  impl_->textureBudget = budgets.imageBytes;
  impl_->TrimImages();
}

SdlRenderer::CacheSizes SdlRenderer::Caches() const {
  return {impl_->texts.Size(), impl_->texts.Cost(), impl_->measures.Size(), impl_->layerPool.size(),
          OpenFontCount(), impl_->textures.size(), impl_->textureBytes};
}

void SdlRenderer::DoBeginFrame(Color clear) {
  ++impl_->frame;
  if (impl_->frame % kSweepEvery == 0) impl_->Sweep();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  impl_->clipped = false;
  impl_->clearColor = ToSdl(clear);
  impl_->clearPending = true;
}

void SdlRenderer::DoEndFrame() {
  impl_->ClearIfPending();
  if (impl_->surface == nullptr && impl_->keepFrames) impl_->Read(impl_->kept);
  SDL_RenderPresent(impl_->renderer);
}

void SdlRenderer::DoSetClip(const ClipRect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->clipped = false;
    return;
  }
  impl_->clipped = true;
  // A zero-sized rectangle would lift clipping in SDL; keep one off-target pixel instead.
  SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

bool SdlRenderer::DoBeginLayer(int width, int height) {
  impl_->ClearIfPending();
  return impl_->BeginLayer(width, height);
}

void SdlRenderer::DoEndLayer(const ClipRect& place, float alpha) {
  impl_->ClearIfPending();
  impl_->EndLayer(place, alpha);
}

void SdlRenderer::DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                  const Texture* texture) {
  // Upright rectangles land on whole pixels, so neighbouring edges meet without seams or
  // uneven borders.
  const bool upright = IsUpright(vertices);
  if (upright && texture == nullptr && indices.size() == 6 && SameColor(vertices)) {
    // A solid rectangle: SDL's fill, without blending when it is opaque (several times faster
    // in software).
    const float x0 = std::round(std::min(vertices[0].position.x, vertices[2].position.x));
    const float x1 = std::round(std::max(vertices[0].position.x, vertices[2].position.x));
    const float y0 = std::round(std::min(vertices[0].position.y, vertices[2].position.y));
    const float y1 = std::round(std::max(vertices[0].position.y, vertices[2].position.y));
    const SDL_Color c = ToSdl(vertices[0].color);
    if (c.a == 0 || x1 <= x0 || y1 <= y0) return;
    const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    if (c.a == 255 && impl_->clearPending && !impl_->clipped) {
      int w = 0;
      int h = 0;
      SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
      if (r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h) {
        // Over the whole target before anything else: it is the frame's clear.
        impl_->clearColor = c;
        return;
      }
    }
    impl_->ClearIfPending();
    if (c.a == 255 && r.w < Width() / 2) {
      if (SDL_Texture* solid = impl_->Solid(c)) {
        SDL_RenderCopy(impl_->renderer, solid, nullptr, &r);
        return;
      }
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(impl_->renderer, &r);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends by it
    return;
  }
  impl_->ClearIfPending();
  SDL_Texture* sdlTexture = texture != nullptr ? impl_->Image(*texture) : nullptr;
  if (upright && sdlTexture != nullptr && indices.size() == 6 && SameColor(vertices) &&
      CopyUpright(impl_->renderer, sdlTexture, vertices)) {
    return;
  }
  auto& out = impl_->vertices;
  out.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vector2 p = vertices[i].position;
    if (upright) p = {std::round(p.x), std::round(p.y)};
    out[i].position = SDL_FPoint{p.x, p.y};
    out[i].color = ToSdl(vertices[i].color);
    out[i].tex_coord = SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y};
  }
  SDL_RenderGeometry(impl_->renderer, sdlTexture, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                             const TextStyle& style, Color color) {
  impl_->ClearIfPending();
  // Glyphs are rasterised at the size they appear on screen, then mapped back to local units.
  const float scale = std::sqrt(std::fabs(localToScreen.Determinant()));
  if (scale <= 0.0f || !std::isfinite(scale)) return;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size * scale)), 1, kMaxPixelSize);
  TextTexture* entry = impl_->Text(utf8, style, pixelSize);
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
  SDL_RenderGeometry(impl_->renderer, entry->texture.Get(), v, 4, kIndices, 6);
}

}  // namespace platform
