/*
 * Turns a computer player's decisions into messages on its classic board's bus. The strategy in
 * controller is given a pointer to this object, and round events on the global bus start, pause,
 * resume and stop that strategy. Enable hooks those events up and also lets card moves through;
 * Disable does the reverse. The two move messages are built at first use and then reused, so a
 * move has to pass through Fill before it is published.
 */
#include "round/opponents/player_auto_controller.h"

#include <exception>

#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "round/opponents/player_auto_controller_hint_strategy.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_managers.h"

namespace Quenfold {

using Source = BoardChannel::MoveCardSource;

PlayerAutoController::PlayerAutoController(Player* owner)
    : player(owner), board(owner != nullptr ? owner->ClassicBoard() : nullptr) {}

// owner must not be null here: its AI helper, level and managers are read to build the strategy.
PlayerAutoController::PlayerAutoController(Player* owner, bool isDefaultEnable) : PlayerAutoController(owner) {
  const PlayerAILevelHelper& levels = *player->aiHelper;
  controller = std::make_unique<PlayerAutoControllerHintStrategy>(
      this, levels.GetMinMaxTimingsHintStrategy(player->GetLevel(true)),
      player->managers ? player->managers->hintStrategy : nullptr, levels.GetPlayerMagicCount(),
      levels.GetChancesForScoreDifferenceToUseMagic(), levels.GetOperationsCountToUseMagic());
  // Enabling subscribes to the round events but starts nothing; the strategy waits for StartGame
  // or a call to Start.
  if (isDefaultEnable) Enable();
}

PlayerAutoController::~PlayerAutoController() = default;

void PlayerAutoController::Enable() {
  // Without this check a second call would register the listeners again, and one StartGame would
  // start the strategy twice.
  if (isEnabled) return;
  isEnabled = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    isGameStarted = true;
    if (controller) controller->Start();
  });
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) {
    // isGameStarted is set by the StartGame event, not by Start, so a pause that arrives before
    // the round begins is ignored.
    if (isGameStarted && controller) controller->Pause();
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) {
    if (isGameStarted && controller) controller->Resume();
  });
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) {
    try {
      // Disabling comes before the strategy's Stop, so a move requested during that Stop is
      // dropped. The listeners go too, so the next round needs a new Enable.
      Disable();
      if (controller) controller->Stop();
      isGameStarted = false;
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  });
}

void PlayerAutoController::Disable() {
  if (!isEnabled) return;
  isEnabled = false;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void PlayerAutoController::Start() {
  if (controller) controller->Start();
}

void PlayerAutoController::Stop() {
  if (controller) controller->Stop();
}

// Runs once per move message, so the foundation count rises by one however many cards the message
// carries. SetStuck compares that count with 52.
void PlayerAutoController::CountTarget(const CardPileModel* toPile) {
  if (toPile->pileType == CardPileType::Foundation) {
    state = BoardOpponentState::MOVE_CARD_TO_FOUNDATION;
    ++cardsSentToFoundation;
  } else if (toPile->pileType == CardPileType::Deck_Discard || toPile->pileType == CardPileType::Deck_Draw) {
    state = BoardOpponentState::MOVE_CARD_TO_DISCARD;
  } else {
    state = BoardOpponentState::MOVE_CARD_TO_PILE;
  }
}

// The same message object serves move after move, so the flags and userTargetPile are written back
// each time; otherwise values left from the previous move would carry into the next one.
void PlayerAutoController::Fill(BoardChannel::MoveCardsFromPileToPile& message, const CardList& cards,
                                CardPileModel* fromPile, CardPileModel* toPile) {
  message.sentCards.assign(cards.begin(), cards.end());
  message.fromPile = fromPile;
  message.toPile = toPile;
  message.userTargetPile = nullptr;
  message.moveCardSource = Source::CONTROLLER;
  message.isRollback = false;
  message.fromAnimation = false;
  message.isShortSwipe = false;
}

void PlayerAutoController::MoveCards(const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile,
                                     Done callback) {
  // A null target pile drops the move just as being disabled does, and the callback still runs, so
  // a waiting caller is not left hanging.
  if (isEnabled && toPile != nullptr) {
    CountTarget(toPile);
    if (!moveCardsFromPileToPile)
      moveCardsFromPileToPile.emplace(cards, fromPile, toPile, Source::CONTROLLER, false, false, false);
    Fill(*moveCardsFromPileToPile, cards, fromPile, toPile);
    board->myBus->Publish(*moveCardsFromPileToPile);
  }
  if (callback) callback();
}

void PlayerAutoController::MoveCards(std::int32_t toPileIndex, const CardList& cards, CardPileModel* fromPile,
                                     CardPileModel* toPile, Done callback) {
  if (isEnabled && toPile != nullptr) {
    CountTarget(toPile);
    if (!moveCardsFromPileToPileAtIndex)
      moveCardsFromPileToPileAtIndex.emplace(cards, fromPile, toPile, Source::CONTROLLER, false, false, false,
                                             toPileIndex);
    Fill(*moveCardsFromPileToPileAtIndex, cards, fromPile, toPile);
    // Fill knows just the base message, so the index has to be refreshed here or a reused message
    // would keep the previous move's index.
    moveCardsFromPileToPileAtIndex->toPileIndex = toPileIndex;
    board->myBus->Publish(*moveCardsFromPileToPileAtIndex);
  }
  if (callback) callback();
}

// Passing false changes nothing and merely runs the callback; a stuck mark is not cleared here.
// With 51 cards sent the game data is marked stuck, with 52 just the state changes.
void PlayerAutoController::SetStuck(bool newStuckValue, Done callback) {
  if (isEnabled && newStuckValue) {
    state = BoardOpponentState::STUCK;
    // A board played out is finished, not stuck.
    if (cardsSentToFoundation != 52 && player != nullptr && player->gameData) player->gameData->SetStuck(true);
  }
  if (callback) callback();
}

void PlayerAutoController::ResetDeck(bool forceReset, Done callback) {
  state = BoardOpponentState::TURN_DECK;
  BoardChannel::DeckReset reset(Source::CONTROLLER, forceReset);
  board->myBus->Publish(reset);
  if (callback) callback();
}

// The chance is not rolled here, it is passed on in the usage event. The counter and the callback
// wait for the board's answer, so this object must still exist when that answer comes.
void PlayerAutoController::UseMagicAtChance(std::int32_t chance, DoneWithResult callback) {
  board->myBus->Publish(BoardChannel::MagicActionEvent([this, chance, callback](bool success) {
    if (success) {
      ++magicUsed;
      BoardChannel::MagicAtChanceActionEvent used(chance);
      EventBus::Instance().Publish(used);
    } else {
      Logger::Info(kMagicFailed);
    }
    if (callback) callback(success);
  }));
}

void PlayerAutoController::DrawCard(Done callback) {
  state = BoardOpponentState::MOVE_CARD_TO_DISCARD;
  if (board->pileDraw->cards.empty()) {
    // An empty draw pile uses this call for the reset and draws no card. The null callback keeps
    // the caller's own callback from running twice, since it runs at the end.
    ResetDeck(false, nullptr);
  } else {
    RAVazuruzud::Card* top = board->pileDraw->GetLastCard();
    top->TurnFaceUp(false);
    if (!moveCardsFromPileToPile)
      moveCardsFromPileToPile.emplace(top, board->pileDraw, board->pileDiscard, Source::CONTROLLER, false, false, false);
    Fill(*moveCardsFromPileToPile, {}, board->pileDraw, board->pileDiscard);
    // Fill received an empty list, so the drawn card is put in afterwards; swapping the two lines
    // would publish a move without cards.
    moveCardsFromPileToPile->sentCards.assign(1, top);
    board->myBus->Publish(*moveCardsFromPileToPile);
  }
  if (callback) callback();
}

}  // namespace Quenfold
