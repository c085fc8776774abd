/*
 * Sends cards to their foundations without the player's help, at most one per trigger. Events from
 * the board's bus and the global bus (cards landed, a card turned, game started or resumed, card
 * views generated) lead to TryDoAutoEndMove, which checks the gates, has GetAutoEndMove choose a
 * card and publishes the move through DoTheDo. The flags isEnabled, isGameStarted and
 * cardViewsPending_ decide whether a trigger counts, and lastSentCards keeps a card from being
 * chosen again while its move is being published.
 */
#include "classic_board/auto_end/auto_end_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {

using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

AutoEndManager::AutoEndManager(Player* owner, bool isDefaultEnable) : player(owner) {
  board = player ? player->ClassicBoard() : nullptr;
  lastSentCards.reserve(kLastSentCapacity);
  triggerCount = 0;
  // These two listeners are registered under viewsListener_, not `this`, so Detach leaves them
  // alone and cardViewsPending_ stays right while auto-end is disabled.
  if (board && board->myBus && player->IsLocalPlayer()) {
    board->myBus->AddListener<BoardChannel::GenerateCardsAfterDeal>(&viewsListener_,
                                                                    [this](auto&) { cardViewsPending_ = true; });
    // Triggers that came while the views were pending were turned away, so a full search is made
    // here once they exist.
    board->myBus->AddListener<BoardChannel::BoardGeneratedCards>(&viewsListener_, [this](auto&) {
      cardViewsPending_ = false;
      if (isGameStarted) TryDoAutoEndMove(nullptr);
    });
  }
  if (isDefaultEnable) Enable();
}

// The handlers capture `this`, so both registrations, viewsListener_ and `this`, must be gone
// before the object is.
AutoEndManager::~AutoEndManager() {
  if (board && board->myBus) board->myBus->RemoveAllListeners(&viewsListener_);
  Detach();
}

std::string AutoEndManager::ToString() const {
  return "AutoEnd for " + (player && player->gameData ? player->ToString() : std::string("null")) + " triggered " +
         std::to_string(triggerCount) + " times";
}

void AutoEndManager::Debug(const std::string& line) const {
  if (debug) Log(kDebugTag, line);
}

void AutoEndManager::Enable() {
  if (isEnabled) return;
  isEnabled = true;
  // A pause left the listeners in place: adding them again would step twice per trigger.
  if (attached_) return;
  attached_ = true;
  if (board && board->myBus) {
    IEventBus& bus = *board->myBus;
    bus.AddListener<BoardChannel::AfterCardsReachedDestination>(
        this, [this](BoardChannel::AfterCardsReachedDestination& e) {
          // With no cards in the event, the null makes the search cover the discard pile and the
          // tableau only.
          TryDoAutoEndMove(e.cards.empty() ? nullptr : e.GetLastCard());
        });
    bus.AddListener<BoardChannel::AfterCardTurnFace>(
        this, [this](BoardChannel::AfterCardTurnFace& e) { AtCardTurned(e.card, e.pile); });
  }
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    isGameStarted = true;
    if (isEnabled) TryDoAutoEndMove(nullptr);
  });
  // Pausing clears isEnabled but keeps the listeners, otherwise ResumeGame would never arrive to
  // set it again.
  master.AddListener<GameChannel::PauseGame>(this, [this](auto&) {
    if (isGameStarted) isEnabled = false;
  });
  master.AddListener<GameChannel::ResumeGame>(this, [this](auto&) {
    if (!isGameStarted) return;
    isEnabled = true;
    TryDoAutoEndMove(nullptr);
  });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
}

void AutoEndManager::Disable() {
  if (!isEnabled) return;
  isEnabled = false;
  Detach();
}

// Clearing attached_ lets the next Enable add the listeners again. The viewsListener_
// registrations stay until destruction.
void AutoEndManager::Detach() {
  attached_ = false;
  if (board && board->myBus) board->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

void AutoEndManager::AtBeforeStopGame() {
  if (isEnabled) {
    try {
      isEnabled = false;
      // Once detached here, the manager no longer hears StartGame, so another game needs a new
      // Enable.
      Detach();
    } catch (const std::exception& error) {
      Logger::Exception(error);
      return;
    }
  }
  isGameStarted = false;
}

void AutoEndManager::AtCardTurned(Card* card, CardPileModel* pile) {
  if (!isGameStarted || !card || !pile) return;
  if (pile->pileType != CardPileType::Pile && pile->pileType != CardPileType::Deck_Discard) return;
  if (!card->IsFaceUp() || card->hasViewInTransit) return;
  // A turned card that is not the last of its pile cannot be the one to send, so the trigger
  // becomes a general search.
  TryDoAutoEndMove(pile->GetLastCard() == card ? card : nullptr);
}

void AutoEndManager::TryDoAutoEndMove(Card* specificCard) {
  // The debug fill sends every card itself; a second sender would send some twice.
  if (!isEnabled || !board || board->powerupBlockers >= 1 || board->debugIsFillingFoundations || cardViewsPending_)
    return;
  std::optional<AutoEndMove> move = GetAutoEndMove(specificCard);
  if (!move) return;
  DoTheDo(*move, [](bool) {});
}

CardPileModel* AutoEndManager::FoundationFor(const Card* card) const {
  // Uses find because indexing the map would add an empty entry for a suit that has no foundation.
  auto at = board->pileFoundations.find(card->Suit());
  return at == board->pileFoundations.end() ? nullptr : at->second;
}

// A card qualifies when it is face up, at rest, not in lastSentCards and accepted by the card
// rules on its suit's foundation.
bool AutoEndManager::Qualifies(Card* card) const {
  if (!card || !card->IsFaceUp() || card->hasViewInTransit) return false;
  if (std::find(lastSentCards.begin(), lastSentCards.end(), card) != lastSentCards.end()) return false;
  CardPileModel* foundation = FoundationFor(card);
  return foundation && board->cardRules && board->cardRules->CanAddCards(card, foundation);
}

// Tries the given card first, then the top of the discard pile, then the tableau piles in order;
// the first that qualifies wins. Choosing also records the card in lastSentCards, so this is no
// plain query: a caller that does not go on to DoTheDo leaves the card barred until newer entries
// push it out.
std::optional<AutoEndMove> AutoEndManager::GetAutoEndMove(Card* specificCard) {
  if (!board) return std::nullopt;
  auto choose = [this](Card* card, CardPileModel* from) -> std::optional<AutoEndMove> {
    if (!from || !Qualifies(card)) return std::nullopt;
    // A bounded record: the oldest goes when it is full.
    if (lastSentCards.size() >= kLastSentCapacity) lastSentCards.erase(lastSentCards.begin());
    lastSentCards.push_back(card);
    Debug("chose " + card->ToString());
    // Qualifies has already found this foundation, so the second lookup cannot give null.
    return AutoEndMove{card, from, FoundationFor(card)};
  };
  if (specificCard) {
    // A given card that does not qualify does not end the search; the piles below are still tried.
    if (auto move = choose(specificCard, board->GetPileForCard(specificCard))) return move;
  }
  if (board->pileDiscard) {
    if (auto move = choose(board->pileDiscard->GetLastCard(), board->pileDiscard)) return move;
  }
  for (CardPileModel* tableau : board->pilesTableau) {
    if (auto move = choose(tableau->GetLastCard(), tableau)) return move;
  }
  Debug("no move");
  return std::nullopt;
}

// Uses the board without a check, so callers must have made sure there is one, as TryDoAutoEndMove
// does.
void AutoEndManager::DoTheDo(const AutoEndMove& move, std::function<void(bool)> callback) {
  ++triggerCount;
  if (board->myBus) {
    if (board->moveWithAnimations) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation animated(move.card, move.fromPile, move.toPile, Source::AUTO_END,
                                                                  std::move(callback), mono() != nullptr);
      board->myBus->Publish(animated);
    } else {
      BoardChannel::MoveCardsFromPileToPile plain(move.card, move.fromPile, move.toPile, Source::AUTO_END, false, false,
                                                  false);
      board->myBus->Publish(plain);
    }
  }
  // The card is released only after publishing, so a trigger raised during Publish passes over it.
  // It is released without a bus too, and can then be chosen again.
  std::erase(lastSentCards, move.card);
}

}  // namespace Quenfold
