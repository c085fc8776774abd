#pragma once

#include <memory>
#include <string>

#include "classic_board/card_debug.h"
#include "classic_board/card_enums.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"

namespace Quenfold::RAVazuruzud {

// The card that a card hint shows: the card that would fit on another.
class CardHint : public QFModel {
 public:
  CardHint(CardSuit suit, CardValue value, bool onFoundation)
      : _cardSuit(suit), _cardValue(value), fromFoundation(onFoundation), myBus(EventBus::BusFactory()) {}

  virtual std::string ToString() const {
    return std::string("CardHint ") + CardDebug::CardValueText(_cardValue) + CardDebug::CardSuitVerbose(_cardSuit);
  }
  virtual CardValue Value() const { return _cardValue; }
  virtual void Value(CardValue value) { _cardValue = value; }
  virtual CardSuit Suit() const { return _cardSuit; }
  virtual void Suit(CardSuit suit) { _cardSuit = suit; }
  virtual std::unique_ptr<CardHint> Clone() const { return std::make_unique<CardHint>(*this); }

  CardSuit _cardSuit;
  CardValue _cardValue;
  // The hint belongs to a foundation.
  bool fromFoundation;
  std::shared_ptr<IEventBus> myBus;
};

}  // namespace Quenfold::RAVazuruzud
