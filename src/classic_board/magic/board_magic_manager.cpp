/*
 * Answers a magic request on the board's bus by picking a blocked card afresh and sending it off.
 * Send is where the ways part: a board without animations gets the finished pile-to-pile move, any
 * other only a message naming the card, for a listener that animates it. Subscriptions sit on two
 * buses, the board's own and the global one, and both are dropped when the game stops. The board
 * is held as a plain pointer and is not owned.
 */
#include "classic_board/magic/board_magic_manager.h"

#include <exception>
#include <string>

#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {

using Source = BoardChannel::MoveCardSource;
using RAVazuruzud::Card;

// The callbacks of UseMagicTwice capture this, so a sequence still waiting for its second card
// must die with the manager.
BoardMagicManager::~BoardMagicManager() { platform::KillTarget(this); }

void BoardMagicManager::init(Player* player) {
  board = player != nullptr ? player->ClassicBoard() : nullptr;
  AttachListeners();
}

void BoardMagicManager::AttachListeners() {
  board->myBus->AddListener<BoardChannel::MagicActionEvent>(this,
                                                            [this](BoardChannel::MagicActionEvent& e) { AtMagicAction(e); });
  EventBus::Instance().AddListener<GameChannel::StopGame>(this, [this](auto&) { AtStopGame(); });
}

void BoardMagicManager::AtMagicAction(BoardChannel::MagicActionEvent& actionEv) {
  bool moved = false;
  // CanUseMagic counts blocked cards even when they are in transit, so UseMagic can still find
  // none and throw. The catch turns that into a plain "not moved" answer.
  if (CanUseMagic()) {
    try {
      UseMagic();
      moved = true;
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  if (actionEv.callback) actionEv.callback(moved);
}

bool BoardMagicManager::CanUseMagic() const {
  for (const CardPileModel* pile : board->pilesTableau)
    if (pile->GetBlockedCardsCount() > 0) return true;
  return false;
}

Card* BoardMagicManager::GetNextCardForMagic() const {
  Card* lowest = nullptr;
  for (const CardPileModel* pile : board->pilesTableau) {
    for (Card* card : pile->GetBlockedCards()) {
      if (card->hasViewInTransit || card == pile->GetLastCard()) continue;
      // The strict comparison keeps the first card found on a tie: with a five blocked in the
      // second pile and another in the fifth, the second pile's five is chosen.
      if (lowest == nullptr || static_cast<int>(card->Value()) < static_cast<int>(lowest->Value())) lowest = card;
    }
  }
  return lowest;
}

void BoardMagicManager::UseMagicWithoutAnimation(Card* card, CardPileModel* fromPile, RAVazuruzud::CardSuit suit) {
  card->TurnFaceUp(false);
  card->IsInteractable(true);
  CardPileModel* toPile = board->pileDiscard;
  // The discard pile is the default. It is replaced only when the suit has a foundation, the board
  // has rules and those rules accept the card.
  auto at = board->pileFoundations.find(suit);
  if (at != board->pileFoundations.end() && board->cardRules && board->cardRules->CanAddCards(card, at->second))
    toPile = at->second;
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, fromPile, toPile, Source::MAGIC, false, false, false));
}

void BoardMagicManager::Send(Card* card, Source animatedSource) {
  CardPileModel* fromPile = board->GetPileForCard(card);
  if (!board->moveWithAnimations) {
    UseMagicWithoutAnimation(card, fromPile, card->Suit());
    return;
  }
  // Set before publishing, so that GetNextCardForMagic passes over this card from now on. Without
  // it the second pick of UseMagicTwice could return the card that is still flying.
  card->hasViewInTransit = true;
  board->myBus->Publish(BoardChannel::WhichCardWillMoveWithMagic(card, fromPile, static_cast<CardSuit>(card->Suit()), animatedSource));
}

void BoardMagicManager::UseMagic() {
  Card* card = GetNextCardForMagic();
  if (card == nullptr) throw Exception(kNoCard);
  CardPileModel* fromPile = board->GetPileForCard(card);
  Logger::Info("UseMagic  - found card " + card->ToString() + " in pile " + (fromPile ? fromPile->ToString() : "null"));
  Send(card, Source::MAGIC);
}

void BoardMagicManager::HoldInput(bool held) {
  board->myBus->Publish(BoardChannel::SetInputTouchLocked(held, kTwiceSender));
  EventBus::Instance().Publish(MenuBarChannel::SetButtonsEnabled(held, kTwiceSender, false));
}

void BoardMagicManager::UseMagicTwice() {
  Card* first = GetNextCardForMagic();
  if (first == nullptr) {
    LogDebugException("UseMagicTwice but no valid cards found!");
    HoldInput(false);
    return;
  }
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendCallback([this, first] {
    HoldInput(true);
    CardPileModel* pile = board->GetPileForCard(first);
    Logger::Info("UseMagicTwice  - found first card " + first->ToString() + " in pile " +
                 (pile ? pile->ToString() : "null"));
    Send(first, Source::MAGIC);
  });
  sequence.AppendInterval(useMagicTwiceDelay);
  sequence.AppendCallback([this] {
    // Picked only after the delay, from the board as it then stands. With no card left the second
    // send is skipped, but the hold is still ended below.
    if (Card* second = GetNextCardForMagic()) {
      CardPileModel* pile = board->GetPileForCard(second);
      Logger::Info("UseMagicTwice  - found second card " + second->ToString() + " in pile " +
                   (pile ? pile->ToString() : "null"));
      Send(second, Source::FREE_MAGIC);
    }
    HoldInput(false);
  });
  // The target is what lets KillTarget in the destructor find this sequence.
  sequence.SetTarget(this);
  sequence.Play();
}

void BoardMagicManager::AtStopGame() {
  try {
    RemoveListeners();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void BoardMagicManager::RemoveListeners() {
  if (board != nullptr && board->myBus) board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
