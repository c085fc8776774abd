/*
 * Follows validated moves on one board to keep the foundation count and the deck-reset count, and
 * passes score and stuck changes on. AttachListeners hooks each eligible payload, and AtValidMove
 * does the counting once the move is accepted. If all cards are sent before StartGame arrives, the
 * announcement is held back and AtStartGame publishes it.
 */
#include "round/players/player_game_data_board_v2.h"

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {


PlayerGameDataBoardV2::PlayerGameDataBoardV2(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  // The first set's list, made with the board.
  scoreCallLists_.push_back(std::make_unique<std::vector<std::shared_ptr<const ScoreUpdated>>>());
  scoreCallLists_.back()->reserve(4);
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtStartGame(); });
}

PlayerGameDataBoardV2::~PlayerGameDataBoardV2() = default;

void PlayerGameDataBoardV2::AttachListeners(MovePayload& payload) {
  // The phase is checked when the payload is offered, not when its callback runs.
  if (!myBoard || !RoundPhases::IsDealt(myBoard->Phase())) return;
  if (payload.moveCardSource == MovePayload::Source::Dealer || payload.moveCardSource == MovePayload::Source::Hint) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
}

void PlayerGameDataBoardV2::AtValidMove(MovePayload& payload) {
  switch (payload.moveCardType) {
    case MovePayload::Type::PileToPile:
    case MovePayload::Type::Magic:
    case MovePayload::Type::FreeMagic:
    case MovePayload::Type::DragEnd:
    case MovePayload::Type::CardTap:
    case MovePayload::Type::LightCardGrow:
    case MovePayload::Type::TreasureHuntCardGrow:
      break;
    case MovePayload::Type::DrawDeckReset:
      // Undoing a deck reset takes back the count that the reset added.
      deckResetCountSinceLastFoundationMove += payload.moveCardSource == MovePayload::Source::Undo ? -1 : 1;
      return;
    default:
      return;
  }
  if (payload.destination && payload.destination->type == Pile::Type::Foundation) {
    ++CardsSent;
    deckResetCountSinceLastFoundationMove = 0;
  }
  // Checked separately from the destination, so a move between two foundations nets to zero,
  // though it still clears the reset count.
  if (payload.source && payload.source->type == Pile::Type::Foundation) --CardsSent;
  // With 52 playing cards on the board, the move that raises CardsSent from 51 to 52 gets past
  // this line.
  if (CardsSent != PlayingCardsOnBoard()) return;
  if (!gameStarted) {
    disSendAllCardsBefore = true;
  } else if (!playerSendAllCardsAlready) {
    playerSendAllCardsAlready = true;
    AnnounceAllCardsSent();
  }
}

void PlayerGameDataBoardV2::AtStartGame() {
  gameStarted = true;
  if (!disSendAllCardsBefore) return;
  // The deferred announcement leaves playerSendAllCardsAlready as it is.
  disSendAllCardsBefore = false;
  AnnounceAllCardsSent();
}

std::int32_t PlayerGameDataBoardV2::PlayingCardsOnBoard() const {
  // The -1 stands for an unknown total, which a count of zero or more cannot match, so a missing
  // board state does not look like a finished one.
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return -1;
  return static_cast<std::int32_t>(
      myBoard->boardController->boardState->GetAllCards(BoardV2::Card::Type::PlayingCard).size());
}

void PlayerGameDataBoardV2::AnnounceAllCardsSent() {
  if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::PlayerSentAllCards(myBoard->player));
}

void PlayerGameDataBoardV2::SetScore(std::int64_t score) {
  _score = score;
  // Over a copy of the handles: a subscriber may add or drop subscribers.
  using Handles = std::vector<std::shared_ptr<const ScoreUpdated>>;
  // The depth picks the list: an outer call uses list 0, and a SetScore made by one of its
  // subscribers uses list 1. The lists sit behind unique_ptr, so growing the outer vector does not
  // move the one a caller is iterating.
  if (scoreCallDepth_ == scoreCallLists_.size()) scoreCallLists_.push_back(std::make_unique<Handles>());
  Handles& subscribers = *scoreCallLists_[scoreCallDepth_];
  subscribers.assign(OnScoreUpdated.list_.begin(), OnScoreUpdated.list_.end());
  ++scoreCallDepth_;
  // The destructor restores the depth even if a subscriber throws. Clearing drops the handles but
  // keeps the capacity for the next score.
  struct Leave {
    PlayerGameDataBoardV2& data;
    Handles& list;
    ~Leave() {
      list.clear();
      --data.scoreCallDepth_;
    }
  } leave{*this, subscribers};
  for (const auto& subscriber : subscribers) {
    // An empty std::function would throw when called, so it is passed over.
    if (*subscriber) (*subscriber)(score);
  }
}

void PlayerGameDataBoardV2::SetIsStuck(bool stuck) {
  _isStuck = stuck;
  if (stuck && myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::UserGotStuck(myBoard->player));
}

void PlayerGameDataBoardV2::CustomRelease() {
  disSendAllCardsBefore = false;
  gameStarted = false;
  // A SetScore in progress still holds its own handles, so clearing here does not destroy a
  // subscriber while it runs.
  OnScoreUpdated.clear();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold::BoardV2
