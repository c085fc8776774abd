#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class IRoundPlayer;
class SolitaireBoardView;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

class SolitaireBoardModel;

// A feature shared by every board of a multi-board round (bonus cards, score relay, the end of
// the round): a plain object that knows the round's boards in their order and each board's view.
// The views are looked up once, when the component is made, so the round driver must be able to
// show every board by then.
class MultipleSolitaireBoardsComponent : public QFModel {
 public:
  static constexpr const char* kNoLocalPlayerMessage = "MultipleSolitaireBoardsComponent does not have local players!";
  static constexpr const char* kManyLocalPlayersMessage =
      "MultipleSolitaireBoardsComponent has multiple local players!";
  static constexpr const char* kViewNotFoundMessage =
      "BoardView not found for BoardModel! Make sure the board view is initialized!";
  static constexpr const char* kNoViewsMessage = "No board views found!";
  static constexpr const char* kNoBoardMessage = "No board found! Returning empty player list";

  // Keeps a copy of the list and asks the running round driver for each board's view.
  explicit MultipleSolitaireBoardsComponent(std::vector<SolitaireBoardModel*> boardModels);
  ~MultipleSolitaireBoardsComponent() override;

  // The component's own clean-up when the round's shared managers are released.
  virtual void CustomRelease() = 0;

  // The view recorded for the board; none (logged) when it had none or it is gone.
  SolitaireBoardView* BoardView(const SolitaireBoardModel* board) const;
  // The recorded views that still live, in board order; empty (logged) once released.
  std::vector<SolitaireBoardView*> boardViews() const;
  // The one board of the user; none or several raise.
  SolitaireBoardModel* localPlayerBoard() const;
  // The boards' players in board order; empty (logged) without boards.
  std::vector<IRoundPlayer*> allPlayers() const;

  // CustomRelease, then the boards and views are let go. Once only: a released component
  // watches nothing.
  void Release();
  bool Released() const { return released_; }

  std::vector<SolitaireBoardModel*> boards;

 private:
  using ViewEntry = std::pair<const SolitaireBoardModel*, platform::Handle<SolitaireBoardView>>;
  // In board order; none once released.
  std::optional<std::vector<ViewEntry>> _boardViewsDict;
  bool released_ = false;
};

}  // namespace Quenfold::BoardV2
