#pragma once

#include <cstdint>

#include "board/model/move_payload.h"
#include "classic_board/hint_type.h"

namespace Quenfold::BoardV2::Hint {

// A proposed move. It is shown, never applied: whoever receives one from the strategy owns it
// and either passes it on to the board's hint pipeline or releases it with ReleaseNow().
class Hint : public MovePayload {
 public:
  static constexpr int kPoolSize = 100;
  // Shown through the board's hint pipeline, never applied.
  static constexpr bool kIsHint = true;

  HintPowerUp::HintType type = HintPowerUp::HintType::CardMove;

  bool IsCardMoveHint() const override { return type == HintPowerUp::HintType::CardMove; }

  static Hint* CardHint(const CardPtr& card, const PilePtr& source, const PilePtr& destination);
  static Hint* DrawHint(const CardPtr& card, const PilePtr& source, const PilePtr& destination);
  static Hint* MagicHint();
  static Hint* DeckResetHint();

  // Back to its pool at once.
  void ReleaseNow();
};

}  // namespace Quenfold::BoardV2::Hint
