#pragma once

#include <memory>
#include <string>

namespace Quenfold {
class CardPileModel;
namespace RAVazuruzud {
class SolitaireBoardModel;
}
}  // namespace Quenfold

namespace Quenfold::HintPowerUp {

class Hint;

// One kind of move the hint engine looks for, tried on a pair of piles.
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual std::unique_ptr<Hint> Evaluate(CardPileModel* firstPile, CardPileModel* secondPile) const = 0;
  virtual std::string ToString() const { return ""; }
};
// Pairs of a discard or tableau pile and a foundation.
class IPileFoundationCondition : public ICondition {};
// Pairs of two tableau piles.
class IPilePileCondition : public ICondition {};
// Pairs of the discard pile and a tableau pile.
class IDiscardPileCondition : public ICondition {};

class HintCondition {
 public:
  class CardsToFoundation;
  class UnlockCardOrEmptySpace;
  class MoveKingFromPile;
  class MoveKingFromDiscard;
  class MoveCardFromDiscard;
};

#define QF_HINT_CONDITION(Name, Marker, Text)                                                          \
  class HintCondition::Name : public Marker {                                                          \
   public:                                                                                             \
    explicit Name(RAVazuruzud::SolitaireBoardModel* onBoard) : board(onBoard) {}                       \
    std::unique_ptr<Hint> Evaluate(CardPileModel* firstPile, CardPileModel* secondPile) const override; \
    std::string ToString() const override { return Text; }                                             \
    RAVazuruzud::SolitaireBoardModel* board;                                                           \
  };

QF_HINT_CONDITION(CardsToFoundation, IPileFoundationCondition, "")
QF_HINT_CONDITION(UnlockCardOrEmptySpace, IPilePileCondition, "UnlockCardOrEmptySpace")
QF_HINT_CONDITION(MoveKingFromPile, IPilePileCondition, "MoveKingFromPile")
QF_HINT_CONDITION(MoveKingFromDiscard, IDiscardPileCondition, "MoveKingFromDiscard")
QF_HINT_CONDITION(MoveCardFromDiscard, IDiscardPileCondition, "MoveCardFromDiscard")

#undef QF_HINT_CONDITION

}  // namespace Quenfold::HintPowerUp
