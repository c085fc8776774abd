/*
 * Rebuilds an unfinished round by turning stored move records back into piles and cards of the
 * live board and publishing them on the board bus. DealCards checks that history, module, board
 * and bus are present, announces the start and hands the moves in stored order to Replay, which
 * finds the piles through FindPile. Each move is looked up on the board as the earlier ones left
 * it, so their order matters and the deal must already lie there.
 */
#include "classic_board/undo/move_history_dealer.h"

#include <algorithm>

#include "board/model/board_channel_classic.h"
#include "board/undo/board_state_qf_module.h"
#include "board/undo/move_history_channel.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/undo/move_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold::QFMoveHistory {

using Source = BoardChannel::MoveCardSource;
using RAVazuruzud::Card;

// Without a player, managers or a move manager dataHistory stays null, and DealCards then returns
// before it publishes anything.
MoveHistoryDealer::MoveHistoryDealer(Player* player) {
  TryGetQFModule(boardStateModule);
  if (player != nullptr && player->managers && player->managers->moveManager != nullptr)
    dataHistory = player->managers->moveManager->GetMoveHistory();
}

MoveHistoryDealer::~MoveHistoryDealer() = default;

CardPileModel* MoveHistoryDealer::FindPile(const std::optional<MoveCardPileModel>& record) const {
  if (!record) return nullptr;
  switch (record->pileType) {
    case MoveCardPileModel::CardPileType::Pile:
      // With seven tableaus 0 to 6 pass; -1, the number recorded for piles that are no tableau,
      // does not.
      if (record->pileNumber < 0 || record->pileNumber >= static_cast<int>(board->pilesTableau.size())) return nullptr;
      return board->pilesTableau[static_cast<std::size_t>(record->pileNumber)];
    case MoveCardPileModel::CardPileType::Foundation: {
      auto at = board->pileFoundations.find(static_cast<RAVazuruzud::CardSuit>(record->pileCardsSuit));
      return at == board->pileFoundations.end() ? nullptr : at->second;
    }
    case MoveCardPileModel::CardPileType::Deck_Discard: return board->pileDiscard;
    case MoveCardPileModel::CardPileType::Deck_Draw: return board->pileDraw;
    case MoveCardPileModel::CardPileType::Moving: break;
  }
  // A stored moving pile cannot be found again: a damaged document, not a reason to crash.
  Logger::Warn(std::string("Card pile type unknown: ") + MoveCardPileModel::CardPileTypeName(record->pileType));
  return nullptr;
}

bool MoveHistoryDealer::Replay(const MoveData& move) {
  CardPileModel* from = FindPile(move.originalSource);
  CardPileModel* to = FindPile(move.originalDestination);
  if (from == nullptr || to == nullptr || !move.movedCards) return false;
  std::vector<Card*> cards;
  for (const MoveCardModel& stored : *move.movedCards) {
    for (Card* held : from->cards) {
      if (static_cast<MoveCardPileModel::CardSuit>(held->Suit()) != stored.cardSuit ||
          static_cast<MoveCardModel::CardValue>(held->Value()) != stored.cardValue)
        continue;
      // A card already picked is passed over, so a suit and value listed twice cannot take the
      // same card twice.
      if (std::find(cards.begin(), cards.end(), held) != cards.end()) continue;
      // Done for moves into the draw pile too, which is why DealCards turns that pile face down at
      // the end.
      held->TurnFaceUp(false);
      cards.push_back(held);
      break;
    }
  }
  if (cards.empty()) return false;
  // Folds the stored source into three kinds: FREE_MAGIC becomes MAGIC, UNDO stays, and the rest
  // replays as CONTROLLER.
  const Source kind = move.moveSource == Source::MAGIC || move.moveSource == Source::FREE_MAGIC ? Source::MAGIC
                      : move.moveSource == Source::UNDO                                          ? Source::UNDO
                                                                                                 : Source::CONTROLLER;
  // The rules are asked only about CONTROLLER moves that neither leave the discard pile nor enter
  // the draw pile: tableau to foundation is checked, discard to tableau is not. A checked move
  // fails when the board has no rules.
  const bool checked = to != board->pileDraw && kind != Source::MAGIC && kind != Source::UNDO && from != board->pileDiscard;
  if (checked && (!board->cardRules || !board->cardRules->CanAddCards(cards, to, from))) return false;
  if (kind == Source::UNDO) {
    // The request carries no cards; for an undo, the piles and cards found above serve only to
    // test that the record fits the board.
    eventBus->Publish(BoardChannel::UndoActionEvent(false));
  } else {
    eventBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, from, to, kind, false, false, false));
  }
  return true;
}

void MoveHistoryDealer::DealCards(RAVazuruzud::SolitaireBoardModel* onBoard, std::shared_ptr<IEventBus> bus,
                                  std::shared_ptr<RAVazuruzud::ICardRules> /*cardRules*/) {
  board = onBoard;
  eventBus = std::move(bus);
  if (!dataHistory || !dataHistory->HasMoveHistory() || boardStateModule == nullptr ||
      !boardStateModule->enabled.AsBool() || board == nullptr || !eventBus)
    return;
  IEventBus& master = EventBus::Instance();
  master.Publish(MoveHistoryChannel::MoveFromHistoryStarted());
  // A copy: a manager already recording would change the list while it is walked.
  const std::vector<MoveData> moves = dataHistory->list;
  for (const MoveData& move : moves) {
    if (Replay(move)) continue;
    // Emptied and saved before the failure is announced, so the same moves are not tried again
    // from storage.
    dataHistory->Clear();
    dataHistory->SaveOnStorage();
    master.Publish(MoveHistoryChannel::MoveFromHistoryFailed());
    Logger::Warn(kReplayFailed);
    return;
  }
  for (Card* card : board->pileDraw->cards) card->TurnFaceDown();
  master.Publish(MoveHistoryChannel::MoveFromHistoryFinished());
}

}  // namespace Quenfold::QFMoveHistory
