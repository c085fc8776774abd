#pragma once

#include <memory>
#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {
class Player;
class MovingPileModel;
class LimitedUsageModel;
namespace RAVazuruzud {
class SolitaireBoardModel;
}
}  // namespace Quenfold

namespace Quenfold::UndoPowerUp {

class UndoHistory;
class UndoData;

// Records every move of the local player's classic board and takes them back, newest first, on
// the board's undo requests; drives the undo button through the board bus.
class UndoManager : public QFModel {
 public:
  static constexpr const char* kNoMovingPile = "Hint cannot GetFirstFreeMovingPile. I Want My Own Pile!!";
  static constexpr const char* kReservedTag = "undoFlat";

  // limitedUsages none: unlimited undos. Throws when the board has no free moving pile.
  UndoManager(Player* player, RAVazuruzud::SolitaireBoardModel* board,
              std::shared_ptr<LimitedUsageModel> limitedUsages = nullptr);
  ~UndoManager() override;
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;

  void ResetHistoryForUndo();
  bool HasAvailableMoves() const;
  void Enable();
  void Disable();
  void SetTouchInputLocked(bool locked);
  // Records a deck reset as cards going back from the discard to the draw pile.
  void AtDeckReset();
  std::string ToString() const;

  Player* player = nullptr;
  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
  bool isBusy = false;
  std::unique_ptr<UndoHistory> undoHistory;
  MovingPileModel* reservedMovingPileFlat = nullptr;
  bool isEnabled = true;
  std::shared_ptr<LimitedUsageModel> limitedUsages;

 private:
  void Listen();
  void ListenToRound();
  void TurnButton(bool on);
  void Pay();
  void Carry(const UndoData& data, bool payIfLimited);
};

}  // namespace Quenfold::UndoPowerUp
