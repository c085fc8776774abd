#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// Stand-in: the kinds of classic pile; the classic board grows the pile model around them.
enum class CardPileType : std::int32_t { Pile = 0, Foundation = 1, Deck_Discard = 2, Deck_Draw = 3, Moving = 4 };

// Stand-in: the classic pile as board messages read it; the classic board grows it into its pile model.
class CardPileModel {
 public:
  virtual ~CardPileModel() = default;
  // True for the pile of dragged cards (pile type Moving).
  virtual bool IsMovingPile() const = 0;
  virtual std::string ToString() const = 0;

  CardPileType pileType = CardPileType::Pile;
};

}  // namespace Quenfold
