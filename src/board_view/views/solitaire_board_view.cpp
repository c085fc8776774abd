/*
 * Builds the on-screen side of a board model: it spawns a view for each playing card, pairs model
 * piles with pile views, and then answers which view shows a given card or pile. Init does this in
 * two steps a frame apart, and the pile views must be attached before the second. Card lookups run
 * over one list of card and view pairs, with hints by address and by suit and value that are
 * checked against the list before they are used. Layout, drop targets, landing points and the
 * containers on the animation layer all build on those lookups. ReleasePooledObjects ends the
 * round by emptying both lists and letting go of the board, after which card lookups return null.
 */
#include "board_view/views/solitaire_board_view.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/model/animation_queue_manager.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/animations/blocker_animator.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/follow_transform.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

using BoardV2::Card;
using BoardV2::Pile;

// Index 0 is a real entry, so an unused slot has to hold kNoEntry; zeros would point each suit and
// value at the first card.
SolitaireBoardView::SolitaireBoardView() { byValue_.fill(kNoEntry); }
SolitaireBoardView::~SolitaireBoardView() = default;

void SolitaireBoardView::Start() { InitAtStart(); }

void SolitaireBoardView::LateUpdate() { FollowTableauContainer(); }

// Returns before RunOnlyWhenSceneChanges while the container, calculator or board is absent, so
// the wait for scene changes starts only once there is something to follow.
void SolitaireBoardView::FollowTableauContainer() {
  if (!tableauContainer || !pileViewHeightCalculator_ || !board || !board->boardController) return;
  // Set up (on objects made with it, so with a change of the scene): from here on only a change of
  // the scene or the screen can move the container's height, and a steady one costs nothing.
  RunOnlyWhenSceneChanges();
  const float height = tableauContainer->Size().y;
  // Less than a point: a steady screen re-lays nothing.
  if (std::abs(height - currentTableauContainerHeight) < 0.5f) return;
  // Only heights that were acted on are stored, so small drifts add up: from 800 to 800.3 nothing
  // happens, then at 800.6 the difference to the stored 800 is 0.6 and the piles are laid out
  // again.
  currentTableauContainerHeight = height;
  pileViewHeightCalculator_->UpdateMaxPileHeight(height);
  BoardV2::Animations::BoardAnimatorWithoutAnimations* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board);
  for (const auto& pile : board->boardController->boardState->GetTableauPiles()) {
    // Marked before the checks below, so a pile that is locked or has a card in flight is marked
    // too, although it is not arranged here.
    pile->MarkDirty();
    PileView* view = GetPileView(pile.get());
    if (!animator || !view || animator->IsPileLocked(pile.get())) continue;
    // At rest means that each card's view is a direct child of the pile's container. One card
    // parented elsewhere, such as in a container on the animation layer, leaves the whole pile
    // alone, as arranging it would interfere with the move. An empty pile counts as at rest.
    bool atRest = true;
    try {
      for (const auto& card : pile->cards) {
        CardView* cardView = GetCardView(card.get());
        atRest = atRest && cardView && cardView->GetSceneObject()->Parent() == view->GetContainer();
      }
    } catch (const std::exception&) {
      atRest = false;  // a card without its view yet: the round is still being built
    }
    if (atRest) animator->ArrangePile(*pile, false);
  }
}

namespace {

// The topmost object's component wins even when a nearer parent has one too; the search upwards
// from the object itself is only the fallback.
template <class T>
T* OnTopmostOrNearest(platform::SceneObject* object) {
  platform::SceneObject* top = object;
  while (top->Parent()) top = top->Parent();
  if (T* found = top->GetComponent<T>()) return found;
  return object->GetComponentInParent<T>();
}

}  // namespace

// The height read here goes into the calculator that CreateCardViews makes, and it is also what
// FollowTableauContainer compares with, so a layout that settles later is still picked up.
void SolitaireBoardView::InitAtStart() {
  canvasScaler = OnTopmostOrNearest<platform::CanvasScaler>(GetSceneObject());
  canvas = OnTopmostOrNearest<platform::Canvas>(GetSceneObject());
  currentTableauContainerHeight = tableauContainer ? tableauContainer->Size().y : 0.0f;
}

// CachePileViews throws when the attached foundation or tableau views do not match the model in
// number, so they must be attached by the time the first wait ends. If the board is released
// during that wait, CachePileViews finds none and leaves the pile list empty.
platform::Routine SolitaireBoardView::Init() {
  CreateCardViews();
  co_await platform::NextFrame();
  CachePileViews();
  co_await platform::NextFrame();
}

// Clearing the list does not give the card views back to the pool; ReleasePooledObjects does that,
// so it must run before a further round is built on the same view.
void SolitaireBoardView::CreateCardViews() {
  cardToCardView.clear();
  // Zero also means "not measured yet" to SpawnCardView, so without this reset the height of an
  // earlier round would stay.
  cardHeight = 0.0f;
  if (board) {
    for (const auto& card : board->boardController->boardState->GetAllCards()) SpawnCardPrefab(card);
  }
  // The card height is the template's, read off the first card spawned.
  defaultPileHeight = drawPile && drawPile->rectTransform() ? drawPile->rectTransform()->Size().y : cardHeight;
  // Made last, because it takes the card height and the default pile height worked out above.
  pileViewHeightCalculator_ = MakeHeightCalculator();
}

std::unique_ptr<PileViewHeightCalculator> SolitaireBoardView::MakeHeightCalculator() {
  return std::make_unique<PileViewHeightCalculator>(cardHeight, defaultPileHeight, currentTableauContainerHeight);
}

// Cards of other kinds get no view here. Asking GetCardView for a card that was never registered,
// and that matches no registered one, ends in an exception.
void SolitaireBoardView::SpawnCardPrefab(const std::shared_ptr<Card>& card) {
  if (!card || !card->IsPlayingCard()) return;
  SpawnCardView(card, cardPrefab);
}

// When the template gives no object, or one without a CardView, the card is left unregistered
// without a word, and the failure shows only at the first lookup. The list shares ownership of the
// card, so the raw addresses kept in the index stay valid as long as the entry does.
void SolitaireBoardView::SpawnCardView(const std::shared_ptr<Card>& card, const char* templateName) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(templateName, GetSceneObject());
  auto* view = object ? object->GetComponent<CardView>() : nullptr;
  if (!view) return;
  view->AttachCard(card);
  cardToCardView.emplace_back(card, view);
  if (cardHeight == 0.0f) {
    if (auto* rect = object->GetComponent<platform::RectTransform>()) cardHeight = rect->Size().y;
  }
}

// The keys are bare pointers that keep no pile alive, so the list must not be used after the
// board's state is gone; ReleasePooledObjects drops both together.
void SolitaireBoardView::CachePileViews() {
  pileToPileView.clear();
  if (!board) return;
  const BoardV2::BoardState& state = *board->boardController->boardState;
  CacheFoundationPileViews(state);
  const auto& tableau = state.GetTableauPiles();
  // Piles and views are paired by position, tableau[i] with tableauPiles[i]. With seven piles and
  // six views the loop would read past the end, so a difference in number stops here.
  if (tableau.size() != tableauPiles.size()) throw Exception("Tableau piles count mismatch between model and prefabs!");
  for (std::size_t i = 0; i < tableau.size(); ++i) pileToPileView.emplace_back(tableau[i].get(), tableauPiles[i]);
  pileToPileView.emplace_back(state.GetPile(Pile::Type::DeckDiscard, 0).get(), discardPile);
  pileToPileView.emplace_back(state.GetPile(Pile::Type::DeckDraw, 0).get(), drawPile);
  // The light and hunt decks are optional: each is paired only when the model has the pile and a
  // view was attached. Otherwise GetPileView returns null for it.
  const BoardV2::PilePtr light = state.GetPile(Pile::Type::LightDeck, 0);
  if (light && lightDeckPile) pileToPileView.emplace_back(light.get(), lightDeckPile);
  const BoardV2::PilePtr hunt = state.GetPile(Pile::Type::TreasureHuntDeck, 0);
  if (hunt && huntDeckPile) pileToPileView.emplace_back(hunt.get(), huntDeckPile);
}

// Also paired by position, so the foundation views must be attached in the order in which
// GetFoundations lists the piles.
void SolitaireBoardView::CacheFoundationPileViews(const BoardV2::BoardState& state) {
  const auto& foundations = state.GetFoundations();
  if (foundations.size() != foundationPiles.size()) {
    throw Exception("Foundation piles count mismatch between model and prefabs!");
  }
  for (std::size_t i = 0; i < foundations.size(); ++i) pileToPileView.emplace_back(foundations[i].get(), foundationPiles[i]);
}

namespace {

// Kept out of line so that building the text adds nothing to the usual path of a lookup.
[[gnu::cold, gnu::noinline]] void LogNullView(const Card& card) { Logger::Error("Card view is null for " + card.ToString()); }

}  // namespace

// Gives null for a null card, for a released board, and for an entry whose view is null, which is
// logged. A card that matches no entry throws, so callers that may run while the round is being
// built have to catch that.
CardView* SolitaireBoardView::GetCardView(const Card* card) {
  // A view that has given its card views back to the pool (the round's screen going away while a
  // move has not landed yet) shows no card any more.
  if (!card || !board) return nullptr;
  // Nearly every caller holds the board's own card: where its suit and value point, as no other
  // entry holds it. Everything else goes the long way, kept out of this call.
  std::size_t at = kNoEntry;
  if (const BoardV2::PlayingCard* playing = BoardV2::PlayingCard::Of(*card);
      playing != nullptr && addressesDistinct_ && IndexIsCurrent()) {
    at = ByValue(*playing);
    // The entry was found by suit and value, so its address is compared before it is trusted: a
    // copy's card reaches the same entry but is not this card. The bounds check also turns
    // kNoEntry away, which needs kNoEntry to be larger than any index.
    if (at < cardToCardView.size() && cardToCardView[at].first.get() == card && cardToCardView[at].second != nullptr) {
      return cardToCardView[at].second;
    }
  }
  // The entry already looked up is passed on, so the long way can test it before it searches.
  return GetCardViewPastOwnCard(*card, at);
}

// `own` is the board's card that `card` stands for. If both have the same suit and value, the
// entry is found through `own` and confirmed by its address, without asking whether the copy is
// registered. If the pair differs, say a seven against an eight, `own` is ignored and the copy is
// looked up by itself.
CardView* SolitaireBoardView::GetCardViewOfCopy(const Card* card, const Card* own) {
  // Only the hints this view made (never a view that finds its cards its own way) vouch for `own`.
  if (card && own && board && valuesDistinct_ && IndexIsCurrent()) {
    const BoardV2::PlayingCard* copy = BoardV2::PlayingCard::Of(*card);
    const BoardV2::PlayingCard* mine = BoardV2::PlayingCard::Of(*own);
    if (copy && mine && copy->suit == mine->suit && copy->value == mine->value) {
      const std::size_t at = ByValue(*mine);
      if (at < cardToCardView.size() && cardToCardView[at].first.get() == own && cardToCardView[at].second != nullptr) {
        return cardToCardView[at].second;
      }
    }
  }
  return GetCardView(card);
}

// Fills `out` from the front and returns how many views it wrote, stopping at the first card it
// cannot vouch for. With five cards and the third unknown it returns 2 and leaves out[2] onwards
// untouched, so the caller must look up the rest itself. It never rebuilds the index, and a stale
// one gives 0. An empty `own` means that the cards are the board's own.
std::size_t SolitaireBoardView::KnownCardViews(std::span<const std::shared_ptr<Card>> cards,
                                               std::span<const std::shared_ptr<Card>> own,
                                               std::span<CardView*> out) const {
  // As GetCardView's and GetCardViewOfCopy's first tries, with what holds for every card asked
  // once for all of them.
  const bool byOwn = !own.empty();
  // Copies are matched by suit and value, so these must be unique; the board's own cards are
  // matched by address, so unique addresses are enough.
  if (!board || !(byOwn ? valuesDistinct_ : addressesDistinct_) || !IndexIsCurrent()) return 0;
  // The shortest span sets the limit: ten cards, eight in `own` and room for six give at most six
  // views.
  std::size_t n = std::min(cards.size(), out.size());
  if (byOwn) n = std::min(n, own.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Card* card = cards[i].get();
    const Card* registered = byOwn ? own[i].get() : card;
    const BoardV2::PlayingCard* playing = registered ? BoardV2::PlayingCard::Of(*registered) : nullptr;
    if (!playing || !card) return i;
    if (byOwn) {
      const BoardV2::PlayingCard* copy = BoardV2::PlayingCard::Of(*card);
      if (!copy || copy->suit != playing->suit || copy->value != playing->value) return i;
    }
    const std::size_t at = ByValue(*playing);
    if (at >= cardToCardView.size() || cardToCardView[at].first.get() != registered || !cardToCardView[at].second) return i;
    out[i] = cardToCardView[at].second;
  }
  return n;
}

// Accepts the handed entry for the card itself or for a copy's card. A card registered under its
// own address that is not this entry goes on to FindCardView, so a twin of equal suit and value
// cannot answer for it.
[[gnu::noinline]] CardView* SolitaireBoardView::GetCardViewPastOwnCard(const Card& card, std::size_t at) {
  if (at < cardToCardView.size()) {
    const auto& [registered, view] = cardToCardView[at];
    // A card registered nowhere is a copy's card (a board state kept with a move), which its
    // suit and value find.
    if (registered.get() == &card || (!byAddress_.contains(&card) && registered->Matches(&card))) {
      if (view != nullptr) [[likely]] return view;
      LogNullView(card);
      return nullptr;
    }
  }
  return FindCardView(card);
}

// Tries the hints, makes them again if they were stale, tries once more, then walks the whole list
// and throws if nothing matches. The first lookup after the cards are spawned typically goes this
// way: the index is out of date, IndexCards runs, and the second try finds the card by its
// address.
CardView* SolitaireBoardView::FindCardView(const Card& card) {
  auto found = [&](CardView* view) -> CardView* {
    if (!view) [[unlikely]] LogNullView(card);
    return view;
  };
  // A card found by its address; a copy's card (a board state kept with a move) by its suit and
  // value. The cards of a board are distinct, so no other entry matches either. The hints are
  // checked on every use and made again when they miss.
  const BoardV2::PlayingCard* playing = card.AsPlayingCard();
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool stale = !IndexIsCurrent();
    if (auto it = byAddress_.find(&card); !stale && it != byAddress_.end()) {
      if (it->second < cardToCardView.size() && cardToCardView[it->second].first.get() == &card) {
        return found(cardToCardView[it->second].second);
      }
      stale = true;
    }
    if (const std::size_t at = playing != nullptr ? ByValue(*playing) : kNoEntry; !stale && at != kNoEntry) {
      if (at < cardToCardView.size() && cardToCardView[at].first->Matches(&card)) {
        return found(cardToCardView[at].second);
      }
      stale = true;
    }
    // The hints are current and do not know the card, so making them again would change nothing;
    // only the walk below can still find it.
    if (!stale) break;
    IndexCards();
  }
  // Also serves copies that have no value slot, such as cards that are not playing cards. The
  // first match wins.
  for (const auto& [registered, view] : cardToCardView) {
    if (registered->Matches(&card)) return found(view);
  }
  throw Exception("Could not find CardView for " + card.ToString());
}

// Gives each suit its own run of kValues slots. If kValues were 13, suit 2 with value 5 would get
// 2 * 13 + 5 = 31. Both limits are checked, since a value of 13 would otherwise land in the next
// suit's first slot; a negative one turns into a huge number in the cast and is refused as well.
std::size_t SolitaireBoardView::ValueSlot(const BoardV2::PlayingCard& card) {
  const auto suit = static_cast<std::size_t>(card.suit);
  const auto value = static_cast<std::size_t>(card.value);
  return suit < kSuits && value < kValues ? suit * kValues + value : kNoEntry;
}

// kNoEntry stands both for a card outside the table and for a suit and value that no registered
// card has.
std::size_t SolitaireBoardView::ByValue(const BoardV2::PlayingCard& card) const {
  const std::size_t slot = ValueSlot(card);
  return slot != kNoEntry ? byValue_[slot] : kNoEntry;
}

// Rebuilds both hints from the list. The first entry with an address or a suit and value keeps the
// hint, and a later one only clears the flag: for the cards A, B, A the address of A stays at
// entry 0 and both flags end up false.
void SolitaireBoardView::IndexCards() {
  indexedAt_ = IndexedFingerprint();
  byAddress_.clear();
  byValue_.fill(kNoEntry);
  addressesDistinct_ = true;
  valuesDistinct_ = true;
  for (std::size_t i = 0; i < cardToCardView.size(); ++i) {
    const BoardV2::Card* registered = cardToCardView[i].first.get();
    if (registered == nullptr) continue;
    if (!byAddress_.try_emplace(registered, i).second) addressesDistinct_ = false;
    const auto* playing = registered->AsPlayingCard();
    const std::size_t slot = playing != nullptr ? ValueSlot(*playing) : kNoEntry;
    if (slot != kNoEntry && byValue_[slot] == kNoEntry) {
      byValue_[slot] = i;
    } else if (playing != nullptr) {
      // Reached when the slot is already taken and also when a playing card has no slot at all; in
      // both cases suit and value no longer identify every playing card.
      valuesDistinct_ = false;
    }
  }
  // Makes valuesDistinct_ imply addressesDistinct_, so the lookups for copies need to test one
  // flag only. It matters for a card without a suit that is listed twice, which the loop notices
  // by address alone.
  valuesDistinct_ = valuesDistinct_ && addressesDistinct_;
}

// Follows the order of `cards` but adds a view for each matching entry, so a card registered twice
// yields two views. Null views are passed on as they are, and a card without any match throws.
std::vector<CardView*> SolitaireBoardView::GetCardViews(const std::vector<std::shared_ptr<Card>>& cards) {
  std::vector<CardView*> views;
  if (!board) return views;
  for (const auto& card : cards) {
    bool found = false;
    for (const auto& [registered, view] : cardToCardView) {
      if (!registered->Matches(card.get())) continue;
      views.push_back(view);
      found = true;
    }
    if (!found) throw Exception("Could not find CardView for " + card->ToString());
  }
  return views;
}

// Only a hit is remembered; while the draw pile or its input is absent, each call looks again.
DrawDeckInput* SolitaireBoardView::GetDrawDeckInput() {
  if (!drawDeckInput && drawPile) drawDeckInput = drawPile->GetSceneObject()->GetComponent<DrawDeckInput>();
  return drawDeckInput;
}

// Compares addresses only, so unlike a card, a pile from a copied board state is not found and
// gives null.
PileView* SolitaireBoardView::GetPileView(const Pile* pile) const {
  for (const auto& [registered, view] : pileToPileView) {
    if (registered == pile) return view;
  }
  return nullptr;
}

// Attaching only stores the views. Drops use them from then on, but GetPileView knows them only
// after CachePileViews has paired them.
void SolitaireBoardView::AttachFoundationPileViews(const std::vector<PileView*>& views) { foundationPiles = views; }
void SolitaireBoardView::AttachTableauPileViews(const std::vector<PileView*>& views) { tableauPiles = views; }

void SolitaireBoardView::DistributeCardsToPiles() {
  if (!board) return;
  if (auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board)) animator->ArrangeAllPiles();
}

namespace {

BoardViewRect WorldRectOf(PileView& view) {
  platform::RectTransform* rect = view.rectTransform();
  if (!rect) return {};
  const platform::Rect world = rect->WorldRect();
  return {world.x, world.y, world.width, world.height};
}

}  // namespace

// Tests overlap on screen only, no rule of the game, and the draw pile is never a target. With
// four foundations, a card over the second one and a tableau pile gives those two first, then the
// other three foundations.
bool SolitaireBoardView::ValidateDragAndDrop(const CardView& draggedCard, std::vector<PileView*>& pileViews) {
  pileViews.clear();
  const BoardViewRect card = draggedCard.GetRect();
  bool foundation = false;
  auto consider = [&](PileView* view, bool isFoundation) {
    if (!view || !WorldRectOf(*view).Overlaps(card)) return;
    pileViews.push_back(view);
    foundation = foundation || isFoundation;
  };
  for (PileView* view : foundationPiles) consider(view, true);
  for (PileView* view : tableauPiles) consider(view, false);
  consider(discardPile, false);
  if (pileViews.empty()) return false;
  if (foundation) {
    // A card dropped over any foundation is offered to every foundation.
    for (PileView* view : foundationPiles) {
      if (std::find(pileViews.begin(), pileViews.end(), view) == pileViews.end()) pileViews.push_back(view);
    }
  }
  return true;
}

// Orders the piles by the distance between the transforms' positions, not between the edges. The
// sort is stable, so equal distances keep the order foundation, tableau, discard: a tableau pile
// at 30, a foundation at 45 and the discard pile at 30 come out as tableau, discard, foundation.
std::vector<std::shared_ptr<BoardV2::Pile>> SolitaireBoardView::DropPiles(CardView& draggedCard) {
  std::vector<PileView*> views;
  if (!ValidateDragAndDrop(draggedCard, views)) return {};
  const platform::Vector3 at = draggedCard.GetTransform().Position();
  auto distance = [&at](PileView& view) {
    const platform::Vector3 p = view.GetTransform().Position();
    const float dx = p.x - at.x;
    const float dy = p.y - at.y;
    const float dz = p.z - at.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  std::vector<std::pair<float, std::shared_ptr<BoardV2::Pile>>> found;
  for (PileView* view : views) {
    // The views of the second foundation pass are added without a null check, so they are tested
    // here before use.
    if (view && view->myPile) found.emplace_back(distance(*view), view->myPile);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<BoardV2::Pile>> piles;
  piles.reserve(found.size());
  for (auto& [d, pile] : found) piles.push_back(std::move(pile));
  return piles;
}

// World position for the first moved card, taken from its index in the destination pile, so the
// model must already hold the move. `positions` are local to the pile's container: index 4 uses
// positions[4]. An index outside the list gives the container's own position, and no container or
// no cards gives zero.
platform::Vector3 SolitaireBoardView::GetDestination(const BoardV2::MovePayload& payload,
                                                     const std::vector<platform::Vector3>& positions) const {
  PileView* view = payload.destination ? GetPileView(payload.destination.get()) : nullptr;
  platform::SceneObject* container = view ? view->GetContainer() : nullptr;
  if (!container || payload.cards.empty()) return {};
  const int k = payload.destination->GetCardIndex(payload.cards.front().get());
  if (k < 0 || static_cast<std::size_t>(k) >= positions.size()) return container->GetTransform().Position();
  return container->GetTransform().TransformPoint(positions[static_cast<std::size_t>(k)]);
}

// A local offset, meant for a container that sits on the card below. For index 3 with
// positions[2].y at -60 and positions[3].y at -90 the y offset is -30. Index 0 has no card below
// and keeps its own position.
platform::Vector3 SolitaireBoardView::GetDestinationRelativeToPreviousCard(
    const BoardV2::MovePayload& payload, const std::vector<platform::Vector3>& positions) const {
  const int i = payload.destinationCardIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= positions.size()) return {};
  const platform::Vector3 here = positions[static_cast<std::size_t>(i)];
  if (i < 1) return here;
  const platform::Vector3 below = positions[static_cast<std::size_t>(i - 1)];
  return {here.x - below.x, here.y - below.y, here.z - below.z};
}

// Points at the card now last in a tableau pile, not at the place of the moved card: with five
// cards it uses positions[4]. Empty piles and other kinds of pile give the container's position.
platform::Vector3 SolitaireBoardView::GetHintDestination(const BoardV2::MovePayload& payload,
                                                         const std::vector<platform::Vector3>& positions) const {
  const Pile* destination = payload.destination.get();
  PileView* view = destination ? GetPileView(destination) : nullptr;
  platform::SceneObject* container = view ? view->GetContainer() : nullptr;
  if (!container) return {};
  const platform::Transform& transform = container->GetTransform();
  const std::size_t count = destination->cards.size();
  if (destination->type != Pile::Type::Tableau || count == 0 || count > positions.size()) return transform.Position();
  return transform.TransformPoint(positions[count - 1]);
}

// Makes a new object on each call, so the caller must hand it to RemoveDummyContainer or
// ReturnPooledDummyContainer when the move is over.
platform::SceneObject* SolitaireBoardView::GetDummyContainerOnAnimationLayer(const std::string& id,
                                                                            platform::SceneObject* target, bool follow) {
  platform::SceneObject* dummy = platform::CreateUiObject(id, animationContainer.Get());
  PlaceDummy(*dummy, target, follow);
  return dummy;
}

// With `follow` set this adds a new follower each time, so it suits only objects that do not have
// one yet.
void SolitaireBoardView::PlaceDummy(platform::SceneObject& dummy, platform::SceneObject* target, bool follow) {
  if (auto* rect = dummy.GetComponent<platform::RectTransform>()) rect->SetSizeDelta({100.0f, 100.0f});
  dummy.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (target) dummy.GetTransform().SetPosition(target->GetTransform().Position());
  if (follow) dummy.AddComponent<platform::FollowTransform>()->target = target;
}

// For a tableau pile the target is the card just below the landing place, which is followed
// because it may itself be moving: index 3 gives the card at index 2. Index 0, other kinds of pile
// and a draw deck reset give the pile's container, which is not followed. The test i > 0 must come
// before the cast, as i - 1 would otherwise wrap to a huge number.
platform::SceneObject* SolitaireBoardView::DummyTargetOf(const BoardV2::MovePayload& payload, bool& follow) {
  const Pile* destination = payload.destination.get();
  const int i = payload.destinationCardIndex;
  if (destination && i > 0 && destination->type == Pile::Type::Tableau &&
      payload.moveCardType != BoardV2::MovePayload::Type::DrawDeckReset &&
      static_cast<std::size_t>(i - 1) < destination->cards.size()) {
    if (CardView* covered = GetCardView(destination->cards[static_cast<std::size_t>(i - 1)].get())) {
      follow = true;
      return covered->GetSceneObject();
    }
  }
  follow = false;
  PileView* view = destination ? GetPileView(destination) : nullptr;
  return view ? view->GetContainer() : nullptr;
}

platform::SceneObject* SolitaireBoardView::GetDummyContainerOnAnimationLayer(const std::string& animationID,
                                                                            const BoardV2::MovePayload& payload) {
  bool follow = false;
  platform::SceneObject* target = DummyTargetOf(payload, follow);
  return GetDummyContainerOnAnimationLayer(animationID, target, follow);
}

platform::SceneObject* SolitaireBoardView::MakeHintContainer(platform::SceneObject* parent) {
  platform::SceneObject* container = platform::CreateUiObject("HintContainer", parent);
  // The one component a container may need later, kept idle until then.
  container->AddComponent<platform::FollowTransform>()->SetEnabled(false);
  return container;
}

platform::SceneObject* SolitaireBoardView::GetPooledDummyContainer(std::string_view id,
                                                                  const BoardV2::MovePayload& payload) {
  bool follow = false;
  platform::SceneObject* target = DummyTargetOf(payload, follow);
  return PooledDummy(id, nullptr, target, follow);
}

platform::SceneObject* SolitaireBoardView::GetPooledDummyContainer(std::string&& id, platform::SceneObject* target,
                                                                  bool follow) {
  return PooledDummy(id, &id, target, follow);
}

platform::SceneObject* SolitaireBoardView::PooledDummy(std::string_view id, std::string* owned,
                                                       platform::SceneObject* target, bool follow) {
  // Without the template (a registry emptied by a test) a plain container serves, made each time.
  if (!platform::TemplateRegistry::Has(kHintContainerTemplate)) {
    return GetDummyContainerOnAnimationLayer(std::string(id), target, follow);
  }
  // As a new one would stand: last on the layer, upright, where its target is.
  platform::SceneObject* dummy = platform::ObjectPool::Instance().Spawn(kHintContainerTemplate, animationContainer.Get());
  if (!dummy) return GetDummyContainerOnAnimationLayer(std::string(id), target, follow);
  // `id` may be a view of *owned, so it must not be read after the move. Passing a view alone
  // costs a new string only when the name really changes.
  if (dummy->Name() != id) dummy->SetName(owned != nullptr ? std::move(*owned) : std::string(id));
  dummy->GetTransform().SetLocalPosition({});
  dummy->GetTransform().SetLocalEulerAngles({});
  // False even when following is wanted, because PlaceDummy would add a second follower; the
  // container's own is set below.
  PlaceDummy(*dummy, target, false);
  auto* following = dummy->GetComponent<platform::FollowTransform>();
  if (!following) following = dummy->AddComponent<platform::FollowTransform>();
  // Target and state are both set on each use, since a follower left over from an earlier hint
  // could pull the container to its old target.
  following->target = follow ? target : nullptr;
  following->SetEnabled(follow);
  return dummy;
}

// An empty container from the pool is parked at once and an empty one from elsewhere is destroyed.
// One that still holds cards is given back only after they have left or the wait has run out.
void SolitaireBoardView::ReturnPooledDummyContainer(platform::SceneObject* dummy) {
  if (!dummy) return;
  // Empty and the pool's, it is parked at once: inactive, it follows nothing, and the next spawn
  // sets its follower anew.
  if (platform::ObjectPool& pool = platform::ObjectPool::Instance(); dummy->ChildCount() == 0 && pool.IsSpawned(dummy)) {
    pool.Release(dummy);
    return;
  }
  // Stops the container from moving with its target while the cards still inside it are on their
  // way out.
  if (auto* follow = dummy->GetComponent<platform::FollowTransform>()) follow->SetEnabled(false);
  if (dummy->ChildCount() == 0) {
    GiveBackDummy(dummy);
    return;
  }
  // The callbacks run later, when the container may already be gone. Handles let them test for
  // that, and the copied layer means they do not need this view to be alive.
  platform::Handle<platform::SceneObject> held(dummy);
  platform::Handle<platform::SceneObject> layer = animationContainer;
  AnimationQueueManager::Instance().WaitUntilTransformIsEmpty(
      dummy,
      [held] {
        if (held) GiveBackDummy(held.Get());
      },
      2.0f,
      [held, layer] {
        // What is still inside after the wait goes back to the layer, so the container comes back empty.
        platform::SceneObject* stuck = held.Get();
        // Each child leaves the container when its parent is set, so the loop takes the last one
        // until none is left; a rising index would skip children as the rest move up.
        if (!stuck) return;
        while (stuck->ChildCount() > 0) stuck->Child(stuck->ChildCount() - 1)->SetParent(layer.Get(), true);
        GiveBackDummy(stuck);
      });
}

// The check for BeingDestroyed keeps an object whose destruction has already begun from being
// destroyed a second time.
void SolitaireBoardView::GiveBackDummy(platform::SceneObject* dummy) {
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  // Hidden, off the animation layer, until the next hint; one the pool did not make goes.
  if (pool.IsSpawned(dummy)) {
    pool.Release(dummy);
  } else if (!dummy->BeingDestroyed()) {
    platform::SceneObject::Destroy(dummy);
  }
}

// The counterpart for containers that are not reused: it destroys the object instead of parking
// it, and even an empty one goes through the wait.
void SolitaireBoardView::RemoveDummyContainer(platform::SceneObject* dummy) {
  if (!dummy) return;
  if (auto* follow = dummy->GetComponent<platform::FollowTransform>()) follow->SetEnabled(false);
  platform::Handle<platform::SceneObject> held(dummy);
  platform::Handle<platform::SceneObject> layer = animationContainer;
  AnimationQueueManager::Instance().WaitUntilTransformIsEmpty(
      dummy,
      [held] {
        if (held) platform::SceneObject::Destroy(held.Get());
      },
      2.0f,
      [held, layer] {
        // What is still inside after the wait goes back to the layer, so no container stays.
        platform::SceneObject* stuck = held.Get();
        if (!stuck) return;
        while (stuck->ChildCount() > 0) stuck->Child(stuck->ChildCount() - 1)->SetParent(layer.Get(), true);
        platform::SceneObject::Destroy(stuck);
      });
}

void SolitaireBoardView::RemoveDummyContainers(const std::vector<platform::SceneObject*>& dummies) {
  for (platform::SceneObject* dummy : dummies) RemoveDummyContainer(dummy);
}

// Card views go back to the pool here, while pile views are only reset, as their holders give them
// back.
void SolitaireBoardView::ReleasePooledObjects() {
  for (auto& [card, view] : cardToCardView) {
    if (!view) continue;
    view->ReleaseObject();
    platform::ObjectPool::Instance().Release(view->GetSceneObject());
  }
  cardToCardView.clear();
  for (auto& [pile, view] : pileToPileView) {
    if (!view) continue;
    view->ReleaseObject();
    // Tableau views may have been stretched during the round; the default height keeps that from
    // showing when the view is used again.
    view->SetHeight(defaultPileHeight);
  }
  pileToPileView.clear();
  if (pileViewHeightCalculator_) pileViewHeightCalculator_->ClearCache();
  // With no board, GetCardView returns null to a late caller; with a board and an empty list it
  // would throw. FollowTableauContainer stops on the same test.
  board = nullptr;
}

}  // namespace Quenfold
