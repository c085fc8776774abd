#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/maths/color.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"

namespace platform {

class Texture;

// A picture an image shows. Until art exists most sprites are drawn by code: a solid colour, or a
// generated playing-card face or back (suits numbered Spade 0, Diamond 1, Heart 2, Club 3; ranks
// 1 for the ace to 13 for the king). A sprite may also show part of a texture.
class Sprite {
 public:
  enum class Kind { Solid, Texture, CardFace, CardBack };

  static constexpr Vector2 kCardSize{140.0f, 196.0f};

  static std::shared_ptr<const Sprite> Solid(std::string name, Vector2 size, Color color);
  static std::shared_ptr<const Sprite> FromTexture(std::string name, std::shared_ptr<const Texture> texture,
                                                   Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
  // Shared instances, one per card, named "card_<suit>_<rank>" and "card_back".
  static std::shared_ptr<const Sprite> CardFace(int suit, int rank);
  static std::shared_ptr<const Sprite> CardBack();

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  Vector2 Size() const { return size_; }  // native size in pixels
  Color GetColor() const { return color_; }
  const Texture* GetTexture() const { return texture_.get(); }
  Rect Uv() const { return uv_; }
  int Suit() const { return suit_; }
  int Rank() const { return rank_; }

 private:
  Sprite() = default;

  std::string name_;
  Kind kind_ = Kind::Solid;
  Vector2 size_;
  Color color_ = Color::White();
  std::shared_ptr<const Texture> texture_;
  Rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
  int suit_ = 0;
  int rank_ = 0;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sprites by name, for templates that name their pictures. Card sprites are always there.
class SpriteRegistry {
 public:
  static void Register(SpriteRef sprite);  // replaces one of the same name
  static SpriteRef Find(std::string_view name);
  static void ResetForTests();
};

}  // namespace platform
