#pragma once

#include <memory>

#include "core/base/qf_model.h"

namespace Quenfold {

class BoardStateQFModule;
class IEventBus;
class IRoundPlayer;
namespace BoardV2 {
class SolitaireBoardModel;
}

// Writes the user's unfinished round when the player may leave it (magic spent, app paused,
// auto-win, quit) and throws it away when the round ends or the account changes.
class BoardStateManager : public QFModel {
 public:
  explicit BoardStateManager(BoardStateQFModule* module);
  ~BoardStateManager() override;

  void SaveBoardState();
  // The same, made when the store writes next.
  void RequestBoardStateSave();
  void ClearBoardState();

  IRoundPlayer* player = nullptr;
  // The bus of the running round's user board; it goes with its board.
  std::weak_ptr<IEventBus> solitaireBoardBus;
  BoardStateQFModule* boardStateModule;
  BoardV2::SolitaireBoardModel* boardV2 = nullptr;

 private:
  bool UseBoardV2() const;
  // The remembered board while it is still the running round's user board.
  BoardV2::SolitaireBoardModel* LiveBoard() const;
  void Detach();
};

}  // namespace Quenfold
