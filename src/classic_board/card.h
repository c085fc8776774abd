#pragma once

#include <memory>
#include <string>

#include "classic_board/card_debug.h"
#include "classic_board/card_enums.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"

namespace Quenfold::RAVazuruzud {

// A playing card of the classic board. It holds state only; its views follow its changes on the
// card's own bus, where each property has one message that is refilled for every change.
class Card : public QFModel {
 public:
  Card() : Card(CardSuit::SPADE, CardValue::ACE, false) {}
  Card(CardSuit suit, CardValue value) : Card(suit, value, true) {}
  Card(const Card&) = default;
  Card& operator=(const Card&) = default;
  ~Card() override = default;

  virtual std::string ToString() const {
    std::string text = std::string("Card ") + CardDebug::CardValueText(_cardValue) + CardDebug::CardSuitText(_cardSuit);
    text += IsFaceUp() ? " UP" : " DOWN";
    if (!_cardInteractable) text += " locked";
    return text;
  }

  virtual CardValue Value() const { return _cardValue; }
  virtual void Value(CardValue value) {
    if (value == _cardValue) return;
    PrivateChannel::PropertyUpdate<CardValue> changed;
    changed.oldValue = _cardValue;
    changed.newValue = value;
    changed.sender = this;
    _cardValue = value;
    myBus->Publish(changed);
  }
  virtual CardSuit Suit() const { return _cardSuit; }
  virtual void Suit(CardSuit suit) { _cardSuit = suit; }
  // A member-by-member copy: the copy shares this card's bus and messages.
  virtual std::unique_ptr<Card> Clone() const { return std::make_unique<Card>(*this); }

  bool IsInteractable() const { return _cardInteractable; }
  void IsInteractable(bool interactable) {
    if (interactable == _cardInteractable) return;
    cardInteractableChanged->name = "interactable";
    cardInteractableChanged->oldValue = _cardInteractable;
    cardInteractableChanged->newValue = interactable;
    _cardInteractable = interactable;
    myBus->Publish(*cardInteractableChanged);
  }

  CardFace Face() const { return _cardFace; }
  bool IsFaceUp() const { return _cardFace == CardFace::FACEUP; }
  bool IsFaceDown() const { return _cardFace == CardFace::FACEDOWN; }
  bool IsColorRed() const { return _cardSuit == CardSuit::DIAMOND || _cardSuit == CardSuit::HEART; }
  bool IsColorBlack() const { return !IsColorRed(); }
  bool IsHighlighted() const { return _cardHighlight == CardHighlight::HIGHLIGHTED; }
  bool HasStarsTrail() const { return _cardStarsTrail == CardStarsTrail::STARS_TRAIL_ENABLED; }

  void TurnFaceUp(bool withAnimation) {
    if (IsFaceUp()) return;
    _cardFace = CardFace::FACEUP;
    cardFaceChanged->oldValue = CardFace::FACEDOWN;
    cardFaceChanged->newValue = CardFace::FACEUP;
    cardFaceChanged->sender = this;
    cardFaceChanged->withAnimation = withAnimation;
    myBus->PublishWithFeedback(*cardFaceChanged);
  }
  // Keeps the animation flag of the last turn up on the message.
  void TurnFaceDown() {
    if (IsFaceDown()) return;
    _cardFace = CardFace::FACEDOWN;
    cardFaceChanged->oldValue = CardFace::FACEUP;
    cardFaceChanged->newValue = CardFace::FACEDOWN;
    myBus->Publish(*cardFaceChanged);
  }
  void SetHighlight(CardHighlight highlight) {
    if (highlight == _cardHighlight) return;
    cardHighlightChanged->oldValue = _cardHighlight;
    cardHighlightChanged->newValue = highlight;
    _cardHighlight = highlight;
    myBus->Publish(*cardHighlightChanged);
  }
  void SetStarsTrail(CardStarsTrail trail) {
    if (trail == _cardStarsTrail) return;
    cardTrailChanged->oldValue = _cardStarsTrail;
    cardTrailChanged->newValue = trail;
    _cardStarsTrail = trail;
    myBus->Publish(*cardTrailChanged);
  }

  // Set while magic carries the card: interactability updates leave it alone and the placement
  // rules accept it.
  bool ignoreArrangeCardForMagicCard = false;
  // Set while the card's view travels to its target.
  bool hasViewInTransit = false;
  // False: a refused touch on the card gives no failure feedback.
  bool sendWrongMoveEvent = true;
  std::shared_ptr<IEventBus> myBus;
  std::shared_ptr<PrivateChannel::PropertyUpdateForView<CardFace>> cardFaceChanged;
  std::shared_ptr<PrivateChannel::PropertyUpdate<CardHighlight>> cardHighlightChanged;
  std::shared_ptr<PrivateChannel::PropertyUpdate<CardStarsTrail>> cardTrailChanged;
  std::shared_ptr<PrivateChannel::PropertyUpdate<bool>> cardInteractableChanged;

 private:
  Card(CardSuit suit, CardValue value, bool trailSender)
      : _cardSuit(suit), _cardValue(value) {
    myBus = EventBus::BusFactory();
    cardFaceChanged = std::make_shared<PrivateChannel::PropertyUpdateForView<CardFace>>();
    cardHighlightChanged = std::make_shared<PrivateChannel::PropertyUpdate<CardHighlight>>();
    cardTrailChanged = std::make_shared<PrivateChannel::PropertyUpdate<CardStarsTrail>>();
    cardInteractableChanged = std::make_shared<PrivateChannel::PropertyUpdate<bool>>();
    cardFaceChanged->sender = this;
    cardHighlightChanged->sender = this;
    if (trailSender) cardTrailChanged->sender = this;
  }

  CardSuit _cardSuit;
  CardValue _cardValue;
  CardFace _cardFace = CardFace::FACEDOWN;
  CardHighlight _cardHighlight = CardHighlight::NOT_HIGHLIGHTED;
  CardStarsTrail _cardStarsTrail = CardStarsTrail::STARS_TRAIL_DISABLED;
  bool _cardInteractable = false;
};

}  // namespace Quenfold::RAVazuruzud
