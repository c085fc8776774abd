/*
 * Creates the treasure cards for a round and hides them among the face-down cards of the tableau.
 * CreateCards only returns the cards; they must be in the treasure deck before DealCards runs,
 * because dealing stops with an exception if the deck does not hold exactly the number the hunt
 * asks for. DealCards seeds a new random generator from the hunt and then places the cards with
 * it, so the same seed on the same tableau gives the same places. Without an active hunt nothing
 * is created or dealt.
 */
#include "events/board/the_treasure_hunt_card_dealer.h"

#include <string>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/board/the_treasure_hunt_board_manager.h"
#include "events/dashboard_events_manager.h"

namespace Quenfold {

namespace {

// The index of the top card of the unbroken run of face-down cards at the bottom of the pile; 0
// when the bottom card is face up.
int HuntLastFaceDownAtBottom(const BoardV2::Pile& pile) {
  // Index 0 is the bottom. Down, down, up gives 1; down, up, down gives 0, because the run breaks
  // at the second card. An empty pile also gives 0.
  int last = 0;
  for (std::size_t i = 0; i < pile.cards.size() && pile.cards[i]->face == BoardV2::Card::Face::Down; ++i) {
    last = static_cast<int>(i);
  }
  return last;
}

}  // namespace

TheTreasureHuntCardDealer::TheTreasureHuntCardDealer(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  using Provider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
  EventBus::Instance().AddListener<Provider>(this, [this](Provider& e) { dashboardEventsManager = e.Instance(); });
}

TheTreasureHuntCardDealer::~TheTreasureHuntCardDealer() { EventBus::Instance().RemoveAllListeners(this); }

void TheTreasureHuntCardDealer::CustomRelease() {
  dealComplete = false;
  random.reset();
  dashboardEventsManager = nullptr;
  EventBus::Instance().RemoveAllListeners(this);
}

// The cards are numbered from the count down to 1, so a count of 3 yields ids 3, 2, 1 in list
// order.
BoardV2::CardList TheTreasureHuntCardDealer::CreateCards() {
  BoardV2::CardList cards;
  if (myBoard == nullptr || !myBoard->managers || TheTreasureHuntBoardManager::ActiveHuntOf(dashboardEventsManager) == nullptr) {
    return cards;
  }
  const auto* manager = myBoard->managers->GetComponent<TheTreasureHuntBoardManager>();
  if (manager == nullptr || manager->HuntManager() == nullptr) return cards;
  for (int id = manager->GetNumberOfTreasureHuntCardsToDeal(); id >= 1; --id) {
    cards.push_back(std::make_shared<BoardV2::TreasureHuntCard>(myBoard, id));
  }
  return cards;
}

void TheTreasureHuntCardDealer::DealCards() {
  if (TheTreasureHuntBoardManager::ActiveHuntOf(dashboardEventsManager) == nullptr) return;
  const auto* manager = myBoard != nullptr && myBoard->managers ? myBoard->managers->GetComponent<TheTreasureHuntBoardManager>() : nullptr;
  // A new generator for each deal makes the places depend on the seed and not on earlier deals.
  // Deal uses it without a check, so it has to be set first.
  random = std::make_unique<QFRandom>(manager != nullptr ? manager->GetSeedForRandom() : 0);
  Deal();
  dealComplete = true;
}

void TheTreasureHuntCardDealer::Deal() {
  if (myBoard == nullptr || !myBoard->managers || !myBoard->boardController) return;
  const auto* manager = myBoard->managers->GetComponent<TheTreasureHuntBoardManager>();
  const int count = manager != nullptr && manager->HuntManager() != nullptr ? manager->GetNumberOfTreasureHuntCardsToDeal() : 0;
  if (count <= 0) return;
  BoardV2::BoardState& state = *myBoard->boardController->boardState;
  std::vector<BoardV2::PilePtr> piles;
  // Empty piles have no face-down card to hide among, so they are left out of the draw.
  for (const BoardV2::PilePtr& pile : state.GetTableauPiles()) {
    if (!pile->cards.empty()) piles.push_back(pile);
  }
  if (piles.empty()) {
    Logger::Error("No valid piles found to deal treasure hunt cards!");
    return;
  }
  BoardV2::PilePtr deck = state.GetPile(BoardV2::Pile::Type::TreasureHuntDeck, 0);
  // A missing deck counts as empty. As count is above 0 here, it ends in the exception below,
  // before the loop touches the deck.
  const int inDeck = deck ? static_cast<int>(deck->cards.size()) : 0;
  if (inDeck != count) {
    throw Exception("Not enough cards to deal! Cards to deal: " + std::to_string(count) +
                    " cards in pile: " + std::to_string(inDeck));
  }
  for (int i = 0; i < count; ++i) {
    // The pile is drawn first and the depth second; swapping the two draws would change the layout
    // a given seed produces.
    const BoardV2::PilePtr& pile = piles[static_cast<std::size_t>(random->Range(0, static_cast<int>(piles.size()) - 1))];
    // The depth is measured again for each card, since an earlier one may have gone into the same
    // pile. With three face-down cards at the bottom the index is 0, 1 or 2, so it does not go
    // past the run.
    const int at = random->Range(0, HuntLastFaceDownAtBottom(*pile));
    // The front card is taken on each pass, which counts on the previous move having removed its
    // card from the deck.
    BoardV2::MovePayload* deal = BoardV2::MovePayload::EventCardDeal(deck->cards.front(), 0, at, deck, pile);
    deal->releaseAfterProcessing = true;
    myBoard->ProcessMovePayload(*deal);
  }
}

}  // namespace Quenfold
