#pragma once

#include <memory>

#include "board_view/views/solitaire_board_view.h"

namespace Quenfold {

// The view of a board that may also hold light cards and treasure-hunt cards: it spawns their views
// from their own templates.
class EventsSolitaireBoardView : public SolitaireBoardView {
 public:
  static constexpr const char* kLightCardTemplate = "Card/LightCard";
  static constexpr const char* kTreasureHuntCardTemplate = "Card/TreasureHuntCard";

  void SpawnCardPrefab(const std::shared_ptr<BoardV2::Card>& card) override;

  const char* lightCardPrefab = kLightCardTemplate;
  const char* treasureHuntCardPrefab = kTreasureHuntCardTemplate;
};

}  // namespace Quenfold
