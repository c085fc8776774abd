#pragma once

#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace platform {

// Shows a sprite tinted by the colour, or a plain rectangle of the colour when it has none.
// A filled image shows only `FillAmount()` of itself (a bar or a clock-like sweep).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };  // sliced and tiled draw like simple
  // Frames a card sprite's size must hold before its picture is painted at that size.
  static constexpr int kCardSettleFrames = 8;
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  const SpriteRef& GetSprite() const { return sprite_; }
  // A new sprite gives the image another preferred size: the parent's layout group runs again.
  void SetSprite(SpriteRef sprite);
  // By registered name; an unknown name clears the sprite and answers false.
  bool SetSprite(std::string_view name);
  // Shown instead of the sprite while set (a control's state sprite).
  const SpriteRef& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpriteRef sprite) { overrideSprite_ = std::move(sprite); }
  const SpriteRef& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  // The rectangle takes the sprite's size in pixels (nothing without a sprite).
  void SetNativeSize();

  void Draw(const DrawContext& context) override;

 private:
  Rect DrawRect() const;
  // The shadow or outline on the same object, under the picture.
  void DrawEffect(const DrawContext& context, const Rect& rect, float alpha, const Sprite* sprite,
                  const Texture* texture, const Rect& uv) const;
  // A card sprite, from the picture of the card painted for the size it is shown at.
  void DrawCard(const DrawContext& context, const Rect& rect, Color tint, const Sprite& sprite);
  void DrawRadial(const DrawContext& context, const Rect& rect, Color color, const Texture* texture,
                  const Rect& uv);

  SpriteRef sprite_;
  SpriteRef overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  int cardWidth_ = 0;  // pixels the card was shown at last frame
  int cardHeight_ = 0;
  int steadyFrames_ = 0;  // frames since that size last changed
};

// Shows part of a texture (a downloaded picture) without a sprite.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
  Rect UvRect() const { return uv_; }
  void SetUvRect(Rect uv) { uv_ = uv; }
  void SetNativeSize();

  void Draw(const DrawContext& context) override;

 private:
  std::shared_ptr<const Texture> texture_;
  Rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
