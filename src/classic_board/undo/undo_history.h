#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "core/base/qf_model.h"

namespace Quenfold {
class CardPileModel;
namespace RAVazuruzud {
class Card;
}
}  // namespace Quenfold

namespace Quenfold::UndoPowerUp {

// One recorded move of the classic board, enough to send the cards back.
class UndoData : public QFModel {
 public:
  // Made before the board moves anything.
  explicit UndoData(const BoardChannel::MoveCardsFromPileToPileBeforeBoardAction& e);
  // Stored the other way round: target is where an undo returns the cards. Deck resets only.
  UndoData(CardPileModel* source, CardPileModel* target, std::vector<RAVazuruzud::Card*> cards);

  std::string ToString() const;

  CardPileModel* originalSource = nullptr;
  CardPileModel* originalDestination = nullptr;
  // Bottom first.
  std::vector<RAVazuruzud::Card*> movedCards;
  bool shouldTurnLastCardDownOnDestination = false;
};

// The recorded moves, oldest first.
class UndoHistory : public QFModel {
 public:
  void AddMoveToUndoHistory(const UndoData& data) { history.push_back(data); }
  std::optional<UndoData> GetNextAvailableUndoMove();
  std::optional<UndoData> GetNextAvailableUndoMoveWithoutRemoving() const;
  void ResetUndoHistory() { history = {}; }
  bool HasAvailableMoves() const { return !history.empty(); }
  int GetAvailableMovesCount() const { return static_cast<int>(history.size()); }
  std::string ToString() const;

  std::vector<UndoData> history;
};

}  // namespace Quenfold::UndoPowerUp
