/*
 * Draws sprites, cards and plain textures inside a graphic's rectangle. Image::Draw fits the
 * rectangle to the sprite's aspect if asked and works out the tint, then hands a card sprite to
 * DrawCard, or draws the shadow and the picture over it. A partly filled image cuts rectangle and
 * uv alike, or goes to DrawRadial for a sweep. Cards keep state between draws: their size in
 * pixels and how long it has held decide which painted picture is used. RawImage goes straight to
 * filling its rectangle.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/render/card_textures.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"

namespace platform {
namespace {

// The point where a ray from the centre at `angle` (radians, 0 to the right, counter-clockwise)
// leaves the rectangle.
Vector2 EdgePoint(const Rect& r, double angle) {
  // The ray meets the line of a vertical side after tx and that of a horizontal side after ty; the
  // shorter one is the edge. At 45 degrees in a rectangle of 200 by 100, tx is about 141 and ty
  // about 71, so it leaves through the top, 50 right of and 50 above the centre.
  const Vector2 c = r.Center();
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  const double hx = r.width * 0.5;
  const double hy = r.height * 0.5;
  // A ray parallel to a pair of sides never meets them; the huge distance lets the other pair win
  // and avoids dividing by zero.
  const double tx = std::fabs(dx) > 1e-9 ? hx / std::fabs(dx) : 1e30;
  const double ty = std::fabs(dy) > 1e-9 ? hy / std::fabs(dy) : 1e30;
  const double t = std::min(tx, ty);
  return {static_cast<float>(c.x + dx * t), static_cast<float>(c.y + dy * t)};
}

}  // namespace

void Image::SetSprite(SpriteRef sprite) {
  // Setting the same sprite again ends here and does not make the parent's layout run.
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  if (const SceneObject* object = GetSceneObject()) LayoutRebuilder::MarkParentOf(*object);
}

bool Image::SetSprite(std::string_view name) {
  SetSprite(SpriteRegistry::Find(name));
  return sprite_ != nullptr;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (sprite_ == nullptr || rt == nullptr) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->Size().x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->Size().y);
}

Rect Image::DrawRect() const {
  const RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return {};
  Rect r = rt->GetRect();
  const Sprite* sprite = ActiveSprite().get();
  if (preserveAspect_ && sprite != nullptr && sprite->Size().x > 0.0f && sprite->Size().y > 0.0f) {
    const float aspect = sprite->Size().x / sprite->Size().y;
    // The box is wider than the sprite, so the height stays and the width shrinks around the
    // middle: aspect 1 in 200 by 100 gives w = 100, moved right by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      const float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  return r;
}

void Image::Draw(const DrawContext& context) {
  Rect rect = DrawRect();
  if (rect.width == 0.0f || rect.height == 0.0f) return;
  const Color tint = DrawnColor(context, GetColor());
  if (tint.a <= 0.0f) return;
  const Sprite* sprite = ActiveSprite().get();
  // Cards leave before the shadow and the fill, so neither applies to them.
  if (sprite != nullptr && (sprite->GetKind() == Sprite::Kind::CardFace || sprite->GetKind() == Sprite::Kind::CardBack)) {
    DrawCard(context, rect, tint, *sprite);
    return;
  }
  const Color color = sprite != nullptr && sprite->GetKind() == Sprite::Kind::Solid ? sprite->GetColor() * tint : tint;
  const Texture* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
  Rect uv = sprite != nullptr ? sprite->Uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Drawn before the fill cuts the rectangle, so a half-filled bar has the shadow of its whole
  // length.
  DrawEffect(context, rect, tint.a, sprite, texture, uv);

  if (type_ == Type::Filled && fillAmount_ < 1.0f) {
    if (fillAmount_ <= 0.0f) return;
    switch (fillMethod_) {
      case FillMethod::Horizontal: {
        // Rectangle and uv shrink by the same share, so the picture is cut off and not squeezed:
        // 0.25 of a bar 200 wide shows 50 units and a quarter of the uv width.
        const float w = rect.width * fillAmount_;
        const float uw = uv.width * fillAmount_;
        if (fillOrigin_ == 1) {
          rect = {rect.XMax() - w, rect.y, w, rect.height};
          uv = {uv.XMax() - uw, uv.y, uw, uv.height};
        } else {
          rect.width = w;
          uv.width = uw;
        }
        break;
      }
      case FillMethod::Vertical: {
        // uv rows grow downwards, local y upwards.
        const float h = rect.height * fillAmount_;
        const float uh = uv.height * fillAmount_;
        if (fillOrigin_ == 1) {
          rect = {rect.x, rect.YMax() - h, rect.width, h};
          uv.height = uh;
        } else {
          rect.height = h;
          // Filling from the bottom shows the last texture rows, so uv starts lower by the hidden
          // part; from the top the first rows stay and only the height changes.
          uv = {uv.x, uv.YMax() - uh, uv.width, uh};
        }
        break;
      }
      case FillMethod::Radial360:
        DrawRadial(context, rect, color, texture, uv);
        return;
    }
  }
  FillLocalRect(context, rect, color, texture, uv);
}

void Image::DrawEffect(const DrawContext& context, const Rect& rect, float alpha, const Sprite* sprite,
                       const Texture* texture, const Rect& uv) const {
  const RectTransform* rt = GetRectTransform();
  const Shadow* effect = rt != nullptr ? rt->GetParts().shadow : nullptr;
  if (effect == nullptr || !effect->Enabled()) return;
  Color color = effect->EffectColor();
  if (sprite != nullptr && sprite->GetKind() == Sprite::Kind::Solid) color = sprite->GetColor() * color;
  // This alpha already holds the draw alpha and that of the groups, so the shadow fades together
  // with the picture.
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const Shadow::Offsets offsets = effect->EffectOffsets();
  for (int i = 0; i < offsets.count; ++i) {
    const Vector2 d = offsets.at[static_cast<std::size_t>(i)];
    FillLocalRect(context, {rect.x + d.x, rect.y + d.y, rect.width, rect.height}, color, texture, uv);
  }
}

void Image::DrawCard(const DrawContext& context, const Rect& rect, Color tint, const Sprite& sprite) {
  if (context.localToScreen.Determinant() == 0.0f) return;  // edge-on
  // Measured before the view flattens the card, so a turn about y does not count as a new size and
  // restart the settling.
  const auto width = static_cast<int>(std::lround(std::fabs(rect.width) * context.pixelScale.x));
  const auto height = static_cast<int>(std::lround(std::fabs(rect.height) * context.pixelScale.y));
  if (width <= 0 || height <= 0) return;
  // A face turned past a quarter turn shows the back.
  const int rank = sprite.GetKind() == Sprite::Kind::CardBack || context.FacesAway() ? 0 : sprite.Rank();
  // Painted at the size it is shown once that size has held for a few frames; while it changes
  // (a card growing or pulsing) the nearest picture already painted stretches to fit.
  if (width == cardWidth_ && height == cardHeight_) {
    // The count stops at the threshold, so it cannot overflow however long a card stays. It starts
    // from 0 at a new size, so the exact picture comes with the eighth draw after that one.
    if (steadyFrames_ < kCardSettleFrames) ++steadyFrames_;
  } else {
    cardWidth_ = width;
    cardHeight_ = height;
    steadyFrames_ = 0;
  }
  const auto texture = steadyFrames_ >= kCardSettleFrames ? CardTextures::Exact(sprite.Suit(), rank, width, height)
                                                          : CardTextures::Nearest(sprite.Suit(), rank, width, height);
  FillLocalRect(context, rect, tint, texture.get());
}

void Image::DrawRadial(const DrawContext& context, const Rect& rect, Color color, const Texture* texture,
                       const Rect& uv) {
  // Origins: bottom, right, top, left, as angles.
  constexpr double kPi = std::numbers::pi;
  static constexpr double kOrigins[4] = {-kPi / 2, 0.0, kPi / 2, kPi};
  // SetFillOrigin stores the number as given, so it is clamped to the table here: 7 counts as
  // left.
  const double start = kOrigins[std::clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the top goes
  // from 90 degrees to 0, the right.
  const double sweep = fillAmount_ * 2.0 * kPi * (fillClockwise_ ? -1.0 : 1.0);
  // The polygon runs from the centre along the edge: its corners are the start, every rectangle
  // corner passed and the end.
  std::array<double, 7> angles{};
  int n = 0;
  angles[n++] = start;
  const double cornerAngles[4] = {std::atan2(rect.height, rect.width), std::atan2(rect.height, -rect.width),
                                  std::atan2(-rect.height, -rect.width), std::atan2(-rect.height, rect.width)};
  std::array<double, 4> passed{};
  int m = 0;
  for (double a : cornerAngles) {
    // Distance along the sweep from the start to this corner.
    double d = fillClockwise_ ? start - a : a - start;
    // The differences lie between -2 pi and 2 pi; adding whole turns first makes them positive,
    // since fmod keeps the sign of a negative number.
    d = std::fmod(d + 4 * kPi, 2 * kPi);
    // A corner right at the start or the end would repeat that point and add an empty triangle.
    if (d <= 1e-9 || d >= std::fabs(sweep) - 1e-9) continue;
    // Kept in order of distance (at most four).
    int j = m++;
    // The fan joins neighbouring points, so the corners must stand in the order the sweep meets
    // them or its triangles would overlap.
    while (j > 0 && passed[static_cast<std::size_t>(j - 1)] > d) {
      passed[static_cast<std::size_t>(j)] = passed[static_cast<std::size_t>(j - 1)];
      --j;
    }
    passed[static_cast<std::size_t>(j)] = d;
  }
  for (int i = 0; i < m; ++i) {
    const double d = passed[static_cast<std::size_t>(i)];
    angles[static_cast<std::size_t>(n++)] = fillClockwise_ ? start - d : start + d;
  }
  angles[n++] = start + sweep;

  const Affine2& t = context.localToScreen;
  auto vertex = [&](Vector2 p) {
    const float u = uv.x + (p.x - rect.x) / rect.width * uv.width;
    const float w = uv.y + (1.0f - (p.y - rect.y) / rect.height) * uv.height;
    return Vertex{t.Apply(p), color, {u, w}};
  };
  // Start, four corners and end are at most six points; with the centre they make seven vertices
  // and five triangles, fifteen indices.
  Vertex v[8];
  v[0] = vertex(rect.Center());
  for (int i = 0; i < n; ++i) v[i + 1] = vertex(EdgePoint(rect, angles[i]));
  int indices[18];
  int k = 0;
  // A fan around the centre, vertex 0: with n = 3 the triangles are 0 1 2 and 0 2 3.
  for (int i = 1; i < n; ++i) {
    indices[k++] = 0;
    indices[k++] = i;
    indices[k++] = i + 1;
  }
  context.renderer.DrawTriangles(std::span<const Vertex>(v, n + 1), std::span<const int>(indices, k), texture);
}

void RawImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (texture_ == nullptr || rt == nullptr) return;
  // Only the part shown counts: a texture 512 wide with a uv width of 0.5 gives 256.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture_->Width() * uv_.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture_->Height() * uv_.height);
}

void RawImage::Draw(const DrawContext& context) {
  const RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return;
  FillLocalRect(context, rt->GetRect(), DrawnColor(context, GetColor()), texture_.get(), uv_);
}

}  // namespace platform
