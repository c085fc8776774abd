// A full Klondike board of 52 cards at 1080 x 1920 drawn by SDL's software renderer off screen,
// next to its reference: plain SDL copying the same 52 card pictures onto a cleared target. And
// the same board while one card turns over, next to plain SDL drawing that turning card as a
// narrowed quad. Also counts heap allocations per frame once the caches are warm (none wanted).
//
// `bench_card_board --screenshots DIR` saves the board and a half-faded card as PNG files into
// DIR (board.png, faded_card.png) and runs no benchmark.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "allocations_per_frame.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/card_textures.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace {

using namespace platform;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;
constexpr Vector2 kCard{140.0f, 196.0f};
constexpr Color kFelt = CanvasPresenter::kDefaultClear;
constexpr Color kSlotEdge = Color::FromBytes(44, 108, 68);
constexpr Color kSlot = Color::FromBytes(24, 82, 48);

// Suits: Spade 0, Diamond 1, Heart 2, Club 3.
struct Shown {
  int suit;
  int rank;  // 0: face down
};

// Where each of the 52 cards lies, in canvas units from the screen centre (y up), bottom first.
struct Placed {
  Shown card;
  Vector2 at;
};

float Column(int i) { return -kWidth / 2.0f + 12.5f + kCard.x / 2 + 152.5f * static_cast<float>(i); }

// A game under way: three foundations started, ten cards left in the stock, three turned over
// from it, and seven tableau columns with their hidden cards and runs.
std::vector<Placed> MidGame() {
  std::vector<Placed> cards;
  const float top = kHeight / 2.0f - 220.0f - kCard.y / 2;
  const Shown foundations[4][3] = {{{0, 1}, {0, 2}, {0, 3}}, {{1, 1}}, {{2, 1}, {2, 2}}, {}};
  const int foundationSizes[4] = {3, 1, 2, 0};
  for (int f = 0; f < 4; ++f) {
    for (int k = 0; k < foundationSizes[f]; ++k) cards.push_back({foundations[f][k], {Column(f), top}});
  }
  const Shown waste[3] = {{3, 5}, {2, 13}, {1, 8}};
  for (int k = 0; k < 3; ++k) cards.push_back({waste[k], {Column(4) - 36.0f + 36.0f * static_cast<float>(k), top}});
  for (int k = 0; k < 10; ++k) cards.push_back({{0, 0}, {Column(6) + static_cast<float>(k / 3), top + static_cast<float>(k / 3)}});
  const std::vector<Shown> runs[7] = {
      {{0, 13}, {2, 12}, {3, 11}},
      {{1, 9}, {3, 8}, {2, 7}},
      {{3, 12}, {1, 11}, {0, 10}, {2, 9}},
      {{0, 6}, {1, 5}},
      {{1, 10}, {3, 9}, {2, 8}},
      {{3, 7}},
      {{2, 4}},
  };
  const int hidden[7] = {0, 1, 2, 3, 3, 3, 4};
  const float tableau = top - kCard.y - 40.0f;
  for (int c = 0; c < 7; ++c) {
    float y = tableau;
    for (int k = 0; k < hidden[c]; ++k, y -= 28.0f) cards.push_back({{0, 0}, {Column(c), y}});
    for (const Shown& s : runs[c]) {
      cards.push_back({s, {Column(c), y}});
      y -= 62.0f;
    }
  }
  return cards;
}

SceneObject* Box(const char* name, SceneObject* parent, Vector2 at, Vector2 size, Color color) {
  SceneObject* o = CreateUiObject(name, parent);
  auto* rt = o->GetComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  o->AddComponent<Image>()->SetColor(color);
  return o;
}

SpriteRef SpriteOf(Shown s) { return s.rank == 0 ? Sprite::CardBack() : Sprite::CardFace(s.suit, s.rank); }

struct Board {
  SceneObject* canvas = nullptr;
  std::vector<SceneObject*> cards;
};

// A felt over the whole screen, as the game's board has it, then the empty places as slots.
Board BuildBoard() {
  Board board;
  board.canvas = CreateUiObject("canvas");
  board.canvas->AddComponent<Canvas>();
  Box("felt", board.canvas, {0, 0}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, kFelt);
  const float top = kHeight / 2.0f - 220.0f - kCard.y / 2;
  for (int c = 0; c < 7; ++c) {
    if (c == 5) continue;
    const Vector2 at{Column(c), c < 4 || c == 6 ? top : top - kCard.y - 40.0f};
    SceneObject* slot = Box("slot", board.canvas, at, {kCard.x - 8, kCard.y - 8}, kSlotEdge);
    Box("inside", slot, {0, 0}, {kCard.x - 14, kCard.y - 14}, kSlot);
  }
  for (const Placed& p : MidGame()) {
    SceneObject* card = Box("card", board.canvas, p.at, kCard, Color::White());
    card->GetComponent<Image>()->SetSprite(SpriteOf(p.card));
    board.cards.push_back(card);
  }
  Canvas::ForceUpdateCanvases();
  return board;
}

// The same 52 pictures uploaded to a plain SDL software renderer of the same size.
struct PlainSdl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> places;

  PlainSdl() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    for (const Placed& p : MidGame()) {
      const auto texture = CardTextures::Exact(p.card.suit, p.card.rank, static_cast<int>(kCard.x), static_cast<int>(kCard.y));
      const PixelBuffer& px = texture->Pixels();
      // The target's own pixel order, as the renderer under test uploads them too.
      std::vector<std::uint8_t> argb(px.rgba.size());
      SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), px.width * 4);
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
      SDL_UpdateTexture(t, nullptr, argb.data(), px.width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      textures.push_back(t);
      places.push_back({static_cast<int>(std::lround(kWidth / 2.0f + p.at.x - kCard.x / 2)),
                        static_cast<int>(std::lround(kHeight / 2.0f - p.at.y - kCard.y / 2)), static_cast<int>(kCard.x),
                        static_cast<int>(kCard.y)});
    }
  }
  ~PlainSdl() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 18, 70, 40, 255);
    SDL_RenderClear(renderer);
  }
};

// Half a turn every 30 frames, about y.
float FlipAngle(int frame) { return static_cast<float>(frame % 30) * 6.0f; }

// Engine frames of the board drawn by the software renderer; with `turn`, the top card of the
// last column turns over as it goes.
void RunBoardFrames(benchmark::State& state, bool turn) {
  LogSink::Capture quiet;
  Screen::SetSize(kWidth, kHeight);
  auto renderer = SdlRenderer::CreateOffscreen(kWidth, kHeight);
  if (renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  Engine engine;
  EventSystem events;
  const Board board = BuildBoard();
  Transform& turning = board.cards.back()->GetTransform();
  CanvasPresenter presenter(engine, *renderer);
  int frame = 0;
  RunFramesCountingAllocations(state, [&] {
    if (turn) turning.SetLocalEulerAngles({0.0f, FlipAngle(frame++), 0.0f});
    engine.Tick(kFrame);
  });
  state.counters["draw_calls"] = renderer->FrameStats().drawCalls;
}

void BM_FullBoardSoftwareRenderer(benchmark::State& state) { RunBoardFrames(state, false); }
BENCHMARK(BM_FullBoardSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_FullBoardPlainSdlReference(benchmark::State& state) {
  PlainSdl sdl;
  for (auto _ : state) {
    sdl.Clear();
    for (std::size_t i = 0; i < sdl.textures.size(); ++i) SDL_RenderCopy(sdl.renderer, sdl.textures[i], nullptr, &sdl.places[i]);
    SDL_RenderPresent(sdl.renderer);
  }
}
BENCHMARK(BM_FullBoardPlainSdlReference)->Unit(benchmark::kMillisecond);

void BM_CardFlipFrameSoftwareRenderer(benchmark::State& state) { RunBoardFrames(state, true); }
BENCHMARK(BM_CardFlipFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_CardFlipFramePlainSdlReference(benchmark::State& state) {
  PlainSdl sdl;
  const std::size_t last = sdl.textures.size() - 1;
  const SDL_Rect& place = sdl.places[last];
  int frame = 0;
  for (auto _ : state) {
    sdl.Clear();
    for (std::size_t i = 0; i < last; ++i) SDL_RenderCopy(sdl.renderer, sdl.textures[i], nullptr, &sdl.places[i]);
    const float half = kCard.x / 2 * std::cos(FlipAngle(frame++) * 3.14159265f / 180.0f);
    const float cx = static_cast<float>(place.x) + kCard.x / 2;
    const auto y0 = static_cast<float>(place.y);
    const float y1 = y0 + kCard.y;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{cx - half, y0}, white, {0, 0}}, {{cx + half, y0}, white, {1, 0}},
                             {{cx + half, y1}, white, {1, 1}}, {{cx - half, y1}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl.renderer, sdl.textures[last], v, 4, indices, 6);
    SDL_RenderPresent(sdl.renderer);
  }
}
BENCHMARK(BM_CardFlipFramePlainSdlReference)->Unit(benchmark::kMillisecond);

bool Save(const std::filesystem::path& path) {
  std::string error;
  if (SaveCanvasesAsPng(path, &error, kFelt)) {
    std::printf("saved %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), error.c_str());
  return false;
}

// The board as benchmarked, and a card at half alpha beside the same card opaque, each with a
// badge over its face, as a card view with its highlight would be.
int SaveScreenshots(const std::filesystem::path& dir) {
  bool ok = true;
  {
    Screen::SetSize(kWidth, kHeight);
    Engine engine;
    BuildBoard();
    ok = Save(dir / "board.png") && ok;
  }
  {
    Screen::SetSize(520, 320);
    Engine engine;
    SceneObject* canvas = CreateUiObject("canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 2; ++i) {
      SceneObject* card = Box("card", canvas, {-110.0f + 220.0f * static_cast<float>(i), 0}, kCard, Color::White());
      card->GetComponent<Image>()->SetSprite(Sprite::CardFace(2, 12));
      Box("badge", card, {0, -40}, {90, 40}, Color::FromBytes(240, 190, 50));
      if (i == 1) card->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    }
    Canvas::ForceUpdateCanvases();
    ok = Save(dir / "faded_card.png") && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshots") == 0) return SaveScreenshots(argv[i + 1]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
