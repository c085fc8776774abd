/*
 * Checks the renderer at two levels. A recording backend keeps what the shared drawing code hands
 * down, so coordinates, clips and quad splitting are compared as exact numbers; an offscreen SDL
 * renderer draws real frames whose pixels and cache counters are read back. Each drawing goes
 * between BeginFrame and EndFrame, and pixels and counters are mostly read after EndFrame, once
 * the frame is complete. The cache tests drive many frames or many distinct texts and pictures
 * through one renderer, then look at how much it still holds. Budgets derived from the screen size
 * are tested on their own, without a renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/cache_budgets.h"
#include "platform/render/null_renderer.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"

namespace {

using platform::ClipRect;
using platform::Color;
using platform::PixelBuffer;
using platform::Vector2;
using platform::Vertex;

// Keeps what reaches the backend: vertex positions, clips and layers.
class RecordingRenderer : public platform::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  // Vertices of all draw calls one after another, in the order they were sent, so a later quad's
  // corners are found by counting the vertices of those before it.
  std::vector<Vector2> positions;
  // Parallel to positions: the same index is the same vertex.
  std::vector<Vector2> uvs;
  // One entry for each change sent to the backend; nullopt means that no clip applies.
  std::vector<std::optional<ClipRect>> clips;
  // Place and alpha of each closed layer. A nested layer closes before the one around it, so the
  // inner one comes first.
  std::vector<std::pair<ClipRect, float>> laid;
  std::vector<float> textX;

 protected:
  // The rectangle is copied, since the pointer is only good for the call, and a null pointer is
  // kept as nullopt so that lifting a clip is recorded too.
  void DoSetClip(const ClipRect* clip) override {
    clips.push_back(clip != nullptr ? std::optional<ClipRect>(*clip) : std::nullopt);
  }
  void DoEndLayer(const ClipRect& place, float alpha) override { laid.emplace_back(place, alpha); }
  // Indices and texture are dropped: the tests look for corners among the vertices, and the
  // triangle count comes from FrameStats.
  void DoDrawTriangles(std::span<const Vertex> v, std::span<const int>, const platform::Texture*) override {
    for (const Vertex& x : v) {
      positions.push_back(x.position);
      uvs.push_back(x.uv);
    }
  }
  // Applies the transform before recording, so the value is where the text lands in the current
  // target, with any layer's offset already in it.
  void DoDrawText(const platform::Affine2& m, Vector2 topLeft, std::string_view, const platform::TextStyle&,
                  Color) override {
    textX.push_back(m.Apply(topLeft).x);
  }
};

// Corners run from (x, y) along the top, down the right side and back along the bottom. FillQuad
// puts the picture's corners on them in this same order.
void Quad(platform::Renderer& r, float x, float y, float w, float h, Color c) {
  const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  r.FillQuad(corners, c);
}

// Everything is given in the frame's coordinates and must reach the backend relative to the
// innermost open layer. The outer layer starts at (100, 50), so the quad at (110, 60) arrives at
// (10, 10); the nested one starts at (120, 70), so the quad at (125, 75) arrives at (5, 5).
TEST(RendererTest, LayersCarryDrawingAndClipsIntoTheirOwnCoordinates) {
  RecordingRenderer r(400, 300);
  r.BeginFrame(Color::Black());
  const ClipRect clip{50, 40, 200, 100};
  r.SetClip(&clip);
  ASSERT_TRUE(r.BeginLayer({100, 50, 120, 80}));
  Quad(r, 110, 60, 10, 10, Color::White());
  r.DrawText(platform::Affine2::Translation(130, 70), {0, 0}, "x", {}, Color::White());
  ASSERT_TRUE(r.BeginLayer({120, 70, 20, 20}));  // nested: relative to the outer layer
  Quad(r, 125, 75, 5, 5, Color::White());
  r.EndLayer(0.25f);
  r.EndLayer(0.5f);
  r.EndFrame();

  EXPECT_EQ(r.positions[0].x, 10.0f);
  EXPECT_EQ(r.positions[0].y, 10.0f);
  // Text carries its position in a transform rather than in vertices, so the layer's offset has to
  // reach that as well: 130 - 100 = 30.
  EXPECT_EQ(r.textX.at(0), 30.0f);
  // The first quad is upright and takes four vertices, so index 4 is the first corner of the
  // second quad.
  EXPECT_EQ(r.positions[4].x, 5.0f);
  EXPECT_EQ(r.positions[4].y, 5.0f);
  ASSERT_EQ(r.laid.size(), 2u);
  EXPECT_EQ(r.laid[0].first, (ClipRect{20, 20, 20, 20}));  // inner, placed in the outer layer
  EXPECT_EQ(r.laid[0].second, 0.25f);
  EXPECT_EQ(r.laid[1].first, (ClipRect{100, 50, 120, 80}));
  EXPECT_EQ(r.FrameStats().layers, 2);
  // The clip followed each layer and came back to the target's coordinates.
  ASSERT_EQ(r.clips.size(), 5u);
  // Five changes are expected: SetClip itself, entering each of the two layers and leaving each.
  // The clip keeps its size and moves by the layer's corner: 50 - 100 = -50 and 40 - 50 = -10
  // here, then 50 - 120 = -70 and 40 - 70 = -30 in the nested layer.
  EXPECT_EQ(r.clips[1], (ClipRect{-50, -10, 200, 100}));
  EXPECT_EQ(r.clips[2], (ClipRect{-70, -30, 200, 100}));
  EXPECT_EQ(r.clips[4], clip);
}

// A refused BeginLayer opens nothing, so it needs no EndLayer. The two layers laid are the one
// closed by hand and the one EndFrame closes; the surplus EndLayer between them must add no third.
TEST(RendererTest, LayersLeftOpenCloseWithTheFrameAndEmptyOnesAreRefused) {
  RecordingRenderer r(100, 100);
  r.BeginFrame(Color::Black());
  EXPECT_FALSE(r.BeginLayer({10, 10, 0, 5}));
  EXPECT_TRUE(r.BeginLayer({10, 10, 5, 5}));
  r.EndLayer(1.0f);
  r.EndLayer(1.0f);  // none open: nothing happens
  EXPECT_TRUE(r.BeginLayer({10, 10, 5, 5}));
  r.EndFrame();
  EXPECT_EQ(r.LayerDepth(), 0);
  EXPECT_EQ(r.laid.size(), 2u);
}

// Two triangles map a picture correctly only when opposite corners have equal sums. The turned
// case has (30,0) + (60,160) = (80,20) + (10,140) = (90,160) and stays whole; the narrowed one
// gives (120,100) against (80,100), where two triangles would bend the picture along their shared
// diagonal.
TEST(RendererTest, QuadsThatAreNotParallelogramsAreCutIntoCells) {
  struct Case {
    Vector2 corners[4];
    bool split;
  };
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {100, 140}, {0, 140}}, false},   // upright
      {{{30, 0}, {80, 20}, {60, 160}, {10, 140}}, false},  // turned, still a parallelogram
      {{{30, 10}, {70, 10}, {90, 90}, {10, 90}}, true},    // narrowed at the top
  };
  for (const Case& c : cases) {
    RecordingRenderer r(200, 200);
    r.BeginFrame(Color::Black());
    r.FillQuad(c.corners, Color::White());
    r.EndFrame();
    EXPECT_EQ(r.FrameStats().triangles > 2, c.split);
    // Splitting adds triangles but not draw calls: all the cells go to the backend together.
    EXPECT_EQ(r.FrameStats().drawCalls, 1);
    // The picture's corners stay on the quad's corners.
    for (int k = 0; k < 4; ++k) {
      // For k from 0 to 3 this gives (0,0), (1,0), (1,1) and (0,1), the same way round as the
      // corners.
      const Vector2 uv{k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f};
      bool found = false;
      for (std::size_t i = 0; i < r.positions.size(); ++i) {
        // Position and uv must match on one and the same vertex, and exactly, so a split quad has
        // to keep its outer corners free of rounding.
        found = found || (r.positions[i] == c.corners[k] && r.uvs[i] == uv);
      }
      EXPECT_TRUE(found) << k;
    }
  }
}

// Gives each test its own 200 by 100 offscreen renderer, so cache counters such as measures and
// pictures start afresh. A failed creation is fatal in SetUp, which keeps the test body from
// running on a null renderer.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer_ = platform::SdlRenderer::CreateOffscreen(200, 100, &error);
    ASSERT_NE(renderer_, nullptr) << error;
  }
  // Reads the target back, so it is called after EndFrame. It uses EXPECT because a fatal ASSERT
  // cannot be used in a function that returns a value.
  PixelBuffer Frame() {
    PixelBuffer frame;
    EXPECT_TRUE(renderer_->ReadPixels(frame));
    return frame;
  }
  std::unique_ptr<platform::SdlRenderer> renderer_;
};

// Allows three steps of 255 in each channel for the rounding of blends, and leaves alpha out of
// the comparison.
void ExpectNear(Color got, Color want, const char* where) {
  constexpr float kTolerance = 3.0f / 255.0f;
  EXPECT_NEAR(got.r, want.r, kTolerance) << where;
  EXPECT_NEAR(got.g, want.g, kTolerance) << where;
  EXPECT_NEAR(got.b, want.b, kTolerance) << where;
}

// The blends are plain averages at alpha one half: white over (200, 100, 50) gives (227.5, 177.5,
// 152.5), and blue over (0, 200, 0) gives (0, 100, 127.5), each rounded up in the expected
// colours.
TEST_F(SdlRendererTest, FillsOpaqueAndTranslucentRectanglesAndBlendsWhatFollows) {
  renderer_->BeginFrame(Color::Black());
  Quad(*renderer_, 10, 10, 40, 40, Color::FromBytes(200, 100, 50));
  Quad(*renderer_, 30, 30, 40, 40, Color{1.0f, 1.0f, 1.0f, 0.5f});
  // An untextured triangle after an opaque fill still blends.
  const Vertex tri[3] = {{{100, 10}, {0, 0, 1, 0.5f}, {}}, {{190, 10}, {0, 0, 1, 0.5f}, {}}, {{100, 90}, {0, 0, 1, 0.5f}, {}}};
  // Drawn straight before the triangle on purpose: an opaque fill may leave blending switched off,
  // and the triangle would then replace the green instead of mixing with it.
  Quad(*renderer_, 100, 10, 90, 80, Color::FromBytes(0, 200, 0));
  const int indices[3] = {0, 1, 2};
  renderer_->DrawTriangles(tri, indices);
  renderer_->EndFrame();
  const PixelBuffer frame = Frame();
  ExpectNear(frame.At(15, 15), Color::FromBytes(200, 100, 50), "opaque fill");
  ExpectNear(frame.At(40, 40), Color::FromBytes(228, 178, 153), "white at half over it");
  ExpectNear(frame.At(65, 65), Color::FromBytes(128, 128, 128), "white at half over black");
  ExpectNear(frame.At(110, 20), Color::FromBytes(0, 100, 128), "blue at half over green");
  ExpectNear(frame.At(185, 85), Color::FromBytes(0, 200, 0), "green beside the triangle");
}

// An opaque rectangle over the whole target drawn first stands in for the frame's clear, and
// small opaque ones are drawn a cheaper way: the picture is the one drawing them in order gives.
TEST_F(SdlRendererTest, SolidRectanglesGiveThePictureOfDrawingThemInOrder) {
  const Color clear = Color::FromBytes(10, 20, 30);
  const Color felt = Color::FromBytes(24, 98, 60);
  const Color slot = Color::FromBytes(200, 100, 50);
  struct Case {
    const char* name;
    bool slotFirst;
    bool clipped;  // to the left half
    float feltAlpha;
    Color atSlot;
    Color right;  // far from the slot, in the right half
  };
  // The last case averages felt and clear: (24 + 10) / 2 = 17, (98 + 20) / 2 = 59 and (60 + 30) /
  // 2 = 45. The clipped case guards the shortcut for the clear: a felt that reaches only the left
  // half must leave the clear colour on the right.
  const Case cases[] = {
      {"felt then slot", false, false, 1.0f, slot, felt},
      {"slot then felt: the felt covers it", true, false, 1.0f, felt, felt},
      {"felt clipped to the left half", false, true, 1.0f, slot, clear},
      {"translucent felt over the clear", false, false, 0.5f, slot, Color::FromBytes(17, 59, 45)},
  };
  for (const Case& c : cases) {
    renderer_->BeginFrame(clear);
    if (c.slotFirst) Quad(*renderer_, 10, 10, 20, 20, slot);
    const platform::ClipRect half{0, 0, 100, 100};
    if (c.clipped) renderer_->SetClip(&half);
    Quad(*renderer_, 0, 0, 200, 100, Color{felt.r, felt.g, felt.b, c.feltAlpha});
    // Lifted before the later slot is drawn, so the clip applies to the felt alone.
    renderer_->SetClip(nullptr);
    if (!c.slotFirst) Quad(*renderer_, 10, 10, 20, 20, slot);
    renderer_->EndFrame();
    const PixelBuffer frame = Frame();
    ExpectNear(frame.At(20, 20), c.atSlot, c.name);
    // One pixel outside the slot, which starts at 10, so a rectangle drawn too large would show
    // here.
    ExpectNear(frame.At(9, 9), c.clipped || c.feltAlpha == 1.0f ? felt : Color::FromBytes(17, 59, 45), c.name);
    ExpectNear(frame.At(180, 80), c.right, c.name);
  }
  // More colours than the renderer keeps pictures of, each exact, in one frame and the next.
  for (int frame = 0; frame < 2; ++frame) {
    renderer_->BeginFrame(clear);
    // Rectangles 8 wide stand 9 apart, the last one ending at 184, and each is sampled at its
    // middle, 4 pixels in. The second round draws the same colours again with whatever pictures
    // the first left behind.
    for (int i = 0; i < 20; ++i) Quad(*renderer_, 5.0f + 9.0f * i, 40, 8, 8, Color::FromBytes(10 * i, 255 - 10 * i, 7 * i));
    renderer_->EndFrame();
    const PixelBuffer pixels = Frame();
    for (int i = 0; i < 20; ++i) ExpectNear(pixels.At(9 + 9 * i, 44), Color::FromBytes(10 * i, 255 - 10 * i, 7 * i), "colour");
    ExpectNear(pixels.At(9, 60), clear, "below them");
  }
}

// An upright picture is copied, tinted by its corners' colour; one mirrored by its corners is
// drawn mirrored.
TEST_F(SdlRendererTest, UprightPicturesAreTintedAndMirroredByTheirCorners) {
  // Only the outer columns have colour, so left and right can be told apart. Stretched to 40
  // pixels, each column is 10 wide, and the samples 2 pixels in from an edge stay clear of the
  // black between them.
  PixelBuffer pixels(4, 2, Color::Black());
  for (int y = 0; y < 2; ++y) {
    pixels.Set(0, y, Color::FromBytes(200, 0, 0));
    pixels.Set(3, y, Color::FromBytes(0, 0, 200));
  }
  const auto picture = platform::Texture::Create(std::move(pixels));
  const Color half{1.0f, 1.0f, 1.0f, 0.5f};
  // Mirroring comes from swapping u0 and u1 while positions and indices stay as they are. The tint
  // goes to all four corners alike.
  auto draw = [&](float x, float u0, float u1, Color tint) {
    const Vertex v[4] = {{{x, 10}, tint, {u0, 0}}, {{x + 40, 10}, tint, {u1, 0}}, {{x + 40, 30}, tint, {u1, 1}},
                         {{x, 30}, tint, {u0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer_->DrawTriangles(v, indices, picture.get());
  };
  renderer_->BeginFrame(Color::White());
  draw(10, 0, 1, Color::White());
  draw(60, 1, 0, Color::White());
  draw(110, 0, 1, half);
  renderer_->EndFrame();
  const PixelBuffer frame = Frame();
  ExpectNear(frame.At(12, 20), Color::FromBytes(200, 0, 0), "left edge");
  ExpectNear(frame.At(48, 20), Color::FromBytes(0, 0, 200), "right edge");
  ExpectNear(frame.At(62, 20), Color::FromBytes(0, 0, 200), "mirrored left edge");
  ExpectNear(frame.At(98, 20), Color::FromBytes(200, 0, 0), "mirrored right edge");
  ExpectNear(frame.At(112, 20), Color::FromBytes(228, 128, 128), "half over white");
  ExpectNear(frame.At(170, 20), Color::White(), "beside them");
}

// The quads are drawn opaque into the layer, and the alpha is applied once as it closes. Blue over
// red then gives (100, 0, 100); fading each quad by itself would leave about (114, 64, 164), with
// the white showing through.
TEST_F(SdlRendererTest, ALayerFadesOverlappingPicturesAsOne) {
  const Color red = Color::FromBytes(200, 0, 0);
  const Color white = Color::White();
  const Color blue = Color::FromBytes(0, 0, 200);
  renderer_->BeginFrame(red);
  ASSERT_TRUE(renderer_->BeginLayer({20, 20, 100, 60}));
  Quad(*renderer_, 20, 20, 100, 60, white);
  Quad(*renderer_, 60, 30, 40, 40, blue);
  renderer_->EndLayer(0.5f);
  renderer_->EndFrame();
  const PixelBuffer frame = Frame();
  ExpectNear(frame.At(30, 50), Color::FromBytes(228, 128, 128), "white half over red");
  // Only blue and red: the white below the blue does not show through.
  ExpectNear(frame.At(80, 50), Color::FromBytes(100, 0, 100), "blue half over red");
  ExpectNear(frame.At(150, 50), red, "outside the layer");
  EXPECT_EQ(renderer_->Caches().layerPictures, 1u);

  // The same picture is reused by the next frame's layer.
  renderer_->BeginFrame(red);
  // This layer is smaller than the first, 50 by 50 against 100 by 60, and must fit into the
  // picture already held.
  ASSERT_TRUE(renderer_->BeginLayer({0, 0, 50, 50}));
  renderer_->EndLayer(1.0f);
  renderer_->EndFrame();
  EXPECT_EQ(renderer_->Caches().layerPictures, 1u);
}

// Each frame draws a number not seen before, so without eviction the cache would hold 400 texts.
// The budget is checked after every frame, and the lower bound of more than 3 shows that old texts
// are dropped gradually, not all at once.
TEST_F(SdlRendererTest, ACountingLabelKeepsTheTextCacheWithinItsBudget) {
  constexpr std::size_t kBudget = 64 * 1024;
  renderer_->SetTextCacheBudget(kBudget);
  for (int i = 0; i < 400; ++i) {
    renderer_->BeginFrame(Color::Black());
    // The transform flips y: 90 becomes 100 - 90 = 10, so the text starts near the top left of the
    // target, where the pixels are searched below.
    renderer_->DrawText(platform::Affine2{1, 0, 0, -1, 0, 100}, {10, 90}, std::to_string(100000 + i),
                        {"DejaVuSans", 20}, Color::White());
    renderer_->EndFrame();
    EXPECT_LE(renderer_->Caches().textBytes, kBudget);
  }
  EXPECT_LT(renderer_->Caches().texts, 400u);
  EXPECT_GT(renderer_->Caches().texts, 3u);
  // The last count is still drawn.
  const PixelBuffer frame = Frame();
  // The brightest pixel of an area is taken because the exact place of the strokes depends on the
  // font.
  float brightest = 0.0f;
  for (int x = 10; x < 100; ++x) {
    for (int y = 10; y < 40; ++y) brightest = std::max(brightest, frame.At(x, y).g);
  }
  EXPECT_GT(brightest, 0.8f);
}

// The 50 scores and the kept line make 51 measures. Over 600 frames only the kept line is asked
// for, which must both renew it and let the other 50 expire.
TEST_F(SdlRendererTest, MeasuresNobodyAsksForAgainGoWhileOneAskedEveryFrameStays) {
  const platform::TextStyle style{"DejaVuSans", 20};
  for (int i = 0; i < 50; ++i) renderer_->MeasureText("score " + std::to_string(i), style);
  const Vector2 kept = renderer_->MeasureText("kept", style);
  EXPECT_EQ(renderer_->Caches().measures, 51u);
  for (int frame = 0; frame < 600; ++frame) {
    renderer_->BeginFrame(Color::Black());
    EXPECT_EQ(renderer_->MeasureText("kept", style), kept);
    renderer_->EndFrame();
  }
  EXPECT_EQ(renderer_->Caches().measures, 1u);
}

// A picture larger than the upload's band reaches the backend band by band: every row lands in
// its own place, on either side of a band's edge.
TEST_F(SdlRendererTest, APictureTallerThanOneUploadBandKeepsEveryRowInPlace) {
  constexpr int kWidth = 300;
  constexpr int kHeight = 400;  // 480,000 bytes: two bands
  // Red rises and green falls with the row, from 0 to 199 and from 255 to 56, so both stay within
  // a byte and a row in the wrong place shows in two channels.
  auto rowColour = [](int y) { return Color::FromBytes(y / 2, 255 - y / 2, 90); };
  const auto picture = platform::Texture::CreatePainted(kWidth, kHeight, [&rowColour](PixelBuffer& p) {
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) p.Set(x, y, rowColour(y));
    }
  });
  // Rows 180 to 279 of the picture show in the target's 100.
  const Vector2 corners[4] = {{0, -180}, {kWidth, -180}, {kWidth, kHeight - 180}, {0, kHeight - 180}};
  renderer_->BeginFrame(Color::Black());
  renderer_->FillQuad(corners, Color::White(), picture.get());
  renderer_->EndFrame();
  const PixelBuffer frame = Frame();
  for (int y : {0, 30, 37, 38, 39, 60, 99}) {
    const std::string where = "row " + std::to_string(y + 180);
    ExpectNear(frame.At(20, y), rowColour(y + 180), where.c_str());
    ExpectNear(frame.At(190, y), rowColour(y + 180), where.c_str());
  }
}

// Doubling both sides makes four times the area, and each budget must grow by exactly that. The
// cards' bound is three times 53 pictures of 70 * 98 * 4 = 27,440 bytes, or 4,362,960 bytes.
TEST(CacheBudgetsTest, FollowTheScreenAreaAboveAFloor) {
  using platform::CacheBudgets;
  const CacheBudgets shipped = CacheBudgets::ForScreen(540, 960);
  const CacheBudgets doubled = CacheBudgets::ForScreen(1080, 1920);
  EXPECT_EQ(doubled.cardBytes, 4 * shipped.cardBytes);
  EXPECT_EQ(doubled.textBytes, 4 * shipped.textBytes);
  EXPECT_EQ(doubled.imageBytes, 4 * shipped.imageBytes);
  // A deck at the shipped window's card size (70 x 98) fits the cards' budget a few times over.
  EXPECT_GE(shipped.cardBytes, std::size_t{3} * 53 * 70 * 98 * 4);
  // A zero or negative side falls to the same floor as a 100 by 100 screen, so no budget ends up
  // zero or negative.
  const CacheBudgets tiny = CacheBudgets::ForScreen(0, -5);
  EXPECT_EQ(tiny.cardBytes, CacheBudgets::ForScreen(100, 100).cardBytes);
  EXPECT_GT(tiny.textBytes, 0u);
  EXPECT_GT(tiny.imageBytes, 0u);
}

TEST_F(SdlRendererTest, TextThatChangesSizeEveryFrameKeepsOneFontOpen) {
  const platform::Affine2 flipped{1, 0, 0, -1, 0, 100};
  std::size_t open = 0;  // font files open, counting those earlier tests opened
  for (int size = 8; size < 80; ++size) {
    renderer_->BeginFrame(Color::Black());
    renderer_->DrawText(flipped, {10, 90}, "+40", {"DejaVuSans", size}, Color::White());
    renderer_->EndFrame();
    // Taken after the first draw, since a font is opened when first needed. Later sizes are
    // compared with this count, not with 1.
    if (size == 8) open = renderer_->Caches().fonts;
    EXPECT_EQ(renderer_->Caches().fonts, open) << size;
  }
  EXPECT_GE(open, 1u);
  // A size left long ago is set again, and measures as it did.
  const platform::TextStyle first{"DejaVuSans", 8};
  const Vector2 before = renderer_->MeasureText("+40 points", first);
  // Thirty other sizes go through the shared font, so measuring at size 8 again must not pick up
  // the size set last.
  for (int size = 30; size < 60; ++size) renderer_->MeasureText("+40 points", {"DejaVuSans", size});
  EXPECT_EQ(renderer_->MeasureText("+40 points", first), before);
  EXPECT_GT(renderer_->LineHeight(first), 0.0f);
  EXPECT_EQ(renderer_->Caches().fonts, open);
}

// Decoded pictures keep their pixels and painted ones let them go once copied: the budget counts
// the copies of both.
class SdlRendererBudgetTest : public SdlRendererTest, public ::testing::WithParamInterface<bool> {};

// A picture takes 32 * 32 * 4 = 4,096 bytes and the budget is three of them, 12,288. Pictures
// drawn in the current frame may exceed it, as five do with 20,480; the limit applies again once a
// later frame needs room.
TEST_P(SdlRendererBudgetTest, CopiesOfPicturesKeepToTheirBudgetButNeverDropOneOfTheFrame) {
  constexpr int kSide = 32;
  constexpr std::size_t kPicture = kSide * kSide * 4;
  renderer_->SetBudgets({.cardBytes = 0, .textBytes = 64 * 1024, .imageBytes = 3 * kPicture});
  const bool painted = GetParam();
  std::vector<std::shared_ptr<const platform::Texture>> pictures;
  for (int i = 0; i < 6; ++i) {
    const Color colour = Color::FromBytes(40 * i, 200, 0);
    pictures.push_back(painted ? platform::Texture::CreatePainted(kSide, kSide,
                                                                  [colour](PixelBuffer& p) { p = PixelBuffer(kSide, kSide, colour); })
                               : platform::Texture::Create(PixelBuffer(kSide, kSide, colour)));
  }
  // Captures the fixture for its renderer and draws at the picture's own size, so neither scaling
  // nor splitting plays a part.
  auto draw = [this](const platform::Texture& picture, float x) {
    const Vector2 corners[4] = {{x, 10}, {x + kSide, 10}, {x + kSide, 10 + kSide}, {x, 10 + kSide}};
    renderer_->FillQuad(corners, Color::White(), &picture);
  };
  for (int i = 0; i < 6; ++i) {
    renderer_->BeginFrame(Color::Black());
    draw(*pictures[i], 0);
    renderer_->EndFrame();
    EXPECT_LE(renderer_->Caches().imageBytes, 3 * kPicture) << i;
    EXPECT_LE(renderer_->Caches().images, 3u) << i;
  }
  // Five in one frame stay, over the budget, and every one is drawn.
  renderer_->BeginFrame(Color::Black());
  // The five stand 36 apart from x = 2, the last ending at 178, so all lie within the 200 wide
  // target without overlapping. Their centres are the points sampled below.
  for (int i = 0; i < 5; ++i) draw(*pictures[i], 2.0f + i * 36.0f);
  renderer_->EndFrame();
  EXPECT_EQ(renderer_->Caches().images, 5u);
  const PixelBuffer frame = Frame();
  for (int i = 0; i < 5; ++i) ExpectNear(frame.At(18 + i * 36, 26), Color::FromBytes(40 * i, 200, 0), "picture");
  // The next frame's first new picture lets the older ones go.
  renderer_->BeginFrame(Color::Black());
  draw(*pictures[5], 0);
  renderer_->EndFrame();
  EXPECT_LE(renderer_->Caches().imageBytes, 3 * kPicture);
  EXPECT_GT(renderer_->Caches().imageBytes, 0u);
}

// Runs the budget test once for each kind of picture: false makes decoded ones, true painted ones.
INSTANTIATE_TEST_SUITE_P(DecodedAndPainted, SdlRendererBudgetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Painted" : "Decoded"; });

TEST_F(SdlRendererTest, APaintedPictureLetsItsPixelsGoOnceCopiedAndPaintsThemAgainWhenAsked) {
  int paintings = 0;
  const auto picture = platform::Texture::CreatePainted(20, 20, [&paintings](PixelBuffer& p) {
    ++paintings;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) p.Set(x, y, Color::FromBytes(0, 0, 220));
    }
  });
  const Vector2 corners[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  auto other = platform::SdlRenderer::CreateOffscreen(50, 50);
  ASSERT_NE(other, nullptr);
  // The first renderer comes twice: its first draw paints and copies, its second uses the copy.
  // The other renderer has no copy of its own, so the released pixels must be painted once more,
  // which makes two paintings.
  for (platform::SdlRenderer* r : {renderer_.get(), renderer_.get(), other.get()}) {
    r->BeginFrame(Color::Black());
    r->FillQuad(corners, Color::White(), picture.get());
    r->EndFrame();
    EXPECT_FALSE(picture->Painted());
    PixelBuffer frame;
    ASSERT_TRUE(r->ReadPixels(frame));
    ExpectNear(frame.At(20, 20), Color::FromBytes(0, 0, 220), "the picture");
  }
  EXPECT_EQ(paintings, 2);  // once for each backend's copy
  // A decoded picture keeps its pixels.
  const auto decoded = platform::Texture::Create(PixelBuffer(4, 4, Color::White()));
  // A picture made from pixels has no function to paint them again, so the request must leave them
  // in place.
  decoded->ReleasePixels();
  EXPECT_TRUE(decoded->Painted());
}

// Asking for a line again adds no entry. The 5,000 numbers exceed the limit of 4,096, and the
// first line must measure the same afterwards whether its entry survived or not.
TEST_F(SdlRendererTest, MeasuresAreKeptForAFewThousandLines) {
  const platform::TextStyle style{"DejaVuSans", 18};
  const Vector2 first = renderer_->MeasureText("Deal again", style);
  EXPECT_GT(first.x, 0.0f);
  EXPECT_EQ(renderer_->MeasureText("Deal again", style), first);
  EXPECT_EQ(renderer_->Caches().measures, 1u);
  EXPECT_GT(renderer_->MeasureText("Deal again and again", style).x, first.x);
  for (int i = 0; i < 5000; ++i) renderer_->MeasureText(std::to_string(i), style);
  EXPECT_LE(renderer_->Caches().measures, 4096u);
  EXPECT_EQ(renderer_->MeasureText("Deal again", style), first);
}

}  // namespace
