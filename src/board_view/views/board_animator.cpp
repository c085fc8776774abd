/*
 * Plays the moves of a started round as tweens and reports each payload finished when its cards
 * have landed. AnimateMove notes the payload in inFlight_ and picks a Do method by move type; that
 * method builds a paused sequence and either plays it or puts it in a queue behind a deck reset or
 * an event card. The callbacks hold the payload by reference, so it must live until
 * CleanupMovePayloadAtAnimationFinish fires its callback and releases it. The running flags for
 * reveals, resets and undone resets steer what is queued and what waits. CustomRelease ends
 * everything still pending in a fixed order.
 */
#include "board_view/views/board_animator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/undo_move_payload.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/event_card_view.h"
#include "board_view/views/hint_animator.h"
#include "board_view/views/light_card_animator.h"
#include "board_view/views/light_card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "board_view/views/the_treasure_hunt_card_animator.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "core/util/exceptions.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::BoardV2::Animations {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

BoardAnimator::BoardAnimator(SolitaireBoardModel* owner)
    : BoardAnimatorWithoutAnimations(owner),
      hintAnimator(std::make_unique<HintAnimator>(owner)),
      lightAnimator(std::make_unique<LightCardAnimator>(owner)),
      treasureHuntAnimator(std::make_unique<TheTreasureHuntCardAnimator>(owner)) {}

BoardAnimator::~BoardAnimator() {
  // Nothing may call back into a dying animator; what it still held goes back to its pool.
  destroying_ = true;
  // Killing a tween fires its OnKill handler, which tests destroying_ and returns. The flag
  // therefore has to be set before the first kill.
  for (platform::Tween& tween : made_) tween.Kill();
  if (runningAnimations) {
    // Iterates over a copy, because ending a tween may change the registry it is listed in.
    const auto all = runningAnimations->allAnimations();
    for (const auto& entry : all) {
      platform::Tween tween = entry.animation;
      tween.Kill();
    }
  }
  for (MovePayload* payload : std::exchange(inFlight_, {})) payload->Release();
}

void BoardAnimator::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<IBoardAnimator> {
                                            return std::make_unique<BoardAnimator>(board);
                                          });
}

namespace {

// Runs Register during static initialization, so the animated factory is installed without an
// explicit call. The comma expression only supplies a value for the constant.
const bool boardAnimatorRegistered = (BoardAnimator::Register(), true);

CardView::Face ViewFace(const Card& card) {
  return card.face == Card::Face::Up ? CardView::Face::Up : CardView::Face::Down;
}

bool IsType(const PilePtr& pile, Pile::Type type) { return pile && pile->type == type; }

// A missing pile is named like an Initial one, so animation ids can be built for payloads that
// lack a source or destination.
const char* KindOf(const PilePtr& pile) { return Pile::TypeName(pile ? pile->type : Pile::Type::Initial); }

// Gives null when the board, its managers or the blocker is absent; callers test the result and
// then go on without blocking.
InputBlocker* BlockerOf(SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<InputBlocker>() : nullptr;
}

// What a sliding deck reset holds back. Blocking and unblocking both walk this list with the
// animator as owner, so an entry added here is covered on both sides.
constexpr InputBlocker::BlockedComponent kResetBlocked[] = {
    InputBlocker::BlockedComponent::Undo, InputBlocker::BlockedComponent::DeckDraw, InputBlocker::BlockedComponent::Magic};

}  // namespace

bool BoardAnimator::GameStarted() const { return myBoard && RoundPhases::IsStarted(myBoard->Phase()); }

template <class Finish>
void BoardAnimator::FinishOnce(platform::Tween& tween, Finish finish) {
  // Both handlers are copies sharing one flag, so a tween that completes and is then killed runs
  // finish once. The flag goes up before finish is called, which keeps a finish that kills the
  // tween again from re-entering.
  auto once = [this, done = std::make_shared<bool>(false), finish = std::move(finish)] {
    if (*done || destroying_) return;
    *done = true;
    finish();
  };
  tween.OnComplete(once);
  tween.OnKill(std::move(once));
}

// Records a tween so that CustomRelease and the destructor can end it. Tweens no longer active are
// dropped first, which keeps the list from growing over a long round.
void BoardAnimator::Keep(platform::Tween tween) {
  std::erase_if(made_, [](const platform::Tween& t) { return !t.IsActive(); });
  made_.push_back(tween);
}

// Cards without a view are left out, so the result can be shorter than payload.cards and its
// indexes need not match.
std::vector<CardView*> BoardAnimator::CardViewsOf(const MovePayload& payload) {
  std::vector<CardView*> views;
  SolitaireBoardView* view = myBoardView();
  if (!view) return views;
  for (const CardPtr& card : payload.cards) {
    if (CardView* cardView = view->GetCardView(card.get())) views.push_back(cardView);
  }
  return views;
}

// ---- Dispatch ----

void BoardAnimator::AnimateMove(MovePayload& payload) {
  if (!GameStarted()) {
    // An accepted drag start leaves its run on the animation layer, under the pointer.
    if (payload.moveCardType == Type::DragStart && payload.isValid) {
      AnimateFinished(payload);
      return;
    }
    BoardAnimatorWithoutAnimations::AnimateMove(payload);
    return;
  }
  if (payload.moveCardSource == Source::Hint) {
    // The hint animator shows and finishes hints; the board stays as it is.
    if (hintAnimator) {
      hintAnimator->AnimateHint(payload);
    } else {
      payload.Release();
    }
    return;
  }
  // From here on the payload is owed one finish. Cleanup ignores a payload that is not in this
  // list, so the entry must precede every branch that may finish at once; hints have already
  // returned and never enter it.
  inFlight_.push_back(&payload);
  const float duration = GetCardAnimationDuration(payload);
  if (!payload.isValid) {
    switch (payload.moveCardType) {
      case Type::DragStart:
      case Type::CardTap:
        // An empty sequence means the refusal is not shown and AnimateWrongMove has already
        // finished the payload, so there is nothing to play.
        if (platform::Sequence shake = AnimateWrongMove(payload)) {
          Keep(shake);
          shake.Play();
        }
        return;
      case Type::DragEnd: {
        // The DragStart payload held since the drag began is finished first, releasing its piles
        // before the return flight is built.
        ReleaseDragStartAnimation(payload);
        // The lifted cards fly back to their pile, which the model left them in.
        platform::Sequence back = AnimateCardsMoveRegular(payload, duration);
        back.Play();
        return;
      }
      default: CleanupMovePayloadAtAnimationFinish(payload, false); return;
    }
  }
  switch (payload.moveCardType) {
    case Type::Magic:
    case Type::FreeMagic: DoMagic(payload, duration); return;
    case Type::FaceUp:
    case Type::FaceDown: DoCardFlip(payload, flipAnimationDuration); return;
    case Type::DrawDeckReset: DoDrawDeckReset(payload, duration); return;
    case Type::DragStart:
      // Finished when its drag ends; until then it holds its pile.
      currentDraggingPayloads.push_back(&payload);
      return;
    case Type::DragEnd:
      ReleaseDragStartAnimation(payload);
      DoCardMoveRegular(payload, duration);
      return;
    case Type::PileToPile:
    case Type::CardTap: DoCardMoveRegular(payload, duration); return;
    case Type::LightCardGrow: DoLightCardMoveAndGrow(payload, duration); return;
    case Type::TreasureHuntCardGrow: DoTreasureHuntCardMoveAndGrow(payload, duration); return;
    case Type::Undo: DoUndo(payload); return;
    default: CleanupMovePayloadAtAnimationFinish(payload, false); return;
  }
}

// The common exit of a payload: callback, then pile locks, then release. It leaves the list before
// the callback runs, so a nested call for the same payload does nothing. The reference must not be
// used after this returns, and callers that still need the piles copy their pointers beforehand.
// Flips and refusal shakes pass false and leave the locks alone.
void BoardAnimator::CleanupMovePayloadAtAnimationFinish(MovePayload& payload, bool releaseLockedPiles) {
  // Once per hand-over: a tween that is both killed and completed finishes its payload once.
  auto it = std::find(inFlight_.begin(), inFlight_.end(), &payload);
  if (it == inFlight_.end()) return;
  inFlight_.erase(it);
  payload.TriggerAnimationFinishedCallback();
  if (releaseLockedPiles) ReleaseLockedPiles(payload);
  payload.Release();
}

// ---- Card moves ----

void BoardAnimator::DoCardMoveRegular(MovePayload& payload, float duration) {
  // While a reset slides, two kinds of move wait in its queue: draws onto the discard pile, and
  // magnet moves from the discard pile to a foundation. Both can concern cards the reset is still
  // bringing into place. Other moves fly at once.
  const bool draw = IsType(payload.source, Pile::Type::DeckDraw) && IsType(payload.destination, Pile::Type::DeckDiscard);
  const bool magnetHome = payload.moveCardSource == Source::Magnet && IsType(payload.source, Pile::Type::DeckDiscard) &&
                          IsType(payload.destination, Pile::Type::Foundation);
  if (deckDrawAnimationRunning && (draw || magnetHome)) {
    deckResetAnimationQueue.AppendAnimation(AnimateCardsMoveRegular(payload, duration));
    return;
  }
  // Cards going back to the draw pile travel with the undone reset.
  if (undoDeckDrawAnimationRunning && IsType(payload.source, Pile::Type::DeckDiscard) &&
      IsType(payload.destination, Pile::Type::DeckDraw)) {
    deckResetAnimationQueue.InsertAnimation(AnimateCardsMoveRegular(payload, duration));
    return;
  }
  // A tap or an automatic move to a foundation swells on the way; a card dropped there by hand
  // takes the plain flight.
  const bool grow = IsType(payload.destination, Pile::Type::Foundation) && payload.moveCardType != Type::DragEnd;
  platform::Sequence move =
      grow ? AnimateCardsMoveAndGrowRegular(payload, duration) : AnimateCardsMoveRegular(payload, duration);
  move.Play();
}

void BoardAnimator::DoMagic(MovePayload& payload, float duration) {
  const bool toFoundation = IsType(payload.destination, Pile::Type::Foundation);
  platform::Sequence move;
  if (revealMagicCardAnimation) {
    // Raised before the sequence is built. While it is up, AnimateCardFlip adds the reveal time to
    // its wait and AnimationsSettled stays false, so each way a reveal can end in
    // AnimateCardsGeneric has to lower it again.
    revealMagicAnimationRunning = true;
    move = toFoundation ? AnimateMagicRevealAndMoveAndGrow(payload) : AnimateMagicRevealAndMove(payload);
  } else {
    move = toFoundation ? AnimateCardsMoveAndGrowRegular(payload, duration) : AnimateCardsMoveRegular(payload, duration);
  }
  move.Play();
}

namespace {

// "[undo_]<kind><first card>[_<from pile kind>_<to pile kind>]", made in its room at once: a round
// flies a hundred and more moves.
std::string MoveAnimationId(const MovePayload& payload, std::string_view kind, bool withPiles) {
  const std::string card = payload.HasCards() ? payload.cards.front()->ToString() : std::string();
  const std::string_view from = withPiles ? KindOf(payload.source) : "";
  const std::string_view to = withPiles ? KindOf(payload.destination) : "";
  const bool undo = payload.moveCardSource == Source::Undo;
  std::string id;
  // The 5 is the length of "undo_" and the 2 stands for the two separators around the source kind;
  // both are reserved even when the id does not use them.
  id.reserve(5 + kind.size() + card.size() + 2 + from.size() + to.size());
  if (undo) id += "undo_";
  id.append(kind).append(card);
  if (withPiles) id.append(1, '_').append(from).append(1, '_').append(to);
  return id;
}

}  // namespace

platform::Sequence BoardAnimator::AnimateCardsMoveRegular(MovePayload& payload, float duration) {
  return AnimateCardsGeneric(MoveAnimationId(payload, "card_move_", true), Flight::Move, payload, duration);
}

platform::Sequence BoardAnimator::AnimateCardsMoveAndGrowRegular(MovePayload& payload, float duration) {
  return AnimateCardsGeneric(MoveAnimationId(payload, "card_move_and_grow_", false), Flight::MoveAndGrow, payload,
                             duration);
}

platform::Sequence BoardAnimator::AnimateMagicRevealAndMove(MovePayload& payload) {
  return AnimateMagicReveal(payload, Flight::Reveal);
}

platform::Sequence BoardAnimator::AnimateMagicRevealAndMoveAndGrow(MovePayload& payload) {
  return AnimateMagicReveal(payload, Flight::RevealToFoundation);
}

platform::Sequence BoardAnimator::AnimateMagicReveal(MovePayload& payload, Flight flight) {
  std::string id = "card_reveal_";
  if (payload.HasCards()) id += payload.cards.front()->ToString();
  id += std::string("_") + KindOf(payload.source) + "_" + KindOf(payload.destination);
  // The length of the whole reveal: lift, pause and flight. If these took 0.3, 0.1 and 0.4
  // seconds, the outer sequence would get 0.8, while AnimateCardsGeneric works out the 0.4 for the
  // flight on its own.
  const float duration = magicCardRevealDuration() + magicCardRevealDelayBeforeMove() + GetCardAnimationDuration(payload);
  return AnimateCardsGeneric(id, flight, payload, duration);
}

namespace {

// One card of a move: its view, its tween and the dummy it flies in.
struct MovingCard {
  CardPtr card;
  CardView* view = nullptr;
  platform::Sequence flight;
  platform::SceneObject* dummy = nullptr;
  // Where the picture rests in its card view, which its dummy follows: the end of its flight.
  platform::Vector2 rest{};
  // Whether the flight has come home yet.
  bool finished = false;
};

// One move's cards, in one list so that a move's flight makes one allocation for all of them.
struct MoveState {
  std::string id;
  std::vector<MovingCard> cards;
  // Together with started this tells the kill handler how far the move got: no card tweens yet,
  // tweens made but waiting, or cards in the air.
  bool built = false;
  bool started = false;
};

}  // namespace

// Builds two levels of tweens. The outer sequence only paces the move: start delay, set-off, a
// short wait, take-off, then an interval as long as the flight. One inner sequence per card does
// the moving and the tidying up, and the payload finishes when the last of them reports to
// InternalTweenFinished. The outer sequence comes back paused and already recorded through Keep,
// so the caller has only to play or queue it. The state is shared because the callbacks outlive
// this call.
platform::Sequence BoardAnimator::AnimateCardsGeneric(const std::string& animationID, Flight flight, MovePayload& payload,
                                                      float duration) {
  auto state = std::make_shared<MoveState>();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(animationID);
  const bool reveal = flight == Flight::Reveal || flight == Flight::RevealToFoundation;
  const float flightDuration = reveal ? GetCardAnimationDuration(payload) : duration;

  // The per-card tweens, made once, counted for the payload and known to the end of the round.
  auto build = [this, state, &payload, flight, reveal] {
    // Called both when the sequence starts and again at set-off; without this guard each card
    // would get two tweens and the payload's count would never come down to zero.
    if (state->built) return;
    state->built = true;
    SolitaireBoardView* view = myBoardView();
    state->cards.reserve(payload.cards.size());
    for (std::size_t i = 0; i < payload.cards.size(); ++i) {
      CardView* cardView = view ? view->GetCardView(payload.cards[i].get()) : nullptr;
      // Skipped cards leave no gap, so from here on an index refers to state->cards and not to
      // payload.cards.
      if (!cardView || !cardView->animationContainer.Get()) continue;
      MovingCard& moving = state->cards.emplace_back();
      moving.card = payload.cards[i];
      moving.view = cardView;
    }
    for (std::size_t i = 0; i < state->cards.size(); ++i) {
      CardView& cardView = *state->cards[i].view;
      // Filled when the move sets off, once the picture's rest is known.
      platform::Sequence one = platform::CreateSequence();
      std::string id = "InternalTween_";
      id += reveal ? cardView.GetSceneObject()->Name() : state->cards[i].card->ToString();
      id += '_';
      id += std::to_string(i);
      one.SetId(id);
      // Landed, or killed on its way: either way the card comes home and the payload hears of it,
      // once. The flag lives with the move, so the two callbacks carry no heap of their own.
      auto finish = [this, state, i, &payload, flight] {
        MovingCard& moving = state->cards[i];
        if (moving.finished || destroying_) return;
        moving.finished = true;
        // A reveal to a foundation lowers the flag before the payload's finish callback can run, a
        // reveal to another pile only after it. A flip started from that callback therefore adds
        // the reveal wait in the second case and not in the first.
        if (flight == Flight::RevealToFoundation) revealMagicAnimationRunning = false;
        // The card is settled before its dummy goes back to the pool. InternalTweenFinished is the
        // last step to use the payload, because with the last card it releases it.
        PrepareCardAfterAnimation(*moving.card, payload);
        if (runningAnimations) RemoveAnimatingCard(*moving.view, moving.flight);
        if (SolitaireBoardView* boardView = myBoardView()) boardView->ReturnPooledDummyContainer(moving.dummy);
        InternalTweenFinished(payload);
        if (flight == Flight::Reveal) revealMagicAnimationRunning = false;
      };
      one.OnComplete(finish);
      one.OnKill(std::move(finish));
      one.Pause();
      state->cards[i].flight = one;
      AddInternalTween(payload);
      UpdateCardInAllAnimations(cardView, one, payload);
    }
  };

  sequence.OnStart(build);
  sequence.AppendInterval(payload.animationStartDelay);
  // The id travels with the move, so the callback stays small enough to be kept in place.
  state->id = animationID;
  sequence.AppendCallback([this, state, &payload, build, flight, flightDuration, reveal] {
    build();
    if (state->cards.empty()) {
      // No card lands to end the reveal: it ends here, or every later turn would wait for it.
      if (reveal) revealMagicAnimationRunning = false;
      CleanupMovePayloadAtAnimationFinish(payload, true);
      return;
    }
    // First ends whatever each card was still doing and lifts its picture onto the animation
    // layer, for the whole move. Only then are the piles arranged: the cards can take their new
    // slots while the pictures stay where the player last saw them.
    for (MovingCard& moving : state->cards) {
      UpdateAnimatingCard(*moving.view, moving.flight, payload);
      moving.rest = LiftPicture(*moving.view);
    }
    // Blocks drawing from the deck under this payload as owner. InternalTweenFinished repeats the
    // same check and unlocks with the same owner, so the two must stay in step.
    if (CheckIfShouldLockDeckReset(payload)) {
      if (InputBlocker* blocker = BlockerOf(myBoard)) blocker->DisableItem(InputBlocker::BlockedComponent::DeckDraw, &payload);
    }
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    if (payload.destination && payload.destination != payload.source) {
      ArrangePileUsingBoardState(*payload.destination, payload, false);
    }
    for (MovingCard& moving : state->cards) {
      moving.dummy = PrepareCardForAnimation(state->id, *moving.view, payload);
      FillFlight(moving.flight, *moving.view, flight, moving.rest, flightDuration);
    }
    OptimizePileViews(std::array<Pile*, 2>{payload.source.get(), payload.destination.get()});
  });
  sequence.AppendInterval(oneFrameDelay);
  sequence.AppendCallback([state] {
    state->started = true;
    for (MovingCard& moving : state->cards) moving.flight.Play();
  });
  // Uses the full duration and not flightDuration, so that for a reveal the outer sequence also
  // spans the lift and the pause of its cards.
  sequence.AppendInterval(duration);
  // Killed before its cards took off: they land at once, or the payload finishes without them.
  sequence.OnKill([this, state, &payload, reveal] {
    if (destroying_) return;
    if (!state->built) {
      // The cards never set off: they take their slots at once.
      if (reveal) revealMagicAnimationRunning = false;
      // No inner tween exists to finish the payload, so the final layout and the cleanup are done
      // here. The pile pointers are taken before the cleanup, which may release the payload.
      const std::array<Pile*, 2> piles{payload.source.get(), payload.destination.get()};
      ArrangePiles(piles);
      OptimizePileViews(piles);
      CleanupMovePayloadAtAnimationFinish(payload, true);
      return;
    }
    // Cards already in the air run on by themselves. If they were still waiting, completing each
    // inner flight puts its picture at rest and runs its finish, and the last one closes the
    // payload. The handles are copied first, so the loop does not read the shared state while
    // those callbacks run.
    if (state->started) return;
    state->started = true;
    std::vector<platform::Sequence> flights;
    flights.reserve(state->cards.size());
    for (const MovingCard& moving : state->cards) flights.push_back(moving.flight);
    for (platform::Sequence one : flights) one.Kill(true);
  });
  sequence.Pause();
  Keep(sequence);
  return sequence;
}

// Fills one card's empty sequence with its movement. It is called after the picture has moved into
// its dummy, so positions are local to that dummy and rest is the end point in each kind of
// flight.
void BoardAnimator::FillFlight(platform::Sequence& one, CardView& cardView, Flight flight, platform::Vector2 rest,
                               float duration) {
  platform::SceneObject* container = cardView.animationContainer.Get();
  if (!container) return;
  platform::Transform& t = container->GetTransform();
  switch (flight) {
    case Flight::Move:
      one.Insert(0.0f, platform::LocalMoveXY(t, rest, duration).SetEase(platform::Ease::Linear));
      // Runs beside the move, both being inserted at 0, and brings back to full size a picture
      // whose earlier growth was cut short.
      one.Insert(0.0f, platform::ScaleTo(t, 1.0f, duration).SetEase(platform::Ease::Linear));
      return;
    case Flight::MoveAndGrow:
      // The peak comes slightly before the middle: in a flight of 0.4 seconds the card grows for
      // 0.18 and shrinks for 0.22, while the move runs evenly across both.
      one.Insert(0.0f, platform::ScaleTo(t, growAnimationMaxSize, 0.45f * duration).SetEase(platform::Ease::Linear));
      one.Insert(0.45f * duration, platform::ScaleTo(t, 1.0f, 0.55f * duration).SetEase(platform::Ease::Linear));
      one.Insert(0.0f, platform::LocalMoveXY(t, rest, duration).SetEase(platform::Ease::Linear));
      return;
    case Flight::Reveal:
    case Flight::RevealToFoundation: {
      // By the card's own height: its picture hangs in a dummy of another size by now.
      const auto* rect = cardView.GetSceneObject()->GetComponent<platform::RectTransform>();
      const float lift = rect ? rect->GetRect().height : 0.0f;
      // The lift is relative, so it starts from wherever the picture is now. These steps are
      // appended and run one after another, and duration covers only the last of them, the flight
      // to rest.
      one.Append(platform::LocalMoveY(t, lift, magicCardRevealDuration()).SetRelative().SetEase(platform::Ease::Linear));
      one.AppendInterval(magicCardRevealDelayBeforeMove());
      one.Append(platform::LocalMoveXY(t, rest, duration).SetEase(platform::Ease::Linear));
      return;
    }
  }
}

// Counts the flying cards of a payload: a run of three cards calls this three times and leaves a
// count of 3, which InternalTweenFinished brings down by one per landing.
void BoardAnimator::AddInternalTween(const MovePayload& payload) {
  for (auto& [known, count] : runningInternalAnimations) {
    if (known == &payload) {
      ++count;
      return;
    }
  }
  runningInternalAnimations.emplace_back(&payload, 1);
}

// Closes the payload when its last card has landed. The entry stays in the list at zero, and a
// later payload at the same address counts up from there; CustomRelease empties the list. A
// payload that was never counted raises an exception.
void BoardAnimator::InternalTweenFinished(MovePayload& payload) {
  for (auto& [known, count] : runningInternalAnimations) {
    if (known != &payload) continue;
    // The piles stay locked until the last card of the move has landed.
    if (--count > 0) return;
    if (CheckIfShouldLockDeckReset(payload)) {
      if (InputBlocker* blocker = BlockerOf(myBoard)) blocker->UnlockItem(InputBlocker::BlockedComponent::DeckDraw, &payload);
    }
    // Copied before the cleanup, because the payload may be gone when the piles are optimized
    // afterwards.
    const std::array<Pile*, 2> piles{payload.source.get(), payload.destination.get()};
    CleanupMovePayloadAtAnimationFinish(payload, true);
    OptimizePileViews(piles);
    return;
  }
  throw Exception("Finished internal tween but not present in running animations! " + payload.ToString());
}

// ---- The registry ----

void BoardAnimator::UpdateAnimatingCards(const MovePayload& payload, platform::Tween tween) {
  const std::vector<CardView*> views = CardViewsOf(payload);
  if (views.empty()) return;
  // Earlier tweens are ended before the new one is added, so the new one is not yet registered
  // while their finish handlers run.
  KillRunningAnimations(views, payload);
  AddAnimatingCards(views, payload, tween);
}

void BoardAnimator::UpdateAnimatingCard(CardView& cardView, platform::Tween tween, const MovePayload& payload) {
  KillRunningAnimations(cardView, payload);
  AddAnimatingCard(cardView, payload, tween);
}

void BoardAnimator::UpdateCardInAllAnimations(CardView& cardView, platform::Tween tween, const MovePayload& payload) {
  // Registers the tween without ending others. It is called when a move starts, so an older tween
  // of the card can play on through the new move's start delay; UpdateAnimatingCard ends it at
  // set-off.
  AddAnimatingCardInAllAnimations(cardView, payload, tween);
}

void BoardAnimator::UpdateCardInAllAnimations(const MovePayload& payload, platform::Tween tween) {
  const std::vector<CardView*> views = CardViewsOf(payload);
  if (!views.empty()) AddAnimatingCardsInAllAnimations(views, payload, tween);
}

void BoardAnimator::UpdateAnimatingCardsAtAnimationFinish(const MovePayload& payload, const platform::Tween& tween) {
  if (runningAnimations) RemoveAnimatingCards(CardViewsOf(payload), tween);
}

// ---- Drags ----

MovePayload* BoardAnimator::GetDragStartPayloadForDragEndPayload(const MovePayload& dragEnd) const {
  if (dragEnd.cards.empty()) return nullptr;
  for (MovePayload* start : currentDraggingPayloads) {
    // A drag is recognised by its first card, so the end of a run finds its start even though the
    // two are separate payloads.
    if (!start->cards.empty() && start->cards.front() == dragEnd.cards.front()) return start;
  }
  return nullptr;
}

void BoardAnimator::ReleaseDragStartAnimation(const MovePayload& dragEnd) {
  if (dragEnd.moveCardType != Type::DragEnd) return;
  MovePayload* start = GetDragStartPayloadForDragEndPayload(dragEnd);
  if (!start) return;
  // Taken off the list before it is finished, so a finish callback that looks for held drags no
  // longer meets this one.
  std::erase(currentDraggingPayloads, start);
  CleanupMovePayloadAtAnimationFinish(*start, true);
}

// ---- The refusal shake ----

platform::Sequence BoardAnimator::AnimateWrongMove(MovePayload& payload) {
  if (payload.cards.empty()) {
    throw Exception(std::string("Trying to do a wrong animation on movePayload (type=") +
                    MovePayload::TypeName(payload.moveCardType) + ") without cards");
  }
  const CardPtr& first = payload.cards.front();
  const bool oneWayFoundation = IsType(payload.source, Pile::Type::Foundation) && myBoard && myBoard->OneWayFoundationsEnabled();
  SolitaireBoardView* view = myBoardView();
  CardView* target = view ? view->GetCardView(first.get()) : nullptr;
  platform::SceneObject* graphics = target ? target->animationContainer.Get() : nullptr;
  // Face-down cards, cards on one-way foundations and cards without a picture do not shake. Their
  // payload is finished here, and the empty result tells the caller so.
  if (first->face == Card::Face::Down || oneWayFoundation || !graphics) {
    CleanupMovePayloadAtAnimationFinish(payload, false);
    return {};
  }
  const platform::RectTransform* rect = target->animationRectTransform();
  // The swing is a share of the card's width: at a width of 200 and a share of 0.05 the picture
  // goes to +10, then to -10, and back to 0 at the end. Two loops take 4 loop durations plus the
  // closing half, 4.5 in all.
  const float d = (rect ? rect->GetRect().width : 0.0f) * wrongAnimationDistancePercentage;
  platform::Transform& transform = graphics->GetTransform();
  platform::Sequence shake = platform::CreateSequence();
  shake.SetId("wrong_move_" + first->ToString());
  shake.OnStart([this, target, &payload, shake] { UpdateCardInAllAnimations(*target, shake, payload); });
  shake.AppendInterval(payload.animationStartDelay);
  shake.AppendCallback([this, target, &payload, shake] { UpdateAnimatingCard(*target, shake, payload); });
  for (int loop = 0; loop < wrongAnimationLoops; ++loop) {
    shake.Append(platform::LocalMoveX(transform, d, wrongAnimationLoopDuration));
    shake.Append(platform::LocalMoveX(transform, -d, wrongAnimationLoopDuration));
  }
  shake.Append(platform::LocalMoveX(transform, 0.0f, wrongAnimationLoopDuration / 2.0f));
  FinishOnce(shake, [this, target, shake, &payload] {
    // A shake killed in mid-swing would otherwise leave the picture beside its card.
    if (platform::RectTransform* r = target->animationRectTransform()) r->SetAnchoredPosition({});
    UpdateAnimatingCardsAtAnimationFinish(payload, shake);
    CleanupMovePayloadAtAnimationFinish(payload, false);
  });
  shake.Pause();
  return shake;
}

// ---- Flips ----

void BoardAnimator::DoCardFlip(MovePayload& payload, float duration) {
  platform::Sequence flip = AnimateCardFlip(payload, duration);
  if (!flip) return;
  Keep(flip);
  // The turn of a drawn card travels with its draw, after the deck reset.
  if (deckDrawAnimationRunning &&
      (IsType(payload.destination, Pile::Type::DeckDiscard) || payload.moveCardSource == Source::Magnet)) {
    deckResetAnimationQueue.InsertAnimation(flip);
    return;
  }
  if (undoDeckDrawAnimationRunning) {
    deckResetAnimationQueue.AppendAnimation(flip);
    return;
  }
  // A first card is sure to exist here, because AnimateCardFlip returns an empty sequence for a
  // payload without one.
  const CardPtr& first = payload.cards.front();
  // Event cards turn in the same queue that later carries their move to the deck, which keeps the
  // turn ahead of the move. Light and treasure-hunt cards have separate queues and do not wait for
  // each other.
  if (first->AsLightCard()) {
    lightCardRevealAnimationQueue.AppendAnimation(flip);
    return;
  }
  if (first->AsTreasureHuntCard()) {
    huntCardRevealAnimationQueue.AppendAnimation(flip);
    return;
  }
  flip.Play();
}

// Builds the turn of the payload's first card. Each early exit finishes the payload itself and
// returns an empty sequence, so the caller must neither play it nor finish the payload again.
platform::Sequence BoardAnimator::AnimateCardFlip(MovePayload& payload, float duration) {
  const CardPtr first = payload.cards.empty() ? nullptr : payload.cards.front();
  SolitaireBoardView* view = myBoardView();
  CardView* target = view && first ? view->GetCardView(first.get()) : nullptr;
  if (first && deckDrawAnimationRunning && IsType(payload.source, Pile::Type::DeckDraw) && payload.destination &&
      payload.destination->GetCardIndex(first.get()) != 0) {
    // Reset cards other than the one that slides take their face without a turn.
    if (target) target->UpdateUI();
    CleanupMovePayloadAtAnimationFinish(payload, false);
    return {};
  }
  if (undoDeckDrawAnimationRunning && IsType(payload.source, Pile::Type::DeckDraw)) {
    // The undone reset's own turn shows that card's face.
    CleanupMovePayloadAtAnimationFinish(payload, false);
    return {};
  }
  platform::SceneObject* graphics = target ? target->animationContainer.Get() : nullptr;
  if (!first || !first->IsValid() || !graphics) {
    if (target) target->UpdateUI();
    CleanupMovePayloadAtAnimationFinish(payload, false);
    return {};
  }
  // The face is fixed now, while the turn may wait in a queue. A change to the card in the
  // meantime does not alter what this turn shows.
  const CardView::Face face = ViewFace(*first);
  platform::Transform& transform = graphics->GetTransform();
  platform::Sequence flip = platform::CreateSequence();
  flip.SetId("flip_card_" + first->ToString());
  flip.OnStart([this, target, &payload, flip] { UpdateCardInAllAnimations(*target, flip, payload); });
  flip.AppendInterval(payload.animationStartDelay);
  flip.AppendCallback([this, target, &payload, flip] { UpdateAnimatingCard(*target, flip, payload); });
  if (first->cardType == Card::Type::PlayingCard) {
    // Gives the move that uncovered the card a head start. During a magic reveal the wait also
    // covers the lift of the revealed card.
    flip.AppendInterval(flipAnimationDelay());
    if (revealMagicCardAnimation && revealMagicAnimationRunning) flip.AppendInterval(magicCardRevealDuration());
  }
  // The card turns until it stands edge-on, changes its face there, where the swap cannot be seen,
  // and turns back flat. With a duration of 0.2 the swap comes after 0.09 seconds and the way back
  // takes 0.11.
  flip.Append(platform::LocalRotate(transform, {0.0f, -90.0f, 0.0f}, 0.45f * duration).SetEase(platform::Ease::Linear));
  flip.AppendCallback([target, face] { target->ForceUIFace(face); });
  flip.Append(platform::LocalRotate(transform, {0.0f, 0.0f, 0.0f}, 0.55f * duration).SetEase(platform::Ease::Linear));
  FinishOnce(flip, [this, target, flip, face, &payload] {
    // A turn cut short still leaves the card flat, showing its face.
    target->ForceUIFace(face);
    if (platform::SceneObject* g = target->animationContainer.Get()) g->GetTransform().SetLocalEulerAngles({});
    UpdateAnimatingCardsAtAnimationFinish(payload, flip);
    CleanupMovePayloadAtAnimationFinish(payload, false);
  });
  flip.Pause();
  return flip;
}

// ---- Deck resets ----

void BoardAnimator::DoDrawDeckReset(MovePayload& payload, float duration) {
  // The replay of an undone reset joins the queue without clearing it. DoUndoDrawDeckReset has
  // raised the flag before this call arrives.
  if (undoDeckDrawAnimationRunning && payload.moveCardSource == Source::Undo) {
    if (platform::Sequence undo = AnimateUndoDrawDeckReset(payload, duration)) deckResetAnimationQueue.AppendAnimation(undo);
    return;
  }
  // A reset still sliding, and what waited for it, end at once before this one begins.
  deckResetAnimationQueue.Clear();
  if (platform::Sequence reset = AnimateDrawDeckReset(payload, duration)) deckResetAnimationQueue.AppendAnimation(reset);
}

platform::Sequence BoardAnimator::AnimateDrawDeckReset(MovePayload& payload, float duration) {
  CardView* moving = payload.HasCards() && myBoardView() ? myBoardView()->GetCardView(payload.cards.front().get()) : nullptr;
  if (!moving || !moving->animationContainer.Get()) {
    // With no picture to slide, the cards take their slots at once and the payload finishes. The
    // deck flag and the blocks have not been set yet, so nothing needs undoing.
    const std::array<Pile*, 2> piles{payload.destination.get(), payload.source.get()};
    ArrangePiles(piles);
    OptimizePileViews(piles);
    CleanupMovePayloadAtAnimationFinish(payload, true);
    return {};
  }
  // Raised while building, before the sequence plays, so that draws arriving in between are
  // already queued behind the reset.
  deckDrawAnimationRunning = true;
  if (InputBlocker* blocker = BlockerOf(myBoard)) {
    for (auto item : kResetBlocked) blocker->DisableItem(item, this);
  }
  const std::string id = "deck_reset_" + payload.cards.front()->ToString();
  // Filled in by callbacks that run after this method has returned, hence the shared holder. If it
  // is still null at the end, the slide never set off, and FinishDeckSlide then arranges the piles
  // itself.
  auto dummy = std::make_shared<platform::SceneObject*>(nullptr);
  auto slide = std::make_shared<platform::Tween>();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(id);
  sequence.OnStart([this, &payload, sequence] { UpdateCardInAllAnimations(payload, sequence); });
  sequence.AppendInterval(payload.animationStartDelay);
  auto rest = std::make_shared<platform::Vector2>();
  sequence.AppendCallback([this, moving, &payload, sequence, id, dummy, rest] {
    UpdateAnimatingCards(payload, sequence);
    *rest = LiftPicture(*moving);
    // Every card takes its place on the draw pile, unseen but the first, whose picture slides there.
    if (payload.destination) ArrangePileUsingBoardState(*payload.destination, payload, false);
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    HideAllBut(payload, moving);
    *dummy = PrepareCardForAnimation(id, *moving, payload);
  });
  sequence.AppendInterval(flipAnimationDelay());
  // The slide is a tween of its own, because its end point is known only after the picture has
  // been lifted. The outer sequence just waits the same duration, and its finish has to end the
  // slide separately.
  sequence.AppendCallback([moving, duration, slide, rest] {
    if (platform::SceneObject* graphics = moving->animationContainer.Get()) {
      *slide = platform::LocalMoveXY(graphics->GetTransform(), *rest, duration).SetEase(platform::Ease::Linear);
    }
  });
  sequence.AppendInterval(duration);
  FinishOnce(sequence, [this, moving, &payload, sequence, dummy, slide] {
    slide->Kill();
    // Lowered before FinishDeckSlide fires the payload's callback, so draws started from there
    // play at once and do not queue behind a finished reset.
    deckDrawAnimationRunning = false;
    FinishDeckSlide(payload, *moving, sequence, *dummy);
  });
  sequence.Pause();
  Keep(sequence);
  return sequence;
}

void BoardAnimator::HideAllBut(const MovePayload& payload, const CardView* moving) {
  for (CardView* cardView : CardViewsOf(payload)) {
    if (cardView != moving) cardView->GetSceneObject()->SetActive(false);
  }
}

// Moves the picture to the animation layer at its present place on screen, flattens its depth, and
// returns where it rests within its card. The rest is read before the parent changes, as local
// coordinates would mean something else afterwards. A picture already away from its card, still in
// flight for instance, gives {0, 0}.
platform::Vector2 BoardAnimator::LiftPicture(CardView& cardView) {
  platform::SceneObject* graphics = cardView.animationContainer.Get();
  if (!graphics) return {};
  platform::Vector2 rest;
  if (graphics->Parent() == cardView.GetSceneObject()) {
    const platform::Vector3 local = graphics->GetTransform().LocalPosition();
    rest = {local.x, local.y};
  }
  SolitaireBoardView* view = myBoardView();
  if (platform::SceneObject* layer = view ? view->animationContainer.Get() : nullptr) {
    graphics->SetParent(layer, true);
    platform::Transform& t = graphics->GetTransform();
    const platform::Vector3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, 0.0f});
  }
  return rest;
}

// Shared end of a reset and of its undo. The animator's blocks are lifted before the payload's
// callback runs. The pile pointers are copied, because after the cleanup the payload may no longer
// be read.
void BoardAnimator::FinishDeckSlide(MovePayload& payload, CardView& moving, const platform::Tween& sequence,
                                    platform::SceneObject* dummy) {
  if (InputBlocker* blocker = BlockerOf(myBoard)) {
    for (auto item : kResetBlocked) blocker->UnlockItem(item, this);
  }
  if (moving.myCard) PrepareCardAfterAnimation(*moving.myCard, payload);
  UpdateAnimatingCardsAtAnimationFinish(payload, sequence);
  const std::array<Pile*, 2> piles{payload.source.get(), payload.destination.get()};
  // Cut short before it set off: its cards still lie where they were shown.
  if (!dummy) ArrangePiles(piles);
  CleanupMovePayloadAtAnimationFinish(payload, true);
  if (SolitaireBoardView* view = myBoardView()) view->ReturnPooledDummyContainer(dummy);
  OptimizePileViews(piles);
}

// ---- The undo of a deck reset ----

void BoardAnimator::DoUndo(MovePayload& payload) {
  // Only the undo of a deck reset needs preparing here. Any other undo payload has no flight of
  // its own and finishes at once, releasing its piles.
  auto* undo = dynamic_cast<UndoMovePayload*>(&payload);
  if (undo && undo->originalType == Type::DrawDeckReset) {
    DoUndoDrawDeckReset(payload);
    return;
  }
  CleanupMovePayloadAtAnimationFinish(payload, true);
}

void BoardAnimator::DoUndoDrawDeckReset(MovePayload& payload) {
  // The flag must be up before the cleanup below: the payload's callback replays the reset, and
  // DoDrawDeckReset recognises it by this flag and its Undo source. AnimateUndoDrawDeckReset
  // answers through undoResetQueued_, which is why that is cleared first.
  undoDeckDrawAnimationRunning = true;
  InputBlocker* blocker = BlockerOf(myBoard);
  if (blocker) blocker->DisableItem(InputBlocker::BlockedComponent::Undo, this);
  undoResetQueued_ = false;
  // Its finish makes the undo replay the reset, which joins the queue at once.
  CleanupMovePayloadAtAnimationFinish(payload, true);
  if (!undoResetQueued_ && undoDeckDrawAnimationRunning) {
    // No reset came back: undo and draws must not stay held for the rest of the round.
    undoDeckDrawAnimationRunning = false;
    if (blocker) blocker->UnlockItem(InputBlocker::BlockedComponent::Undo, this);
  }
}

platform::Sequence BoardAnimator::AnimateUndoDrawDeckReset(MovePayload& payload, float duration) {
  SolitaireBoardView* boardView = myBoardView();
  // The card that travels is the last of the payload, whereas AnimateDrawDeckReset slides the
  // first.
  CardView* moving = payload.HasCards() && boardView ? boardView->GetCardView(payload.cards.back().get()) : nullptr;
  if (!moving || !moving->animationContainer.Get()) {
    const std::array<Pile*, 2> piles{payload.destination.get(), payload.source.get()};
    ArrangePiles(piles);
    OptimizePileViews(piles);
    CleanupMovePayloadAtAnimationFinish(payload, true);
    // FinishDeckSlide will not run for this reset, so the flag and the Undo block set by
    // DoUndoDrawDeckReset are taken back here.
    undoDeckDrawAnimationRunning = false;
    if (InputBlocker* blocker = BlockerOf(myBoard)) blocker->UnlockItem(InputBlocker::BlockedComponent::Undo, this);
    return {};
  }
  undoResetQueued_ = true;
  undoDeckDrawAnimationRunning = true;
  if (InputBlocker* blocker = BlockerOf(myBoard)) {
    for (auto item : kResetBlocked) blocker->DisableItem(item, this);
  }
  const std::string id = "undo_deck_reset_" + payload.cards.front()->ToString();
  auto dummy = std::make_shared<platform::SceneObject*>(nullptr);
  auto rest = std::make_shared<platform::Vector2>();
  auto slide = std::make_shared<platform::Tween>();
  platform::Transform& turning = moving->animationContainer.Get()->GetTransform();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(id);
  sequence.OnStart([this, &payload, sequence] { UpdateCardInAllAnimations(payload, sequence); });
  sequence.AppendInterval(payload.animationStartDelay);
  sequence.AppendCallback([this, moving, &payload, sequence, id, dummy, rest] {
    if (SolitaireBoardView* view = myBoardView()) {
      if (PileView* drawView = view->GetPileView(payload.source.get())) drawView->SetBackgroundActive(true);
    }
    // The card may be hidden, as HideAllBut leaves those that did not slide in a reset, so it is
    // shown before its picture is lifted.
    moving->GetSceneObject()->SetActive(true);
    UpdateAnimatingCards(payload, sequence);
    *rest = LiftPicture(*moving);
    // The cards are back on the discard pile face up; the one that travels shows its back until it turns.
    if (payload.destination) ArrangePileUsingBoardState(*payload.destination, payload, true);
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    HideAllBut(payload, moving);
    moving->ForceUIFace(CardView::Face::Down);
    *dummy = PrepareCardForAnimation(id, *moving, payload);
  });
  sequence.AppendInterval(flipAnimationDelay());
  sequence.AppendCallback([moving, duration, slide, rest] {
    if (platform::SceneObject* graphics = moving->animationContainer.Get()) {
      *slide = platform::LocalMoveXY(graphics->GetTransform(), *rest, duration).SetEase(platform::Ease::Linear);
    }
  });
  // The turn runs while the separate slide tween moves the same picture. Its two parts, 0.45 and
  // 0.55 of the duration, add up to the length of the slide and take the place of a waiting
  // interval.
  sequence.Append(platform::LocalRotate(turning, {0.0f, -90.0f, 0.0f}, 0.45f * duration).SetEase(platform::Ease::Linear));
  sequence.AppendCallback([moving] { moving->ForceUIFace(CardView::Face::Up); });
  sequence.Append(platform::LocalRotate(turning, {0.0f, 0.0f, 0.0f}, 0.55f * duration).SetEase(platform::Ease::Linear));
  FinishOnce(sequence, [this, moving, &payload, sequence, dummy, slide] {
    // Completes the slide and does not just stop it, so a picture cut short on its way ends at its
    // rest position.
    slide->Kill(true);
    undoDeckDrawAnimationRunning = false;
    // Cut short, the card still lies flat showing its face.
    moving->ForceUIFace(CardView::Face::Up);
    if (platform::SceneObject* g = moving->animationContainer.Get()) g->GetTransform().SetLocalEulerAngles({});
    FinishDeckSlide(payload, *moving, sequence, *dummy);
  });
  sequence.Pause();
  Keep(sequence);
  return sequence;
}

// ---- Event cards into their decks ----

void BoardAnimator::DoLightCardMoveAndGrow(MovePayload& payload, float duration) {
  lightCardRevealAnimationQueue.AppendAnimation(AnimateLightCardMoveAndGrow(payload, duration));
}

void BoardAnimator::DoTreasureHuntCardMoveAndGrow(MovePayload& payload, float duration) {
  huntCardRevealAnimationQueue.AppendAnimation(AnimateTreasureHuntCardMoveAndGrow(payload, duration));
}

platform::Sequence BoardAnimator::AnimateLightCardMoveAndGrow(MovePayload& payload, float duration) {
  return AnimateEventCardMoveAndGrow(payload, duration, EventCard::Light);
}

platform::Sequence BoardAnimator::AnimateTreasureHuntCardMoveAndGrow(MovePayload& payload, float duration) {
  return AnimateEventCardMoveAndGrow(payload, duration, EventCard::TreasureHunt);
}

platform::Sequence BoardAnimator::AnimateEventCardMoveAndGrow(MovePayload& payload, float duration, EventCard kind) {
  const CardPtr first = payload.HasCards() ? payload.cards.front() : nullptr;
  if (!first || !first->IsValid()) {
    CleanupMovePayloadAtAnimationFinish(payload, false);
    return {};
  }
  const std::string id =
      (kind == EventCard::Light ? "light_card_move_and_grow_" : "hunt_card_move_and_grow_") + first->ToString();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(id);
  // This sequence handles timing and piles only. The face is handed to the light or treasure-hunt
  // animator, which shows it on its own, so the payload finishes after the given duration and does
  // not wait for that show to end.
  sequence.AppendInterval(payload.animationStartDelay);
  sequence.AppendCallback([this, first, id, kind, &payload] {
    SolitaireBoardView* boardView = myBoardView();
    CardView* cardView = boardView ? boardView->GetCardView(first.get()) : nullptr;
    auto* eventView = dynamic_cast<EventCardView*>(cardView);
    platform::SceneObject* face = eventView ? eventView->GetCardFaceGO() : nullptr;
    if (face) {
      // The face leaves the card for the animation layer; the card itself goes to its deck unseen.
      platform::SceneObject* dummy = boardView->GetDummyContainerOnAnimationLayer(id, cardView->GetSceneObject(), false);
      face->SetParent(dummy, true);
      if (platform::SceneObject* graphics = cardView->animationContainer.Get()) graphics->SetActive(false);
      cardView->GetSceneObject()->SetActive(false);
      if (kind == EventCard::Light) {
        if (LightCardView* light = cardView->AsLightCardView(); light && lightAnimator) lightAnimator->AnimateLightCard(*light, dummy);
      } else if (TreasureHuntCardView* hunt = cardView->AsTreasureHuntCardView(); hunt && treasureHuntAnimator) {
        treasureHuntAnimator->AnimateTreasureHuntCard(*hunt, dummy);
      }
      boardView->RemoveDummyContainer(dummy);
    }
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    if (payload.destination && payload.destination != payload.source) {
      ArrangePileUsingBoardState(*payload.destination, payload, false);
    }
    OptimizePileViews(std::array<Pile*, 2>{payload.source.get(), payload.destination.get()});
  });
  sequence.AppendInterval(oneFrameDelay);
  sequence.AppendInterval(duration);
  FinishOnce(sequence, [this, &payload] {
    CleanupMovePayloadAtAnimationFinish(payload, true);
  });
  sequence.Pause();
  Keep(sequence);
  return sequence;
}

// ---- Board fades ----

std::vector<std::vector<CardView*>> BoardAnimator::GetFadeAnimationOrder() {
  // Group 0 holds the shown cards of the foundations, discard and draw piles; group k holds the
  // k-th valid card of each tableau pile. Tableaus of 1, 2 and 3 cards give groups of 3, 2 and 1.
  // Starting with one group also keeps the division by groups.size() in both fades away from zero.
  std::vector<std::vector<CardView*>> groups(1);
  SolitaireBoardView* view = myBoardView();
  if (!view || !myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return groups;
  const BoardState& state = *myBoard->boardController->boardState;
  auto addShown = [&](const Pile& pile) {
    for (const CardPtr& card : pile.cards) {
      CardView* cardView = card->IsValid() ? view->GetCardView(card.get()) : nullptr;
      if (cardView && cardView->GetSceneObject()->ActiveSelf()) groups[0].push_back(cardView);
    }
  };
  for (const PilePtr& foundation : state.GetFoundations()) addShown(*foundation);
  addShown(state.GetDiscardPile());
  addShown(state.GetDrawPile());
  for (const PilePtr& tableau : state.GetTableauPiles()) {
    std::size_t k = 0;
    for (const CardPtr& card : tableau->cards) {
      // Invalid cards do not advance k, so the cards above them move down one group.
      if (!card->IsValid()) continue;
      ++k;
      if (groups.size() < k) throw Exception("Cannot do start board fade in animation. Indices are messed up!");
      if (groups.size() == k) groups.emplace_back();
      if (CardView* cardView = view->GetCardView(card.get())) groups[k].push_back(cardView);
    }
  }
  return groups;
}

void BoardAnimator::FadeInAllCards(Callback startCallback, Callback finishCallback) {
  const auto groups = GetFadeAnimationOrder();
  const float half = allCardFadeInDuration * 0.5f;
  // Each fade takes half the total, and the starts are spread over the other half. With a total of
  // 1.0 and five groups the step is 0.1: the groups start at 0 to 0.4 and the last ends at 0.9.
  // Empty groups take no step, so they shorten the whole.
  const float step = (allCardFadeInDuration - half) / static_cast<float>(groups.size());
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetDelay(allCardFadeInDelay);
  sequence.AppendCallback([start = std::move(startCallback)] {
    if (start) start();
  });
  float t = 0.0f;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    for (CardView* cardView : group) {
      if (platform::Tween fade = FadeIn(*cardView, half)) sequence.Insert(t, fade);
    }
    t += step;
  }
  sequence.AppendCallback([finish = std::move(finishCallback)] {
    if (finish) finish();
  });
  Keep(sequence);
}

void BoardAnimator::FadeOutAllCards(Callback callback) {
  // The pile backgrounds are switched on before the fade, so that empty slots remain visible as
  // the cards disappear.
  EnablePilesBackground();
  const auto groups = GetFadeAnimationOrder();
  const float half = allCardFadeOutDuration * 0.5f;
  const float step = (allCardFadeOutDuration - half) / static_cast<float>(groups.size());
  platform::Sequence sequence = platform::CreateSequence();
  float t = 0.0f;
  // Runs through the groups backwards: the cards furthest up the tableau piles go first, and the
  // foundations, discard and draw piles last.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (group->empty()) continue;
    for (CardView* cardView : *group) {
      if (platform::Tween fade = FadeOut(*cardView, half)) sequence.Insert(t, fade);
    }
    t += step;
  }
  sequence.AppendCallback([done = std::move(callback)] {
    if (done) done();
  });
  Keep(sequence);
}

void BoardAnimator::EnablePilesBackground() {
  SolitaireBoardView* view = myBoardView();
  if (!view) return;
  if (view->discardPile) view->discardPile->SetBackgroundActive(true);
  if (view->drawPile) view->drawPile->SetBackgroundActive(true);
  for (PileView* pile : view->tableauPiles) {
    if (pile) pile->SetBackgroundActive(true);
  }
  for (PileView* pile : view->foundationPiles) {
    if (pile) pile->SetBackgroundActive(true);
  }
}

// ---- Release ----

bool BoardAnimator::AnimationsSettled() const {
  // A held drag counts as unsettled too, since its DragStart payload stays in inFlight_ until the
  // drag ends. The flags and queues cover sequences that are waiting or still closing.
  return BoardAnimatorWithoutAnimations::AnimationsSettled() && inFlight_.empty() && !revealMagicAnimationRunning &&
         !deckDrawAnimationRunning && !undoDeckDrawAnimationRunning && deckResetAnimationQueue.Count() == 0 &&
         lightCardRevealAnimationQueue.Count() == 0 && huntCardRevealAnimationQueue.Count() == 0;
}

void BoardAnimator::CancelHintAnimation() {
  if (hintAnimator) hintAnimator->CancelHintAnimation();
}

void BoardAnimator::CustomRelease() {
  // The reset and what waits for it end first; moves that have not set off land at once; drags
  // still held let go; then the base completes every registered card tween, finishing its payload.
  deckResetAnimationQueue.Clear();
  lightCardRevealAnimationQueue.Clear();
  huntCardRevealAnimationQueue.Clear();
  // The list is swapped out first, because completing a tween runs callbacks that may start new
  // ones, and Keep would then change the list during the loop.
  for (platform::Tween tween : std::exchange(made_, {})) {
    if (tween.IsActive()) tween.Kill(true);
  }
  for (MovePayload* start : std::exchange(currentDraggingPayloads, {})) CleanupMovePayloadAtAnimationFinish(*start, true);
  if (hintAnimator) hintAnimator->CustomRelease();
  // Faces still on show finish at once: destroyed, the board let go, the finish announced.
  if (lightAnimator) lightAnimator->CustomRelease();
  if (treasureHuntAnimator) treasureHuntAnimator->CustomRelease();
  BoardAnimatorWithoutAnimations::CustomRelease();
  // Cleared only after the base has ended the card tweens: their finish handlers still look up
  // their count here, and InternalTweenFinished throws when it is missing.
  runningInternalAnimations.clear();
  // Payloads that no finish has claimed by now are handed back without their finish callback.
  for (MovePayload* payload : std::exchange(inFlight_, {})) payload->Release();
}

}  // namespace Quenfold::BoardV2::Animations
