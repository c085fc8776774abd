#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// The classic board's types that board messages carry. The classic board implements them; here
// they are only what the messages read.
namespace RAVazuruzud {
class Card {
 public:
  virtual ~Card() = default;
  virtual std::string ToString() const = 0;
};
class SolitaireBoardModel {
 public:
  virtual ~SolitaireBoardModel() = default;
};
}  // namespace RAVazuruzud

class CardPileModel {
 public:
  virtual ~CardPileModel() = default;
  // True for the pile of dragged cards (pile type Moving).
  virtual bool IsMovingPile() const = 0;
  virtual std::string ToString() const = 0;
};

// The pile of dragged cards; it knows the pile they came from.
class MovingPileModel : public CardPileModel {
 public:
  bool IsMovingPile() const override { return true; }
  // None when the moving pile names no pile.
  virtual CardPileModel* OriginalPile() const = 0;
};

class CardViewModel;
class CardPileViewModel;
class QFPointerEventData;
enum class CardSuit : std::int32_t;

namespace HintPowerUp {
class Hint;
enum class HintType : std::int32_t { CardMove = 0, DrawCard = 1, ResetDeck = 2, Magic = 3 };
enum class HintState : std::int32_t { Disabled = 0, Lighted = 1, Off = 2 };
}  // namespace HintPowerUp

namespace MagicPowerUp {
enum class MagicState : std::int32_t { Disabled = 0, Enabled = 1 };
}

}  // namespace Quenfold
