/*
 * Checks how UI objects on a canvas become draw calls, textures and hits. A test puts cards and
 * boxes on the fixture's canvas, changes their transform, group or mask, and draws a frame into a
 * null renderer that records its batches. The expectations then read those batches, the frame's
 * statistics and the count of card textures, which carries over from frame to frame and so shows
 * when a picture is made anew. The last test draws with SDL offscreen instead and compares pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/card_art.h"
#include "platform/render/card_textures.h"
#include "platform/render/null_renderer.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::CardTextures;
using platform::Color;
using platform::SceneObject;
using platform::Sprite;
using platform::Vector2;

// Keeps each batch's texture and the horizontal extent of its corners.
class RecordingRenderer : public platform::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  struct Batch {
    // Borrowed from the draw call, not owned, so it may be followed only while that texture lives.
    const platform::Texture* texture;
    float left;
    float right;
  };
  std::vector<Batch> batches;

 protected:
  void DoDrawTriangles(std::span<const platform::Vertex> v, std::span<const int>, const platform::Texture* t) override {
    // Both ends start from the first vertex, so a batch must hold at least one. The indices are
    // ignored: the extent is that of the corners sent.
    float lo = v[0].position.x;
    float hi = lo;
    for (const auto& x : v) {
      lo = std::min(lo, x.position.x);
      hi = std::max(hi, x.position.x);
    }
    batches.push_back({t, lo, hi});
  }
};

class CanvasPainterTest : public UiTest {
 public:
  CanvasPainterTest() : canvas(MakeCanvas()) {}

  // The Image is used unchecked, so MakeBox must have put one on the object. The texture sizes and
  // widths expected below are worked out from the default 140 x 196.
  SceneObject* Card(SceneObject* parent, platform::SpriteRef sprite, Vector2 at, Vector2 size = {140, 196}) {
    SceneObject* card = MakeBox("card", parent, at, size);
    card->GetComponent<platform::Image>()->SetSprite(std::move(sprite));
    return card;
  }

  const platform::Renderer::Stats& Draw(RecordingRenderer& r) {
    // The list is emptied first, so afterwards it holds the batches of the latest frame alone.
    r.batches.clear();
    r.BeginFrame(Color::Black());
    platform::UiSystem::Draw(r);
    r.EndFrame();
    return r.FrameStats();
  }

  SceneObject* canvas;
  RecordingRenderer renderer{kScreenWidth, kScreenHeight};
};

TEST_F(CanvasPainterTest, EachCardIsOneQuadFromAPicturePaintedOncePerSize) {
  // i / 13 runs from 0 to 3 and i % 13 + 1 from 1 to 13, so the 52 faces all differ. The last, i =
  // 51, is CardFace(3, 13) at x = 315.
  for (int i = 0; i < 52; ++i) Card(canvas, Sprite::CardFace(i / 13, i % 13 + 1), {-450.0f + 15 * i, 0});
  Card(canvas, Sprite::CardBack(), {0, 500});
  Card(canvas, Sprite::CardBack(), {200, 500});
  for (int frame = 0; frame < 3; ++frame) {
    const auto& stats = Draw(renderer);
    // 54 cards make 54 calls of two triangles. The two backs share one picture, which gives 52 + 1
    // textures, and the count holds at 53 however often the cards are redrawn.
    EXPECT_EQ(stats.drawCalls, 54);
    EXPECT_EQ(stats.triangles, 108);
    EXPECT_EQ(CardTextures::Count(), 53u);
  }
  for (const auto& b : renderer.batches) ASSERT_NE(b.texture, nullptr);
  // The null renderer never asks for pixels, so nothing was painted.
  EXPECT_FALSE(renderer.batches.front().texture->Painted());
}

TEST_F(CanvasPainterTest, AGrowingCardIsPaintedAgainOnlyOnceItSettles) {
  SceneObject* card = Card(canvas, Sprite::CardFace(1, 12), {0, 0});
  Draw(renderer);
  for (int frame = 1; frame <= 10; ++frame) {
    // The scale goes from 1.02 to 1.2 with a new size on each frame, so no size lasts long enough
    // to get its own picture.
    const float s = 1.0f + 0.02f * frame;
    card->GetTransform().SetLocalScale({s, s, 1});
    Draw(renderer);
    EXPECT_EQ(CardTextures::Count(), 1u) << frame;
  }
  // Counting from 1 draws one frame fewer than kCardSettleFrames. The draw after the loop
  // completes the number and brings the second texture.
  for (int frame = 1; frame < platform::Image::kCardSettleFrames; ++frame) {
    Draw(renderer);  // the size holds, but not yet for long
    EXPECT_EQ(CardTextures::Count(), 1u);
  }
  Draw(renderer);
  EXPECT_EQ(CardTextures::Count(), 2u);
  // The settled width is 140 * 1.2 = 168.
  EXPECT_EQ(renderer.batches.back().texture->Width(), 168);
}

TEST_F(CanvasPainterTest, ACardTurnedAboutYIsNarrowerAndShowsItsBackPastAQuarterTurn) {
  SceneObject* card = Card(canvas, Sprite::CardFace(2, 1), {0, 0});
  // The table below keeps raw pointers to these two textures, so both variables must stay in scope
  // through the loop.
  const auto face = CardTextures::Exact(2, 1, 140, 196);
  const auto back = CardTextures::Exact(2, 0, 140, 196);
  struct Case {
    float degrees;
    float width;
    const platform::Texture* texture;
  };
  // The width is 140 times the cosine without its sign: 70 at 60 degrees and also at 120, where
  // the cosine is negative and the back is what shows.
  const Case cases[] = {{0, 140, face.get()}, {60, 70, face.get()}, {120, 70, back.get()}, {180, 140, back.get()},
                        {-60, 70, face.get()}};
  for (const Case& c : cases) {
    card->GetTransform().SetLocalEulerAngles({0, c.degrees, 0});
    Draw(renderer);
    ASSERT_EQ(renderer.batches.size(), 1u) << c.degrees;
    EXPECT_NEAR(renderer.batches[0].right - renderer.batches[0].left, c.width, 0.01) << c.degrees;
    EXPECT_EQ(renderer.batches[0].texture, c.texture) << c.degrees;
  }
  // Edge-on, nothing is drawn and nothing is hit: not the card's centre, nor the screen's corner,
  // where a card taken for flat in screen units would be met; about x the card is lower instead.
  card->GetTransform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(Draw(renderer).drawCalls, 0);
  for (const Vector2 point : {At(0, 0), Vector2{10.0f, 10.0f}}) {
    EXPECT_EQ(platform::UiSystem::Raycast(point), nullptr) << point.x << "," << point.y;
  }
  card->GetTransform().SetLocalEulerAngles({60, 0, 0});
  Draw(renderer);
  EXPECT_NEAR(renderer.batches[0].right - renderer.batches[0].left, 140, 0.01);
  // Pointer hits follow the narrowed card.
  card->GetTransform().SetLocalEulerAngles({0, 60, 0});
  // At 60 degrees half the width is 35, so x = 30 hits. x = 50 misses, though the flat card would
  // reach to 70.
  EXPECT_EQ(platform::UiSystem::Raycast(At(30, 0)), card);
  EXPECT_EQ(platform::UiSystem::Raycast(At(50, 0)), nullptr);
}

TEST_F(CanvasPainterTest, AFadingGroupOfSeveralGraphicsGoesThroughOneLayer) {
  struct Case {
    std::string name;
    float alpha;
    int children;
    bool ownAlphaBelow;
    int layers;
    int drawCalls;
  };
  // A layer is expected only where a partly transparent group fades more than one graphic. The
  // layer itself adds nothing to the draw calls: the faded card and its value count 2, as they do
  // when opaque.
  const Case cases[] = {
      {"half faded card with its value", 0.5f, 1, false, 1, 2},
      {"one graphic fades by its own alpha", 0.5f, 0, false, 0, 1},
      {"opaque", 1.0f, 1, false, 0, 2},
      {"invisible", 0.0f, 1, false, 0, 0},
      {"a child group keeps its own alpha", 0.5f, 1, true, 0, 2},
  };
  for (const Case& c : cases) {
    SceneObject* group = Card(canvas, Sprite::CardFace(0, 12), {0, 0});
    group->AddComponent<platform::CanvasGroup>()->SetAlpha(c.alpha);
    for (int i = 0; i < c.children; ++i) {
      SceneObject* value = MakeBox("value", group, {10, 10}, {60, 60}, Color::FromBytes(200, 0, 0));
      if (c.ownAlphaBelow) value->AddComponent<platform::CanvasGroup>()->SetIgnoreParentGroups(true);
    }
    const auto& stats = Draw(renderer);
    EXPECT_EQ(stats.layers, c.layers) << c.name;
    EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.name;
    // Destroyed at once, so the next case counts its own card alone.
    SceneObject::DestroyImmediate(group);
  }
}

TEST_F(CanvasPainterTest, WhatLiesOutsideItsMaskIsNotDrawn) {
  SceneObject* view = MakeBox("view", canvas, {0, 0}, {400, 300}, Color::FromBytes(0, 0, 0, 100));
  view->AddComponent<platform::RectMask2D>();
  SceneObject* content = platform::CreateUiObject("content", view);
  // The view reaches from -150 to 150. Row 7, centred on -150, still shows its upper half, while
  // row 8 spans -208 to -172 and is out, which leaves rows 0 to 7.
  for (int i = 0; i < 100; ++i) MakeBox("row", content, {0, 130.0f - 40 * i}, {380, 36});
  auto* overflowing = platform::CreateUiObject("long", content)->AddComponent<platform::Text>();
  overflowing->GetRectTransform()->SetAnchoredPosition({0, -1000});
  overflowing->SetText("spills over");
  // Overflowing text may show outside its own rectangle, so that rectangle lying far below the
  // view does not rule the text out.
  overflowing->SetVerticalOverflow(platform::Text::VerticalOverflow::Overflow);
  const auto& stats = Draw(renderer);
  // The view, the eight rows it shows and the text that may reach into it.
  EXPECT_EQ(stats.drawCalls, 1 + 8 + 1);
  // Even the last row, centred on 130 - 40 * 99 = -3830, now lies at 2170, far above the view.
  content->GetTransform().SetLocalPosition({0, 6000, 0});  // scrolled past them all
  EXPECT_EQ(Draw(renderer).drawCalls, 1 + 1);
}

// A half-faded card over the felt, by pixels: where its value picture covers the face, the
// colour is half the value's and half the felt's, with nothing of the face in it.
TEST_F(CanvasPainterTest, AHalfFadedCardLooksLikeAFadedCardNotAMixOfItsLayers) {
  constexpr Color kFelt = Color::FromBytes(20, 80, 40);
  constexpr Color kValue = Color::FromBytes(200, 20, 20);
  platform::Screen::SetSize(300, 300);
  SceneObject* card = Card(canvas, Sprite::CardFace(0, 12), {0, 0});
  card->AddComponent<platform::CanvasGroup>()->SetAlpha(0.5f);
  MakeBox("value", card, {0, 0}, {60, 60}, kValue);
  // The canvas was made before the screen became 300 x 300, so the layout is brought up to date
  // before drawing.
  platform::Canvas::ForceUpdateCanvases();
  auto sdl = platform::SdlRenderer::CreateOffscreen(300, 300);
  ASSERT_NE(sdl, nullptr);
  sdl->BeginFrame(kFelt);
  platform::UiSystem::Draw(*sdl);
  sdl->EndFrame();
  platform::PixelBuffer frame;
  ASSERT_TRUE(sdl->ReadPixels(frame));
  // The value spans 120 to 180 on both axes. The red expected here is (200 + 20) / 2 = 110 in
  // bytes. Fading face and value one by one would leave a quarter of the face's colour in the mix.
  const Color middle = frame.At(150, 150);
  EXPECT_NEAR(middle.r, (kValue.r + kFelt.r) / 2, 3.0f / 255);
  EXPECT_NEAR(middle.g, (kValue.g + kFelt.g) / 2, 3.0f / 255);
  EXPECT_NEAR(middle.b, (kValue.b + kFelt.b) / 2, 3.0f / 255);
  // Beside the value, the face shows at half over the felt.
  const Color face = frame.At(101, 150);
  // x = 101 lies between the card's left edge at 80 and the value's at 120.
  EXPECT_NEAR(face.r, (platform::kCardFaceColor.r + kFelt.r) / 2, 4.0f / 255);
  EXPECT_EQ(sdl->FrameStats().layers, 1);
}

}  // namespace
