/*
 * Carries a hint's type with the piles and card it concerns, built through one factory per kind of
 * proposal. Which pointers are set depends on the type, so readers go by GetHintType and expect
 * nulls.
 */
#pragma once

#include <memory>
#include <string>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/hint_type.h"
#include "core/base/qf_model.h"

namespace Quenfold::HintPowerUp {

// One proposal of the classic hint engine, made fresh for each answer and owned by the asker.
class Hint : public QFModel {
 public:
  // A default hint reads as a CardMove with no card or piles, so the type alone does not prove
  // there is a move.
  Hint() = default;
  explicit Hint(HintType hintType) : type(hintType) {}
  Hint(HintType hintType, CardPileModel* source) : type(hintType), pileSource(source) {}
  // Both piles have the same type, so swapping source and destination compiles silently. The
  // arguments run source then destination, the reverse of the fields.
  Hint(HintType hintType, RAVazuruzud::Card* card, CardPileModel* source, CardPileModel* destination)
      : type(hintType), pileDestination(destination), pileSource(source), cardToMove(card) {}

  static std::unique_ptr<Hint> GetCardHint(RAVazuruzud::Card* card, CardPileModel* source, CardPileModel* destination) {
    return std::make_unique<Hint>(HintType::CardMove, card, source, destination);
  }
  static std::unique_ptr<Hint> GetDrawHint(RAVazuruzud::Card* card, CardPileModel* source, CardPileModel* destination) {
    return std::make_unique<Hint>(HintType::DrawCard, card, source, destination);
  }
  // Only the source is set; GetCard and GetDestination return null.
  static std::unique_ptr<Hint> GetDeckResetHint(CardPileModel* source) {
    return std::make_unique<Hint>(HintType::ResetDeck, source);
  }
  static std::unique_ptr<Hint> GetMagicHint() { return std::make_unique<Hint>(HintType::Magic); }

  HintType GetHintType() const { return type; }
  CardPileModel* GetSource() const { return pileSource; }
  CardPileModel* GetDestination() const { return pileDestination; }
  RAVazuruzud::Card* GetCard() const { return cardToMove; }

  std::string ToString() const {
    std::string text = "Hint: " + HintTypeName(type);
    // The card's text follows the type name with no space between. A magic hint skips this and
    // ends in " source=null dest=null".
    if ((type == HintType::CardMove || type == HintType::DrawCard) && cardToMove != nullptr) text += cardToMove->ToString();
    text += std::string(" source=") + (pileSource ? CardPileTypeName(pileSource->pileType) : "null");
    text += std::string(" dest=") + (pileDestination ? CardPileTypeName(pileDestination->pileType) : "null");
    return text;
  }

  HintType type = HintType::CardMove;
  // Plain pointers that the hint never deletes: the piles and the card must outlive it.
  CardPileModel* pileDestination = nullptr;
  CardPileModel* pileSource = nullptr;
  // For a card move, the lowest card of the run that moves.
  RAVazuruzud::Card* cardToMove = nullptr;
};

}  // namespace Quenfold::HintPowerUp
