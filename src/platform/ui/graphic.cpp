/*
 * Turns a graphic's colour into the one drawn and its rectangles into triangles. Derived classes
 * pass their colour through DrawnColor and the result to FillLocalRect, which maps the corners to
 * the screen. The draw alpha, set at once or moved by a fade, enters at that multiplication and
 * leaves the stored colour as it was. The fade's tween writes through this object, so it is killed
 * when the object is destroyed.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Graphic::SetDrawAlpha(float alpha) { drawAlpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // A fade still running would overwrite the new alpha, so it ends first, also when the value is
  // applied at once.
  fade_.Kill();
  if (duration <= 0.0f) {
    SetDrawAlpha(alpha);
    return;
  }
  fade_ = To([this] { return drawAlpha_; }, [this](float a) { SetDrawAlpha(a); }, alpha, duration)
              .SetEase(Ease::Linear)
              .SetUnscaled(ignoreTimeScale)
              .SetTarget(this);
}

void Graphic::OnDestroy() { fade_.Kill(); }

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetSceneObject()); }

void Graphic::Draw(const DrawContext&) {}

bool Graphic::HitTest(Vector2 localPoint) const {
  const RectTransform* rt = GetRectTransform();
  return rt != nullptr && rt->GetRect().Contains(localPoint);
}

Color Graphic::DrawnColor(const DrawContext& context, Color color) const {
  color = color * stateTint_;
  // The alphas multiply: a draw alpha of 0.5 under a group alpha of 0.5 leaves a quarter of the
  // colour's own.
  color.a *= drawAlpha_ * context.alpha;
  return color;
}

void Graphic::FillLocalRect(const DrawContext& context, const Rect& rect, Color color, const Texture* texture,
                            const Rect& uv) {
  if (color.a <= 0.0f || rect.width == 0.0f || rect.height == 0.0f) return;
  const Affine2& m = context.localToScreen;
  // Texture rows run top to bottom, local y runs upwards: the top edge takes uv.y.
  const Vertex v[4] = {
      {m.Apply({rect.XMin(), rect.YMax()}), color, {uv.XMin(), uv.YMin()}},
      {m.Apply({rect.XMax(), rect.YMax()}), color, {uv.XMax(), uv.YMin()}},
      {m.Apply({rect.XMax(), rect.YMin()}), color, {uv.XMax(), uv.YMax()}},
      {m.Apply({rect.XMin(), rect.YMin()}), color, {uv.XMin(), uv.YMax()}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  context.renderer.DrawTriangles(v, kIndices, texture);
}

}  // namespace platform
