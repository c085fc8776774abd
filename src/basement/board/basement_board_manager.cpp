/*
 * Follows a light card from reveal to use and charges power for draws, by hanging callbacks on the
 * payloads that pass through the board. A face-up payload first gets its card's kind in
 * ValidateMove, then has the view redrawn, and once processed starts a second payload that carries
 * the card to the light deck. That second payload is recognised by the same handlers, which pause
 * the round for its flight and consume the card. The kinds already given are kept in
 * cardsForRound, and the numbers allowed come from the basement storage. Both the storage and the
 * power manager may be absent, so each use tests for null.
 */
#include "basement/board/basement_board_manager.h"

#include <string>

#include "basement/basement_channel.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "round/round_phase.h"

namespace Quenfold {

namespace {

using ManagerKind = BoardV2::LightCard::LightType;
using Payload = BoardV2::MovePayload;

// Looked up on each call and not kept, so a storage that appears or goes away later is noticed.
// Null means there is no basement to serve.
BasementPlayerStorage* ManagerStorage() {
  return BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
}

// A missing storage counts as inactive, so AttachListeners then hooks nothing.
bool ManagerBasementActive() {
  const BasementPlayerStorage* storage = ManagerStorage();
  return storage != nullptr && storage->IsActive();
}

// The cast carries the number of a card's kind into the storage's own enum. The two enums must
// therefore keep the same values for the same kinds.
int FloorCount(const BasementPlayerStorage& storage, ManagerKind kind) {
  return storage.GetNumberOfTypesForRound(static_cast<BasementPlayerStorage::LightType>(kind));
}

// The one light card of a payload of that type, none for another type or card; a list of another
// length is a fault of whoever made the payload.
BoardV2::LightCard* SingleLightCard(const Payload& payload, Payload::Type type, const char* what) {
  // Undo payloads are ruled out first, so taking back a reveal is not taken for a new one. The
  // type is tested before the count, so moves of other types may carry several cards. For a
  // matching type, no card gives null, one card is looked at, and two throw.
  if (payload.moveCardSource == Payload::Source::Undo || payload.moveCardType != type || payload.cards.empty()) {
    return nullptr;
  }
  if (payload.cards.size() != 1) {
    throw Exception(std::string(what) + " with more/less than 1 card: " + std::to_string(payload.cards.size()));
  }
  // A null entry or an ordinary card gives null, which the callers read as "not a light card
  // payload".
  return payload.cards.front() ? payload.cards.front()->AsLightCard() : nullptr;
}

// Tests nothing itself. Call it only after IsLightCardFaceUp or IsLightCardMove has returned true
// for the same payload.
BoardV2::LightCard& LightCardOf(const Payload& payload) { return *payload.cards.front()->AsLightCard(); }

}  // namespace

BasementBoardManager::BasementBoardManager(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  // Ties the power manager to this board. CustomRelease undoes it.
  if (BasementPower* power = Power()) power->myBoard = board;
  IEventBus& bus = EventBus::Instance();
  // The other half of the PauseGame published in AtValidMove: the round goes on once the card's
  // flight has been shown.
  bus.AddListener<BasementChannel::LightCardAnimationFinished>(
      this, [](BasementChannel::LightCardAnimationFinished&) { EventBus::Instance().Publish(GameChannel::ResumeGame()); });
  // A forced card takes the same path as a revealed one, so it too uses up a place in the floor's
  // quota.
  bus.AddListener<BasementChannel::ForceInitLightCard>(this, [this](BasementChannel::ForceInitLightCard& e) {
    if (e.card) UpdateLightCard(*e.card);
  });
  // Releases the lock that AtProcessingFinished puts on the cards, with the same owner, this, as
  // its key.
  bus.AddListener<BasementChannel::PowerTutorialFinished>(this, [this](BasementChannel::PowerTutorialFinished&) {
    if (myBoard == nullptr || !myBoard->managers) return;
    if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
      blocker->UnlockItem(InputBlocker::BlockedComponent::Cards, this);
    }
  });
}

// The bus lambdas hold this, so they must be gone before the object is, even where CustomRelease
// was not called first.
BasementBoardManager::~BasementBoardManager() { EventBus::Instance().RemoveAllListeners(this); }

// Null both when no power manager is installed and when the installed one is of another class.
BasementPower* BasementBoardManager::Power() const {
  return dynamic_cast<BasementPower*>(BasementPowerManager::InstanceOrNull());
}

// False also without a board, which lets the handlers treat moves replayed before the start
// differently from live ones.
bool BasementBoardManager::RoundStarted() const { return myBoard != nullptr && RoundPhases::IsStarted(myBoard->Phase()); }

void BasementBoardManager::CustomRelease() {
  cardsForRound.clear();
  cardsForRound.shrink_to_fit();
  // The pointer is cleared only if it still names this board. Had another board been set in the
  // meantime, clearing it would cut the power manager off from that one.
  if (BasementPower* power = Power(); power != nullptr && power->myBoard == myBoard) power->myBoard = nullptr;
  if (myBoard != nullptr && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

// Adds up the floor's count for the four kinds: two batteries and one lamp give 3. Without a
// storage there is nothing to deal.
int BasementBoardManager::GetNumberOfLightCardsToDeal() const {
  const BasementPlayerStorage* storage = ManagerStorage();
  if (storage == nullptr) return 0;
  int total = 0;
  for (ManagerKind kind : {ManagerKind::Lamp, ManagerKind::Charger, ManagerKind::Generator, ManagerKind::Battery}) {
    total += FloorCount(*storage, kind);
  }
  return total;
}

// Consumed cards stay in the list until CustomRelease, so this counts the kinds given so far in
// the round, not the cards still in play.
int BasementBoardManager::ContainsLightCardType(ManagerKind kind) const {
  int n = 0;
  for (const auto& card : cardsForRound) n += card->lightType == kind ? 1 : 0;
  return n;
}

bool BasementBoardManager::IsLightCardFaceUp(const Payload& payload) {
  return SingleLightCard(payload, Payload::Type::FaceUp, "FaceUp") != nullptr;
}

bool BasementBoardManager::IsLightCardMove(const Payload& payload) {
  return SingleLightCard(payload, Payload::Type::LightCardGrow, "LightCardGrow") != nullptr;
}

// Moves from the history dealer cost power like the player's own, while hints and undos do not.
// The card must leave the DeckDraw pile; a move between other piles is free.
bool BasementBoardManager::IsPenaltyMove(const Payload& payload) {
  const bool byHand =
      payload.moveCardSource == Payload::Source::PlayerInput || payload.moveCardSource == Payload::Source::MoveHistoryDealer;
  return byHand && payload.IsCardMove() && payload.source && payload.source->type == BoardV2::Pile::Type::DeckDraw;
}

// Compares what the floor asks for with what has been given, and takes the first kind still short.
// With two batteries and one lamp, the first two cards become batteries, the third the lamp, and a
// fourth throws. Lamp, charger and generator are given at most once each.
void BasementBoardManager::UpdateLightCard(BoardV2::LightCard& card) {
  BasementPlayerStorage* storage = ManagerStorage();
  if (storage == nullptr) return;
  // The first cards revealed are the floor's batteries, then its lamp, charger and generator part.
  if (const int batteries = FloorCount(*storage, ManagerKind::Battery);
      batteries > 0 && ContainsLightCardType(ManagerKind::Battery) < batteries) {
    card.InitCard(ManagerKind::Battery, storage->GetHealthPointsFromItem());
  } else if (FloorCount(*storage, ManagerKind::Lamp) > 0 && ContainsLightCardType(ManagerKind::Lamp) == 0) {
    card.InitCard(ManagerKind::Lamp, storage->GetMaxHealthPoints());
  } else if (FloorCount(*storage, ManagerKind::Charger) > 0 && ContainsLightCardType(ManagerKind::Charger) == 0) {
    card.InitCard(ManagerKind::Charger, storage->GetHealthPointRegeneration());
  } else if (FloorCount(*storage, ManagerKind::Generator) > 0 && ContainsLightCardType(ManagerKind::Generator) == 0) {
    // Integer division: rounds below 4 give 0, round 7 gives 1 and round 8 gives 2.
    card.InitCard(ManagerKind::Generator, storage->GetRound() / 4);
  } else {
    // Reached when the floor's kinds are used up. It throws before the card is recorded, so the
    // list still holds only cards that were given a kind.
    throw Exception("Delear added too many light cards in board! Please fix light cards dealer!");
  }
  // This entry is what moves the next reveal on to the next kind. Leaving it out would give every
  // card the same one.
  cardsForRound.push_back(&card);
}

void BasementBoardManager::AttachListeners(Payload& payload) {
  // Hint payloads get no callbacks, so showing a hint neither consumes a card nor costs power.
  if (payload.moveCardSource == Payload::Source::Hint || !ManagerBasementActive() || Power() == nullptr) return;
  payload.validCallback.Add(this, [this](Payload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [this](Payload& p) { AtAnimationFinished(p); });
  payload.processingFinished.Add(this, [this](Payload& p) { AtProcessingFinished(p); });
}

bool BasementBoardManager::ValidateMove(Payload& payload) {
  if (IsLightCardFaceUp(payload)) {
    BoardV2::LightCard& card = LightCardOf(payload);
    // A consumed card keeps its kind. Giving it another would use a second place in the quota.
    if (!card.consumed) UpdateLightCard(card);
  }
  // Fills in the indices of a move to the light deck. The card is found in its source pile by
  // pointer, and its target is the slot after the last card: a deck of two gives index 2.
  if (IsLightCardMove(payload) && payload.source && payload.destination) {
    const auto& from = payload.source->cards;
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (from[i].get() == payload.cards.front().get()) payload.sourceCardIndex = static_cast<std::int32_t>(i);
    }
    payload.destinationCardIndex = static_cast<std::int32_t>(payload.destination->cards.size());
  }
  return true;
}

void BasementBoardManager::AtValidMove(Payload& payload) {
  // The card's kind was set during validation, so its view has to be redrawn to show it.
  if (IsLightCardFaceUp(payload) && !LightCardOf(payload).consumed && RoundStarted()) {
    if (SolitaireBoardView* view = BoardViewOf(myBoard)) {
      if (CardView* cardView = view->GetCardView(payload.cards.front().get())) cardView->UpdateUI();
    }
  }
  // The consumed flag is still false at this point, because ConsumeCard runs later, in
  // AtProcessingFinished.
  if (IsLightCardMove(payload) && RoundStarted() && !LightCardOf(payload).consumed) {
    // The round waits while the card flies to the light deck.
    EventBus::Instance().Publish(GameChannel::PauseGame());
  }
  if (payload.moveCardType == Payload::Type::BatteryRefill && !RoundStarted()) {
    // A refill bought in a saved round, replayed before the round starts.
    if (BasementPlayerStorage* storage = ManagerStorage()) storage->SetHealthPoints(storage->GetMaxHealthPoints());
  }
}

void BasementBoardManager::AtProcessingFinished(Payload& payload) {
  if (myBoard == nullptr || !myBoard->boardController) return;
  BoardV2::BoardState& state = *myBoard->boardController->boardState;
  if (payload.isValid && IsLightCardFaceUp(payload)) {
    BoardV2::PilePtr deck = state.GetPile(BoardV2::Pile::Type::LightDeck, 0);
    // The reveal has been processed, so the card can now leave its pile. This builds the follow-up
    // move to the light deck.
    Payload* grow = Payload::EventCardGrowUpAndMove(payload.cards.front(), payload.source, deck, Payload::Type::LightCardGrow);
    // Processed at once, inside the handling of the reveal. Its own callbacks lead back into this
    // class and consume the card in the branch below, so a refusal here would leave a revealed
    // card unused and is treated as a fault.
    if (!myBoard->ProcessMovePayload(*grow)) {
      throw Exception("Could not move LightCard from tableau, but we already consume it! BUG!");
    }
  }
  // The consumed test keeps a card's effect from being applied twice.
  if (payload.isValid && IsLightCardMove(payload) && !LightCardOf(payload).consumed) {
    BoardV2::LightCard& card = LightCardOf(payload);
    Logger::Info("Consuming card " + card.ToString());
    card.ConsumeCard();
  }
  // No face-down card left: drawing is free from here on.
  if (IsPenaltyMove(payload) && state.TableauCardCount(BoardV2::Card::Face::Down) >= 1) {
    if (BasementPower* power = Power()) power->ApplyPenalty();
    // Null when no tutorial is installed or it is of another class; the penalty stands, but the
    // cards are not locked.
    const auto* tutorial = dynamic_cast<const BasementTutorial*>(BasementTutorialManager::Instance());
    if (tutorial != nullptr && tutorial->ShouldShowPowerTutorial() && myBoard->managers) {
      if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
        // The cards stay locked until PowerTutorialFinished arrives and the listener from the
        // constructor unlocks them.
        blocker->LockItem(InputBlocker::BlockedComponent::Cards, this);
      }
    }
  }
}

// Only asks for the battery to be redrawn, since the power itself was charged in
// AtProcessingFinished. It does not look at face-down cards, so a free draw also sends the update.
void BasementBoardManager::AtAnimationFinished(Payload& payload) {
  if (!IsPenaltyMove(payload) || myBoard == nullptr || !myBoard->managers) return;
  const auto* autoWin = myBoard->managers->GetComponent<BoardV2::AutoWinBoardV2>();
  // While auto win is running, its draws send no battery updates.
  if (autoWin != nullptr && autoWin->isRunning()) return;
  EventBus::Instance().Publish(BasementChannel::UpdatePowerVisually(true));
}

}  // namespace Quenfold
