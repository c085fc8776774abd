#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "classic_board/hint_type.h"
#include "core/util/buffered_list.h"

namespace Quenfold::BoardV2::Hint {

class HintStrategy;

// Owns the board's strategy and asks it again after every valid card move: it opens or closes
// the board's Hint input, and remembers which kind of hint (without magic) was available after
// each move, which the Orlun magic condition reads.
class HintManager : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  static constexpr int kHistoryCapacity = 20;
  static constexpr const char* kNoMovesError = "Number of moves is 0!";

  explicit HintManager(SolitaireBoardModel* board);
  ~HintManager() override;

  // Set by the game's board builder right after it adds the manager; the manager releases it.
  std::unique_ptr<HintStrategy> strategy;

  void AttachListeners(MovePayload& payload) override;

  // The newest numberOfMoves entries exist and none holds a kind outside requiredTypes (entries
  // without a kind pass). Raises for 0 moves.
  bool AreLastHintsOfType(const std::vector<HintPowerUp::HintType>& requiredTypes, int numberOfMoves) const;
  // Every entry holds a kind, and every kind is one of requiredTypes.
  bool AreLastHintsOfType(const std::vector<HintPowerUp::HintType>& requiredTypes) const;
  std::optional<HintPowerUp::HintType> GetLastHintType() const { return lastHintType; }
  void LogLastNonPowerUpHintTypes() const;

  const BufferedList<std::optional<HintPowerUp::HintType>>& History() const { return lastNonPowerUpHintTypes; }

  void CustomRelease() override;

 protected:
  BufferedList<std::optional<HintPowerUp::HintType>> lastNonPowerUpHintTypes{kHistoryCapacity};
  std::optional<HintPowerUp::HintType> lastHintType;

 private:
  void AtValidMove(MovePayload& payload);
};

}  // namespace Quenfold::BoardV2::Hint
