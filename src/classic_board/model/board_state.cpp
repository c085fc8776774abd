/*
 * Tracks resets through listeners on the bus given to the constructor. An undone reset takes its
 * count back, so reset, reset, undo, reset gives 1, 2, 1, 2, and a card arriving on a foundation
 * then returns it to 0.
 */
#include "classic_board/model/board_state.h"

#include "board/model/board_channel_classic.h"
#include "classic_board/card_pile_model.h"
#include "core/bus/event_bus.h"

namespace Quenfold::RAVazuruzud {

BoardState::BoardState(std::shared_ptr<IEventBus> bus) : eventBus(std::move(bus)) {
  eventBus->AddListener<BoardChannel::DeckReset>(this, [this](auto&) { ++numFlipsSinceLastFoundationMove; });
  eventBus->AddListener<BoardChannel::UndoDeckReset>(this, [this](auto&) { --numFlipsSinceLastFoundationMove; });
  eventBus->AddListener<BoardChannel::AfterCardsReachedDestination>(this, [this](auto& e) {
    if (e.pileTo != nullptr && e.pileTo->pileType == CardPileType::Foundation) numFlipsSinceLastFoundationMove = 0;
  });
}

}  // namespace Quenfold::RAVazuruzud
