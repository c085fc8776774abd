/*
 * Makes sprites and finds them by name. Card pictures are built once, on first use, and every
 * caller gets the same instances. A lookup tries the registered sprites before the card names, so
 * a registered sprite can take the place of a built-in card.
 */
#include "platform/ui/sprite.h"

#include <array>
#include <map>

#include "platform/render/texture.h"

namespace platform {
namespace {

// A static inside a function is built on the first call, so other static initialisers may register
// sprites. The transparent comparison lets Find search by string_view without making a string.
std::map<std::string, SpriteRef, std::less<>>& Registered() {
  static std::map<std::string, SpriteRef, std::less<>> sprites;
  return sprites;
}

bool ValidCard(int suit, int rank) { return suit >= 0 && suit < 4 && rank >= 1 && rank <= 13; }

}  // namespace

SpriteRef Sprite::Solid(std::string name, Vector2 size, Color color) {
  // The constructor is private, so std::make_shared could not call it.
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name_ = std::move(name);
  s->kind_ = Kind::Solid;
  s->size_ = size;
  s->color_ = color;
  return s;
}

SpriteRef Sprite::FromTexture(std::string name, std::shared_ptr<const Texture> texture, Rect uv) {
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name_ = std::move(name);
  s->kind_ = Kind::Texture;
  if (texture != nullptr) {
    // The size is that of the part shown: a texture 512 wide with a uv width of 0.25 gives 128.
    s->size_ = {texture->Width() * uv.width, texture->Height() * uv.height};
  }
  s->texture_ = std::move(texture);
  s->uv_ = uv;
  return s;
}

SpriteRef Sprite::CardFace(int suit, int rank) {
  static const auto faces = [] {
    std::array<SpriteRef, 52> all;
    for (int suitIndex = 0; suitIndex < 4; ++suitIndex) {
      for (int r = 1; r <= 13; ++r) {
        auto s = std::shared_ptr<Sprite>(new Sprite());
        s->name_ = "card_" + std::to_string(suitIndex) + "_" + std::to_string(r);
        s->kind_ = Kind::CardFace;
        s->size_ = kCardSize;
        s->suit_ = suitIndex;
        s->rank_ = r;
        // Thirteen slots a suit, with ranks starting at 1: suit 2, rank 5 is slot 30.
        all[static_cast<std::size_t>(suitIndex * 13 + r - 1)] = std::move(s);
      }
    }
    return all;
  }();
  // A card outside the deck shows the back instead of reading past the array.
  if (!ValidCard(suit, rank)) return CardBack();
  return faces[static_cast<std::size_t>(suit * 13 + rank - 1)];
}

SpriteRef Sprite::CardBack() {
  static const SpriteRef back = [] {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = "card_back";
    s->kind_ = Kind::CardBack;
    s->size_ = kCardSize;
    return SpriteRef(std::move(s));
  }();
  return back;
}

void SpriteRegistry::Register(SpriteRef sprite) {
  if (sprite == nullptr) return;
  Registered().insert_or_assign(sprite->Name(), std::move(sprite));
}

SpriteRef SpriteRegistry::Find(std::string_view name) {
  if (auto it = Registered().find(name); it != Registered().end()) return it->second;
  if (name == "card_back") return Sprite::CardBack();
  // "card_<suit>_<rank>"
  if (name.starts_with("card_") && name.size() >= 8 && name[6] == '_') {
    // A character that is no digit gives a number outside 0 to 3, which ValidCard turns down
    // below.
    const int suit = name[5] - '0';
    int rank = 0;
    for (char ch : name.substr(7)) {
      // Stopping once the rank has passed 13 keeps a long row of digits from overflowing the int.
      if (ch < '0' || ch > '9' || rank > 13) return nullptr;
      rank = rank * 10 + (ch - '0');
    }
    if (ValidCard(suit, rank)) return Sprite::CardFace(suit, rank);
  }
  return nullptr;
}

void SpriteRegistry::ResetForTests() { Registered().clear(); }

}  // namespace platform
