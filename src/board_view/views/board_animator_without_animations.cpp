/*
 * Puts cards straight into their final places when a payload arrives, and keeps the records around
 * a move: which payloads lock a pile, which cards are dragged, which tweens run on a card view.
 * Animate is the way in: it handles drag starts and ends, then calls AnimateMove, which lays out
 * both piles and ends in AnimateFinished. There the payload's callback runs, its locks are dropped
 * and it is released, in that order. ValidateMove reads the same locks to refuse moves. Further
 * helpers hide covered views, fade cards and prepare a view for a flight.
 */
#include "board_view/views/board_animator_without_animations.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/card_star_trail.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/follow_transform.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {

namespace {

// A null card passes; a card whose board differs from the handler's raises the exception before
// the list is touched.
void CheckSameBoard(const BoardDragHandler& handler, const CardPtr& card) {
  if (card && card->myBoard != handler.myBoard) throw Exception("DragHandler receiver card from another board!");
}

}  // namespace

void BoardDragHandler::WatchDraggedCard(const CardPtr& card) {
  CheckSameBoard(*this, card);
  // A card is listed at most once, so the single erase in UnwatchDraggedCard removes it
  // completely.
  if (std::find(draggedCards.begin(), draggedCards.end(), card) == draggedCards.end()) draggedCards.push_back(card);
}

void BoardDragHandler::UnwatchDraggedCard(const CardPtr& card) {
  CheckSameBoard(*this, card);
  auto it = std::find(draggedCards.begin(), draggedCards.end(), card);
  // A card that is not listed is no error: FinishStaleDrags may have emptied the list before the
  // drag's end arrives.
  if (it != draggedCards.end()) draggedCards.erase(it);
}

}  // namespace Quenfold::BoardV2

namespace Quenfold::BoardV2::Animations {

namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

bool GameStarted(const SolitaireBoardModel* board) { return board && RoundPhases::IsStarted(board->Phase()); }

// Calls f for each pile in order, skipping absent piles, the initial pile and repeats (the first of
// each counts). Builds no list: it runs for every move.
template <class F>
void ForEachDistinct(std::span<Pile* const> piles, F&& f) {
  for (std::size_t i = 0; i < piles.size(); ++i) {
    Pile* pile = piles[i];
    if (!pile || pile->type == Pile::Type::Initial) continue;
    const std::span<Pile* const> earlier = piles.first(i);
    // Source and destination can be the same pile, for instance after ValidateMove has refused a
    // move. The pair {A, A} then calls f once, for the first A.
    if (std::find(earlier.begin(), earlier.end(), pile) != earlier.end()) continue;
    f(*pile);
  }
}

platform::SceneObject* AnimationContainerOf(CardView& view) { return view.animationContainer.Get(); }

// More than a pile holds: the views of a pile's cards looked up at once.
constexpr std::size_t kKnownViews = 64;

// Accepts null, and leaves an object alone that is already in the wanted state, so repeated passes
// over a pile cause no needless SetActive calls.
void SetActiveIfChanged(platform::SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// The durations are in seconds and are found by key through Duration, so a key changed here must
// change in GetCardAnimationDuration too.
BoardAnimatorWithoutAnimations::BoardAnimatorWithoutAnimations(SolitaireBoardModel* owner)
    : BoardDragHandler(owner),
      runningAnimations(std::make_unique<BoardRunningAnimations>()),
      cardAnimationDuration{{"player_deck_reset", 0.3f},
                            {"player_magic", 0.7f},
                            {"player_draw", 0.3f},
                            {"player_foundation", 0.6f},
                            {"player_default", 0.3f},
                            {"invalid_drag", 0.05f},
                            {"correct_drag", 0.05f},
                            {"flip_animation_delay", 0.1f},
                            {"arrange_pile", 0.15f},
                            {"light_card_grow", 0.1f},
                            {"magic_card_reveal", 0.5f},
                            {"magic_card_reveal_delay_before_move", 0.4f},
                            {"treasure_hunt_card_grow", 0.1f}} {
  // The listener captures this, so it has to be gone before the animator is. CustomRelease takes
  // it off again.
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { FinishStaleDrags(); });
}

// Defined here, where BoardRunningAnimations is a complete type, as unique_ptr needs that to
// delete it.
BoardAnimatorWithoutAnimations::~BoardAnimatorWithoutAnimations() = default;

void BoardAnimatorWithoutAnimations::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Teleport,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<IBoardAnimator> {
                                            return std::make_unique<BoardAnimatorWithoutAnimations>(board);
                                          });
}

namespace {
// Runs Register during static initialisation, so the Teleport factory is set without an explicit
// call.
const bool boardAnimatorWithoutAnimationsRegistered = (BoardAnimatorWithoutAnimations::Register(), true);
}  // namespace

// Gives null for a null board and for a board whose animator is of another kind. Animators derived
// from this class are found too.
BoardAnimatorWithoutAnimations* BoardAnimatorWithoutAnimations::Of(const SolitaireBoardModel* board) {
  return board ? dynamic_cast<BoardAnimatorWithoutAnimations*>(board->boardAnimator) : nullptr;
}

// ---- What the board asks of its view ----

platform::Component* BoardAnimatorWithoutAnimations::ViewHost() { return myBoardView(); }

bool BoardAnimatorWithoutAnimations::CardPosition(const Card& card, platform::Vector3& position) {
  CardView* cardView = CardViewOf(&card);
  if (!cardView) return false;
  position = cardView->GetTransform().Position();
  return true;
}

// True means the click was passed on to the card's input, not that a move came of it.
bool BoardAnimatorWithoutAnimations::TapAsPlayer(const Card& card) {
  CardView* cardView = CardViewOf(&card);
  if (!cardView || !cardView->cardViewInput) return false;
  cardView->cardViewInput->touchTriggered = false;
  cardView->cardViewInput->OnPointerClick();
  return true;
}

bool BoardAnimatorWithoutAnimations::ClickDrawPile() {
  SolitaireBoardView* view = myBoardView();
  DrawDeckInput* input = view ? view->GetDrawDeckInput() : nullptr;
  if (!input) return false;
  input->OnPointerClick();
  return true;
}

// An unknown key gives 0 seconds instead of an error, so a misspelt key shows up only as a missing
// duration.
float BoardAnimatorWithoutAnimations::Duration(std::string_view key) const {
  for (const auto& [k, seconds] : cardAnimationDuration) {
    if (k == key) return seconds;
  }
  return 0.0f;
}

// Refused payloads are sorted out first: a refused drop takes 0.05 seconds, any other refused move
// 0.3. Of the valid ones, a tap that sends a card to a foundation takes 0.6, while the same tap to
// a tableau, or with no destination, takes 0.3.
float BoardAnimatorWithoutAnimations::GetCardAnimationDuration(const MovePayload& payload) const {
  if (!payload.isValid) return Duration(payload.moveCardType == Type::DragEnd ? "invalid_drag" : "player_default");
  switch (payload.moveCardType) {
    case Type::PileToPile:
    case Type::CardTap:
      return Duration(payload.destination && payload.destination->type == Pile::Type::Foundation ? "player_foundation"
                                                                                                 : "player_default");
    case Type::Magic:
    case Type::FreeMagic: return Duration("player_magic");
    case Type::DrawDeckReset: return Duration("player_deck_reset");
    case Type::DragEnd: return Duration("correct_drag");
    case Type::LightCardGrow: return Duration("light_card_grow");
    case Type::TreasureHuntCardGrow: return Duration("treasure_hunt_card_grow");
    default: return Duration("player_default");
  }
}

// ---- Locks ----

bool BoardAnimatorWithoutAnimations::IsPileLocked(const Pile* pile) const {
  // No pile counts as unlocked, so a payload without a destination is not refused for that in
  // ValidateMove.
  if (!pile) return false;
  for (const auto& [locked, payloads] : lockedPiles) {
    // An entry outlives its last holder, so the pile is locked only while the holder list has
    // something in it.
    if (locked.get() == pile) return !payloads.empty();
  }
  return false;
}

// A lock belongs to the payload that took it. If payloads A and B both lock a pile, releasing A
// leaves B's lock standing. Locking twice with one payload adds two holders, and each unlock
// removes one. Unlocking without a held lock changes no other payload's hold.
void BoardAnimatorWithoutAnimations::SetPileLocked(const PilePtr& pile, bool locked, MovePayload& payload) {
  if (!pile) return;
  auto it = std::find_if(lockedPiles.begin(), lockedPiles.end(), [&](const auto& entry) { return entry.first == pile; });
  if (it == lockedPiles.end()) {
    lockedPiles.emplace_back(pile, std::vector<MovePayload*>{});
    // emplace_back may move the storage, so the iterator is taken afresh and not reused from the
    // search.
    it = lockedPiles.end() - 1;
  }
  std::vector<MovePayload*>& holders = it->second;
  if (locked) {
    holders.push_back(&payload);
  } else if (auto held = std::find(holders.begin(), holders.end(), &payload); held != holders.end()) {
    holders.erase(held);
  }
}

// Tries both piles without asking which one was locked; where the payload holds nothing, or the
// pile is null, nothing is released.
void BoardAnimatorWithoutAnimations::ReleaseLockedPiles(MovePayload& payload) {
  SetPileLocked(payload.source, false, payload);
  SetPileLocked(payload.destination, false, payload);
}

// A drop is judged by its destination alone, and going back to its own source passes even when
// that pile is locked. Moves from the player or the controller need both piles unlocked. Payloads
// from other sources pass without a look at the locks.
bool BoardAnimatorWithoutAnimations::ValidateMove(MovePayload& payload) {
  bool valid = true;
  if (payload.moveCardType == Type::DragEnd) {
    valid = payload.destination == payload.source || !IsPileLocked(payload.destination.get());
  } else if (payload.moveCardSource == Source::PlayerInput || payload.moveCardSource == Source::Controller) {
    valid = !IsPileLocked(payload.source.get()) && !IsPileLocked(payload.destination.get());
  }
  // A refused move turns into one from the source to itself, so laying out its piles puts the
  // cards back. Callers must expect the destination to have changed after a false result.
  if (!valid) payload.destination = payload.source;
  return valid;
}

// True when a single card passing between draw and discard pile takes the last one from its
// source. Drawing from a draw pile of one card gives true; drawing from a pile of two leaves one
// and gives false.
bool BoardAnimatorWithoutAnimations::CheckIfShouldLockDeckReset(const MovePayload& payload) const {
  if (!payload.isValid || payload.cards.size() != 1 || !payload.source || !payload.destination) return false;
  const Pile::Type from = payload.source->type;
  const Pile::Type to = payload.destination->type;
  const bool betweenDecks = (from == Pile::Type::DeckDiscard && to == Pile::Type::DeckDraw) ||
                            (from == Pile::Type::DeckDraw && to == Pile::Type::DeckDiscard);
  if (!betweenDecks) return false;
  const Pile* source = payload.source.get();
  // The snapshot taken after the move is preferred, since later moves may already have changed the
  // live pile. Without a snapshot the live pile decides.
  if (PilePtr after = payload.pilesAfter.Get(source)) return after->cards.empty();
  return source->cards.empty();
}

// ---- Showing payloads ----

void BoardAnimatorWithoutAnimations::Animate(MovePayload& payload) {
  // Drag starts and ends get their extra handling here and then go on to AnimateMove like other
  // payloads. A battery refill is finished at once, without locks or layout.
  switch (payload.moveCardType) {
    case Type::DragStart: HandleDragStart(payload); break;
    case Type::DragEnd: HandleDragEnd(payload); break;
    case Type::BatteryRefill: AnimateFinished(payload); return;
    default: break;
  }
  // A magnet move off the discard pile while the draw pile is empty: no reset until it lands.
  if (payload.IsCardMove() && payload.moveCardSource == Source::Magnet && payload.source &&
      payload.source->type == Pile::Type::DeckDiscard && myBoard && myBoard->boardController &&
      myBoard->boardController->boardState && myBoard->boardController->boardState->GetDrawPile().cards.empty()) {
    // The lock is held in this payload's name and falls in AnimateFinished. Until then
    // ValidateMove refuses player and controller moves that touch the discard pile.
    SetPileLocked(payload.source, true, payload);
  }
  AnimateMove(payload);
}

void BoardAnimatorWithoutAnimations::AnimateMove(MovePayload& payload) {
  InputBlocker* blocker = myBoard && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
  // Worked out once, so that the lock and the unlock below stay a pair. Both use the payload's
  // address as the key, and the unlock comes before AnimateFinished gives the payload up.
  const bool lockDeck = blocker && CheckIfShouldLockDeckReset(payload);
  if (lockDeck) blocker->LockItem(InputBlocker::BlockedComponent::DeckDraw, &payload);
  // Before the round has started nothing is laid out, yet the payload is still finished below, so
  // its callback and locks do not hang.
  if (GameStarted(myBoard)) {
    const std::array<Pile*, 2> piles{payload.source.get(), payload.destination.get()};
    // Arranging comes first because it adds the card views to their pile views, and
    // OptimizePileView counts the views a pile view holds. In the other order, a card arriving on
    // an empty pile would be counted too late.
    ArrangePiles(piles);
    OptimizePileViews(piles);
  }
  if (lockDeck) blocker->UnlockItem(InputBlocker::BlockedComponent::DeckDraw, &payload);
  AnimateFinished(payload);
}

void BoardAnimatorWithoutAnimations::AnimateFinished(MovePayload& payload) {
  // The callback runs while the payload still holds its locks, so a pile it locked still reads as
  // locked there. The locks go next, as dropping them needs the payload's piles and address;
  // releasing the payload comes last.
  payload.TriggerAnimationFinishedCallback();
  ReleaseLockedPiles(payload);
  if (payload.isValid && payload.IsCardFaceChange() && !GameStarted(myBoard)) {
    // Turned during the deal: the board lets it go when its processing ends. A refused turn
    // goes the usual way, a frame later, so its outcome can still be read meanwhile.
    payload.releaseAfterProcessing = true;
  } else {
    payload.Release();
  }
}

// ---- Drags ----

void BoardAnimatorWithoutAnimations::HandleDragStart(MovePayload& payload) {
  // A refused or empty drag start leaves no trace: no watched card, no lock, no moved view. It
  // also guards front() below.
  if (!payload.isValid || payload.cards.empty()) return;
  WatchDraggedCard(payload.cards.front());
  // Locked in the drag's name, so FinishStaleDrags can recognise the lock by its payload type when
  // the game stops.
  SetPileLocked(payload.source, true, payload);
  PrepareCardsForDrag(payload, nullptr);
  OptimizePileView(payload.source.get(), true);
}

void BoardAnimatorWithoutAnimations::FinishStaleDrags() {
  draggedCards.clear();
  for (auto& [pile, holders] : lockedPiles) {
    // Only locks taken by drag starts are dropped; other payloads keep theirs. The holders are
    // plain pointers and are read here, so a payload has to leave these lists before it is
    // released.
    std::erase_if(holders, [](const MovePayload* held) { return held->moveCardType == Type::DragStart; });
  }
}

void BoardAnimatorWithoutAnimations::HandleDragEnd(MovePayload& payload) {
  // The front card stands for the whole dragged run, just as it does in HandleDragStart.
  if (!payload.cards.empty()) UnwatchDraggedCard(payload.cards.front());
}

void BoardAnimatorWithoutAnimations::PrepareCardsForDrag(const MovePayload& payload, platform::SceneObject* parent) {
  SolitaireBoardView* view = myBoardView();
  if (!view) return;
  // With no parent given, the run hangs under the board view's animation container.
  if (!parent) parent = view->animationContainer.Get();
  for (const CardPtr& card : payload.cards) {
    CardView* cardView = view->GetCardView(card.get());
    if (!cardView) continue;
    platform::SceneObject* object = cardView->GetSceneObject();
    object->SetParent(parent, true);
    object->SetAsLastSibling();
    platform::Transform& t = object->GetTransform();
    const platform::Vector3 local = t.LocalPosition();
    // Only the depth is reset; x and y stay as they were under the new parent.
    t.SetLocalPosition({local.x, local.y, 0.0f});
    // Each card becomes the parent of the next, so moving the first moves all. For cards A, B, C,
    // A hangs under the container, B under A and C under B. A card without a view is skipped, and
    // the next one joins the last view found.
    parent = object;
  }
}

// ---- Layout ----

CardView* BoardAnimatorWithoutAnimations::CardViewOf(const Card* card) {
  SolitaireBoardView* view = myBoardView();
  return view && card ? view->GetCardView(card) : nullptr;
}

void BoardAnimatorWithoutAnimations::UpdatePileHeight(PileView& pileView) {
  if (pileView.myPile) UpdatePileHeight(pileView, *pileView.myPile);
}

// Changes only the height and moves no card. Without a board view or a height calculator the pile
// view keeps its old height.
void BoardAnimatorWithoutAnimations::UpdatePileHeight(PileView& pileView, Pile& pileModel) {
  SolitaireBoardView* view = myBoardView();
  if (PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr) {
    pileView.SetHeight(layout->GetPileHeight(pileModel));
  }
}

void BoardAnimatorWithoutAnimations::ArrangePile(Pile& pile, bool updateUI) {
  SolitaireBoardView* view = myBoardView();
  PileView* pileView = view ? view->GetPileView(&pile) : nullptr;
  PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr;
  if (!pileView || !layout) return;
  // The height, worked out once, sizes the pile view and chooses its layout.
  const float height = layout->GetPileHeight(pile);
  pileView->SetHeight(height);
  const std::vector<platform::Vector3>& positions = layout->GetCardPositions(pile, height);
  // Stops at the shorter of the two lists, so cards without a computed position stay where they
  // are. ArrangePileUsingBoardState is stricter and throws when the counts differ.
  for (std::size_t i = 0; i < pile.cards.size() && i < positions.size(); ++i) {
    CardView* cardView = view->GetCardView(pile.cards[i].get());
    if (!cardView) continue;
    // The positions are local to the pile view, so the card joins it before being placed.
    pileView->AddCard(*cardView);
    platform::Transform& t = cardView->GetTransform();
    t.SetLocalPosition(positions[i]);
    t.SetLocalEulerAngles({});
    if (updateUI) cardView->UpdateUI();
  }
}

void BoardAnimatorWithoutAnimations::ArrangePileUsingBoardState(Pile& pile, const MovePayload& payload, bool updateUI) {
  SolitaireBoardView* view = myBoardView();
  PileView* pileView = view ? view->GetPileView(&pile) : nullptr;
  PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr;
  if (!pileView || !layout) return;
  // The pile as it stood right after the move, so later moves do not spoil the animation's start.
  PilePtr after = payload.pilesAfter.Get(&pile);
  // Without a snapshot for this pile, the live pile is shown.
  Pile& shown = after ? *after : pile;
  const float height = layout->GetPileHeight(shown);
  pileView->SetHeight(height);
  const std::vector<platform::Vector3>& positions = layout->GetCardPositions(shown, height);
  // The loop below reads positions by card index without a bounds check, so the two counts must
  // agree. Five cards with four positions end here, when the height has already been set.
  if (shown.cards.size() != positions.size()) throw Exception("Card count mismatch");
  // A copy's cards are copies: the view is found by value, most often that of the pile's own
  // card in the same place. The views known at once are looked up together.
  std::array<CardView*, kKnownViews> known;
  // Only the first knownCount entries of the array are filled; the rest are uninitialised and must
  // not be read. The pile's own cards are passed as a hint only when a copy is shown.
  const std::size_t knownCount =
      view->KnownCardViews(shown.cards.List(), after ? std::span(pile.cards.List()) : std::span<const CardPtr>{}, known);
  for (std::size_t i = 0; i < shown.cards.size(); ++i) {
    // The live pile may have become shorter since the copy was made. With four cards in the copy
    // and three in the pile, index 3 has no counterpart, and its view is sought from the copied
    // card alone.
    const Card* own = after && i < pile.cards.size() ? pile.cards[i].get() : nullptr;
    CardView* cardView = i < knownCount ? known[i]
                         : own         ? view->GetCardViewOfCopy(shown.cards[i].get(), own)
                                       : view->GetCardView(shown.cards[i].get());
    if (!cardView) continue;
    pileView->AddCard(*cardView, static_cast<int>(i), positions[i]);
    if (updateUI) cardView->UpdateUI();
  }
  // The copy is the move's alone: what was worked out for it is not asked for again.
  if (after) layout->Forget(after.get());
}

void BoardAnimatorWithoutAnimations::ArrangePiles(std::span<Pile* const> piles) {
  ForEachDistinct(piles, [this](Pile& pile) { ArrangePile(pile, true); });
}

namespace {

// The foundations, the tableaus, the discard and draw piles, then the event decks when present.
template <class F>
void ForEachPileInOrder(const SolitaireBoardModel* board, F&& f) {
  if (!board || !board->boardController || !board->boardController->boardState) return;
  const BoardState& state = *board->boardController->boardState;
  for (Pile::Type type : {Pile::Type::Foundation, Pile::Type::Tableau, Pile::Type::DeckDiscard, Pile::Type::DeckDraw,
                          Pile::Type::LightDeck, Pile::Type::TreasureHuntDeck}) {
    // The outer loop over types sets the order, whatever order the board state keeps its piles in.
    // A kind that is absent simply yields no call, and the initial pile is not in the list, so it
    // is passed over.
    for (const auto& [kind, piles] : state.Piles()) {
      if (kind != type) continue;
      for (const PilePtr& pile : piles) f(*pile);
    }
  }
}

}  // namespace

void BoardAnimatorWithoutAnimations::ArrangeAllPiles() {
  ForEachPileInOrder(myBoard, [this](Pile& pile) {
    ArrangePile(pile, true);
    // The backgrounds are left as they are here; OptimizeAllPiles is the pass that sets them as
    // well.
    OptimizePileView(&pile, false);
  });
}

// ---- Hiding covered card views ----

void BoardAnimatorWithoutAnimations::OptimizePileView(const Pile* pile, bool withBackground) {
  SolitaireBoardView* view = myBoardView();
  if (PileView* pileView = view && pile ? view->GetPileView(pile) : nullptr) OptimizePileView(pileView, withBackground);
}

void BoardAnimatorWithoutAnimations::OptimizePileView(PileView* pileView, bool withBackground) {
  if (!pileView || !pileView->myPile) return;
  Pile& pile = *pileView->myPile;
  const int count = pile.Count();
  // Hiding and showing views below keeps their number.
  const int views = pileView->CardViewCount();
  // Views and cards can differ in number, so the smaller count bounds the indexes. With 24 cards
  // and 20 views, indexes 0 to 19 are visited, and 18 and 19 count as the top two.
  const int n = std::min(views, count);
  // The board's view, asked once for the pile's cards: showing or hiding a card view changes it not.
  SolitaireBoardView* boardView = myBoardView();
  // The views it knows at once, looked up together; the others one by one.
  std::array<CardView*, kKnownViews> known;
  const std::size_t knownCount =
      boardView && n > 0 ? boardView->KnownCardViews(std::span(pile.cards.List()).first(static_cast<std::size_t>(n)), {}, known) : 0;
  // Every index below is under n, so within the pile.
  auto viewAt = [&](int index) -> CardView* {
    // Entries from knownCount on were not filled, so those cards go through the single lookup. It
    // may give null, which the loops below test for.
    if (static_cast<std::size_t>(index) < knownCount) return known[static_cast<std::size_t>(index)];
    const Card* card = pile.cards[static_cast<std::size_t>(index)].get();
    return boardView && card ? boardView->GetCardView(card) : nullptr;
  };
  switch (pile.type) {
    case Pile::Type::Foundation:
    case Pile::Type::DeckDiscard:
    case Pile::Type::DeckDraw:
    case Pile::Type::Initial:
      // Only the top two can ever show: one on top and the one a moving top card uncovers.
      for (int i = 0; i < n; ++i) {
        // For n = 5 the views at 3 and 4 are active and those at 0, 1 and 2 are hidden. With one
        // or two cards all of them show.
        if (CardView* cardView = viewAt(i)) SetActiveIfChanged(cardView->GetSceneObject(), n <= 2 || i >= n - 2);
      }
      break;
    case Pile::Type::LightDeck:
    case Pile::Type::TreasureHuntDeck:
      for (int i = n - 1; i >= 0; --i) {
        if (CardView* cardView = viewAt(i)) {
          // Both objects are switched off because the container is not always under its card:
          // PrepareCardForAnimation hangs it under a dummy, where hiding the card alone would
          // leave the picture visible.
          SetActiveIfChanged(cardView->GetSceneObject(), false);
          SetActiveIfChanged(AnimationContainerOf(*cardView), false);
        }
      }
      // Returns instead of breaking, so the background of an event deck is not touched, whatever
      // withBackground says.
      return;
    case Pile::Type::Tableau:
      // Every card of a tableau shows, also one that was hidden on a deck before it came here.
      for (int i = 0; i < n; ++i) {
        if (CardView* cardView = viewAt(i)) SetActiveIfChanged(cardView->GetSceneObject(), true);
      }
      break;
  }
  // The number of views decides, not the number of cards: a pile whose cards have no views in it
  // yet still shows its background.
  if (withBackground) pileView->SetBackgroundActive(views == 0);
}

void BoardAnimatorWithoutAnimations::OptimizePileViews(std::span<Pile* const> piles) {
  SolitaireBoardView* view = myBoardView();
  if (!view) return;
  // GetPileView may find nothing; the overload called here returns at once on null.
  ForEachDistinct(piles, [this, view](Pile& pile) { OptimizePileView(view->GetPileView(&pile), true); });
}

void BoardAnimatorWithoutAnimations::OptimizeAllPiles() {
  ForEachPileInOrder(myBoard, [this](Pile& pile) { OptimizePileView(&pile, true); });
}

// ---- Fades ----

namespace {

// The alpha sits on the animation container, not on the card's own object. Without a container or
// a canvas group the result is null, and callers leave that card unfaded.
platform::CanvasGroup* FadeGroupOf(CardView& cardView) {
  platform::SceneObject* container = cardView.animationContainer.Get();
  return container ? container->GetComponent<platform::CanvasGroup>() : nullptr;
}

}  // namespace

void BoardAnimatorWithoutAnimations::HideAllCards() {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return;
  for (const CardPtr& card : myBoard->boardController->boardState->GetAllCards()) {
    if (!card->IsValid()) continue;
    CardView* cardView = CardViewOf(card.get());
    if (!cardView || !cardView->GetSceneObject()->ActiveSelf()) continue;
    // Only the alpha changes and the object stays active, so what OptimizePileView chose to show
    // or hide is kept.
    if (platform::CanvasGroup* group = FadeGroupOf(*cardView)) group->SetAlpha(0.0f);
  }
}

// Unlike HideAllCards, this does not skip inactive views. A card made transparent while active and
// switched off since would otherwise come back invisible when it is shown again.
void BoardAnimatorWithoutAnimations::ShowAllCards() {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return;
  for (const CardPtr& card : myBoard->boardController->boardState->GetAllCards()) {
    CardView* cardView = card->IsValid() ? CardViewOf(card.get()) : nullptr;
    if (platform::CanvasGroup* group = cardView ? FadeGroupOf(*cardView) : nullptr) group->SetAlpha(1.0f);
  }
}

// Without a canvas group the tween is empty, so callers must test it before putting it into a
// sequence.
platform::Tween BoardAnimatorWithoutAnimations::FadeIn(CardView& cardView, float duration) {
  platform::CanvasGroup* group = FadeGroupOf(cardView);
  return group ? platform::FadeTo(*group, 1.0f, duration) : platform::Tween{};
}

platform::Tween BoardAnimatorWithoutAnimations::FadeOut(CardView& cardView, float duration) {
  platform::CanvasGroup* group = FadeGroupOf(cardView);
  return group ? platform::FadeTo(*group, 0.0f, duration) : platform::Tween{};
}

platform::Tween BoardAnimatorWithoutAnimations::FadeIn(const Card& card, float duration) {
  CardView* cardView = CardViewOf(&card);
  return cardView ? FadeIn(*cardView, duration) : platform::Tween{};
}

platform::Tween BoardAnimatorWithoutAnimations::FadeOut(const Card& card, float duration) {
  CardView* cardView = CardViewOf(&card);
  return cardView ? FadeOut(*cardView, duration) : platform::Tween{};
}

// There are no board-wide fades at this level: this method and the two after it throw. A caller
// needs an animator that overrides them, as BoardAnimatorOpponent does.
void BoardAnimatorWithoutAnimations::FadeInAllCards(std::function<void()>, std::function<void()>) {
  throw NotImplementedException();
}

void BoardAnimatorWithoutAnimations::FadeOutAllCards(std::function<void()>) { throw NotImplementedException(); }

std::vector<std::vector<CardView*>> BoardAnimatorWithoutAnimations::GetFadeAnimationOrder() {
  throw NotImplementedException();
}

// ---- Running animations per card view ----

void BoardAnimatorWithoutAnimations::AddAnimatingCard(CardView& cardView, const MovePayload& payload,
                                                      platform::Tween tween) {
  // Input goes off as the tween is recorded, and RemoveAnimatingCard is its counterpart. A tween
  // recorded here and not removed there would leave the card deaf to the player.
  if (cardView.cardViewInput) cardView.cardViewInput->inputEnabled = false;
  runningAnimations->AddAnimation(AnimationContainerOf(cardView),
                                  BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), tween);
}

namespace {

std::vector<platform::SceneObject*> LinkedContainers(const std::vector<CardView*>& cardViews) {
  std::vector<platform::SceneObject*> linked;
  // Starts at 1 because the first view's container is the key under which the group is recorded;
  // the others are only linked to it. Three views give two linked containers, and an empty list
  // gives none.
  for (std::size_t i = 1; i < cardViews.size(); ++i) linked.push_back(cardViews[i]->animationContainer.Get());
  return linked;
}

}  // namespace

void BoardAnimatorWithoutAnimations::AddAnimatingCards(const std::vector<CardView*>& cardViews,
                                                       const MovePayload& payload, platform::Tween tween) {
  // Checked first because front() on an empty vector is undefined.
  if (cardViews.empty()) throw Exception("Trying to add empty animating card list!");
  if (cardViews.size() == 1) {
    AddAnimatingCard(*cardViews.front(), payload, tween);
    return;
  }
  // The group gets one entry, under its first container, but input is switched off on each card,
  // so none of them can be tapped in flight.
  for (CardView* cardView : cardViews) {
    if (cardView->cardViewInput) cardView->cardViewInput->inputEnabled = false;
  }
  runningAnimations->AddAnimation(AnimationContainerOf(*cardViews.front()), LinkedContainers(cardViews),
                                  BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), tween);
}

void BoardAnimatorWithoutAnimations::AddAnimatingCardInAllAnimations(CardView& cardView, const MovePayload& payload,
                                                                     platform::Tween tween) {
  // Goes into the separate record of all animations and leaves the card's input as it is, unlike
  // AddAnimatingCard.
  runningAnimations->AddAnimationInAllAnimations(AnimationContainerOf(cardView),
                                                 BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), tween);
}

void BoardAnimatorWithoutAnimations::AddAnimatingCardsInAllAnimations(const std::vector<CardView*>& cardViews,
                                                                      const MovePayload& payload,
                                                                      platform::Tween tween) {
  if (cardViews.empty()) throw Exception("Trying to add empty animating card list!");
  runningAnimations->AddAnimationInAllAnimations(AnimationContainerOf(*cardViews.front()), LinkedContainers(cardViews),
                                                 BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), tween);
}

void BoardAnimatorWithoutAnimations::KillRunningAnimations(CardView& cardView, const MovePayload& payload) {
  platform::SceneObject* container = AnimationContainerOf(cardView);
  const BoardRunningAnimations::AnimationType type = BoardRunningAnimations::GetAnimationTypeForMovePayload(payload);
  runningAnimations->KillRunningAnimations(container, type);
  // Wrong-move animations are stopped along with those of the payload's own type. The test avoids
  // asking twice when the two are the same.
  if (type != BoardRunningAnimations::AnimationType::WrongMove) {
    runningAnimations->KillRunningAnimations(container, BoardRunningAnimations::AnimationType::WrongMove);
  }
}

void BoardAnimatorWithoutAnimations::KillRunningAnimations(const std::vector<CardView*>& cardViews,
                                                           const MovePayload& payload) {
  // The first view is enough, since AddAnimatingCards records a group under the container of its
  // first card. An empty list is ignored here, not an error.
  if (!cardViews.empty()) KillRunningAnimations(*cardViews.front(), payload);
}

void BoardAnimatorWithoutAnimations::RemoveAnimatingCard(CardView& cardView, const platform::Tween& tween) {
  platform::SceneObject* container = AnimationContainerOf(cardView);
  runningAnimations->RemoveAnimationFromAllAnimations(container, tween);
  runningAnimations->RemoveAnimation(container, tween, [&cardView](bool lastAnimation) {
    // The card takes input again only when its last animation has gone. If a second tween is still
    // recorded, lastAnimation is false and the input stays off.
    if (cardView.cardViewInput) cardView.cardViewInput->inputEnabled = lastAnimation;
  });
}

void BoardAnimatorWithoutAnimations::RemoveAnimatingCards(const std::vector<CardView*>& cardViews,
                                                          const platform::Tween& tween) {
  // Goes through each view and not just the first, because AddAnimatingCards switched off the
  // input of each one.
  for (CardView* cardView : cardViews) RemoveAnimatingCard(*cardView, tween);
}

// ---- A card view on its way ----

void BoardAnimatorWithoutAnimations::ForceUpdateFollowTransform(platform::SceneObject* node) {
  if (!node) return;
  if (auto* follow = node->GetComponent<platform::FollowTransform>()) follow->Follow();
}

platform::SceneObject* BoardAnimatorWithoutAnimations::PrepareCardForAnimation(const std::string& animationId,
                                                                               CardView& cardView,
                                                                               const MovePayload& payload) {
  SolitaireBoardView* view = myBoardView();
  // Null means there was nothing to fly. A card view without a container still yields its dummy
  // below, so a result does not prove that a picture hangs under it.
  if (!view || !cardView.myCard) return nullptr;
  // From the pool: a round flies a hundred and more of these. The name is made once, in its room.
  const std::string card = cardView.myCard->ToString();
  std::string name;
  // Room for the id, the underscore and the card's text, so the two appends need not allocate
  // again. The id "fly" and the card text "X" give "fly_X".
  name.reserve(animationId.size() + 1 + card.size());
  name.append(animationId).append(1, '_').append(card);
  platform::SceneObject* dummy = view->GetPooledDummyContainer(std::move(name), cardView.GetSceneObject(), true);
  // Brings the dummy to its target now, before the container is hung under it, so the local
  // position read below is not measured from a place the dummy is about to leave.
  ForceUpdateFollowTransform(dummy);
  platform::SceneObject* container = AnimationContainerOf(cardView);
  if (!container) return dummy;
  container->SetParent(dummy, true);
  platform::Transform& t = container->GetTransform();
  const platform::Vector3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, local.y, 0.0f});
  // Trail and highlight belong to magic moves made by the player. On other moves the card is
  // cleared of both, so nothing left from an earlier flight stays on it.
  if (payload.IsMagicMove() && payload.moveCardSource == Source::PlayerInput) {
    if (platform::SceneObject* trail = CardStarTrail::Take(container)) {
      trail->SetName(kCardStarTrail);
      trail->GetTransform().SetLocalPosition({});
      trail->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    cardView.SetHighlight(true);
  } else {
    // Counts down so that a trail leaving the container does not shift the children still to be
    // visited. With three children it visits 2, 1, 0, and with none the body does not run.
    for (std::size_t i = container->ChildCount(); i-- > 0;) {
      if (container->Child(i)->Name() == kCardStarTrail) CardStarTrail::Give(container->Child(i));
    }
    cardView.SetHighlight(false);
  }
  return dummy;
}

void BoardAnimatorWithoutAnimations::PrepareCardAfterAnimation(const Card& card, const MovePayload& payload) {
  CardView* cardView = CardViewOf(&card);
  platform::SceneObject* container = cardView ? AnimationContainerOf(*cardView) : nullptr;
  // A board released while its scene goes away has no picture to bring home.
  if (!container || container->BeingDestroyed() || cardView->GetSceneObject()->BeingDestroyed()) return;
  // Undoes what PrepareCardForAnimation did when it moved the picture under a dummy.
  cardView->TakeGraphicsBack();
  // The same test as before the flight, so pass the same payload to both methods; otherwise the
  // trail and the highlight would stay on the card.
  if (payload.IsMagicMove() && payload.moveCardSource == Source::PlayerInput) {
    for (std::size_t i = container->ChildCount(); i-- > 0;) {
      if (container->Child(i)->Name() == kCardStarTrail) CardStarTrail::Give(container->Child(i));
    }
    cardView->SetHighlight(false);
  }
}

// ---- Developer output ----

void BoardAnimatorWithoutAnimations::PrintLockedPiles() const {
  if (lockedPiles.empty()) {
    Logger::Info("No locked piles found!");
    return;
  }
  std::string text = "Found " + std::to_string(lockedPiles.size()) + " locked piles - ";
  for (const auto& [pile, payloads] : lockedPiles) text += pile->ToString() + " : ";
  Logger::Error(text);
}

// Settled means no recorded animation and no pile with a holder. Pile entries whose holders have
// all gone do not count, and neither does a record already dropped by CustomRelease.
bool BoardAnimatorWithoutAnimations::AnimationsSettled() const {
  if (runningAnimations && !runningAnimations->allAnimations().empty()) return false;
  return std::all_of(lockedPiles.begin(), lockedPiles.end(), [](const auto& entry) { return entry.second.empty(); });
}

void BoardAnimatorWithoutAnimations::PrintLockedCards() {
  std::vector<const Card*> locked;
  if (myBoard && myBoard->boardController && myBoard->boardController->boardState) {
    for (const CardPtr& card : myBoard->boardController->boardState->GetAllCards()) {
      CardView* cardView = CardViewOf(card.get());
      // Here locked means that the card's input is switched off, the flag AddAnimatingCard clears.
      // It has nothing to do with pile locks, and cards without a view or an input are passed
      // over.
      if (cardView && cardView->cardViewInput && !cardView->cardViewInput->inputEnabled) locked.push_back(card.get());
    }
  }
  if (locked.empty()) {
    Logger::Info("No locked cards found!");
    return;
  }
  std::string text = "Found " + std::to_string(locked.size()) + " locked cards - ";
  for (const Card* card : locked) text += card->ToString() + " : ";
  Logger::Error(text);
}

// The record of animations is emptied before it is destroyed. Afterwards the methods that add,
// kill or remove animations must not be called, as they use it without a null test. A second call
// here is harmless to the record, since the test covers null.
void BoardAnimatorWithoutAnimations::CustomRelease() {
  if (runningAnimations) runningAnimations->Clear();
  runningAnimations.reset();
  lockedPiles.clear();
  draggedCards.clear();
  RemoveListenersFromAllBuses();
}

}  // namespace Quenfold::BoardV2::Animations
