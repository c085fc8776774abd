/*
 * Builds a board's cards and piles, then changes them in answer to bus messages. An immediate move
 * goes to AtMoveCardsFromPileToPile, which checks it, remaps the cards and shifts them between
 * piles. An animated move is first accepted or refused; StartAnimation then changes the model at
 * once through that same handler, while the tween only times the views, and FinishAnimation
 * reports the arrival. running_, moveAnimationsQueue and moveAnimationsQueueEvents describe the
 * same flights and are erased by one shared index, so their order must match. StartDeal has to run
 * before face changes are published or the rules are refreshed after moves.
 */
#include "classic_board/model/solitaire_board_model_klondike.h"

#include <algorithm>

#include "board/model/board_channel_classic.h"
#include "classic_board/model/board_state.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/deck_dealer.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/frame/routine.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {

// Relies on CardValue being numbered 0 to 12 in rank order. FillFoundationsRoutine walks the same
// range and casts back, so both must change together.
std::vector<RAVazuruzud::CardValue> DeckTraits<RAVazuruzud::Card*>::Values() {
  std::vector<RAVazuruzud::CardValue> values;
  for (int v = 0; v <= 12; ++v) values.push_back(static_cast<RAVazuruzud::CardValue>(v));
  return values;
}

std::vector<RAVazuruzud::CardSuit> DeckTraits<RAVazuruzud::Card*>::Suits() {
  return {std::begin(RAVazuruzud::kCardSuits), std::end(RAVazuruzud::kCardSuits)};
}

RAVazuruzud::Card* DeckTraits<RAVazuruzud::Card*>::Make(RAVazuruzud::CardSuit suit, RAVazuruzud::CardValue value) {
  return new RAVazuruzud::Card(suit, value);
}

}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

namespace {

using Source = BoardChannel::MoveCardSource;

// Magic moves are exempt from the in-transit refusal and from gathering the cards that follow the
// first one, so they can take a single card out of the middle of a tableau pile.
bool IsMagicSource(Source source) { return source == Source::MAGIC || source == Source::FREE_MAGIC; }
bool IsPile(const CardPileModel* pile, CardPileType type) { return pile != nullptr && pile->pileType == type; }
std::string Text(const CardPileModel* pile) { return pile ? pile->ToString() : std::string("null"); }
std::string Text(const Card* card) { return card ? card->ToString() : std::string("null"); }

constexpr float kFoundationSlowdown = 1.6f;

}  // namespace

// State of one accepted flight. The request is a copy, because the caller's event may be gone
// before the tween ends. finished lets the landing run once, whether the tween or
// CompleteAnimationQueue gets there first, and callersPile marks a moving pile whose reservation
// must not be released here.
struct SolitaireBoardModelKlondike::RunningMove {
  std::shared_ptr<AnimatedMove> request;
  MovingPileModel* movingPile = nullptr;
  bool callersPile = false;
  platform::Sequence sequence;
  Card* sourceLastCard = nullptr;
  bool finished = false;
};

SolitaireBoardModelKlondike::SolitaireBoardModelKlondike(std::int32_t deal, Player* owner,
                                                         std::unique_ptr<Shuffler<Card*>> givenShuffler,
                                                         std::shared_ptr<ICardRules> rules, std::uint8_t movingPiles) {
  if (movingPiles < 2) throw ArgumentException("A classic board needs at least 2 moving piles");
  myBus = EventBus::BusFactory();
  moveAnimationsQueue.reserve(10);
  moveAnimationsQueueEvents.reserve(10);
  cardAnimationDuration = {{"player_deck_reset", 0.4f},
                           {"player_magic", 0.7f},
                           {"player_draw", 0.3f},
                           {"player_foundation", 0.6f},
                           {"player_default", 0.3f}};
  countTableaus = 7;
  faceUpPileCardsAtDeal = 1;

  player = owner;
  cardRules = rules ? std::move(rules) : std::make_shared<CardRulesKlondike>(false);
  if (player != nullptr) myBus->SetNameForDebug("Board " + player->GetFirstName());

  shuffleId = deal;
  cardModelToPileModel.reserve(52);
  deckModel.Init();
  // The deck holds plain pointers, so ownership is taken here and the cards are freed with the
  // board. Shuffling later reorders only the deck's list, not this one.
  for (Card* card : deckModel.GetItems()) ownedCards_.emplace_back(card);

  auto own = [this](std::unique_ptr<CardPileModel> pile) {
    CardPileModel* raw = pile.get();
    ownedPiles_.push_back(std::move(pile));
    return raw;
  };
  pileDraw = own(std::make_unique<CardPileModel>(CardPileType::Deck_Draw));
  pileDiscard = static_cast<DeckDiscardPileModel*>(own(std::make_unique<DeckDiscardPileModel>()));
  pileMovingFamilyCount = movingPiles;
  for (int i = 0; i < movingPiles; ++i)
    pileMovingFamily.push_back(static_cast<MovingPileModel*>(own(std::make_unique<MovingPileModel>())));

  allPiles.push_back(pileDraw);
  allPiles.push_back(pileDiscard);
  for (MovingPileModel* moving : pileMovingFamily) allPiles.push_back(moving);
  for (CardSuit suit : kCardSuits) {
    auto* foundation = static_cast<FoundationPileModel*>(own(std::make_unique<FoundationPileModel>()));
    foundation->SuitType(suit);
    pileFoundations[suit] = foundation;
    allPiles.push_back(foundation);
  }
  // Repeats a pile's highlight change on the board's bus, so a listener there needs no access to
  // single piles. It is attached to the tableaus, the draw pile and the discard pile, not to
  // foundations or moving piles.
  auto followHighlight = [this](CardPileModel* pile) {
    pile->pileBus->AddListener<PrivateChannel::PropertyUpdate<PileHighlight>>(this, [this, pile](auto&) {
      BoardChannel::AfterPileHighlightChanged changed;
      changed.pile = pile;
      changed.board = this;
      myBus->Publish(changed);
    });
  };
  for (int i = 0; i < countTableaus; ++i) {
    CardPileModel* tableau = own(std::make_unique<CardPileModel>(CardPileType::Pile));
    pilesTableau.push_back(tableau);
    allPiles.push_back(tableau);
    followHighlight(tableau);
  }
  followHighlight(pileDraw);
  followHighlight(pileDiscard);

  // A given shuffler decides the order by itself; the deal number is then only kept as shuffleId.
  // Without one, the deal number is passed to a new shuffler.
  shuffler = givenShuffler ? std::move(givenShuffler) : std::make_unique<Shuffler<Card*>>(deal);
  std::vector<Card*> order = deckModel.GetItems();
  shuffler->ShuffleList(order);
  deckModel.SetItems(order);

  MovingPileModel* deckPile = pileMovingFamily.front();
  deckPile->AddCards(order);
  for (Card* card : order) {
    // Written directly because the cards enter their first pile without a move event, and the move
    // handler is what keeps this map current afterwards.
    cardModelToPileModel[card] = deckPile;
    card->myBus->AddListener<PrivateChannel::PropertyUpdateForView<CardFace>>(
        this, [this, card](auto&) { AtCardFaceChanged(card); });
    card->myBus->AddListener<PrivateChannel::PropertyUpdate<CardHighlight>>(this, [this, card](auto&) {
      BoardChannel::AfterCardHighlightChanged changed;
      changed.card = card;
      changed.board = this;
      myBus->Publish(changed);
    });
  }

  boardState = std::make_shared<BoardState>(myBus);

  // Both events share one handler: a null index means append, a pointer means insert at that
  // place.
  myBus->AddListener<BoardChannel::MoveCardsFromPileToPile>(
      this, [this](BoardChannel::MoveCardsFromPileToPile& e) { AtMoveCardsFromPileToPile(e, nullptr); });
  myBus->AddListener<BoardChannel::MoveCardsFromPileToPileAtIndex>(
      this, [this](BoardChannel::MoveCardsFromPileToPileAtIndex& e) { AtMoveCardsFromPileToPile(e, &e.toPileIndex); });
  myBus->AddListener<AnimatedMove>(this, [this](AnimatedMove& e) { AtMoveCardsFromPileToPileWithAnimation(e); });
  myBus->AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) {
    Logger::Info(std::string("UserFinishedGame with 4k - isLocal: ") + (IsLocalPlayer() ? "True" : "False"));
    if (endGameManagerBus) endGameManagerBus->Publish(BoardChannel::UserFinishedGame(player, true, false));
  });
  myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { autoWinRunning = true; });
  myBus->AddListener<BoardChannel::BoardGeneratedCards>(this, [this](auto&) { cardViewsMade_ = true; });
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::PauseGame>(this, [](auto&) {});
  master.AddListener<GameChannel::ResumeGame>(this, [](auto&) {});
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { CompleteAnimationQueue(); });
  // Flights are landed before the listeners go, because FinishAnimation publishes on the board's
  // bus and its callbacks may send moves that the board itself must still receive.
  master.AddListener<GameChannel::StopGame>(this, [this](auto&) {
    CompleteAnimationQueue();
    RemoveAllListeners();
  });

  deckResetMovingPile = GetFirstFreeMovingPile(true);
  if (deckResetMovingPile != nullptr) deckResetMovingPile->SetReserved("flatDeckReset");
}

// Flights are dropped here, not landed: FinishAnimation is not called, so their request callbacks
// get no answer, unlike in CompleteAnimationQueue.
SolitaireBoardModelKlondike::~SolitaireBoardModelKlondike() {
  // A running animation's tween must not call back into a dropped board.
  for (auto& move : running_) move->sequence.Kill(false);
  RemoveAllListeners();
}

void SolitaireBoardModelKlondike::RemoveAllListeners() {
  myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

bool SolitaireBoardModelKlondike::IsLocalPlayer() const { return player != nullptr && player->IsLocalPlayer(); }

std::string SolitaireBoardModelKlondike::ToString() const {
  return player != nullptr ? "Board for " + player->ToString() : "Board for null";
}

// dealWasDone is set last on purpose of order: while it is false, moves publish no view updates
// and face changes are ignored, so the rules are refreshed here once per pile instead. A dealer
// assigned beforehand is kept. Cards are turned from the end of each pile: with 7 cards and
// faceUpPileCardsAtDeal at 1, only index 6 is turned, and an empty pile is passed over.
void SolitaireBoardModelKlondike::StartDeal() {
  if (!dealer) dealer = std::make_shared<DeckDealer>();
  dealer->DealCards(pileDraw, pilesTableau, pileMovingFamily.front(), *myBus);
  for (CardPileModel* tableau : pilesTableau) {
    auto& cards = tableau->cards;
    for (int i = static_cast<int>(cards.size()) - 1, turned = 0; i >= 0 && turned < faceUpPileCardsAtDeal; --i, ++turned)
      cards[static_cast<std::size_t>(i)]->TurnFaceUp(false);
    cardRules->UpdateCardsInteractableProperty(tableau, Source::PLAYER_INPUT);
  }
  cardRules->UpdateCardsInteractableProperty(pileDiscard, Source::PLAYER_INPUT);
  cardRules->UpdateCardsInteractableProperty(pileDraw, Source::PLAYER_INPUT);
  dealWasDone = true;
}

void SolitaireBoardModelKlondike::AtCardFaceChanged(Card* card) {
  if (!dealWasDone) return;
  CardPileModel* pile = GetPileForCard(card);
  // The rules are refreshed before publishing, so listeners to the turn find the pile's cards
  // already up to date.
  cardRules->UpdateCardsInteractableProperty(pile, Source::PLAYER_INPUT);
  BoardChannel::AfterCardTurnFace turned;
  turned.card = card;
  turned.pile = pile;
  turned.board = this;
  myBus->Publish(turned);
  const int blocked = GetBlockedCardsCount();
  myBus->Publish(BoardChannel::CheckFaceDownCards(blocked > 0, blocked, 0));
}

// Changes the model in one step. With fromAnimation set it leaves the view update, the arrival
// event, the turning of the uncovered card and the rules refresh to StartAnimation and
// FinishAnimation. Malformed requests throw, whereas a card that is still flying only gets a log
// line and the move is dropped.
void SolitaireBoardModelKlondike::AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile& e,
                                                            const std::int32_t* atIndex) {
  const std::string source = BoardChannel::MoveCardSourceName(e.moveCardSource);
  // Every check runs before anything is mapped or moved: a refused move changes nothing.
  if (!isMyPile(e.fromPile)) throw Exception("AtMoveCardsFromPileToPile but not (from) my pile " + Text(e.fromPile));
  if (!isMyPile(e.toPile)) throw Exception("AtMoveCardsFromPileToPile but not (to) my pile " + Text(e.toPile));
  if (e.sentCards.empty()) throw Exception("AtMoveCardsFromPileToPile  e.sentCards.Count == 0" + source);
  Card* first = e.sentCards.front();
  if (first == nullptr) throw Exception("AtMoveCardsFromPileToPile try to move a NULL card wtf False");
  if (dealWasDone) {
    auto at = pileFoundations.find(first->Suit());
    const Card* top = at != pileFoundations.end() ? at->second->GetLastCard() : nullptr;
    // A foundation is filled upwards, so a card lower than its top should already lie beneath it.
    // With value 4 on top, moving value 2 of that suit throws, while 4 itself passes, which allows
    // the top card to be taken off again. Only the first card is checked.
    if (top != nullptr && static_cast<int>(first->Value()) < static_cast<int>(top->Value()))
      throw Exception("Moved a card that supposed to be in foundation!!" + first->ToString() + " by " + source +
                      " from " + Text(e.fromPile) + " to " + Text(e.toPile));
  }
  if (!e.fromAnimation && first->hasViewInTransit && !IsMagicSource(e.moveCardSource)) {
    Logger::Info("SBM ignoring move because " + first->ToString() + " hasViewInTransit");
    return;
  }
  std::vector<Card*> moving = e.sentCards;
  bool replaced = false;
  if (IsPile(e.fromPile, CardPileType::Pile) && !e.fromAnimation && !IsMagicSource(e.moveCardSource)) {
    // The pile decides which cards travel, not the sender: the list is rebuilt from the first
    // card, so naming that card alone is enough. Animated moves settled their list before they got
    // here.
    moving = e.fromPile->GetVisibleCardsAfter(first);
    replaced = true;
    if (moving.empty())
      throw Exception("MoveCardsFromPileToPile GetVisibleCardsAfter().Count == 0" + source + " e.sentCards.Count " +
                      std::to_string(e.sentCards.size()) + " " + first->ToString());
  }
  for (const Card* card : moving)
    if (card == nullptr)
      throw Exception(std::string("AtMoveCardsFromPileToPile try to move a NULL card wtf ") + (replaced ? "True" : "False"));
  if (atIndex != nullptr && (*atIndex < 0 || *atIndex > e.toPile->GetCardsCount()))
    throw ArgumentException("Invalid index when inserting cards in pile model!");

  atMoveCards = moving;
  // The map changes before the event below goes out, while the piles still hold their old cards. A
  // listener to that event therefore sees the new pile for a card that has not left its old one.
  for (Card* card : moving) cardModelToPileModel[card] = e.toPile;
  myBus->Publish(BoardChannel::MoveCardsFromPileToPileBeforeBoardAction(e.sentCards, e.fromPile, e.toPile,
                                                                        e.moveCardSource, e.isRollback, e.fromAnimation,
                                                                        e.isShortSwipe));
  e.fromPile->RemoveCards(moving);
  // Removal can shorten the target when both piles are the same. Moving one card of a 5-card pile
  // to index 5 passes the check above, but only 4 cards remain, so the index becomes 4.
  if (atIndex != nullptr)
    e.toPile->InsertCards(std::min(*atIndex, e.toPile->GetCardsCount()), moving);
  else
    e.toPile->AddCards(moving);
  if (e.toPile->IsMovingPile()) static_cast<MovingPileModel*>(e.toPile)->FromPileModel(e.fromPile);

  if (!e.fromAnimation && dealWasDone)
    myBus->Publish(BoardChannel::UpdateMoveCardViewsFromPileToPile(moving, e.fromPile, e.toPile, e.moveCardSource));
  if (!e.fromAnimation) {
    if (!e.toPile->IsMovingPile() && !e.isRollback)
      myBus->Publish(BoardChannel::AfterCardsReachedDestination(moving, e.fromPile, e.toPile, this, e.moveCardSource));
    // Turns the uncovered card only for a direct move between two resting piles. A move into or
    // out of a moving pile, or a rollback, does not reveal anything here.
    if (!e.fromPile->IsMovingPile() && !e.toPile->IsMovingPile() && !e.isRollback) e.fromPile->TurnFaceUpLastCard(false);
    if (dealWasDone) {
      cardRules->UpdateCardsInteractableProperty(e.GetOriginalFrom(), e.moveCardSource);
      cardRules->UpdateCardsInteractableProperty(e.toPile, e.moveCardSource);
    }
  }
  // A short swipe rolls back without a failure event. The second event is added only when the user
  // had aimed at a particular pile, and it names that pile instead of the one the cards returned
  // to.
  if (e.isRollback && !e.toPile->IsMovingPile() && !e.isShortSwipe) {
    BoardChannel::MoveCardFailed failed;
    failed.cards = moving;
    myBus->Publish(failed);
    if (e.userTargetPile != nullptr) {
      BoardChannel::MoveCardFromPileToPileFailed refused;
      refused.fromPile = e.fromPile;
      refused.toPile = e.userTargetPile;
      myBus->Publish(refused);
    }
  }
}

// The order of the tests matters, as the first match wins. A magic move from the draw pile to a
// foundation takes 0.7 s, the same move by the player takes 0.3 s because the draw test comes
// before the foundation test, and a tableau card sent there by the player takes 0.6 s. A key
// absent from the table throws.
float SolitaireBoardModelKlondike::GetAnimationDurationCard(const BoardChannel::MoveCardsFromPileToPile& e) const {
  const char* key = "player_default";
  if (e.moveCardSource == Source::PLAYER_INPUT && e.toPile == pileDraw)
    key = "player_deck_reset";
  else if (IsMagicSource(e.moveCardSource))
    key = "player_magic";
  else if (e.fromPile == pileDraw)
    key = "player_draw";
  else if (IsPile(e.toPile, CardPileType::Foundation))
    key = "player_foundation";
  return cardAnimationDuration.at(key);
}

bool SolitaireBoardModelKlondike::IsAnyCardMovingNowToFoundation() const {
  return std::any_of(moveAnimationsQueueEvents.begin(), moveAnimationsQueueEvents.end(),
                     [](const auto& e) { return IsPile(e->toPile, CardPileType::Foundation); });
}

bool SolitaireBoardModelKlondike::IsAnyCardMovingNowToDiscard() const {
  return std::any_of(moveAnimationsQueueEvents.begin(), moveAnimationsQueueEvents.end(),
                     [](const auto& e) { return IsPile(e->toPile, CardPileType::Deck_Discard); });
}

bool SolitaireBoardModelKlondike::CanDoDeckReset(bool checkDrawPile) const {
  // The model moves a card when its flight starts, so the discard pile can already count a card
  // whose view is still in the air. A reset has to wait for it to land.
  if (IsAnyCardMovingNowToDiscard()) return false;
  if (checkDrawPile && pileDraw->GetCardsCount() > 0) return false;
  return pileDiscard->GetCardsCount() > 0;
}

// Accepts or refuses an animated move. Each refusal comes before the first change, so there is
// nothing to undo; a null card throws instead. The moving pile is reserved only after the last
// refusal.
void SolitaireBoardModelKlondike::AtMoveCardsFromPileToPileWithAnimation(AnimatedMove& e) {
  auto refuse = [&e](const std::string& text) {
    Logger::Info(text);
    if (e.callback) e.callback(false);
  };
  if (e.sentCards.empty()) {
    refuse("SBM Ignore move card with animation because no cards were sent");
    return;
  }
  if (e.fromPile == e.toPile) {
    refuse("SBM Ignore move card with animation becausee.fromPile == e.toPile" + Text(e.sentCards.front()) + "to" +
           Text(e.toPile));
    return;
  }
  // Raised before the rules read the cards.
  for (const Card* card : e.sentCards)
    if (card == nullptr) throw Exception("ExecuteCardAnimation but card is null");
  if (e.obeyTheRules && !cardRules->CanAddCards(e.sentCards, e.toPile, e.fromPile)) {
    refuse("SBM-MPA Abandon - cannot add cards to destination (1)" + Text(e.sentCards.front()) + "to" + Text(e.toPile));
    return;
  }
  std::vector<Card*> cards = e.sentCards;
  if (e.alsoMoveCardsBelow && IsPile(e.fromPile, CardPileType::Pile) && !IsMagicSource(e.moveCardSource)) {
    cards = e.fromPile->GetVisibleCardsAfter(cards.front());
    if (cards.empty()) {
      refuse("SBM-MPA Abandon - the card is not in its pile " + Text(e.sentCards.front()));
      return;
    }
  }
  // Runs on the expanded list, so a flying card further down the run also stops the move.
  for (const Card* card : cards) {
    if (card->hasViewInTransit && !IsMagicSource(e.moveCardSource)) {
      refuse("SBM-MPA Abandon - one of the cards is already in move" + card->ToString());
      return;
    }
  }
  MovingPileModel* moving = e.useReservedMovingPile;
  if (moving != nullptr && moving->HasCards()) {
    refuse("SBM Ignore move card with animation becausee useReservedMovingPile has cards in it !!" + Text(moving));
    return;
  }
  const bool callersPile = moving != nullptr;
  if (moving == nullptr) {
    moving = GetFirstFreeMovingPile(true);
    if (moving == nullptr) {
      refuse("SBM Ignore move card with animation becausee no available moving pile");
      return;
    }
    // The model cards go straight to the target and never fill this pile during the flight, so
    // being empty does not show that it is in use. The reservation is what keeps a second flight
    // from picking it.
    moving->SetReserved("move_" + cards.front()->ToString());
  }
  auto move = std::make_shared<RunningMove>();
  move->request = std::make_shared<AnimatedMove>(e);
  // The expanded list replaces the sender's, so that start and finish handle the same cards.
  move->request->sentCards = cards;
  move->movingPile = moving;
  move->callersPile = callersPile;
  move->sequence = StartAnimation(move);
  // StartAnimation has already queued the request, so the flight and its sequence are appended
  // here to line up with it.
  running_.push_back(move);
  moveAnimationsQueue.push_back(move->sequence);
}

// Puts the cards on their target in the model first, then sends the views after them. Code that
// reads the piles during a flight therefore sees the final state; hasViewInTransit tells that the
// picture lags behind.
platform::Sequence SolitaireBoardModelKlondike::StartAnimation(const std::shared_ptr<RunningMove>& move) {
  AnimatedMove& e = *move->request;
  float duration = GetAnimationDurationCard(e);
  // Tested before this request is queued, so a flight does not slow itself. If another card is
  // already on its way to a foundation and the draw or discard pile holds cards, a 0.6 s move
  // takes 0.96 s.
  if (IsAnyCardMovingNowToFoundation() && (pileDraw->GetCardsCount() > 0 || pileDiscard->GetCardsCount() > 0))
    duration *= kFoundationSlowdown;
  moveAnimationsQueueEvents.push_back(move->request);
  BoardChannel::MoveCardsFromPileToPileStart start;
  start.sentCards = e.sentCards;
  start.fromPile = e.fromPile;
  start.toPile = e.toPile;
  start.moveCardSource = e.moveCardSource;
  start.isRollback = e.isRollback;
  start.animationDuration = duration;
  myBus->Publish(start);
  for (Card* card : e.sentCards) card->hasViewInTransit = true;
  if (e.fromPile == pileDraw) cardRules->UpdateCardsInteractableProperty(e.GetOriginalFrom(), Source::PLAYER_INPUT);
  if (IsPile(e.toPile, CardPileType::Foundation)) myBus->Publish(BoardChannel::SendToFoundationAnimationStarted());
  myBus->Publish(
      BoardChannel::MoveCardsFromPileToPile(e.sentCards, e.fromPile, e.toPile, e.moveCardSource, false, true, false));
  // A zero duration places the moving pile at the first card before the views are handed to it, so
  // the flight starts where the card lies.
  if (!IsMagicSource(e.moveCardSource))
    myBus->Publish(BoardChannel::MovingPileAnimateTo(move->movingPile, e.sentCards.front(), 0.0f));
  move->movingPile->FromPileModel(e.fromPile);
  myBus->Publish(
      BoardChannel::UpdateMoveCardViewsFromPileToPile(e.sentCards, e.fromPile, move->movingPile, e.moveCardSource));
  myBus->Publish(BoardChannel::MovingPileAnimateTo(move->movingPile, e.toPile, duration));
  // Read after the model move, so this is the card just uncovered, or null when the pile is now
  // empty.
  move->sourceLastCard = e.fromPile->GetLastCard();
  platform::Sequence sequence = platform::CreateSequence();
  // The move stores this sequence, so a strong pointer in the callback would make the two keep
  // each other alive.
  std::weak_ptr<RunningMove> weak = move;
  sequence.AppendInterval(duration);
  sequence.OnComplete([this, weak] {
    if (auto running = weak.lock()) FinishAnimation(running);
  });
  return sequence;
}

// Lands one flight. The callback runs while the cards still count as in transit, and the flight's
// place is looked up only afterwards, since the callback may have changed the lists. The flight
// has left all three lists before the arrival is published, so listeners that ask about busy
// animations no longer find it.
void SolitaireBoardModelKlondike::FinishAnimation(const std::shared_ptr<RunningMove>& move) {
  if (move->finished) return;
  move->finished = true;
  AnimatedMove& e = *move->request;
  myBus->Publish(
      BoardChannel::UpdateMoveCardViewsFromPileToPile(e.sentCards, move->movingPile, e.toPile, e.moveCardSource));
  if (e.callback) e.callback(true);
  for (Card* card : e.sentCards) card->hasViewInTransit = false;
  auto at = std::find(running_.begin(), running_.end(), move);
  if (at != running_.end()) {
    const auto index = at - running_.begin();
    running_.erase(at);
    moveAnimationsQueue.erase(moveAnimationsQueue.begin() + index);
    moveAnimationsQueueEvents.erase(moveAnimationsQueueEvents.begin() + index);
  }
  if (!move->callersPile) move->movingPile->SetReserved(std::nullopt);
  // Turns the uncovered card only if it is still the last one. If another move took it or covered
  // it during the flight, that pile is left as it is.
  if (!IsMagicSource(e.moveCardSource) && e.fromPile->GetLastCard() == move->sourceLastCard)
    e.fromPile->TurnFaceUpLastCard(true);
  if (dealWasDone) {
    cardRules->UpdateCardsInteractableProperty(e.GetOriginalFrom(), e.moveCardSource);
    cardRules->UpdateCardsInteractableProperty(e.toPile, e.moveCardSource);
  }
  myBus->Publish(BoardChannel::AfterCardsReachedDestination(e.sentCards, e.fromPile, e.toPile, this, e.moveCardSource));
  if (IsPile(e.toPile, CardPileType::Foundation)) myBus->Publish(BoardChannel::SendToFoundationAnimationFinished());
}

void SolitaireBoardModelKlondike::CompleteAnimationQueue() {
  // A finish step may start further moves; only those running now are landed.
  std::vector<std::shared_ptr<RunningMove>> landing = running_;
  for (auto& move : landing) {
    move->sequence.Kill(false);
    FinishAnimation(move);
  }
  for (auto& move : landing) {
    auto at = std::find(running_.begin(), running_.end(), move);
    if (at != running_.end()) running_.erase(at);
  }
  // Cleared only when no finish step has started a new flight, whose entries must stay in the
  // queues.
  if (running_.empty()) {
    moveAnimationsQueue.clear();
    moveAnimationsQueueEvents.clear();
  }
}

// A second call during a run is ignored. The routine sets the flag itself and clears it on both of
// its ways out.
void SolitaireBoardModelKlondike::FillFoundations() {
  if (debugIsFillingFoundations) return;
  StartRoutine(FillFoundationsRoutine());
}

platform::Routine SolitaireBoardModelKlondike::FillFoundationsRoutine() {
  debugIsFillingFoundations = true;
  if (IsLocalPlayer()) {
    while (!cardViewsMade_) {
      co_await platform::NextFrame();
      if (autoWinRunning) break;
    }
  }
  for (CardSuit suit : kCardSuits) {
    FoundationPileModel* foundation = pileFoundations.at(suit);
    const Card* top = foundation->GetLastCard();
    // Starts above the card on top: value 3 there gives 4 as the first to send, and an empty
    // foundation starts at 0. The top is read once per suit, so cards that arrive by other means
    // are skipped below when their pile is already the foundation.
    for (int value = top ? static_cast<int>(top->Value()) + 1 : 0; value <= 12; ++value) {
      // An auto-win takes over; the board's own senders come back.
      if (autoWinRunning) {
        debugIsFillingFoundations = false;
        co_return;
      }
      Card* card = GetCardBySuitAndValue(suit, static_cast<CardValue>(value));
      if (card == nullptr) continue;
      float wait = cardAnimationDuration.at("player_magic");
      if (IsLocalPlayer()) {
        // A flight lands a frame after its duration, and the magic animator keeps two moving piles
        // for itself: the next card waits for a free one instead of being refused; a card the
        // player sent on its way lands before it is sent again.
        while (GetFirstFreeMovingPile(true) == nullptr || card->hasViewInTransit) {
          co_await platform::NextFrame();
          if (autoWinRunning) break;
        }
        // Returns to the loop's check, which ends the routine. After value 12 the next suit's
        // check does so, or the routine runs out; the flag is cleared either way.
        if (autoWinRunning) continue;
        CardPileModel* pile = GetPileForCard(card);
        if (pile == nullptr || pile == foundation) continue;
        AnimatedMove move(card, pile, foundation, Source::FREE_MAGIC, false);
        // This is the unstretched time, 0.7 s for a magic move. StartAnimation may lengthen the
        // flight to 1.12 s, so the next card can be due while this one is still flying.
        wait = GetAnimationDurationCard(move);
        AtMoveCardsFromPileToPileWithAnimation(move);
      } else {
        CardPileModel* pile = GetPileForCard(card);
        if (pile == nullptr || pile == foundation) continue;
        // Other boards get the immediate move without a flight, so only the wait below spaces the
        // cards out.
        myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, pile, foundation, Source::FREE_MAGIC, false, false, false));
      }
      co_await platform::Seconds(wait);
    }
  }
  debugIsFillingFoundations = false;
}

}  // namespace Quenfold::RAVazuruzud
