#pragma once

#include <memory>

#include "classic_board/card_enums.h"
#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"

namespace Quenfold {

class CardPileViewModel;
class SolitaireBoardKlondikeVM;
class ThrottleCallback;

// The tap on a pile itself: on the draw pile it turns the deck over; on an empty tableau pile or
// foundation it asks for the hint of the card that may go there.
class DrawTouchInput : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr float kThrottleSeconds = 0.2f;

  DrawTouchInput();
  ~DrawTouchInput() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;
  // Called by the pile view when cards arrive.
  virtual void RemoveCardHint();

  CardPileViewModel* pileViewModel = nullptr;
  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  std::unique_ptr<ThrottleCallback> eventTrigger;
  RAVazuruzud::CardSuit kingHintCardSuit = RAVazuruzud::CardSuit::CLUB;

 private:
  void AtTap();
};

}  // namespace Quenfold
