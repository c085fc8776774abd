#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {
class Player;
class SolitaireBoardView;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A feature that watches every board of a head-to-head round at once (who sent a card first,
// the ranking, the end of the round). Each board's view is looked up once, here, so such a
// component is made once the round driver can give every board's view.
class MultipleSolitaireBoardsComponent : public QFModel {
 public:
  explicit MultipleSolitaireBoardsComponent(const std::vector<SolitaireBoardModel*>& boardModels);
  ~MultipleSolitaireBoardsComponent() override = default;

  // The component's own clean-up.
  virtual void CustomRelease() = 0;

  const std::vector<SolitaireBoardModel*>& boards() const { return boards_; }
  void SetBoards(std::vector<SolitaireBoardModel*> value) { boards_ = std::move(value); }

  // The recorded view; none (with an error logged) when the board has none.
  SolitaireBoardView* BoardView(SolitaireBoardModel* board) const;
  std::vector<SolitaireBoardView*> boardViews() const;
  // The one board of the local user; raises when there is none or more than one.
  SolitaireBoardModel* localPlayerBoard() const;
  std::vector<Player*> allPlayers() const;

  // CustomRelease, then the boards and views are dropped.
  void Release();

 private:
  std::vector<SolitaireBoardModel*> boards_;
  std::optional<std::vector<std::pair<SolitaireBoardModel*, SolitaireBoardView*>>> _boardViewsDict;
};

}  // namespace Quenfold::BoardV2
