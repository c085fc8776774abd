/*
 * Turns card arrivals, opponents' score changes and animated card moves into at most one message
 * per interval on the user's board bus. The constructor either stops early, with no listeners, or
 * subscribes to the round's events and the user's board; other boards join as they become ready.
 * Each trigger asks the condition set for a message, and Send decides whether it goes out.
 */
#include "classic_board/board_messages/board_messages_manager.h"

#include <algorithm>
#include <memory>

#include "board/model/board_channel.h"
#include "classic_board/board_messages/board_messages_qf_module.h"
#include "classic_board/board_messages_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "round/game_channel.h"
#include "round/solitaire_channel.h"

namespace Quenfold {

using RAVazuruzud::SolitaireBoardModel;

BoardMessagesManager::BoardMessagesManager(SolitaireBoardModel* board) : myBoard(board) {
  TryGetQFModule(module);
  // Both early returns leave valid_ false, which isValid reports.
  if (!module || !module->enabled.AsBool()) {
    Logger::Info(kNoModuleMessage);
    return;
  }
  conditions = module->GetConditions();
  if (!conditions) {
    Logger::Warn(kNoConditionsMessage);
    return;
  }
  valid_ = true;
  timeBetweenMessages = module->time_between_messages.AsInt();
  IEventBus& master = EventBus::Instance();
  master.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BoardMessagesManager>>(this));
  // Send lets nothing through before this event, since enabled starts false. The conditions
  // receive the boards gathered so far.
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    enabled = true;
    conditions->Init(allBoards);
  });
  master.AddListener<GameChannel::PauseGame>(this, [this](auto&) { enabled = false; });
  master.AddListener<GameChannel::ResumeGame>(this, [this](auto&) {
    if (!finished_) enabled = true;
  });
  master.AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(
      this, [this](SolitaireChannel::BoardReadyAfterInitPlayer& e) {
        // A board that reports ready twice is followed once. The user's own board is already
        // listed by the constructor, so it never gets the score listener here.
        if (e.board && std::find(allBoards.begin(), allBoards.end(), e.board) == allBoards.end()) Follow(e.board, true);
      });
  master.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { AtTheGameHasFinished(); });
  if (myBoard) {
    Follow(myBoard, false);
    if (myBoard->myBus) {
      myBoard->myBus->AddListener<BoardChannel::MoveCardsFromPileToPileWithAnimation>(
          this, [this](BoardChannel::MoveCardsFromPileToPileWithAnimation& e) {
            Send(conditions->CheckCardsMovedFromPileToPile(e));
          });
    }
  }
}

BoardMessagesManager::~BoardMessagesManager() {
  for (SolitaireBoardModel* board : allBoards) {
    if (board && board->myBus) board->myBus->RemoveAllListeners(this);
  }
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
  // The sticky announcement must not outlive the manager.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BoardMessagesManager>>();
}

float BoardMessagesManager::Now() const { return platform::Engine::Current().GetTime().TimeSinceStart(); }

// The board must not be null. One without a bus is still listed, so the conditions get it too.
void BoardMessagesManager::Follow(SolitaireBoardModel* board, bool scores) {
  allBoards.push_back(board);
  if (!board->myBus) return;
  board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
      this, [this](BoardChannel::AfterCardsReachedDestination& e) { AtArrival(e); });
  if (scores) {
    board->myBus->AddListener<BoardChannel::ScoreUpdateEvent>(this, [this](auto&) { Send(conditions->CheckScore()); });
  }
}

// Checks each arrival at once and again after half a second, when the conditions can judge the
// settled board.
void BoardMessagesManager::AtArrival(const BoardChannel::AfterCardsReachedDestination& e) {
  Send(conditions->CheckCardsReachedDestination(e));
  // The message is a copy: the delayed check outlives the publication.
  BoardChannel::AfterCardsReachedDestination later = e;
  DelayedCall(kDelayedCheck, [this, later] {
    if (!finished_ && conditions) Send(conditions->CheckCardsReachedDestinationWithDelay(later));
  });
}

void BoardMessagesManager::Send(const BoardMessageEvent& message) {
  if (!message || !enabled) return;
  const float now = Now();
  // Suppressed messages are dropped, not queued, and do not move the timestamp. With an interval
  // of 3 and a message at 10.0, one at 13.0 is still refused and one at 13.1 passes.
  if (lastMessageTimestamp && now - *lastMessageTimestamp <= static_cast<float>(timeBetweenMessages)) return;
  if (!myBoard || !myBoard->myBus) return;
  BoardMessagesChannel::ShowMessage show = *message;
  myBoard->myBus->Publish(show);
  lastMessageTimestamp = now;
  Logger::Info("Showing message " + message->messageId);
}

// The condition set belongs to the module and outlives the round, so it is cleared here. Setting
// finished_ also stops delayed checks still waiting.
void BoardMessagesManager::AtTheGameHasFinished() {
  enabled = false;
  finished_ = true;
  for (SolitaireBoardModel* board : allBoards) {
    if (board && board->myBus) board->myBus->RemoveAllListeners(this);
  }
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  allBoards.clear();
  if (conditions) conditions->Clear();
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold
