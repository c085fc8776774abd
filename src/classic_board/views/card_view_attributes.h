#pragma once

#include <string>

#include "classic_board/card.h"
#include "platform/maths/color.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace Quenfold::RAVazuruzud {

// Stand-in: the sprite set of a classic card view; the classic board grows its skins.
class CardViewAttributes : public platform::Component {
 public:
  // The back for a face-down card, else the face of its suit and value.
  virtual platform::SpriteRef GetResourceSprite(const Card& card) const {
    if (!card.IsFaceUp()) return platform::Sprite::CardBack();
    return platform::Sprite::CardFace(static_cast<int>(card.Suit()), static_cast<int>(card.Value()) + 1);
  }
  // Red for diamonds and hearts, black for spades and clubs.
  static platform::Color GetCardColor(const Card& card) {
    const bool red = card.Suit() == CardSuit::DIAMOND || card.Suit() == CardSuit::HEART;
    return red ? platform::Color::FromBytes(200, 30, 40) : platform::Color::FromBytes(20, 20, 20);
  }
};

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

// Stand-in: card attributes with one sprite a value; the classic board grows the set.
class IndividualSpritesCardViewAttributes : public RAVazuruzud::CardViewAttributes {
 public:
  // The registered sprite "value_<n>" (n from 0 for the ace), or the card back when none is.
  platform::SpriteRef GetValueSprite(RAVazuruzud::CardValue value) const {
    platform::SpriteRef sprite =
        platform::SpriteRegistry::Find("value_" + std::to_string(static_cast<int>(value)));
    return sprite ? sprite : platform::Sprite::CardBack();
  }
};

}  // namespace Quenfold
