#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/hint.h"
#include "classic_board/hint_type.h"
#include "classic_board/hints/hint_condition.h"
#include "core/base/qf_model.h"
#include "core/util/buffer.h"

namespace Quenfold {
class MagicManager;
}

namespace Quenfold::HintPowerUp {

// Proposes the next thing to do on one classic board: a card move by fixed priority, else a draw,
// a deck reset or magic. The hint button, the idle hint and the computer opponents all ask it.
class HintStrategy : public QFModel {
 public:
  // Without a board it proposes nothing.
  explicit HintStrategy(RAVazuruzud::SolitaireBoardModel* board = nullptr);

  virtual std::unique_ptr<Hint> getAvailableHint();
  std::unique_ptr<Hint> getAvailableCardMove() const;
  std::unique_ptr<Hint> CheckFoundation(const ICondition& condition) const;
  std::unique_ptr<Hint> CheckPile(const ICondition& condition) const;
  std::unique_ptr<Hint> CheckDiscard(const ICondition& condition) const;
  void AtMagicStateEvent(const BoardChannel::MagicStateEvent& e);

  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
  std::vector<std::unique_ptr<ICondition>> foundationMoves;
  std::vector<std::unique_ptr<ICondition>> pileMoves;
  std::vector<std::unique_ptr<ICondition>> discardMoves;
  bool magicStateEnabled = true;
};

// Adds the Magic balance and the recent history of proposals: magic is proposed before drawing
// only after 15 moves in a row where nothing better than a draw or a reset was on offer.
class HintStrategyOrlun : public HintStrategy {
 public:
  static constexpr int numberOfDeckMoves = 15;

  explicit HintStrategyOrlun(RAVazuruzud::SolitaireBoardModel* board);
  ~HintStrategyOrlun() override;

  std::unique_ptr<Hint> getAvailableHint() override;
  std::unique_ptr<Hint> GetAvailableHintWithoutMagic();
  bool AreLastHintsDrawReset() const;
  std::int64_t GetMagicQuantity() const;
  int GetNumberOfFaceDownCards() const;
  int GetNumberOfCardsInDrawPile() const;
  int GetNumberOfCardsInDiscardPile() const;

  MagicManager* magicManager = nullptr;
  // One entry per move on the board; none when nothing was found.
  Buffer<std::optional<HintType>> lastHintTypes{numberOfDeckMoves};
};

}  // namespace Quenfold::HintPowerUp
