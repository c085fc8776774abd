#pragma once

#include <memory>

#include "board_view/views/solitaire_board_view.h"

namespace Quenfold {

// The view of a board whose only event cards are light cards: it spawns their views from the
// light-card template besides the playing cards' ones.
class BasementSolitaireBoardView : public SolitaireBoardView {
 public:
  static constexpr const char* kLightCardTemplate = "Card/LightCard";

  void SpawnCardPrefab(const std::shared_ptr<BoardV2::Card>& card) override;

  const char* lightCardPrefab = kLightCardTemplate;
};

}  // namespace Quenfold
