/*
 * Declares the focus handling that lets a remote or gamepad play the classic board, split over a
 * controller and two helpers it owns. The controller keeps the list of piles with their candidate
 * cards, the navigator remembers the current pile and the selector the current card. Both helpers
 * hold plain pointers to the board view and back to the controller, so they must not outlive
 * either. Input arrives through the overridden click, swipe, button and find-selectable methods.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "platform/input/move_direction.h"
#include "platform/scene/handle.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/dashboard/focus_ladder.h"
#include "ui/input/qf_event_data.h"
#include "ui/main_player_input_channel.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CardPileViewModel;
class EventSystemDashboard;
class IEventBus;
class IUndoButton;
namespace MagicPowerUp {
class MagicButton;
}
class SelectableStateGraphic;
class SolitaireBoardDashboardController;
class SolitaireBoardKlondikeVM;
namespace RAVazuruzud {
class Card;
}

// Which pile has the focus: the seven tableau views left to right and the discard view after them.
class SolitaireBoardDashboardNavigation : public QFModel {
 public:
  static constexpr const char* kOnlyLeftRight = FocusLadder::kOnlyLeftRight;
  static constexpr const char* kLadderFault = FocusLadder::kLadderFault;

  // Stores both pointers without owning them and picks no pile: the current pile stays null until
  // SetCurrentPile or SetCurrentToDefault is called.
  SolitaireBoardDashboardNavigation(SolitaireBoardKlondikeVM* view, SolitaireBoardDashboardController* father)
      : boardViewModel(view), fatherController(father) {}

  virtual CardPileViewModel* GetNextPile(CardPileViewModel* pile, platform::MoveDirection direction);
  virtual CardPileViewModel* GetLeftPile(CardPileViewModel* pile);
  virtual CardPileViewModel* GetRightPile(CardPileViewModel* pile);
  virtual void MoveInDirection(platform::MoveDirection direction);

  CardPileViewModel* GetCurrentPile() const { return currentSelectedPile; }
  // Changes the pile and nothing else. enteredCurrentPileFrom keeps its former value, so a caller
  // that relies on the entry side has to set it as well.
  void SetCurrentPile(CardPileViewModel* pile) { currentSelectedPile = pile; }
  void SetCurrentToDefault();

  SolitaireBoardKlondikeVM* boardViewModel;
  SolitaireBoardDashboardController* fatherController;
  CardPileViewModel* currentSelectedPile = nullptr;
  platform::MoveDirection enteredCurrentPileFrom = platform::MoveDirection::Left;

 private:
  int LadderIndex(const CardPileViewModel* pile) const;
  CardPileViewModel* AtLadder(int index) const;
  bool WorthFocus(int index) const;
};

// Which card has the focus, and how it and the cards on it are shown.
class SolitaireBoardDashboardSelector : public QFModel {
 public:
  SolitaireBoardDashboardSelector(SolitaireBoardKlondikeVM* view, SolitaireBoardDashboardController* father)
      : boardViewModel(view), fatherController(father) {}

  RAVazuruzud::Card* GetCurrentSelectedCard() const { return currentCard; }
  void SelectCard(RAVazuruzud::Card* card);
  void SelectFirstMoveFromPile(CardPileViewModel* pile);
  void DeselectCurrentCard();
  void UnHighlightCardsNotFromPile(CardPileViewModel* pile);

  SolitaireBoardKlondikeVM* boardViewModel;
  // Keyed by the card's address and holding plain pointers: the map keeps neither the card nor its
  // graphic alive, so an entry is good only as long as both exist.
  std::map<RAVazuruzud::Card*, SelectableStateGraphic*> cacheState;
  // Null while no card has been selected, so users of GetCurrentSelectedCard have to allow for
  // null.
  RAVazuruzud::Card* currentCard = nullptr;
  std::vector<RAVazuruzud::Card*> highlightedCards;
  SolitaireBoardDashboardController* fatherController;

 private:
  void Highlight(RAVazuruzud::Card* card, bool on);
};

// Plays the classic board with a remote or gamepad: left and right walk the focus over the cards
// worth moving in a snake path, submit taps the focused card, named buttons draw, undo or use
// magic, a swipe up undoes and a swipe down draws.
class SolitaireBoardDashboardController : public ButtonDashboard, public ISwipeHandler, public IButtonHandler {
 public:
  static constexpr const char* kCardGone = "GetNextMoveForPile but the currentt card is no longer here.";
  static constexpr const char* kVerticalOnly = "GetNextMoveForPile - piles are vertical, must have up or down because logic.";

  virtual int GetNumberOfMovesForPile(CardPileViewModel* pile);
  virtual RAVazuruzud::Card* GetFirstMoveForPile(CardPileViewModel* pile);
  virtual RAVazuruzud::Card* GetLastMoveForPile(CardPileViewModel* pile);
  virtual RAVazuruzud::Card* GetNextMoveForPile(CardPileViewModel* pile, RAVazuruzud::Card* currentCard,
                                                platform::MoveDirection upOrDown);

  void Init();
  void UpdateBoard(bool autoMoveIfEmpty);
  void CalculatePossibleMoves();
  void AtSubmit(MainPlayerInputChannel::Button& message);
  void UseMagic();
  void Undo();
  void DrawCard();
  // Static because the receiver comes in as an argument, so no controller is needed to call it.
  // The event travels by reference, and changes made to it are seen by the caller.
  static void ForwardButtonEvents(platform::SceneObject* receiver, ButtonEventData& event);

  platform::Selectable* FindSelectableOnLeft() override;
  platform::Selectable* FindSelectableOnRight() override;
  platform::Selectable* FindSelectableOnUp() override;
  platform::Selectable* FindSelectableOnDown() override;
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnSwipe(SwipeEventData& eventData) override;
  void OnButton(ButtonEventData& eventData) override;

  EventSystemDashboard* eventSystemDashboard = nullptr;
  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  // Empty until the helper is created, as is the selector below; code that can run before that has
  // to check the pointer first.
  std::unique_ptr<SolitaireBoardDashboardNavigation> navigator;
  // A vector of pairs and not a map, so the piles keep the order in which they were added.
  std::vector<std::pair<CardPileViewModel*, std::vector<RAVazuruzud::Card*>>> possibleMoves;
  std::unique_ptr<SolitaireBoardDashboardSelector> selector;
  // Shared ownership keeps the bus alive for this controller even if the board that supplied it is
  // gone first.
  std::shared_ptr<IEventBus> boardBus;
  platform::Handle<MagicPowerUp::MagicButton> magicButton;
  IUndoButton* undoButton = nullptr;
  bool gameStarted = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const std::vector<RAVazuruzud::Card*>* MovesOf(CardPileViewModel* pile) const;
  void Touch(platform::SceneObject* target);
  void AtGameStart();
};

}  // namespace Quenfold
