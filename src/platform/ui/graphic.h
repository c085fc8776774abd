#pragma once

#include "platform/maths/affine.h"
#include "platform/maths/color.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {

class Renderer;
class RectTransform;
class Texture;

// What a graphic needs to draw itself: the renderer, the map from its local space (y upwards) to
// screen pixels (the orthographic view of it when it turns in depth), the alpha of the canvas
// groups above it, and how many pixels a local unit spans along x and y before the view
// flattens it (a card turned about y keeps its width here).
struct DrawContext {
  Renderer& renderer;
  Affine2 localToScreen;
  float alpha = 1.0f;
  Vector2 pixelScale{1.0f, 1.0f};

  // Turned past a quarter turn about x or y, the object shows its back: its local space reaches
  // the screen mirrored (the screen's rows run down, so an unmirrored map turns y over).
  bool FacesAway() const { return localToScreen.Determinant() > 0.0f; }
};

// Base of everything a canvas draws (images, texts). It has a colour, may be a raycast target
// (pointer events find it), and an extra draw alpha that fades without touching the colour.
class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // A tint the controls put on top of the colour to show their state; the colour is unchanged.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  float DrawAlpha() const { return drawAlpha_; }
  void SetDrawAlpha(float alpha);
  // Fades the draw alpha to `alpha` over `duration` seconds (game time unless ignoreTimeScale).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  RectTransform* GetRectTransform() const;

  // Draws into the context; the base draws nothing.
  virtual void Draw(const DrawContext& context);
  // Whether everything it draws lies inside its rectangle (a mask that the rectangle misses
  // then skips it).
  virtual bool StaysInRect() const { return true; }
  // Whether a point of the local space hits the graphic; the base takes its whole rectangle.
  virtual bool HitTest(Vector2 localPoint) const;

 protected:
  void OnDestroy() override;

  // The colour as drawn: colour, state tint, draw alpha and the groups' alpha together.
  Color DrawnColor(const DrawContext& context, Color color) const;
  // Fills a rectangle of the local space, optionally with part `uv` of a texture.
  static void FillLocalRect(const DrawContext& context, const Rect& rect, Color color,
                            const Texture* texture = nullptr, const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color stateTint_ = Color::White();
  float drawAlpha_ = 1.0f;
  Tween fade_;
};

}  // namespace platform
