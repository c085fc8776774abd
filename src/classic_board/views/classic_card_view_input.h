#pragma once

#include <memory>

#include "ui/input/smarter_drag_and_touch.h"

namespace Quenfold {

class CardViewModel;
class IEventBus;
class SolitaireBoardKlondikeVM;
class ThrottleCallback;

namespace RAVazuruzud {

// The input of a classic card view: taps and drags become messages on the card's board; the pile
// controller answers them.
class CardViewInput : public SmarterDragAndTouch {
 public:
  static constexpr float kThrottleSeconds = 0.3f;

  CardViewInput();
  ~CardViewInput() override;

  void Start() override;
  // Plays the refusal of a move the board turned down.
  void AtFailedMove();
  // The switch lives on the card view, where the tutorial sets it.
  void SetCanDragAndTouchDuringTutorial(bool value);
  bool CanDragAndTouchDuringTutorial();
  // Ends a running drag where the cards are now, as a release would.
  void EndDragNow();

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  CardViewModel* cardViewModel = nullptr;
  std::unique_ptr<ThrottleCallback> clickEvent;
  std::unique_ptr<ThrottleCallback> discardEvent;

 protected:
  bool CanTouch() override;
  bool CanDrag() override;
  void AtTouch(QFPointerEventData& eventData) override;
  void AtTouchDiscarded(QFPointerEventData& eventData) override;
  void AtBeginDrag(QFPointerEventData& eventData) override;
  void AtDrag(QFPointerEventData& eventData) override;
  bool AtEndDrag(QFPointerEventData& eventData, bool isShortSwipe) override;

 private:
  CardViewModel* View();
  void SendTouch(bool isStartDrag, QFPointerEventData* pointer);

  // Copies: the engine's event lives only while it is delivered.
  platform::PointerEventData clickEventPointerData;
  platform::PointerEventData discardEventPointerData;
};

}  // namespace RAVazuruzud
}  // namespace Quenfold
