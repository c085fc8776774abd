#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/input/move_direction.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/input/qf_event_data.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class IEventBus;
class PileView;
class SolitaireBoardView;
namespace BoardV2 {
class Card;
class SolitaireBoardModel;
}  // namespace BoardV2

// Plays the live board with a pad (and the keyboard of development builds) the way the classic
// board is played: left and right walk a gold frame over the cards worth moving, the seven
// columns and then the discard pile, down each column's list and on; submit taps the framed
// card, and "Draw", "Undo" and "Magic" press what the player would. It sits on the board view's
// object and is the round screen's focusable control.
class BoardDashboardController : public ButtonDashboard, public ISwipeHandler, public IButtonHandler {
 public:
  using CardPtr = std::shared_ptr<BoardV2::Card>;
  static constexpr const char* kFrameName = "Focus";
  // The discard pile's rung, after the seven columns.
  static constexpr int kDiscardRung = 7;

  // The cards of the rung's pile a focus may stop on: a column's first face-up card, then each
  // face-up card that a tap would carry to another column; the discard pile's top card.
  const std::vector<CardPtr>& MovesOf(int rung) const;
  PileView* PileAt(int rung) const;
  int RungOf(const PileView* pile) const;
  BoardV2::Card* FocusedCard() const { return focused_.get(); }
  PileView* FocusedPile() const { return current_; }
  bool Playing() const { return playing_; }

  // The focus ladder's view of the board.
  int Count(PileView* pile) const;
  BoardV2::Card* First(PileView* pile) const;
  BoardV2::Card* Last(PileView* pile) const;
  BoardV2::Card* Next(PileView* pile, BoardV2::Card* card, platform::MoveDirection upOrDown) const;
  BoardV2::Card* Focused() const { return FocusedCard(); }
  using ButtonDashboard::Select;
  void Select(BoardV2::Card* card);
  PileView* NextPile(PileView* pile, platform::MoveDirection direction) const;
  void EnterPile(PileView* pile);

  void UpdateBoard(bool moveIfEmpty);
  void Step(platform::MoveDirection direction);
  void TapFocused();
  void DrawCard();
  void Undo();
  void UseMagic();

  platform::Selectable* FindSelectableOnLeft() override;
  platform::Selectable* FindSelectableOnRight() override;
  platform::Selectable* FindSelectableOnUp() override;
  platform::Selectable* FindSelectableOnDown() override;
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnSwipe(SwipeEventData& eventData) override;
  void OnButton(ButtonEventData& eventData) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtGameStart();
  void AtGameEnd();
  void Bind(BoardV2::SolitaireBoardModel* board);
  void CalculatePossibleMoves();
  void Frame(BoardV2::Card* card, bool on);
  void Unframe();
  // A tap on the object as the player's finger gives it, through the focus dashboard.
  void Touch(platform::SceneObject* target);
  platform::SceneObject* PowerUpButton(int component) const;

  SolitaireBoardView* view_ = nullptr;
  BoardV2::SolitaireBoardModel* board_ = nullptr;
  std::shared_ptr<IEventBus> boardBus_;
  std::vector<std::pair<PileView*, std::vector<CardPtr>>> moves_;
  PileView* current_ = nullptr;
  platform::MoveDirection enteredFrom_ = platform::MoveDirection::Left;
  CardPtr focused_;
  std::vector<CardPtr> framed_;
  bool playing_ = false;
};

}  // namespace Quenfold
