/*
 * Hooks into the board's move payloads and chains two of them for each treasure card. Validating a
 * FaceUp payload gives the card its contents, and once that payload is processed a
 * TreasureHuntCardGrow payload is sent, which comes back through the same hooks. The grow payload
 * pauses the round when it is valid and consumes the card when it is processed; the round resumes
 * on a separate bus event that tells the animation is over. The events manager arrives over the
 * bus, and until it does the hunt lookups answer null.
 */
#include "events/board/the_treasure_hunt_board_manager.h"

#include <memory>
#include <string>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "round/game_channel.h"
#include "round/round_phase.h"

namespace Quenfold {

namespace {

using HuntPayload = BoardV2::MovePayload;

// The one treasure card of a payload of that type, none for another type or card; a list of
// another length is a fault of whoever made the payload.
BoardV2::TreasureHuntCard* SingleTreasureCard(const HuntPayload& payload, HuntPayload::Type type, const char* what) {
  // Source and type are tested before the count, so payloads of another type may carry a whole
  // stack without raising the exception.
  if (payload.moveCardSource == HuntPayload::Source::Undo || payload.moveCardType != type) return nullptr;
  if (payload.cards.size() != 1) {
    throw Exception(std::string(what) + " with more/less than 1 card: " + std::to_string(payload.cards.size()));
  }
  return payload.cards.front() ? payload.cards.front()->AsTreasureHuntCard() : nullptr;
}

// Call it only after IsTreasureCardFaceUp or IsTreasureCardMove was true for the same payload; it
// dereferences the card without a check.
BoardV2::TreasureHuntCard& TreasureCardOf(const HuntPayload& payload) { return *payload.cards.front()->AsTreasureHuntCard(); }

}  // namespace

TheTreasureHuntBoardManager::TheTreasureHuntBoardManager(BoardV2::SolitaireBoardModel* board)
    : SolitaireBoardComponent(board) {
  IEventBus& bus = EventBus::Instance();
  using Provider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
  bus.AddListener<Provider>(this, [this](Provider& e) { dashboardEventsManager = e.Instance(); });
  // This is the counterpart of the PauseGame published in AtValidMove: without this event the
  // round would stay paused by it.
  bus.AddListener<DashboardEventsChannel::TreasureHuntCardAnimationFinished>(
      this, [](DashboardEventsChannel::TreasureHuntCardAnimationFinished&) {
        EventBus::Instance().Publish(GameChannel::ResumeGame());
      });
}

TheTreasureHuntBoardManager::~TheTreasureHuntBoardManager() { EventBus::Instance().RemoveAllListeners(this); }

// cardsForRound holds plain pointers to cards the board owns, so it is emptied here and none is
// kept past the release. With the events manager cleared, the hunt lookups return null afterwards.
void TheTreasureHuntBoardManager::CustomRelease() {
  cardsForRound.clear();
  cardsForRound.shrink_to_fit();
  dashboardEventsManager = nullptr;
  if (myBoard != nullptr && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

TheTreasureHuntEventManager* TheTreasureHuntBoardManager::HuntManager() const {
  // Asked each time rather than kept: the events manager drops the rules when the event ends,
  // maybe in the middle of a round.
  if (dashboardEventsManager == nullptr) return nullptr;
  // The cast gives null both when there is no internal manager under that bundle and when it is of
  // another type.
  return dynamic_cast<TheTreasureHuntEventManager*>(
      dashboardEventsManager->GetEventInternalManager(TheTreasureHuntEventManager::kFunctionalityBundle));
}

// Stricter than HuntManager, which does not look at the event's status. The const_cast is there
// because callers hold a const pointer while the lookup is called on a non-const one.
TheTreasureHuntEventManager* TheTreasureHuntBoardManager::ActiveHuntOf(const DashboardEventsManager* events) {
  if (events == nullptr || !events->HasActiveEvent() || events->GetActiveEventStatus() != DashboardEvent::Status::Active) {
    return nullptr;
  }
  return dynamic_cast<TheTreasureHuntEventManager*>(
      const_cast<DashboardEventsManager*>(events)->GetEventInternalManager(TheTreasureHuntEventManager::kFunctionalityBundle));
}

TheTreasureHuntEventManager* TheTreasureHuntBoardManager::ActiveHunt() const { return ActiveHuntOf(dashboardEventsManager); }

int TheTreasureHuntBoardManager::GetNumberOfTreasureHuntCardsToDeal() const {
  const TheTreasureHuntEventManager* hunt = HuntManager();
  return hunt != nullptr ? hunt->GetNumberOfTreasureHuntCardsToDeal() : 0;
}

int TheTreasureHuntBoardManager::GetSeedForRandom() const {
  const TheTreasureHuntEventManager* hunt = HuntManager();
  return hunt != nullptr ? hunt->GetSeed() : 0;
}

int TheTreasureHuntBoardManager::ContainsHuntCardType(BoardV2::TreasureHuntCard::HuntCardType kind) const {
  int n = 0;
  for (const BoardV2::TreasureHuntCard* card : cardsForRound) n += card->huntCardType == kind ? 1 : 0;
  return n;
}

// A query that can throw: a FaceUp payload with no card or with several raises the exception,
// treasure or not.
bool TheTreasureHuntBoardManager::IsTreasureCardFaceUp(const HuntPayload& payload) {
  return SingleTreasureCard(payload, HuntPayload::Type::FaceUp, "FaceUp") != nullptr;
}

bool TheTreasureHuntBoardManager::IsTreasureCardMove(const HuntPayload& payload) {
  return SingleTreasureCard(payload, HuntPayload::Type::TreasureHuntCardGrow, "TreasureHuntCardGrow") != nullptr;
}

// The view refresh and the pause depend on this, so face-up moves made before the round starts
// cause neither.
bool TheTreasureHuntBoardManager::RoundStarted() const { return myBoard != nullptr && RoundPhases::IsStarted(myBoard->Phase()); }

// Decided once for each payload, when it is attached. An event that ends later does not take these
// callbacks away, which is why the later steps look the hunt up again or work without it.
void TheTreasureHuntBoardManager::AttachListeners(HuntPayload& payload) {
  if (payload.moveCardSource == HuntPayload::Source::Hint || ActiveHunt() == nullptr) return;
  payload.validCallback.Add(this, [this](HuntPayload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [](HuntPayload&) {});
  payload.processingFinished.Add(this, [this](HuntPayload& p) { AtProcessingFinished(p); });
}

// Besides answering, it prepares the payload. The card receives its contents here, ahead of
// AtValidMove, so that the view refreshed there already has them to draw.
bool TheTreasureHuntBoardManager::ValidateMove(HuntPayload& payload) {
  if (IsTreasureCardFaceUp(payload) && TreasureCardOf(payload).IsValid()) {
    BoardV2::TreasureHuntCard& card = TreasureCardOf(payload);
    if (TheTreasureHuntEventManager* hunt = HuntManager()) hunt->InitTreasureHuntCard(card);
    cardsForRound.push_back(&card);
  }
  // The source index is looked up while the card is still in its pile. The destination index is
  // the pile's size, one past its last card: a deck holding 2 cards gives index 2, so the card
  // goes on top.
  if (IsTreasureCardMove(payload) && payload.source && payload.destination) {
    payload.sourceCardIndex = payload.source->GetCardIndex(payload.cards.front().get());
    payload.destinationCardIndex = static_cast<std::int32_t>(payload.destination->cards.size());
  }
  return true;
}

// The two branches belong to different payload types, so one call takes at most one of them. A
// board or card without a view is skipped.
void TheTreasureHuntBoardManager::AtValidMove(HuntPayload& payload) {
  if (IsTreasureCardFaceUp(payload) && TreasureCardOf(payload).IsValid() && RoundStarted()) {
    if (SolitaireBoardView* view = BoardViewOf(myBoard)) {
      if (CardView* cardView = view->GetCardView(payload.cards.front().get())) cardView->UpdateUI();
    }
  }
  if (IsTreasureCardMove(payload) && TreasureCardOf(payload).IsValid() && RoundStarted()) {
    // The round waits while the card flies to the treasure deck.
    EventBus::Instance().Publish(GameChannel::PauseGame());
  }
}

// A FaceUp payload leads to a grow payload and a grow payload leads to none, so the chain ends
// after two. Invalid payloads are dropped first, which keeps a refused move from consuming a card.
void TheTreasureHuntBoardManager::AtProcessingFinished(HuntPayload& payload) {
  if (!payload.isValid || myBoard == nullptr || !myBoard->boardController) return;
  if (IsTreasureCardFaceUp(payload)) {
    BoardV2::PilePtr deck = myBoard->boardController->boardState->GetPile(BoardV2::Pile::Type::TreasureHuntDeck, 0);
    HuntPayload* grow =
        HuntPayload::EventCardGrowUpAndMove(payload.cards.front(), payload.source, deck, HuntPayload::Type::TreasureHuntCardGrow);
    // By now the card has its contents and is counted in cardsForRound, so a refused move cannot
    // simply be ignored and is raised as an exception.
    if (!myBoard->ProcessMovePayload(*grow)) {
      throw Exception("Could not move TreasureHuntCard from tableau, but we already consume it! BUG!");
    }
  }
  // Consumption waits for the grow payload's own processing, not for the face-up one's.
  if (IsTreasureCardMove(payload) && TreasureCardOf(payload).IsValid()) {
    BoardV2::TreasureHuntCard& card = TreasureCardOf(payload);
    Logger::Info("Consuming card " + card.ToString());
    card.ConsumeCard();
  }
}

}  // namespace Quenfold
