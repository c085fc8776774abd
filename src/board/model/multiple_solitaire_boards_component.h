#pragma once

#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {
class IRoundPlayer;
}

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A feature shared by every board of a multi-board round (bonus cards, score relay, the end of
// the round): a plain object that knows the round's boards in their order.
class MultipleSolitaireBoardsComponent : public QFModel {
 public:
  static constexpr const char* kNoLocalPlayerMessage = "MultipleSolitaireBoardsComponent does not have local players!";
  static constexpr const char* kManyLocalPlayersMessage =
      "MultipleSolitaireBoardsComponent has multiple local players!";

  explicit MultipleSolitaireBoardsComponent(std::vector<SolitaireBoardModel*> roundBoards);
  ~MultipleSolitaireBoardsComponent() override;

  // The component's own clean-up when the round's shared managers are released.
  virtual void CustomRelease() = 0;

  // The one board of the user; none or several raise.
  SolitaireBoardModel* localPlayerBoard() const;
  // The boards' players in board order.
  std::vector<IRoundPlayer*> allPlayers() const;

  std::vector<SolitaireBoardModel*> boards;
};

}  // namespace Quenfold::BoardV2
