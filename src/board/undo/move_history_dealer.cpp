/*
 * Puts a saved round back on a freshly dealt board by processing its stored moves again, one after
 * another. LoadHistory hands the stored document to the board's history, and DealCards later takes
 * it from there, so loading has to come first. DealCards checks the document against the current
 * deal, then Replay turns each stored move into a payload for this board through CopyFrom. A
 * replay that fails part way is rolled back to the board as dealt.
 */
#include "board/undo/move_history_dealer.h"

#include <string>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/klondike_move_history.h"
#include "board/undo/move_history.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/qf_move_history.h"
#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"

namespace Quenfold::BoardV2::Undo {

MoveHistoryDealer::MoveHistoryDealer(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  TryGetQFModule(boardStateModule);
}

MoveHistoryDealer::~MoveHistoryDealer() = default;

MoveHistory* MoveHistoryDealer::History() const {
  return myBoard && myBoard->managers ? myBoard->managers->GetComponent<MoveHistory>() : nullptr;
}

void MoveHistoryDealer::LoadHistory() {
  if (MoveHistory* history = History())
    history->SetMoveHistoryForStorage(QFMoveHistory::MoveHistory::LoadFromStorage());
}

MovePayload* MoveHistoryDealer::CopyFrom(const MovePayload& moveData) {
  BoardState& state = *myBoard->boardController->boardState;
  // Resolve everything first, so a stored move naming nothing on this board takes no payload.
  PilePtr source = state.GetPile(moveData.source.get());
  PilePtr destination = state.GetPile(moveData.destination.get());
  CardList cards = state.GetCards(moveData.cards);
  MovePayload* payload = MovePayload::ObjectPool::Get<MovePayload>();
  // A stored DragEnd is processed as a PileToPile move; other types stay as they are.
  payload->moveCardType =
      moveData.moveCardType == MovePayload::Type::DragEnd ? MovePayload::Type::PileToPile : moveData.moveCardType;
  payload->moveCardSource = MovePayload::Source::MoveHistoryDealer;
  payload->source = std::move(source);
  payload->destination = std::move(destination);
  payload->cards = std::move(cards);
  return payload;
}

void MoveHistoryDealer::DealCards() {
  if (!boardStateModule || !boardStateModule->enabled.AsBool() || !myBoard) return;
  MoveHistory* history = History();
  std::shared_ptr<QFMoveHistory::MoveHistory> document = history ? history->moveHistoryForStorage() : nullptr;
  if (!document) return;

  // A document of version 2 with five moves is emptied here, while one of version 3 goes on to the
  // deal check.
  if (document->movePayloadList.empty() || document->version < 3) {
    DebugLog::Text("No moves found in history or version mismatch!");
    document->Clear();
    return;
  }
  // Moves of another deal would be replayed onto the wrong cards: such a round starts fresh.
  auto* klondike = dynamic_cast<KlondikeMoveHistory*>(history);
  std::optional<ShuffleModel> deal = klondike ? klondike->CurrentShuffle() : std::nullopt;
  // Number and scenario must both match, and an unknown deal counts as a mismatch. A round saved
  // as deal 12 of one scenario is not replayed onto deal 12 of another.
  if (!deal || deal->value != document->shuffleId || deal->scenario != document->scenario) {
    Logger::Info("Saved round of deal " + std::to_string(document->shuffleId) + " \"" + document->scenario +
                 "\" does not match the current deal " + (deal ? std::to_string(deal->value) : std::string("unknown")) +
                 ". Starting the round fresh!");
    document->Clear();
    return;
  }

  IEventBus& bus = EventBus::Instance();
  bus.Publish(MoveHistoryChannel::MoveFromHistoryStarted());
  // Taken before the first move, since a replay that stops at its third move has already changed
  // the board with two.
  std::unique_ptr<BoardState> dealt = myBoard->boardController->boardState->Clone();
  const std::size_t saved = document->movePayloadList.size();
  if (!Replay(document->movePayloadList)) {
    LogDebugException("Could not re-create moves from storage!");
    myBoard->boardController->boardState->CopyFrom(*dealt);
    // The moves processed before the failure may be recorded by now, and undoing them on the
    // restored board would be wrong.
    if (MoveHistory* h = History()) h->ClearAll();
    bus.Publish(MoveHistoryChannel::MoveFromHistoryFailed());
  } else {
    Logger::Info("Replayed " + std::to_string(saved) + " saved moves of deal " + std::to_string(document->shuffleId));
  }
  // KlondikeMoveHistory fills the document again from its raw list at the next save.
  document->ClearMoveHistory();
  // Follows a failure too: KlondikeMoveHistory journals moves and requests saves again only after
  // this event.
  bus.Publish(MoveHistoryChannel::MoveFromHistoryFinished());
}

bool MoveHistoryDealer::Replay(const std::vector<std::shared_ptr<MovePayload>>& moves) {
  // The list is the document's; keep the payloads alive while the replay may change it.
  const std::vector<std::shared_ptr<MovePayload>> stored = moves;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // A paused round queues the payload and judges it after this loop is gone.
    auto refusal = std::make_shared<std::string>();
    try {
      MovePayload* payload = CopyFrom(*stored[i]);
      payload->releaseAfterProcessing = true;
      // The callback shares ownership of the string, so a late call still has somewhere to write.
      payload->invalidCallback.Add(this, [refusal](MovePayload& p) { *refusal = p.ToString(); });
      if (myBoard->ProcessMovePayload(*payload)) continue;
    } catch (const std::exception& e) {
      LogDebugException(e.what());
      return false;
    }
    Logger::Info(std::to_string(i) + " " + *refusal + " is not valid. Stopping history dealer!");
    return false;
  }
  return true;
}

}  // namespace Quenfold::BoardV2::Undo
