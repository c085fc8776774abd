#include "board_view/board_animator.h"

#include <algorithm>
#include <memory>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/hint_animator.h"
#include "board_view/card_view.h"
#include "board_view/pile_view.h"
#include "board_view/pile_view_height_calculator.h"
#include "board_view/smarter_drag_and_touch.h"
#include "board_view/solitaire_board_view.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "round/game_klondike_base.h"

namespace Quenfold::BoardV2::Animations {

using Type = MovePayload::Type;

BoardAnimator::BoardAnimator(SolitaireBoardModel* owner)
    : BoardAnimatorWithoutAnimations(owner), hintAnimator(std::make_unique<HintAnimator>(owner)) {}

BoardAnimator::~BoardAnimator() {
  deckReset_.Kill();
  for (auto& [waiting, move] : afterDeckReset_) waiting.Kill();
  for (auto& [move, payload] : pendingMoves_) move.Kill();
  for (auto& [view, tween] : cardTweens_) tween.Kill();
  for (platform::Tween& fade : fades_) fade.Kill();
}

void BoardAnimator::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<BoardAnimatorWithoutAnimations> {
                                            return std::make_unique<BoardAnimator>(board);
                                          });
}

namespace {
const bool registered = (BoardAnimator::Register(), true);

CardView::Face ViewFace(const Card& card) {
  return card.face == Card::Face::Up ? CardView::Face::Up : CardView::Face::Down;
}
}  // namespace

SolitaireBoardView* BoardAnimator::myBoardView() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  return game && board ? game->GetBoardView(board) : nullptr;
}

bool BoardAnimator::GameStarted() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  return game && game->gameStarted();
}

void BoardAnimator::ArrangeAllPiles() {
  if (!board || !board->boardController || !board->boardController->boardState) return;
  for (const auto& [type, piles] : board->boardController->boardState->Piles()) {
    for (const PilePtr& pile : piles) ArrangePile(*pile, true);
  }
}

void BoardAnimator::ArrangePile(Pile& pile, bool updateUI) {
  SolitaireBoardView* view = myBoardView();
  PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr;
  PileView* pileView = view ? view->GetPileView(&pile) : nullptr;
  if (!layout || !pileView) return;
  const std::vector<platform::Vector3>& positions = layout->GetCardPositions(pile);
  for (std::size_t i = 0; i < pile.cards.size() && i < positions.size(); ++i) {
    CardView* cardView = view->GetCardView(pile.cards[i].get());
    if (!cardView) continue;
    if (updateUI) cardView->UpdateUI();
    pileView->AddCard(*cardView, static_cast<int>(i), positions[i]);
  }
  pileView->SetHeight(layout->GetPileHeight(pile));
}

void BoardAnimator::ArrangePileUsingBoardState(Pile& pile, const MovePayload& payload, bool updateUI) {
  SolitaireBoardView* view = myBoardView();
  PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr;
  PileView* pileView = view ? view->GetPileView(&pile) : nullptr;
  if (!layout || !pileView || !board || !board->boardController) return;
  const PilePtr after = payload.boardStateAfter ? payload.boardStateAfter->GetPile(&pile) : nullptr;
  Pile& shown = after ? *after : pile;
  const BoardState& live = *board->boardController->boardState;
  const std::vector<platform::Vector3>& positions = layout->GetCardPositions(shown);
  if (positions.size() != shown.cards.size()) throw Exception("Card count mismatch");
  for (std::size_t i = 0; i < shown.cards.size(); ++i) {
    CardPtr card = after ? live.GetCard(shown.cards[i].get()) : shown.cards[i];
    CardView* cardView = card ? view->GetCardView(card.get()) : nullptr;
    if (!cardView) continue;
    if (updateUI) cardView->UpdateUI();
    pileView->AddCard(*cardView, static_cast<int>(i), positions[i]);
  }
  pileView->SetHeight(layout->GetPileHeight(shown));
}

void BoardAnimator::Animate(MovePayload& payload) {
  if (!GameStarted() || payload.moveCardType == Type::BatteryRefill) {
    BoardAnimatorWithoutAnimations::Animate(payload);
    return;
  }
  if (payload.moveCardSource == MovePayload::Source::Hint) {
    // The hint animator shows and finishes hints; the board stays as it is.
    if (hintAnimator) hintAnimator->AnimateHint(payload);
    return;
  }
  if (payload.isValid) {
    BoardAnimatorWithoutAnimations::Animate(payload);
    return;
  }
  if (payload.moveCardType == Type::DragStart) OnDragStart(payload);
  if (payload.moveCardType == Type::DragEnd) BoardDragHandler::OnDragEnd(payload);
  AnimateRefused(payload);
}

void BoardAnimator::PlayAnimation(MovePayload& payload) {
  if (!GameStarted()) {
    // The deal is laid out at once.
    if (payload.moveCardType != Type::DragStart) {
      if (payload.source) ArrangePile(*payload.source, true);
      if (payload.destination && payload.destination != payload.source) ArrangePile(*payload.destination, true);
    }
    FinishAnimation(payload);
    return;
  }
  AnimateValid(payload);
}

void BoardAnimator::AnimateValid(MovePayload& payload) {
  const float duration = GetCardAnimationDuration(payload);
  switch (payload.moveCardType) {
    case Type::Magic:
    case Type::FreeMagic:
      DoMagic(payload, duration);
      return;
    case Type::FaceUp:
    case Type::FaceDown:
      if (platform::Sequence flip = AnimateCardFlip(payload, flipAnimationDuration)) {
        // The turn of a drawn card travels with its draw, after the deck reset.
        const bool waits = deckDrawAnimationRunning &&
                           ((payload.destination && payload.destination->type == Pile::Type::DeckDiscard) ||
                            payload.moveCardSource == MovePayload::Source::Magnet);
        if (waits) {
          afterDeckReset_.emplace_back(flip, nullptr);
        } else {
          flip.Play();
        }
      }
      return;
    case Type::DragStart:
      // Finished when its drag ends; until then it holds its pile.
      currentDraggingPayloads.push_back(&payload);
      return;
    case Type::DragEnd:
      ReleaseDragStartAnimation(payload);
      DoCardMoveRegular(payload, duration);
      return;
    case Type::DrawDeckReset:
      DoDrawDeckReset(payload, duration);
      return;
    case Type::PileToPile:
    case Type::CardTap:
      DoCardMoveRegular(payload, duration);
      return;
    case Type::LightCardGrow:
    case Type::TreasureHuntCardGrow:
      if (payload.source) ArrangePile(*payload.source, true);
      if (payload.destination && payload.destination != payload.source) ArrangePile(*payload.destination, true);
      CleanupMovePayloadAtAnimationFinish(payload);
      return;
    default:
      CleanupMovePayloadAtAnimationFinish(payload);
      return;
  }
}

void BoardAnimator::AnimateRefused(MovePayload& payload) {
  switch (payload.moveCardType) {
    case Type::DragStart:
    case Type::CardTap:
      if (platform::Sequence shake = AnimateWrongMove(payload)) shake.Play();
      return;
    case Type::DragEnd:
      ReleaseDragStartAnimation(payload);
      // The lifted cards fly back to their pile, which the model left them in.
      AnimateCardsMove(payload, GetCardAnimationDuration(payload), false).Play();
      return;
    default:
      CleanupMovePayloadAtAnimationFinish(payload);
      return;
  }
}

void BoardAnimator::CleanupMovePayloadAtAnimationFinish(MovePayload& payload) {
  // A valid payload holds its piles while it animates; a refused one holds nothing.
  if (payload.isValid) {
    FinishAnimation(payload);
    return;
  }
  payload.TriggerAnimationFinishedCallback();
  payload.Release();
}

void BoardAnimator::DoCardMoveRegular(MovePayload& payload, float duration) {
  const bool toFoundation = payload.destination && payload.destination->type == Pile::Type::Foundation;
  const Pile::Type from = payload.source ? payload.source->type : Pile::Type::Initial;
  const Pile::Type to = payload.destination ? payload.destination->type : Pile::Type::Initial;
  const bool draw = from == Pile::Type::DeckDraw && to == Pile::Type::DeckDiscard;
  const bool magnetHome = payload.moveCardSource == MovePayload::Source::Magnet && from == Pile::Type::DeckDiscard &&
                          to == Pile::Type::Foundation;
  if (deckDrawAnimationRunning && (draw || magnetHome)) {
    afterDeckReset_.emplace_back(AnimateCardsMove(payload, duration, false), &payload);
    return;
  }
  AnimateCardsMove(payload, duration, toFoundation && payload.moveCardType != Type::DragEnd).Play();
}

void BoardAnimator::DoMagic(MovePayload& payload, float duration) {
  const bool toFoundation = payload.destination && payload.destination->type == Pile::Type::Foundation;
  if (!revealMagicCardAnimation) {
    AnimateCardsMove(payload, duration, toFoundation).Play();
    return;
  }
  // The card first rises by its height and waits, then flies; it does not grow.
  revealMagicAnimationRunning = true;
  const float lift = magicCardRevealDuration + Duration("magic_card_reveal_delay_before_move");
  payload.animationStartDelay += lift;
  platform::Sequence move = AnimateCardsMove(payload, duration, false);
  move.OnComplete([this] { revealMagicAnimationRunning = false; });
  move.Play();
}

void BoardAnimator::ReleaseDragStartAnimation(const MovePayload& dragEnd) {
  if (dragEnd.moveCardType != Type::DragEnd || dragEnd.cards.empty()) return;
  auto it = std::find_if(currentDraggingPayloads.begin(), currentDraggingPayloads.end(), [&dragEnd](MovePayload* start) {
    return !start->cards.empty() && start->cards.front() == dragEnd.cards.front();
  });
  if (it == currentDraggingPayloads.end()) return;
  MovePayload* start = *it;
  currentDraggingPayloads.erase(it);
  CleanupMovePayloadAtAnimationFinish(*start);
}

void BoardAnimator::OnDragStart(MovePayload& payload) {
  BoardAnimatorWithoutAnimations::OnDragStart(payload);
  SolitaireBoardView* view = myBoardView();
  platform::SceneObject* layer = view ? view->animationContainer.Get() : nullptr;
  if (!payload.isValid || !layer) return;
  // Each card of the run hangs under the one before it, so moving the first moves them all.
  platform::SceneObject* parent = layer;
  for (const CardPtr& card : payload.cards) {
    CardView* cardView = view->GetCardView(card.get());
    if (!cardView) continue;
    cardView->GetSceneObject()->SetParent(parent, true);
    cardView->GetSceneObject()->SetAsLastSibling();
    parent = cardView->GetSceneObject();
  }
}

void BoardAnimator::OnDragEnd(MovePayload& payload) {
  BoardAnimatorWithoutAnimations::OnDragEnd(payload);
  // Once the round runs, the drop is tweened; before it a refused drop goes straight back.
  if (GameStarted() || payload.isValid || payload.cards.empty() || !board || !board->boardController) return;
  if (PilePtr home = board->boardController->boardState->GetPileForCard(payload.cards.front().get())) {
    ArrangePile(*home, true);
  }
}

void BoardAnimator::CustomRelease() {
  // What waits for a deck reset and the reset itself end at once; moves that have not set off
  // finish where they are; every running tween jumps to its end, so the payloads it holds finish.
  EmptyDeckResetQueue();
  for (auto& [move, payload] : std::exchange(pendingMoves_, {})) {
    move.Kill();
    CleanupMovePayloadAtAnimationFinish(*payload);
  }
  const auto running = cardTweens_;
  for (const auto& [view, tween] : running) {
    platform::Tween t = tween;
    t.Kill(true);
  }
  cardTweens_.clear();
  for (MovePayload* start : std::exchange(currentDraggingPayloads, {})) CleanupMovePayloadAtAnimationFinish(*start);
  for (platform::Tween& fade : fades_) fade.Kill();
  fades_.clear();
  runningInternalAnimations.clear();
  if (hintAnimator) hintAnimator->CustomRelease();
  BoardAnimatorWithoutAnimations::CustomRelease();
}

void BoardAnimator::CancelHintAnimation() {
  if (hintAnimator) hintAnimator->CancelHintAnimation();
}

// Card moves.

void BoardAnimator::LiftOntoAnimationLayer(CardView& view) {
  SolitaireBoardView* boardView = myBoardView();
  platform::SceneObject* layer = boardView ? boardView->animationContainer.Get() : nullptr;
  platform::SceneObject* graphics = view.animationContainer.Get();
  if (!layer || !graphics) return;
  graphics->SetParent(layer, true);
  graphics->SetAsLastSibling();
}

void BoardAnimator::PutBack(CardView& view) {
  platform::SceneObject* graphics = view.animationContainer.Get();
  if (!graphics) return;
  if (graphics->Parent() != view.GetSceneObject()) {
    graphics->SetParent(view.GetSceneObject());
    graphics->SetSiblingIndex(0);
  }
  graphics->GetTransform().ResetLocal();
  // The picture fills its card: its place in the card is its anchors' own.
  if (platform::RectTransform* rect = view.animationRectTransform()) rect->SetAnchoredPosition({});
}

void BoardAnimator::StartCardAnimation(CardView& view, platform::Tween tween) {
  if (view.cardViewInput) view.cardViewInput->inputEnabled = false;
  cardTweens_.emplace_back(&view, tween);
}

void BoardAnimator::EndCardAnimation(CardView& view, platform::Tween tween) {
  std::erase_if(cardTweens_, [&](const auto& entry) { return entry.first == &view && entry.second == tween; });
  const bool busy = std::any_of(cardTweens_.begin(), cardTweens_.end(),
                                [&view](const auto& entry) { return entry.first == &view; });
  if (!busy && view.cardViewInput) view.cardViewInput->inputEnabled = true;
}

void BoardAnimator::AddInternalTween(const MovePayload& payload) {
  for (auto& [known, count] : runningInternalAnimations) {
    if (known == &payload) {
      ++count;
      return;
    }
  }
  runningInternalAnimations.emplace_back(&payload, 1);
}

void BoardAnimator::InternalTweenFinished(MovePayload& payload) {
  for (auto& [known, count] : runningInternalAnimations) {
    if (known != &payload) continue;
    if (--count == 0) CleanupMovePayloadAtAnimationFinish(payload);
    return;
  }
  throw Exception("Finished internal tween but not present in running animations! " + payload.ToString());
}

platform::Sequence BoardAnimator::AnimateCardsMove(MovePayload& payload, float duration, bool grow) {
  platform::Sequence sequence = platform::CreateSequence();
  std::string id = grow ? "card_move_and_grow_" : "card_move_";
  if (!payload.cards.empty()) id += payload.cards.front()->ToString();
  if (!grow && payload.source && payload.destination) {
    id += std::string("_") + Pile::TypeName(payload.source->type) + "_" + Pile::TypeName(payload.destination->type);
  }
  if (payload.moveCardSource == MovePayload::Source::Undo) id = "undo_" + id;
  sequence.SetId(id);
  sequence.AppendInterval(payload.animationStartDelay);
  pendingMoves_.emplace_back(sequence, &payload);
  sequence.AppendCallback([this, &payload, duration, grow, sequence] {
    std::erase_if(pendingMoves_, [&sequence](const auto& entry) { return entry.first == sequence; });
    SolitaireBoardView* view = myBoardView();
    std::vector<CardView*> views;
    if (view) {
      for (const CardPtr& card : payload.cards) {
        if (CardView* cardView = view->GetCardView(card.get())) views.push_back(cardView);
      }
    }
    if (views.empty()) {
      CleanupMovePayloadAtAnimationFinish(payload);
      return;
    }
    // A card still flying from an earlier move lands first; its picture then leaves from there.
    for (CardView* cardView : views) {
      const auto earlier = cardTweens_;
      for (const auto& [other, tween] : earlier) {
        if (other != cardView) continue;
        platform::Tween t = tween;
        t.Kill(true);
      }
    }
    // Where each picture rests in its card, to aim the flight at.
    std::vector<platform::Vector3> rest;
    for (CardView* cardView : views) {
      platform::SceneObject* graphics = cardView->animationContainer.Get();
      rest.push_back(graphics && graphics->Parent() == cardView->GetSceneObject() ? graphics->GetTransform().LocalPosition()
                                                                                  : platform::Vector3{});
      LiftOntoAnimationLayer(*cardView);
    }
    // The card views take their new slots; their pictures stay where they were shown.
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    if (payload.destination && payload.destination != payload.source) {
      ArrangePileUsingBoardState(*payload.destination, payload, false);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
      CardView& cardView = *views[i];
      platform::SceneObject* graphics = cardView.animationContainer.Get();
      if (!graphics) continue;
      platform::Sequence flight = platform::CreateSequence();
      flight.SetId("InternalTween_" + payload.cards[i]->ToString() + "_" + std::to_string(i));
      flight.SetDelay(oneFrameDelay);
      const platform::Vector3 slot = cardView.GetSceneObject()->GetTransform().TransformPoint(rest[i]);
      flight.Insert(0.0f, platform::MoveXY(graphics->GetTransform(), {slot.x, slot.y}, duration).SetEase(platform::Ease::Linear));
      if (grow) {
        flight.Insert(0.0f, platform::ScaleTo(graphics->GetTransform(), growAnimationMaxSize, 0.45f * duration)
                                .SetEase(platform::Ease::Linear));
        flight.Insert(0.45f * duration,
                      platform::ScaleTo(graphics->GetTransform(), 1.0f, 0.55f * duration).SetEase(platform::Ease::Linear));
      }
      AddInternalTween(payload);
      flight.OnComplete([this, &cardView, flight, &payload]() mutable {
        PutBack(cardView);
        EndCardAnimation(cardView, flight);
        InternalTweenFinished(payload);
      });
      StartCardAnimation(cardView, flight);
      flight.Play();
    }
  });
  sequence.AppendInterval(oneFrameDelay + duration);
  sequence.Pause();
  return sequence;
}

// Deck resets.

void BoardAnimator::PlayAfterDeckReset() {
  for (auto& [waiting, move] : std::exchange(afterDeckReset_, {})) waiting.Play();
}

void BoardAnimator::EmptyDeckResetQueue() {
  // In the order they were queued: the reset first, then what waited for it.
  auto queued = std::exchange(afterDeckReset_, {});
  if (deckReset_.IsActive()) deckReset_.Kill(true);
  for (auto& [waiting, move] : queued) {
    if (!move) {
      waiting.Kill(true);
      continue;
    }
    waiting.Kill();
    std::erase_if(pendingMoves_, [&waiting](const auto& entry) { return entry.first == waiting; });
    CleanupMovePayloadAtAnimationFinish(*move);
  }
}

void BoardAnimator::DoDrawDeckReset(MovePayload& payload, float duration) {
  // What waits for a reset ends at once, and so does a reset still sliding, before this one begins.
  EmptyDeckResetQueue();
  SolitaireBoardView* view = myBoardView();
  CardView* moving = view && payload.HasCards() ? view->GetCardView(payload.cards.front().get()) : nullptr;
  if (!moving || !moving->animationContainer.Get()) {
    if (payload.destination) ArrangePile(*payload.destination, true);
    CleanupMovePayloadAtAnimationFinish(payload);
    return;
  }
  deckDrawAnimationRunning = true;
  auto* blocker = board && board->managers ? board->managers->GetComponent<InputBlocker>() : nullptr;
  if (blocker) {
    for (auto item : {InputBlocker::BlockedComponent::Undo, InputBlocker::BlockedComponent::DeckDraw,
                      InputBlocker::BlockedComponent::Magic}) {
      blocker->DisableItem(item, this);
    }
  }
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId("deck_reset_" + payload.cards.front()->ToString());
  sequence.AppendInterval(payload.animationStartDelay);
  auto rest = std::make_shared<platform::Vector3>();
  sequence.AppendCallback([this, &payload, moving, rest, sequence] {
    const auto earlier = cardTweens_;
    for (const auto& [other, tween] : earlier) {
      if (other != moving || tween == sequence) continue;
      platform::Tween t = tween;
      t.Kill(true);
    }
    platform::SceneObject* graphics = moving->animationContainer.Get();
    if (graphics && graphics->Parent() == moving->GetSceneObject()) *rest = graphics->GetTransform().LocalPosition();
    LiftOntoAnimationLayer(*moving);
    // Every card takes its place on the draw pile; the first one's picture slides there.
    if (payload.destination) ArrangePileUsingBoardState(*payload.destination, payload, false);
    if (payload.source) ArrangePileUsingBoardState(*payload.source, payload, false);
    StartCardAnimation(*moving, sequence);
  });
  sequence.AppendInterval(Duration("flip_animation_delay"));
  sequence.AppendCallback([this, moving, rest, duration] {
    platform::SceneObject* graphics = moving->animationContainer.Get();
    if (!graphics) return;
    const platform::Vector3 slot = moving->GetSceneObject()->GetTransform().TransformPoint(*rest);
    platform::Tween slide = platform::MoveXY(graphics->GetTransform(), {slot.x, slot.y}, duration).SetEase(platform::Ease::Linear);
    slide.Play();
  });
  sequence.AppendInterval(duration);
  sequence.OnComplete([this, &payload, moving, sequence, blocker] {
    deckDrawAnimationRunning = false;
    if (blocker && board && board->managers) {
      for (auto item : {InputBlocker::BlockedComponent::Undo, InputBlocker::BlockedComponent::DeckDraw,
                        InputBlocker::BlockedComponent::Magic}) {
        blocker->UnlockItem(item, this);
      }
    }
    if (platform::SceneObject* graphics = moving->animationContainer.Get()) platform::KillTarget(graphics);
    PutBack(*moving);
    EndCardAnimation(*moving, sequence);
    CleanupMovePayloadAtAnimationFinish(payload);
    PlayAfterDeckReset();
  });
  deckReset_ = sequence;
  sequence.Play();
}

// The refusal shake.

platform::Sequence BoardAnimator::AnimateWrongMove(MovePayload& payload) {
  if (payload.cards.empty()) {
    throw Exception(std::string("Trying to do a wrong animation on movePayload (type=") +
                    MovePayload::TypeName(payload.moveCardType) + ") without cards");
  }
  const CardPtr& first = payload.cards.front();
  const bool oneWayFoundation = payload.source && payload.source->type == Pile::Type::Foundation && board &&
                                board->OneWayFoundationsEnabled();
  SolitaireBoardView* view = myBoardView();
  CardView* target = view ? view->GetCardView(first.get()) : nullptr;
  platform::SceneObject* graphics = target ? target->animationContainer.Get() : nullptr;
  if (first->face == Card::Face::Down || oneWayFoundation || !graphics) {
    CleanupMovePayloadAtAnimationFinish(payload);
    return {};
  }
  const platform::RectTransform* rect = target->animationRectTransform();
  const float d = (rect ? rect->GetRect().width : 0.0f) * wrongAnimationDistancePercentage;
  platform::Transform& transform = graphics->GetTransform();
  platform::Sequence shake = platform::CreateSequence();
  shake.SetId("wrong_move_" + first->ToString());
  shake.AppendInterval(payload.animationStartDelay);
  shake.AppendCallback([this, target, shake]() mutable {
    const auto earlier = cardTweens_;
    for (const auto& [other, tween] : earlier) {
      if (other != target || tween == shake) continue;
      platform::Tween t = tween;
      t.Kill(true);
    }
    StartCardAnimation(*target, shake);
  });
  for (int loop = 0; loop < wrongAnimationLoops; ++loop) {
    shake.Append(platform::LocalMoveX(transform, d, wrongAnimationLoopDuration));
    shake.Append(platform::LocalMoveX(transform, -d, wrongAnimationLoopDuration));
  }
  shake.Append(platform::LocalMoveX(transform, 0.0f, wrongAnimationLoopDuration / 2.0f));
  shake.OnComplete([this, target, graphics = platform::Handle<platform::SceneObject>(graphics), shake, &payload] {
    if (graphics.Get()) {
      if (platform::RectTransform* rect = target->animationRectTransform()) rect->SetAnchoredPosition({});
    }
    EndCardAnimation(*target, shake);
    CleanupMovePayloadAtAnimationFinish(payload);
  });
  shake.Pause();
  return shake;
}

// Flips.

platform::Sequence BoardAnimator::AnimateCardFlip(MovePayload& payload, float duration) {
  SolitaireBoardView* view = myBoardView();
  const CardPtr first = payload.cards.empty() ? nullptr : payload.cards.front();
  CardView* target = view && first ? view->GetCardView(first.get()) : nullptr;
  platform::SceneObject* graphics = target ? target->animationContainer.Get() : nullptr;
  if (!first || !first->IsValid() || !graphics) {
    if (target) target->UpdateUI();
    CleanupMovePayloadAtAnimationFinish(payload);
    return {};
  }
  if (deckDrawAnimationRunning && payload.source && payload.source->type == Pile::Type::DeckDraw && payload.destination &&
      payload.destination->GetCardIndex(first.get()) != 0) {
    // Reset cards other than the one that slides take their face without a turn.
    target->UpdateUI();
    CleanupMovePayloadAtAnimationFinish(payload);
    return {};
  }
  const CardView::Face face = ViewFace(*first);
  platform::Transform& transform = graphics->GetTransform();
  platform::Sequence flip = platform::CreateSequence();
  flip.SetId("flip_card_" + first->ToString());
  flip.AppendInterval(payload.animationStartDelay);
  flip.AppendCallback([this, target, flip] { StartCardAnimation(*target, flip); });
  const bool eventCard = first->cardType != Card::Type::PlayingCard;
  if (!eventCard) {
    flip.AppendInterval(Duration("flip_animation_delay"));
    if (revealMagicCardAnimation && revealMagicAnimationRunning) flip.AppendInterval(magicCardRevealDuration);
  }
  flip.Append(platform::LocalRotate(transform, {0.0f, -90.0f, 0.0f}, 0.45f * duration).SetEase(platform::Ease::Linear));
  flip.AppendCallback([target, face] { target->ForceUIFace(face); });
  flip.Append(platform::LocalRotate(transform, {0.0f, 0.0f, 0.0f}, 0.55f * duration).SetEase(platform::Ease::Linear));
  flip.OnComplete([this, target, flip, &payload] {
    EndCardAnimation(*target, flip);
    CleanupMovePayloadAtAnimationFinish(payload);
  });
  flip.Pause();
  return flip;
}

// Board fades.

platform::Tween BoardAnimator::FadeTo(CardView& view, float alpha, float duration) {
  platform::SceneObject* graphics = view.animationContainer.Get();
  auto* group = graphics ? graphics->GetComponent<platform::CanvasGroup>() : nullptr;
  platform::Handle<platform::CanvasGroup> handle(group);
  return platform::MakeTween(platform::MakeTargetApply<float>([handle] { return handle.Get(); },
                                                              [](platform::CanvasGroup& g) { return g.Alpha(); },
                                                              [](platform::CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha),
                             duration);
}

void BoardAnimator::HideAllCards() {
  SolitaireBoardView* view = myBoardView();
  if (!view || !board || !board->boardController) return;
  for (const CardPtr& card : board->boardController->boardState->GetAllCards()) {
    CardView* cardView = card->IsValid() ? view->GetCardView(card.get()) : nullptr;
    platform::SceneObject* graphics = cardView ? cardView->animationContainer.Get() : nullptr;
    if (!graphics || !cardView->GetSceneObject()->ActiveSelf()) continue;
    if (auto* group = graphics->GetComponent<platform::CanvasGroup>()) group->SetAlpha(0.0f);
  }
}

std::vector<std::vector<CardView*>> BoardAnimator::GetFadeAnimationOrder() {
  std::vector<std::vector<CardView*>> groups(1);
  SolitaireBoardView* view = myBoardView();
  if (!view || !board || !board->boardController) return groups;
  const BoardState& state = *board->boardController->boardState;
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
  const float step = (allCardFadeInDuration - half) / static_cast<float>(groups.size());
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetDelay(allCardFadeInDelay);
  sequence.AppendCallback([start = std::move(startCallback)] {
    if (start) start();
  });
  float t = 0.0f;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    for (CardView* cardView : group) sequence.Insert(t, FadeTo(*cardView, 1.0f, half));
    t += step;
  }
  sequence.AppendCallback([finish = std::move(finishCallback)] {
    if (finish) finish();
  });
  std::erase_if(fades_, [](const platform::Tween& f) { return !f.IsActive(); });
  fades_.push_back(sequence);
}

void BoardAnimator::FadeOutAllCards(Callback callback) {
  EnablePilesBackground();
  const auto groups = GetFadeAnimationOrder();
  const float half = allCardFadeOutDuration * 0.5f;
  const float step = (allCardFadeOutDuration - half) / static_cast<float>(groups.size());
  platform::Sequence sequence = platform::CreateSequence();
  float t = 0.0f;
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (group->empty()) continue;
    for (CardView* cardView : *group) sequence.Insert(t, FadeTo(*cardView, 0.0f, half));
    t += step;
  }
  sequence.AppendCallback([done = std::move(callback)] {
    if (done) done();
  });
  std::erase_if(fades_, [](const platform::Tween& f) { return !f.IsActive(); });
  fades_.push_back(sequence);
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

}  // namespace Quenfold::BoardV2::Animations
