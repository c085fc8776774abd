#pragma once

#include <array>
#include <vector>

#include "classic_board/card.h"
#include "platform/maths/color.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace Quenfold::RAVazuruzud {

// One face sprite of a suit.
struct CardViewSuit {
  CardSuit cardSuit = CardSuit::SPADE;
  platform::SpriteRef cardSprite;
};

// What a classic card's face shows: the back, a face sprite per suit for the plain values and one
// for each court card, and the text colours. The four face arrays are indexed by the suit's
// ordinal (SPADE, DIAMOND, HEART, CLUB), whatever an entry's own suit says. A template that sets
// no arrays shows the game's full card art.
class CardViewAttributes : public platform::Component {
 public:
  static constexpr int numSuits = 4;

  virtual platform::SpriteRef GetResourceSprite(const Card& card) const {
    if (!card.IsFaceUp()) return cardBack;
    return GetResourceSpriteForMagic(card);
  }
  // The face, however the card lies.
  platform::SpriteRef GetResourceSpriteForMagic(const Card& card) const {
    const std::vector<CardViewSuit>* faces = &cardViewSuitRegular;
    if (card.Value() == CardValue::KING) faces = &cardViewSuitKing;
    if (card.Value() == CardValue::QUEEN) faces = &cardViewSuitQueen;
    if (card.Value() == CardValue::JACK) faces = &cardViewSuitJack;
    const auto index = static_cast<std::size_t>(card.Suit());
    if (index < faces->size() && (*faces)[index].cardSprite) return (*faces)[index].cardSprite;
    return platform::Sprite::CardFace(static_cast<int>(card.Suit()), static_cast<int>(card.Value()) + 1);
  }
  // Red for diamonds and hearts, black for spades and clubs.
  static platform::Color GetCardColor(const Card& card) {
    const bool red = card.Suit() == CardSuit::DIAMOND || card.Suit() == CardSuit::HEART;
    return red ? platform::Color::FromBytes(200, 30, 40) : platform::Color::FromBytes(20, 20, 20);
  }
  platform::Color GetCardColorOf(const Card& card) const {
    return card.Suit() == CardSuit::DIAMOND || card.Suit() == CardSuit::HEART ? redColor : blackColor;
  }
  virtual void CopyValuesFrom(const CardViewAttributes* /*other*/) {}

  platform::SpriteRef cardBack = platform::Sprite::CardBack();
  std::vector<CardViewSuit> cardViewSuitRegular, cardViewSuitJack, cardViewSuitQueen, cardViewSuitKing;
  platform::Color redColor = platform::Color::FromBytes(200, 30, 40);
  platform::Color blackColor = platform::Color::FromBytes(20, 20, 20);
};

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

// One value sprite.
struct CardViewValue {
  RAVazuruzud::CardValue cardValue = RAVazuruzud::CardValue::ACE;
  platform::SpriteRef cardValueSprite;
};

// Card attributes with one sprite a value, shown in the card's corners. A new set takes the
// registered sprites "value_<n>" (n from 0 for the ace) as its value sprites.
class IndividualSpritesCardViewAttributes : public RAVazuruzud::CardViewAttributes {
 public:
  IndividualSpritesCardViewAttributes() {
    for (int v = 0; v < 13; ++v)
      if (platform::SpriteRef sprite = platform::SpriteRegistry::Find("value_" + std::to_string(v)))
        cardViewValues.push_back({static_cast<RAVazuruzud::CardValue>(v), sprite});
  }
  // The first entry's sprite for the value, or the card back.
  platform::SpriteRef GetValueSprite(RAVazuruzud::CardValue value) const {
    for (const CardViewValue& entry : cardViewValues)
      if (entry.cardValue == value) return entry.cardValueSprite;
    return cardBack;
  }
  // The back, the four face arrays and both colours; not the value sprites.
  void CopyValuesFrom(const CardViewAttributes* other) override {
    if (other == nullptr) return;
    cardBack = other->cardBack;
    cardViewSuitRegular = other->cardViewSuitRegular;
    cardViewSuitJack = other->cardViewSuitJack;
    cardViewSuitQueen = other->cardViewSuitQueen;
    cardViewSuitKing = other->cardViewSuitKing;
    redColor = other->redColor;
    blackColor = other->blackColor;
  }

  std::vector<CardViewValue> cardViewValues;
};


}  // namespace Quenfold
