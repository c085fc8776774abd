/*
 * Turns a hint into a tween sequence and hands its payload back when that sequence ends. The
 * callbacks hold the hint by reference, so it must stay unreleased until either completion or a
 * kill lets it go. Completion records the sequence in finished_, which tells the kill that follows
 * not to release things again. Cancelling completes the running sequences and publishes their
 * messages, while CustomRelease and the destructor cut them short.
 */
#include "board_view/views/hint_animator.h"

#include <algorithm>
#include <string>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/hints/hint.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace Quenfold::BoardV2::Animations {

using HintPowerUp::HintTypeName;
using HintType = HintPowerUp::HintType;

namespace {

// What a shake cut short leaves tilted and shrunk stands as before.
void Upright(const platform::Handle<platform::SceneObject>& shaken) {
  if (platform::SceneObject* object = shaken.Get()) {
    object->GetTransform().SetLocalEulerAngles({});
    object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

// Null and repeated items are skipped, so two hints for the same card leave one entry to switch
// off on cancel.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

HintAnimator::~HintAnimator() {
  // Set before the kills, because their callbacks run inside Kill: they still release the hint but
  // then leave copies, views and the pool alone.
  destroying_ = true;
  for (platform::Tween& sequence : made_) sequence.Kill();
}

void HintAnimator::Keep(platform::Tween sequence) {
  // Dropping dead sequences at each addition keeps the list from growing with every hint shown.
  std::erase_if(made_, [](const platform::Tween& t) { return !t.IsActive(); });
  made_.push_back(sequence);
}

void HintAnimator::AnimateHint(MovePayload& payload) {
  // The cast is unchecked, so the caller must pass a payload that really is a Hint.
  auto& hint = static_cast<Hint::Hint&>(payload);
  switch (hint.type) {
    case HintType::CardMove:
    case HintType::DrawCard:
      AnimateMoveHint(hint);
      return;
    case HintType::ResetDeck:
      AnimateDeckResetHint(hint);
      return;
    case HintType::Magic:
      if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardV2Channel::AnimateMagicButtonHint());
      // No sequence is made for this kind, so the payload goes back at once.
      hint.Release();
      return;
  }
  // The name is read before the release, after which the payload may no longer be touched.
  const std::string name = HintTypeName(hint.type);
  hint.Release();
  throw Exception("Unknown hint type to animate: " + name);
}

platform::Sequence HintAnimator::DoHintRotateAnimation(platform::SceneObject& target, float scaleMin) {
  platform::Transform& transform = target.GetTransform();
  platform::Sequence shake = platform::CreateSequence();
  shake.Insert(0.0f, platform::ScaleTo(transform, scaleMin, 0.2f));
  shake.Insert(0.0f, platform::LocalRotateZ(transform, 3.0f, 0.2f));
  shake.Insert(0.2f, platform::ScaleTo(transform, 1.1f, 0.08f));
  shake.Insert(0.2f, platform::LocalRotateZ(transform, -3.0f, 0.08f));
  for (int i = 0; i < 3; ++i) {
    shake.Append(platform::LocalRotateZ(transform, -3.0f, 0.08f));
    shake.Append(platform::LocalRotateZ(transform, 3.0f, 0.08f));
  }
  shake.Append(platform::ScaleTo(transform, 1.0f, 0.1f));
  shake.Append(platform::LocalRotateZ(transform, 0.0f, 0.1f));
  shake.Pause();
  return shake;
}

CardView* HintAnimator::CopyCardForHint(const Hint::Hint& hint) {
  if (hint.type != HintType::CardMove && hint.type != HintType::DrawCard) {
    throw Exception(HintTypeName(hint.type) + " not implemented!");
  }
  if (hint.cards.empty()) throw Exception("Trying to get card from empty hint move payload!");
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(kCopyTemplate);
  auto* copy = object ? object->GetComponent<CardView>() : nullptr;
  if (!copy) return nullptr;
  // The copy shows a clone, so its view is never attached to the card that is in play.
  copy->AttachCard(hint.cards.front()->Clone());
  copy->SetHighlight(true);
  if (platform::SceneObject* graphics = copy->animationContainer.Get()) {
    // A pooled copy may still have the faded alpha of 0.3 from an earlier flight.
    if (auto* group = graphics->GetComponent<platform::CanvasGroup>()) group->SetAlpha(1.0f);
  }
  if (copy->cardViewInput) copy->cardViewInput->inputEnabled = false;
  // Hidden while the source card shakes; the sequence turns it on when the flight begins.
  object->SetActive(false);
  return copy;
}

// Each early exit releases the hint first, the throwing one included, since no sequence exists yet
// to do it.
void HintAnimator::AnimateMoveHint(Hint::Hint& hint) {
  if (hint.cards.empty()) {
    hint.Release();
    throw Exception("Trying to get card from empty hint move payload!");
  }
  SolitaireBoardView* view = myBoardView();
  CardView* source = view ? view->GetCardView(hint.cards.front().get()) : nullptr;
  if (!source || !hint.destination) {
    hint.Release();
    return;
  }
  // Built in one buffer that every hint reuses.
  std::string& id = hintId_;
  // A hint without a source pile is labelled with the Initial type.
  id.assign("hint_card_move_")
      .append(Pile::TypeName(hint.source ? hint.source->type : Pile::Type::Initial))
      .append("_")
      .append(Pile::TypeName(hint.destination->type));
  platform::SceneObject* shaken = source->GetSceneObject();
  // Levels the card in case an earlier shake left it tilted, so this one starts from zero.
  shaken->GetTransform().SetLocalEulerAngles({});
  CardView* copy = CopyCardForHint(hint);
  if (!copy) {
    hint.Release();
    return;
  }
  platform::SceneObject* copyObject = copy->GetSceneObject();
  static const std::vector<platform::Vector3> kNoPositions;
  PileViewHeightCalculator* layout = view->pileViewHeightCalculator();
  const platform::Vector3 target =
      view->GetHintDestination(hint, layout ? layout->GetCardPositions(*hint.destination) : kNoPositions);
  platform::SceneObject* dummy = view->GetPooledDummyContainer(id, hint);
  copyObject->SetParent(dummy);
  // Position and scale are set after the parent, so the copy starts exactly over the card whatever
  // transform the container has.
  copyObject->GetTransform().SetPosition(shaken->GetTransform().Position());
  copyObject->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  platform::Handle<platform::SceneObject> dummyHandle(dummy);

  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(id);
  // The callbacks carry the sequence itself, which serves as the key in runningHintAnimations and
  // finished_.
  sequence.OnStart([this, &hint, copyObject, sequence] { HintAnimationStart(hint, copyObject, sequence); });
  sequence.InsertCallback(0.0f, [this, source] {
    source->SetHighlight(true);
    AddOnce(highlightedCards, source);
  });
  sequence.Append(DoHintRotateAnimation(*shaken, minScaleMagicAnimation));
  sequence.AppendCallback([copyObject] { copyObject->SetActive(true); });
  // The flight follows the 0.96 s shake and lasts until 2.46 s. Only x and y move, so the copy
  // keeps its depth.
  sequence.Append(platform::MoveXY(copyObject->GetTransform(), {target.x, target.y}, hintMoveAnimationDuration)
                      .SetEase(platform::Ease::OutCubic));
  if (platform::SceneObject* graphics = copy->animationContainer.Get()) {
    if (auto* group = graphics->GetComponent<platform::CanvasGroup>()) {
      platform::Handle<platform::CanvasGroup> handle(group);
      // Inserted at 1.0 s, just after the flight starts at 0.96, the fade ends at 2.5 s and so
      // sets the length of the whole sequence. The group is looked up through a handle because the
      // tween outlives this function.
      sequence.Insert(1.0f, platform::MakeTween(platform::MakeTargetApply<float>(
                                                    [handle] { return handle.Get(); },
                                                    [](platform::CanvasGroup& g) { return g.Alpha(); },
                                                    [](platform::CanvasGroup& g, float a) { g.SetAlpha(a); },
                                                    hintMoveAnimationFinalAlpha),
                                                hintMoveAnimationDuration));
    }
  }
  // The copy goes back to its pool before the container that holds it is returned.
  sequence.OnComplete([this, &hint, copyObject, dummyHandle, sequence] {
    HintAnimationFinish(hint, copyObject, sequence);
    if (SolitaireBoardView* boardView = myBoardView()) boardView->ReturnPooledDummyContainer(dummyHandle.Get());
  });
  sequence.OnKill([this, &hint, copyObject, dummyHandle, sequence, held = platform::Handle<platform::SceneObject>(shaken)] {
    // False after a normal completion, where the container has already been returned; returning it
    // here too would do so twice.
    if (!HintAnimationKilled(hint, copyObject, sequence)) return;
    Upright(held);
    if (SolitaireBoardView* boardView = myBoardView()) boardView->ReturnPooledDummyContainer(dummyHandle.Get());
  });
  Keep(sequence);
  sequence.Play();
}

// There is no copy here: the pile itself shakes, by its draw container when it has one. Completion
// is given the pile's object for the message, and a kill gets null because nothing has to go back
// to the pool.
void HintAnimator::AnimateDeckResetHint(Hint::Hint& hint) {
  SolitaireBoardView* view = myBoardView();
  PileView* draw = view && myBoard ? view->GetPileView(&myBoard->boardController->boardState->GetDrawPile()) : nullptr;
  if (!draw) {
    hint.Release();
    return;
  }
  platform::SceneObject* drawObject = draw->GetSceneObject();
  platform::SceneObject* shaken = draw->containerDraw.Get() ? draw->containerDraw.Get() : drawObject;
  platform::Sequence sequence = platform::CreateSequence();
  sequence.OnStart([this, &hint, drawObject, sequence] { HintAnimationStart(hint, drawObject, sequence); });
  sequence.AppendCallback([this, draw] {
    draw->SetHighlight(true);
    AddOnce(highlightedPiles, draw);
  });
  sequence.Append(DoHintRotateAnimation(*shaken, minScaleMagicAnimation));
  sequence.OnComplete([this, &hint, drawObject, sequence] { HintAnimationFinish(hint, drawObject, sequence); });
  sequence.OnKill([this, &hint, sequence, held = platform::Handle<platform::SceneObject>(shaken)] {
    if (HintAnimationKilled(hint, nullptr, sequence)) Upright(held);
  });
  Keep(sequence);
  sequence.Play();
}

void HintAnimator::HintAnimationStart(Hint::Hint& hint, platform::SceneObject* animated, platform::Tween sequence) {
  // Listed on start rather than on creation, so a cancel does not see a sequence that has yet to
  // begin.
  runningHintAnimations.push_back(sequence);
  if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::HintAnimationStart(hint.type, animated));
}

void HintAnimator::HintAnimationFinish(Hint::Hint& hint, platform::SceneObject* animated, platform::Tween sequence) {
  // Noted before anything else, so that the kill following completion finds it and leaves the hint
  // alone.
  finished_.push_back(sequence);
  std::erase(runningHintAnimations, sequence);
  if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardChannel::HintAnimationFinish(hint.type, animated));
  // Released only after the message, which still reads the hint's type.
  hint.Release();
  // Only an object with a CardView is pooled, which leaves a deck reset's pile in place as long as
  // it has none.
  if (auto* copy = animated ? animated->GetComponent<CardView>() : nullptr) {
    copy->ReleaseObject();
    platform::ObjectPool::Instance().Release(animated);
  }
}

bool HintAnimator::HintAnimationKilled(Hint::Hint& hint, platform::SceneObject* copyObject, platform::Tween sequence) {
  // Completed sequences are killed too; only one cut short still holds its hint and its copy.
  if (auto done = std::find(finished_.begin(), finished_.end(), sequence); done != finished_.end()) {
    // The entry has served its purpose once the kill arrives, so finished_ does not grow.
    finished_.erase(done);
    return false;
  }
  std::erase(runningHintAnimations, sequence);
  hint.Release();
  // Comes after the hint's release, so the payload returns to its pool even while the animator is
  // being destroyed.
  if (destroying_) return false;
  if (auto* copy = copyObject ? copyObject->GetComponent<CardView>() : nullptr) {
    copy->ReleaseObject();
    platform::ObjectPool::Instance().Release(copyObject);
  }
  return true;
}

void HintAnimator::CancelHintAnimation() {
  bool cancelled = false;
  // Over a copy: each completion takes its sequence off the list.
  const std::vector<platform::Tween> running = runningHintAnimations;
  for (platform::Tween sequence : running) {
    if (!sequence.IsPlaying()) continue;
    // Killing with completion runs OnComplete, so the finish message goes out and the copy returns
    // to its pool before the next sequence is handled.
    sequence.Kill(true);
    cancelled = true;
  }
  runningHintAnimations.clear();
  // The call stands left of the ||, so every highlight is taken off even when cancelled is already
  // true. The exchange empties the member first, so the loop runs over a list nothing else can
  // change.
  for (PileView* pile : std::exchange(highlightedPiles, {})) cancelled = pile->SetHighlight(false) || cancelled;
  for (CardView* card : std::exchange(highlightedCards, {})) cancelled = card->SetHighlight(false) || cancelled;
  if (myBoard && myBoard->myBus) {
    // The reply must arrive while Publish runs: the callback writes to a local variable that is
    // read straight afterwards.
    myBoard->myBus->Publish(BoardV2Channel::CancelMagicButtonHint([&cancelled](bool glowing) {
      if (glowing) cancelled = true;
    }));
    if (cancelled) myBoard->myBus->Publish(BoardChannel::HintAnimationCancelled());
  }
}

void HintAnimator::CustomRelease() {
  // Hints still showing end without their messages; their payloads and copies go back to the pools.
  const std::vector<platform::Tween> running = runningHintAnimations;
  // A plain kill skips OnComplete and goes through HintAnimationKilled, which erases from the
  // running list; hence the loop over a copy.
  for (platform::Tween sequence : running) sequence.Kill();
  runningHintAnimations.clear();
  // The views are only forgotten here; unlike a cancel, this does not switch their highlights off.
  highlightedPiles.clear();
  highlightedCards.clear();
}

}  // namespace Quenfold::BoardV2::Animations
