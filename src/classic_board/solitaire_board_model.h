#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/moving_pile_model.h"
#include "core/util/exceptions.h"

namespace Quenfold {
class IEventBus;
class Player;
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

class ICardRules;
class IDeckDealer;
class BoardState;

// The classic board of one player as everyone around it reads it: its piles, the card-to-pile map,
// its bus and lookups. The Klondike board (classic_board/model/) builds, deals and moves it.
class SolitaireBoardModel : public QFModel {
 public:
  ~SolitaireBoardModel() override = default;

  virtual std::string ToString() const { return "Board for null"; }
  // Deals the shuffled deck.
  virtual void StartDeal() {}
  virtual bool IsBoardBusyWithAnimation() const { return false; }
  virtual bool IsAnyCardMovingNowToFoundation() const { return false; }
  virtual bool IsAnyCardMovingNowToDiscard() const { return false; }
  virtual bool CanDoDeckReset(bool /*checkDrawPile*/) const { return false; }
  // Development builds: sends every card home, one after the other.
  virtual void FillFoundations() {}
  // The cards of the board's deck, in shuffled order, and their number.
  virtual std::vector<Card*> GetDeckCards() const { return {}; }
  virtual int GetDeckCardsCount() const { return 0; }

  bool isMyPile(const CardPileModel* pile) const {
    for (const CardPileModel* mine : allPiles)
      if (mine == pile) return true;
    return false;
  }
  bool isMyCard(const Card* card) const {
    if (cardModelToPileModel.empty())
      throw Exception("isMyCard called but cardModelToPileModel is empty (before start or after end)");
    return cardModelToPileModel.count(const_cast<Card*>(card)) > 0;
  }
  MovingPileModel* GetFirstFreeMovingPile(bool obeyReservedStatus) const {
    for (MovingPileModel* pile : pileMovingFamily)
      if (!pile->HasCards() && (!obeyReservedStatus || !pile->IsReserved())) return pile;
    return nullptr;
  }
  Card* GetCardBySuitAndValue(CardSuit suit, CardValue value) const {
    for (const auto& entry : cardModelToPileModel)
      if (entry.first->Suit() == suit && entry.first->Value() == value) return entry.first;
    return nullptr;
  }
  CardPileModel* GetPileForCard(const Card* card) const {
    auto at = cardModelToPileModel.find(const_cast<Card*>(card));
    return at == cardModelToPileModel.end() ? nullptr : at->second;
  }
  CardPileModel* GetTableauPileForCard(const Card* card) const {
    for (CardPileModel* pile : pilesTableau)
      for (const Card* held : pile->cards)
        if (held == card) return pile;
    return nullptr;
  }
  // Locked cards of the seven tableaus.
  virtual int GetBlockedCardsCount() const {
    int count = 0;
    for (const CardPileModel* pile : pilesTableau) count += pile->GetBlockedCardsCount();
    return count;
  }
  CardSuit GetSuitForFoundationPile(const CardPileModel* pile) const {
    for (const auto& [suit, foundation] : pileFoundations)
      if (foundation == pile) return suit;
    throw Exception("GetSuitForFoundationPile pile not found!");
  }
  int GetPileNumberForTableauPile(const CardPileModel* pile) const {
    for (std::size_t i = 0; i < pilesTableau.size(); ++i)
      if (pilesTableau[i] == pile) return static_cast<int>(i);
    throw Exception("GetPileNumberForTableauPile pile not found!");
  }

  std::shared_ptr<IEventBus> myBus;
  // Set by the end-of-round manager; the board's end-of-round messages travel there.
  std::shared_ptr<IEventBus> endGameManagerBus;
  Player* player = nullptr;
  std::shared_ptr<IDeckDealer> dealer;
  CardPileModel* pileDraw = nullptr;
  DeckDiscardPileModel* pileDiscard = nullptr;
  // Entered in suit order.
  std::map<CardSuit, FoundationPileModel*> pileFoundations;
  std::vector<CardPileModel*> pilesTableau;
  std::uint8_t pileMovingFamilyCount = 0;
  std::vector<MovingPileModel*> pileMovingFamily;
  bool canDrag = false;
  bool moveWithAnimations = false;
  bool shouldHandleNewGameButton = false;
  std::int32_t shuffleId = 0;
  bool dealWasDone = false;
  std::unordered_map<Card*, CardPileModel*> cardModelToPileModel;
  std::int32_t countTableaus = 7;
  std::shared_ptr<BoardState> boardState;
  // Draw, discard, the moving piles, the foundations in suit order, the tableaus.
  std::vector<CardPileModel*> allPiles;
  MovingPileModel* deckResetMovingPile = nullptr;
  std::map<std::string, float> cardAnimationDuration;
  // Reasons that block undo, magic and auto-end.
  std::int32_t powerupBlockers = 0;
  std::shared_ptr<ICardRules> cardRules;
  std::uint8_t faceUpPileCardsAtDeal = 1;
  bool autoWinRunning = false;
  std::optional<std::vector<CardSuit>> leftToRightFoundationSuitOrder;
  std::vector<Card*> atMoveCards;
  bool debugIsFillingFoundations = false;
};

}  // namespace Quenfold::RAVazuruzud
