#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/undo/qf_move_history.h"
#include "classic_board/i_move_history_dealer.h"
#include "core/base/qf_model.h"

namespace Quenfold {
class Player;
class BoardStateQFModule;
class CardPileModel;
}  // namespace Quenfold

namespace Quenfold::QFMoveHistory {

// Replays the stored classic moves, one by one through the board bus, onto a board freshly dealt
// with the stored deal. A move that names nothing on the board, or that the rules refuse, wipes
// the stored round and leaves the board as far as it got.
class MoveHistoryDealer : public QFModel, public IMoveHistoryDealer {
 public:
  static constexpr const char* kReplayFailed =
      "Oups! Could not find cards in pile to recreate the board, delete board history!";

  explicit MoveHistoryDealer(Player* player);
  ~MoveHistoryDealer() override;

  void DealCards(RAVazuruzud::SolitaireBoardModel* board, std::shared_ptr<IEventBus> eventBus,
                 std::shared_ptr<RAVazuruzud::ICardRules> cardRules) override;

  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  std::shared_ptr<IEventBus> eventBus;
  std::shared_ptr<MoveHistory> dataHistory;
  BoardStateQFModule* boardStateModule = nullptr;

 private:
  // False when the move names nothing on the board or the rules refuse it.
  bool Replay(const MoveData& move);
  CardPileModel* FindPile(const std::optional<MoveCardPileModel>& record) const;
};

}  // namespace Quenfold::QFMoveHistory
