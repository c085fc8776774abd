#include "orlun_view/icons/icon_art.h"

#include "platform/maths/affine.h"
#include "platform/maths/color.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"

namespace Quenfold::IconSets {

namespace {

using platform::Affine2;
using platform::Color;
using platform::Outline;
using platform::Rect;

constexpr Color kGold = Color::FromBytes(232, 184, 64);
constexpr Color kFelt = Color::FromBytes(18, 92, 58);
constexpr Color kFeltLight = Color::FromBytes(40, 128, 80);
constexpr Color kCardFace = Color::FromBytes(252, 250, 244);
constexpr Color kCardBack = Color::FromBytes(30, 56, 128);
constexpr Color kCardBackLine = Color::FromBytes(70, 100, 176);
constexpr Color kHeart = Color::FromBytes(204, 36, 48);
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color kWhite = Color::FromBytes(255, 255, 255);

// The art is drawn in a unit square (x right, y down) and scaled to the picture.
Affine2 ToPixels(const platform::PixelBuffer& into) {
  return Affine2::Scale(static_cast<float>(into.width), static_cast<float>(into.height));
}

// A card's frame: centred on (x, y) of the unit square, turned by `degrees`, one unit wide.
Affine2 CardAt(const platform::PixelBuffer& into, float x, float y, float degrees, float scale) {
  return ToPixels(into) * Affine2::FromTrs(x, y, degrees, scale, scale);
}

constexpr float kCardWidth = 0.72f;
constexpr float kCardHeight = 1.0f;

void AddCard(Outline& outline, float inset = 0.0f, bool hole = false) {
  outline.AddRoundedRect(Rect{-kCardWidth / 2 + inset, -kCardHeight / 2 + inset, kCardWidth - 2 * inset,
                              kCardHeight - 2 * inset},
                         0.08f - inset * 0.5f, hole);
}

// A heart `width` wide centred on `centre`, its point down.
void AddHeart(Outline& outline, platform::Vector2 centre, float width, bool hole = false) {
  auto at = [centre, width](float x, float y) { return platform::Vector2{centre.x + x * width, centre.y + y * width}; };
  outline.MoveTo(at(0.0f, 0.36f));
  outline.CubicTo(at(-0.12f, 0.24f), at(-0.5f, 0.04f), at(-0.5f, -0.16f));
  outline.CubicTo(at(-0.5f, -0.42f), at(-0.14f, -0.46f), at(0.0f, -0.22f));
  outline.CubicTo(at(0.14f, -0.46f), at(0.5f, -0.42f), at(0.5f, -0.16f));
  outline.CubicTo(at(0.5f, 0.04f), at(0.12f, 0.24f), at(0.0f, 0.36f));
  outline.Close(hole);
}

void Fill(platform::PixelBuffer& into, const Affine2& frame, Color color, void (*shape)(Outline&)) {
  Outline outline(frame);
  shape(outline);
  platform::FillOutline(into, outline, color);
}

void PaintBackCard(platform::PixelBuffer& into, const Affine2& frame) {
  Fill(into, frame * Affine2::Translation(0.03f, 0.03f), kShadow, [](Outline& o) { AddCard(o); });
  Fill(into, frame, kCardFace, [](Outline& o) { AddCard(o); });
  Fill(into, frame, kCardBack, [](Outline& o) { AddCard(o, 0.06f); });
  // A lattice of two crossing stripes and a medallion, as the game's card backs carry.
  Fill(into, frame, kCardBackLine, [](Outline& o) {
    o.AddRoundedRect(Rect{-0.04f, -0.44f, 0.08f, 0.88f}, 0.02f);
    o.AddRoundedRect(Rect{-0.3f, -0.04f, 0.6f, 0.08f}, 0.02f);
  });
  Fill(into, frame, kGold, [](Outline& o) { o.AddCircle({0.0f, 0.0f}, 0.13f); });
  Fill(into, frame, kCardBack, [](Outline& o) { o.AddCircle({0.0f, 0.0f}, 0.08f); });
}

void PaintFrontCard(platform::PixelBuffer& into, const Affine2& frame) {
  Fill(into, frame * Affine2::Translation(0.035f, 0.035f), kShadow, [](Outline& o) { AddCard(o); });
  Fill(into, frame, kCardFace, [](Outline& o) { AddCard(o); });
  Fill(into, frame, kHeart, [](Outline& o) {
    AddHeart(o, {0.0f, 0.04f}, 0.5f);
    // The corner pip, small, top left.
    AddHeart(o, {-0.22f, -0.36f}, 0.14f);
  });
}

}  // namespace

void PaintLauncherIcon(platform::PixelBuffer& into) {
  if (into.Empty()) return;
  const Affine2 square = ToPixels(into);
  Fill(into, square, kGold, [](Outline& o) { o.AddRoundedRect(Rect{0.02f, 0.02f, 0.96f, 0.96f}, 0.2f); });
  Fill(into, square, kFelt, [](Outline& o) { o.AddRoundedRect(Rect{0.06f, 0.06f, 0.88f, 0.88f}, 0.16f); });
  // A pool of light on the felt, where the cards lie.
  Fill(into, square, Color{kFeltLight.r, kFeltLight.g, kFeltLight.b, 0.6f},
       [](Outline& o) { o.AddEllipse({0.5f, 0.46f}, {0.34f, 0.3f}); });
  PaintBackCard(into, CardAt(into, 0.36f, 0.52f, -14.0f, 0.58f));
  PaintFrontCard(into, CardAt(into, 0.62f, 0.5f, 10.0f, 0.58f));
}

void PaintNotificationIcon(platform::PixelBuffer& into) {
  if (into.Empty()) return;
  // One outline, so the heart cuts through the card to the clear below.
  Outline outline(CardAt(into, 0.5f, 0.5f, 10.0f, 0.86f));
  AddCard(outline);
  AddHeart(outline, {0.0f, 0.03f}, 0.5f, true);
  platform::FillOutline(into, outline, kWhite);
}

}  // namespace Quenfold::IconSets
