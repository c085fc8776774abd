/*
 * Creates a floor's light cards and later moves them from the light deck to random depths in the
 * tableau piles. The created cards have to be in the light deck before dealing starts, because the
 * deal compares the deck's size with the board manager's count. Each card travels as a move
 * payload through the board, and a flag then reports that dealing is over.
 */
#include "basement/board/basement_light_card_dealer.h"

#include <string>
#include <vector>

#include "basement/board/basement_board_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

// An inactive storage is returned as null, so callers need a single test.
BasementPlayerStorage* DealerActiveStorage() {
  if (!BasementPlayerStorage::HasInstance()) return nullptr;
  BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  return storage.IsActive() ? &storage : nullptr;
}

// The index of the top card of the unbroken run of face-down cards at the bottom of the pile; 0
// when the bottom card is face up.
int LastFaceDownAtBottom(const BoardV2::Pile& pile) {
  // Index 0 is the bottom card. Three face-down cards under a face-up one give 2; a single
  // face-down card gives 0, the same as none.
  int last = 0;
  for (std::size_t i = 0; i < pile.cards.size() && pile.cards[i]->face == BoardV2::Card::Face::Down; ++i) {
    last = static_cast<int>(i);
  }
  return last;
}

}  // namespace

BasementLightCardDealer::BasementLightCardDealer(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {}

BasementLightCardDealer::~BasementLightCardDealer() { EventBus::Instance().RemoveAllListeners(this); }

void BasementLightCardDealer::CustomRelease() {
  dealComplete = false;
  random.reset();
  EventBus::Instance().RemoveAllListeners(this);
}

BoardV2::CardList BasementLightCardDealer::CreateCards() {
  BoardV2::CardList cards;
  if (DealerActiveStorage() == nullptr || myBoard == nullptr || !myBoard->managers) return cards;
  const auto* manager = myBoard->managers->GetComponent<BasementBoardManager>();
  if (manager == nullptr) return cards;
  const int count = manager->GetNumberOfLightCardsToDeal();
  // The ids count down, so three cards are listed as 3, 2, 1.
  for (int id = count; id >= 1; --id) cards.push_back(std::make_shared<BoardV2::LightCard>(myBoard, id));
  return cards;
}

void BasementLightCardDealer::DealCards() {
  const BasementPlayerStorage* storage = DealerActiveStorage();
  if (storage != nullptr && myBoard != nullptr && myBoard->managers && myBoard->boardController) {
    // A new generator for each deal keeps the places independent of earlier deals. The order of
    // draws counts too: one for the pile, then one for the depth, so an extra draw would shift
    // every later place.
    random = std::make_unique<QFRandom>(storage->GetOrlunSeed() + storage->GetRound());
    const auto* manager = myBoard->managers->GetComponent<BasementBoardManager>();
    const int count = manager != nullptr ? manager->GetNumberOfLightCardsToDeal() : 0;
    BoardV2::BoardState& state = *myBoard->boardController->boardState;
    std::vector<BoardV2::PilePtr> piles;
    for (const BoardV2::PilePtr& pile : state.GetTableauPiles()) {
      if (!pile->cards.empty()) piles.push_back(pile);
    }
    if (count > 0 && piles.empty()) {
      Logger::Error("No valid piles found to deal light cards!");
    } else if (count > 0) {
      BoardV2::PilePtr deck = state.GetPile(BoardV2::Pile::Type::LightDeck, 0);
      const int inDeck = deck ? static_cast<int>(deck->cards.size()) : 0;
      // A missing deck counts as 0 cards. Any mismatch stops the deal before a card moves.
      if (inDeck != count) {
        throw Exception("Not enough cards to deal! Cards to deal: " + std::to_string(count) +
                        " cards in pile: " + std::to_string(inDeck));
      }
      for (int i = 0; i < count; ++i) {
        const BoardV2::PilePtr& pile = piles[static_cast<std::size_t>(random->Range(0, static_cast<int>(piles.size()) - 1))];
        // The depth limit is worked out again for each card, since a light card dealt before may
        // have changed this pile. A limit of 2 allows 0, 1 or 2.
        const int at = random->Range(0, LastFaceDownAtBottom(*pile));
        BoardV2::MovePayload* deal = BoardV2::MovePayload::EventCardDeal(deck->cards.front(), 0, at, deck, pile);
        // The payload is released once processed, so it must not be used after the next call. The
        // loop also counts on that call taking the front card off the deck.
        deal->releaseAfterProcessing = true;
        myBoard->ProcessMovePayload(*deal);
      }
    }
  }
  // Set even when there was nothing to deal, so code waiting for the deal can go on. The exception
  // above skips it.
  dealComplete = true;
}

}  // namespace Quenfold
