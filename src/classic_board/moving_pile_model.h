#pragma once

#include <optional>
#include <string>

#include "classic_board/card_pile_model.h"

namespace Quenfold {

// Carries cards between piles while they are dragged or animated; it remembers the pile they came
// from. A feature that needs one of its own reserves it under a text tag.
class MovingPileModel : public CardPileModel {
 public:
  MovingPileModel() : CardPileModel(CardPileType::Moving) {}

  std::string ToString() const override {
    return "Moving Pile Model has " + std::to_string(cards.size()) + " cards with " +
           std::to_string(GetListOfVisibleCards().size()) + " visible R" + reserved.value_or("");
  }
  // None when the moving pile names no pile.
  virtual CardPileModel* OriginalPile() const { return _fromPileModel; }
  CardPileModel* FromPileModel() const { return _fromPileModel; }
  void FromPileModel(CardPileModel* pile) { _fromPileModel = pile; }

  bool HasCards() const { return !cards.empty(); }
  bool IsReserved() const { return reserved.has_value(); }
  // None frees the pile.
  void SetReserved(std::optional<std::string> moduleName) { reserved = std::move(moduleName); }

  CardPileModel* _fromPileModel = nullptr;
  std::optional<std::string> reserved;
};

}  // namespace Quenfold
