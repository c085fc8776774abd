/*
 * Decides which moves are legal and which cards can be picked up. The CanAddCards overloads lead
 * to CanAddCard, which chooses the test by the target pile's type. Legality leans on each card's
 * interactable flag, which UpdateCardsInteractableProperty sets for a whole pile, so that method
 * must run after a pile changes and before its cards are tested. The only setting is
 * moveCardsFromFoundation.
 */
#include "classic_board/model/card_rules_klondike.h"

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_hint.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold::RAVazuruzud {

namespace {

using Source = BoardChannel::MoveCardSource;

bool IsMagic(Source source) { return source == Source::MAGIC || source == Source::FREE_MAGIC; }
bool Is(const CardPileModel* pile, CardPileType type) { return pile != nullptr && pile->pileType == type; }

}  // namespace

bool CardRulesKlondike::CanAddCards(const Card* card, const CardPileModel* toPileModel) const {
  // Without a source pile a move to the discard pile is refused, since that target requires the
  // draw pile as its source.
  return CanAddCard(card, toPileModel, nullptr);
}

bool CardRulesKlondike::CanAddCards(const Card* card, const CardPileModel* toPileModel,
                                    const CardPileModel* fromPileModel) const {
  return CanAddCard(card, toPileModel, fromPileModel);
}

bool CardRulesKlondike::CanAddCards(const std::vector<Card*>& toAddCards, const CardPileModel* toPileModel,
                                    const CardPileModel* fromPileModel) const {
  if (toAddCards.empty()) {
    Logger::Error("CanAddCards but no cards provided");
    return false;
  }
  if (fromPileModel != nullptr && fromPileModel->pileType != CardPileType::Deck_Draw && AreBlockedCards(toAddCards))
    return false;
  if ((Is(toPileModel, CardPileType::Foundation) || Is(toPileModel, CardPileType::Deck_Discard)) &&
      toAddCards.size() > 1)
    return false;
  // Only the first card meets the target, so it alone is compared: for a red 7 carrying a black 6
  // onto a black 8, the 7 is tested. The order inside the group is not checked here.
  return CanAddCard(toAddCards.front(), toPileModel, fromPileModel);
}

bool CardRulesKlondike::CanAddCard(const Card* toAdd, const CardPileModel* toPileModel,
                                   const CardPileModel* fromPileModel) const {
  if (toAdd == nullptr || toPileModel == nullptr) return false;
  // Decided before the interactable test, so the card's flag plays no part in a move from the draw
  // pile to the discard pile.
  if (toPileModel->pileType == CardPileType::Deck_Discard) return Is(fromPileModel, CardPileType::Deck_Draw);
  // ignoreArrangeCardForMagicCard lets a card through although its flag is off; the target pile's
  // own rule still applies.
  if (!toAdd->IsInteractable() && !toAdd->ignoreArrangeCardForMagicCard) return false;
  switch (toPileModel->pileType) {
    case CardPileType::Pile: return CanAddCardToPile(toAdd, toPileModel);
    case CardPileType::Deck_Draw: return false;
    case CardPileType::Foundation: return CanAddCardToFoundation(toAdd, toPileModel);
    default:
      Logger::Error(std::string("CanAddCard - type not implemented ") + CardPileTypeName(toPileModel->pileType));
      return false;
  }
}

bool CardRulesKlondike::CanAddCardToPile(const Card* toAdd, const CardPileModel* toPileModel) const {
  const Card* top = toPileModel->GetLastCard();
  if (top == nullptr) return toAdd->Value() == CardValue::KING;
  // A face-down last card takes nothing, even when its hidden value would fit.
  return top->IsFaceUp() && CanCardsStack(top, toAdd);
}

bool CardRulesKlondike::CanAddCardToFoundation(const Card* toAdd, const CardPileModel* toPileModel) const {
  if (!Is(toPileModel, CardPileType::Foundation)) return false;
  const auto* foundation = dynamic_cast<const FoundationPileModel*>(toPileModel);
  // The suit belongs to FoundationPileModel, so a pile that has the Foundation type but not that
  // class is refused.
  if (foundation == nullptr || foundation->SuitType() != toAdd->Suit()) return false;
  const Card* top = toPileModel->GetLastCard();
  if (top == nullptr) return toAdd->Value() == CardValue::ACE;
  return static_cast<int>(toAdd->Value()) == static_cast<int>(top->Value()) + 1;
}

// True when the colours differ, not when the suits match: SPADE with HEART passes, SPADE with CLUB
// does not.
bool CardRulesKlondike::CheckSuitOnPile(CardSuit suit1, CardSuit suit2) const {
  auto red = [](CardSuit s) { return s == CardSuit::DIAMOND || s == CardSuit::HEART; };
  return red(suit1) != red(suit2);
}

// topCard is the card already lying on the pile and bottomNewCard the one placed on it, so a red 8
// as topCard accepts a black 7. Swapping the arguments breaks the value test.
bool CardRulesKlondike::CanCardsStack(const Card* topCard, const Card* bottomNewCard) const {
  return CheckSuitOnPile(topCard->Suit(), bottomNewCard->Suit()) &&
         static_cast<int>(topCard->Value()) == static_cast<int>(bottomNewCard->Value()) + 1;
}

bool CardRulesKlondike::AreBlockedCards(const std::vector<Card*>& cards) const {
  // A null entry counts as blocked; an empty list does not.
  for (const Card* card : cards)
    if (card == nullptr || !card->IsInteractable()) return true;
  return false;
}

bool CardRulesKlondike::CardCanBeMovedFrom(const Card* card, const CardPileModel* fromPileModel) const {
  if (!moveCardsFromFoundation && Is(fromPileModel, CardPileType::Foundation)) return false;
  const bool fromDraw = Is(fromPileModel, CardPileType::Deck_Draw);
  if (card->IsFaceDown() && !fromDraw) return false;
  // The draw pile's last card may leave whether or not it is face up or interactable. Its other
  // cards still need the flag.
  if (fromDraw && fromPileModel->GetLastCard() == card) return true;
  return card->IsInteractable();
}

bool CardRulesKlondike::MoveShouldResetHistory(const BoardChannel::MoveCardsFromPileToPile& moveEvent) const {
  if (IsMagic(moveEvent.moveCardSource)) return true;
  return !moveCardsFromFoundation && Is(moveEvent.fromPile, CardPileType::Foundation);
}

void CardRulesKlondike::UpdateCardsInteractableProperty(CardPileModel* pile, BoardChannel::MoveCardSource) {
  if (pile == nullptr) return;
  if (pile->pileType == CardPileType::Moving) {
    pile->SetInteractableToAll(true);
    return;
  }
  // Everything is switched off first so that no flag from an earlier arrangement survives; the
  // branches below then reopen what may move. An unsupported type throws after this step, with its
  // cards already off.
  pile->SetInteractableToAll(false);
  switch (pile->pileType) {
    case CardPileType::Foundation:
      // When foundations may be left, they share the walk below. Their cards have one suit and so
      // never stack by colour, which normally leaves just the last card open.
      if (!moveCardsFromFoundation) return;
      break;
    case CardPileType::Deck_Discard:
    case CardPileType::Deck_Draw:
      if (!pile->cards.empty()) pile->SetInteractableToLast(1, true);
      return;
    case CardPileType::Pile: break;
    default:
      throw Exception(std::string("PileType not supported UpdateCardsInteractableProperty") +
                      CardPileTypeName(pile->pileType));
  }
  auto& cards = pile->cards;
  if (cards.empty()) return;
  if (cards.back()->IsFaceUp()) cards.back()->IsInteractable(true);
  // Walks from the last card towards the bottom and stops at the first break in the run. For a
  // face-down card, red 9, black 8, red 7, the 7 is opened above, then the 8 and the 9, and the
  // face-down card ends the walk. A card marked ignoreArrangeCardForMagicCard is opened even if it
  // does not fit, and the walk continues beneath it.
  for (int i = static_cast<int>(cards.size()) - 2; i >= 0; --i) {
    Card* card = cards[static_cast<std::size_t>(i)];
    const Card* above = cards[static_cast<std::size_t>(i) + 1];
    if (card->ignoreArrangeCardForMagicCard || (card->IsFaceUp() && CanCardsStack(card, above))) {
      card->IsInteractable(true);
      continue;
    }
    break;
  }
}

// From a foundation the hint is the next higher card of the same suit; from elsewhere it is the
// next lower card in one fixed suit of the other colour, so a 7 of hearts gives the 6 of clubs.
// King and Ace stay as they are at the ends, which keeps the value inside the enum.
std::unique_ptr<CardHint> CardRulesKlondike::GetCardHintForCard(const Card* card,
                                                                const CardPileModel* fromPileModel) const {
  const int value = static_cast<int>(card->Value());
  if (Is(fromPileModel, CardPileType::Foundation)) {
    const auto next = card->Value() == CardValue::KING ? CardValue::KING : static_cast<CardValue>(value + 1);
    return std::make_unique<CardHint>(card->Suit(), next, true);
  }
  const auto lower = card->Value() == CardValue::ACE ? CardValue::ACE : static_cast<CardValue>(value - 1);
  CardSuit other = CardSuit::SPADE;
  switch (card->Suit()) {
    case CardSuit::SPADE: other = CardSuit::DIAMOND; break;
    case CardSuit::DIAMOND: other = CardSuit::SPADE; break;
    case CardSuit::HEART: other = CardSuit::CLUB; break;
    case CardSuit::CLUB: other = CardSuit::HEART; break;
  }
  return std::make_unique<CardHint>(other, lower, false);
}

}  // namespace Quenfold::RAVazuruzud
