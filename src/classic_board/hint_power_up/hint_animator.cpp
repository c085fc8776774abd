/*
 * Plays one hint at a time on the board in answer to requests from the board's bus. Init
 * subscribes and reserves a moving pile; AtRequest then builds the start and finish callbacks and
 * picks an animation by hint type. The card or button shakes first, and if there is a destination
 * pile, a copy of the card rides the reserved pile to it. The animating flag spans both stages and
 * turns away new requests, while StopAnimation ends whichever stage is running and removes the
 * highlights. The subclass hands the magic hint over to the button's own animation.
 */
#include "classic_board/hint_power_up/hint_animator.h"

#include <exception>
#include <string>
#include <utility>

#include "board/hints/auto_hint_channel.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/hint.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/base/game_object_helper.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {

using HintPowerUp::Hint;
using HintPowerUp::HintType;

HintAnimator::HintAnimator() = default;

HintAnimator::~HintAnimator() { RemoveListeners(); }

// The tweens' completion handlers capture this, so they are killed before the object goes away.
void HintAnimator::OnDestroy() {
  runningRotateAnim.Kill();
  runningMoveAnim.Kill();
  RemoveListeners();
}

void HintAnimator::RemoveListeners() {
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().RemoveAllListeners(self);
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(self);
}

void HintAnimator::Init(SolitaireBoardKlondikeVM* viewModel, platform::SceneObject* deckResetObject,
                        platform::SceneObject* magicButton) {
  deckReset = deckResetObject;
  buttonMagic = magicButton;
  boardViewModel = viewModel;
  RAVazuruzud::SolitaireBoardModel* board = viewModel ? viewModel->getModel() : nullptr;
  // Without a model there is no board bus, so the object hears game-wide events but receives no
  // hint requests, and Init returns before reserving a pile.
  solitaireBoardBus = board ? board->myBus : nullptr;
  auto* self = static_cast<ListenerOwner*>(this);
  if (solitaireBoardBus) {
    IEventBus& bus = *solitaireBoardBus;
    bus.AddListener<BoardChannel::HintAnimationRequestEvent>(
        self, [this](BoardChannel::HintAnimationRequestEvent& e) { AtRequest(e.hint, e.shouldBeTracked); });
    // Checks animating first, so a touch after a hint has finished leaves its highlights alone and
    // publishes no cancellation.
    auto stop = [this](auto&) {
      if (animating) StopAnimation();
    };
    bus.AddListener<BoardChannel::MovingPileAnimateTo>(self, stop);
    bus.AddListener<BoardChannel::TouchCard>(self, stop);
    bus.AddListener<BoardChannel::DeckReset>(self, stop);
  }
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::PauseGame>(self, [this](auto&) {
    if (animating) StopAnimation();
  });
  master.AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) {
    if (animating) StopAnimation();
  });
  master.AddListener<GameChannel::StopGame>(self, [this](auto&) {
    try {
      if (animating) StopAnimation();
      // The listeners go last: the stop above still publishes on the board's bus.
      RemoveListeners();
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
  master.AddListener<UserProfileSettingsChannel::AutoHint>(self, [this](UserProfileSettingsChannel::AutoHint& e) {
    // Called without testing animating, so switching the setting off also clears highlights that a
    // finished hint left behind.
    if (!e.value) StopAnimation();
  });
  if (board == nullptr) return;
  // The copy of a hinted card travels on a moving pile of its own. Reserving it under a tag marks
  // it as taken, and without a free pile Init fails, since card hints could not slide.
  reservedMovingPile = board->GetFirstFreeMovingPile(true);
  if (reservedMovingPile == nullptr) throw Exception(kNoMovingPileMessage);
  reservedMovingPile->SetReserved(std::string(kReservedTag));
  reservedMovingPileView = viewModel->ViewOf(reservedMovingPile);
}

// A request that comes during a hint or another board animation is dropped, not queued; the sender
// has to ask again.
void HintAnimator::AtRequest(Hint* hint, bool shouldBeTracked) {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel ? boardViewModel->getModel() : nullptr;
  if (hint == nullptr) return;
  if (animating || (board != nullptr && board->IsBoardBusyWithAnimation())) {
    Logger::Info(std::string("animation in progress, ignore request ") + HintPowerUp::HintTypeName(hint->type));
    return;
  }
  // Published after the busy check, so that a tracked request counts only when it is accepted.
  // Requests from the idle timer pass false and skip it.
  if (shouldBeTracked && solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintActionEventValid());
  // Both callbacks share this record, because the Animate methods fill in the object and its old
  // place after the callbacks are built. The type is copied, so the hint itself need not outlive
  // this call.
  auto request = std::make_shared<Request>();
  request->type = hint->type;
  atFinishCallback = [this, request](bool success) {
    platform::SceneObject* object = request->animatedObject.Get();
    platform::SceneObject* parent = request->originalParent.Get();
    // False means the hint ended after the shake. A lifted button then returns to its old parent
    // and position. A card without a destination also ends this way, but it was never lifted, so
    // originalParent is empty and the restore is skipped.
    if (!success && object != nullptr && parent != nullptr) {
      GameObjectHelper::SetParentKeepScale(object, parent);
      object->GetTransform().SetLocalPosition(request->originalLocalPosition);
      object->SetAsFirstSibling();
    }
    if (solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintAnimationFinish(request->type, object));
  };
  atStartCallback = [this, request] {
    if (platform::SceneObject* object = request->animatedObject.Get(); object && solitaireBoardBus) {
      solitaireBoardBus->Publish(BoardChannel::HintAnimationStart(request->type, object));
    }
  };
  switch (hint->type) {
    case HintType::CardMove:
    case HintType::DrawCard: AnimateMoveDrawCard(*hint, request); break;
    case HintType::ResetDeck: AnimateResetDeck(*hint, request); break;
    case HintType::Magic: AnimateMagicButton(*hint, request); break;
  }
}

void HintAnimator::RequestCardHighlight(CardViewModel* card, bool on) {
  // Null is accepted, so callers can pass the last card of an empty pile without checking.
  if (card == nullptr || !solitaireBoardBus) return;
  if (on) {
    BoardChannel::RequestCardHighlight message;
    message.cardToHighlight = card;
    solitaireBoardBus->Publish(message);
  } else {
    BoardChannel::RequestCardDehighlight message;
    message.cardToDehighlight = card;
    solitaireBoardBus->Publish(message);
  }
}

void HintAnimator::RequestPileHighlight(CardPileViewModel* pile, bool on) {
  if (pile == nullptr || !solitaireBoardBus) return;
  if (on) {
    BoardChannel::RequestPileHighlight message;
    message.pileToHighlight = pile;
    solitaireBoardBus->Publish(message);
  } else {
    BoardChannel::RequestPileDehighlight message;
    message.pileToDehighlight = pile;
    solitaireBoardBus->Publish(message);
  }
}

// Highlights the card, works out where it would go and starts the shake. The card stays in its
// pile throughout, because a copy does the sliding.
void HintAnimator::AnimateMoveDrawCard(Hint& hint, const std::shared_ptr<Request>& request) {
  RAVazuruzud::Card* card = hint.cardToMove;
  if (card == nullptr) throw Exception("Animation request returned hint.GetCard");
  auto found = boardViewModel->cardModelToViewModel.find(card);
  if (found == boardViewModel->cardModelToViewModel.end()) {
    // The three messages tell apart a board whose views are already cleared, a card of this board
    // that has no view, and a card that belongs to another board.
    if (boardViewModel->cardModelToViewModel.empty()) {
      throw Exception("Animation request - cardModelToViewModel is empty (maybe the game has ended)");
    }
    RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
    if (board != nullptr && board->isMyCard(card)) {
      throw Exception("Animation request - boardViewModel.cardModelToViewModel does not contain Card");
    }
    throw Exception("Animation request - try to animate a card from another board.");
  }
  CardViewModel* view = found->second;
  // A repeat of the same hint keeps its highlight. For a different card the old source goes dark,
  // along with whichever destination was marked: the last card if there was one, otherwise the
  // pile.
  if (view != sourceCard) {
    if (sourceCard != nullptr) RequestCardHighlight(sourceCard, false);
    if (destinationCard != nullptr) {
      RequestCardHighlight(destinationCard, false);
    } else if (destinationPile != nullptr) {
      RequestPileHighlight(destinationPile, false);
    }
  }
  sourceCard = view;
  RequestCardHighlight(sourceCard, true);
  destinationPile = boardViewModel->ViewOf(hint.pileDestination);
  destinationCard = destinationPile != nullptr ? destinationPile->GetLastCardView() : nullptr;
  // Has to be set before the shake starts, because the start callback reports this object and
  // stays silent without one.
  request->animatedObject = view->GetSceneObject();
  // The inner container shakes when the card has one, which leaves the card object's own transform
  // unturned; the slide later starts from that object's position.
  platform::SceneObject* shaken = view->container.Get() ? view->container.Get() : view->GetSceneObject();
  DoHintRotateAndTranslateAnimation(view->GetSceneObject(), shaken, destinationPile, 0.9f);
}

// The parent and local position are saved before the reparenting, since the finish callback needs
// both to put the object back. Without an animation layer the object stays where it is.
void HintAnimator::Lift(platform::SceneObject* object, const std::shared_ptr<Request>& request) {
  request->animatedObject = object;
  if (object == nullptr) return;
  request->originalParent = object->Parent();
  request->originalLocalPosition = object->GetTransform().LocalPosition();
  if (platform::SceneObject* layer = boardViewModel ? boardViewModel->animationLayer.Get() : nullptr) {
    GameObjectHelper::SetParentKeepScale(object, layer);
  }
}

// Marks the pile to be turned over and shakes the reset button. The null target makes the hint end
// after the shake, and that is the path on which the finish callback puts the lifted button back.
// Without a button only the highlight appears.
void HintAnimator::AnimateResetDeck(Hint& hint, const std::shared_ptr<Request>& request) {
  platform::SceneObject* button = deckReset.Get();
  Lift(button, request);
  CardPileViewModel* pile = boardViewModel->ViewOf(hint.pileSource);
  if (pile != sourcePile) {
    if (sourcePile != nullptr) RequestPileHighlight(sourcePile, false);
    if (destinationCard != nullptr) {
      RequestCardHighlight(destinationCard, false);
    } else if (destinationPile != nullptr) {
      RequestPileHighlight(destinationPile, false);
    }
  }
  sourcePile = pile;
  RequestPileHighlight(sourcePile, true);
  if (button != nullptr) DoHintRotateAndTranslateAnimation(button, button, nullptr, 0.9f);
}

void HintAnimator::AnimateMagicButton(Hint& /*hint*/, const std::shared_ptr<Request>& request) {
  // Tested before the lift, so a disabled magic hint leaves the button in place and sends no start
  // event.
  if (!magicHintEnabled) return;
  platform::SceneObject* button = buttonMagic.Get();
  Lift(button, request);
  if (button != nullptr) DoHintRotateAndTranslateAnimation(button, button, nullptr, minScaleMagicAnimation);
}

void HintAnimator::DoHintRotateAndTranslateAnimation(platform::SceneObject* animated, platform::SceneObject* shaken,
                                                     CardPileViewModel* targetPile, float scaleMin) {
  // Set before the start callback, so a request made by a handler of the start event is already
  // refused.
  animating = true;
  currentlyAnimatedGO = animated;
  if (atStartCallback) atStartCallback();
  platform::Transform& transform = shaken->GetTransform();
  // The shake ends at scale 1, so the scale from before is kept for the completion handler to
  // restore; an object sized 0.8 would otherwise come out enlarged.
  oldScale = transform.LocalScale();
  platform::Sequence shake = platform::CreateSequence();
  // Scale and tilt run in pairs up to 0.28 seconds, the six wiggles add 0.48 and the return to
  // rest 0.2, so a shake takes 0.96 seconds.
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
  // The objects may disappear while the shake runs, so the handler holds handles and tests them
  // instead of keeping raw pointers.
  platform::Handle<platform::SceneObject> shakenHandle(shaken);
  platform::Handle<platform::SceneObject> animatedHandle(animated);
  shake.OnComplete([this, shakenHandle, animatedHandle, targetPile] {
    if (platform::SceneObject* object = shakenHandle.Get()) {
      object->GetTransform().SetLocalEulerAngles({});
      object->GetTransform().SetLocalScale(oldScale);
    }
    currentlyAnimatedGO = nullptr;
    runningRotateAnim = platform::Sequence();
    platform::SceneObject* card = animatedHandle.Get();
    if (targetPile != nullptr && card != nullptr) {
      DoHintMoveAnimation(card, targetPile);
    } else {
      // The finish event goes out while animating is still true, so a hint requested from its
      // handler is ignored. After a slide the order is reversed.
      if (atFinishCallback) atFinishCallback(false);
      animating = false;
    }
  });
  runningRotateAnim = shake;
  shake.Play();
}

void HintAnimator::DoHintMoveAnimation(platform::SceneObject* card, CardPileViewModel* targetPile) {
  platform::SceneObject* movingView = reservedMovingPileView ? reservedMovingPileView->GetSceneObject() : nullptr;
  auto* sourceView = card->GetComponent<CardViewModel>();
  auto* prefabs = boardViewModel ? boardViewModel->viewPrefabs.Get() : nullptr;
  // When something needed for the slide is missing, the hint still finishes through the same two
  // calls as a completed slide; otherwise animating would stay set and block later hints.
  if (movingView == nullptr || sourceView == nullptr || prefabs == nullptr || sourceView->GetCard() == nullptr) {
    OnHintAnimationFinished();
    if (atFinishCallback) atFinishCallback(true);
    return;
  }
  // The pile is placed over the card before the copy is made, so the copy appears exactly on top
  // of the original.
  movingView->GetTransform().SetPosition(card->GetTransform().Position());
  CardViewModel* clone = prefabs->FillCard(movingView);
  clonedCard = clone != nullptr ? clone->GetSceneObject() : nullptr;
  if (clone != nullptr) {
    GameObjectHelper::ResetLocalPositionScaleRotation(clone->GetSceneObject());
    RAVazuruzud::Card* hinted = sourceView->GetCard();
    // The copy gets a model of its own with the same suit and value, so turning it or changing its
    // highlight doesn't touch the card in play. A face-down card gives a face-down copy.
    cloneModel_ = std::make_unique<RAVazuruzud::Card>(hinted->Suit(), hinted->Value());
    if (hinted->IsFaceUp()) cloneModel_->TurnFaceUp(false);
    cloneModel_->SetHighlight(RAVazuruzud::CardHighlight::NOT_HIGHLIGHTED);
    clone->AttachModel(cloneModel_.get());
    // The copy must not take touches while it slides over the board.
    clone->SetInteractibility(false);
  }
  // An empty pile has no last card to measure from, so the pile's own position is the target;
  // otherwise it is the place where the next card would lie.
  const platform::Vector3 target = targetPile->GetLastCardView() == nullptr
                                       ? targetPile->GetSceneObject()->GetTransform().Position()
                                       : targetPile->GetNextVisibleCardPosition(1);
  runningMoveAnim = platform::MoveTo(movingView->GetTransform(), target, kSlideSeconds).SetEase(platform::Ease::OutCubic);
  runningMoveAnim.OnComplete([this] {
    OnHintAnimationFinished();
    if (atFinishCallback) atFinishCallback(true);
  });
  runningMoveAnim.Play();
  if (clone != nullptr) AnimationHelper::StartAllAnimationsInChildren(clone->GetSceneObject(), "hint_fade_out");
}

// Shared end of the slide: returns the copy to the pool, clears the running state and marks the
// destination, which stays dark until the copy arrives.
void HintAnimator::OnHintAnimationFinished() {
  platform::SceneObject* clone = clonedCard.Get();
  if (clone == nullptr) {
    Logger::Error("onHintAnimationFinished clonedCard is null, cannot release it");
  } else {
    if (auto* view = clone->GetComponent<CardViewModel>()) {
      // Switched back on before the release, because the pool may hand the same object out again
      // as an ordinary card.
      view->SetInteractibility(true);
      view->ReleaseObject();
    }
    platform::ObjectPool::Instance().Release(clone);
    clonedCard = nullptr;
  }
  // The view was attached to this model by raw pointer, so the model is freed only after the view
  // has been released.
  cloneModel_.reset();
  animating = false;
  runningMoveAnim = platform::Tween();
  if (destinationCard != nullptr) {
    RequestCardHighlight(destinationCard, true);
  } else if (destinationPile != nullptr) {
    RequestPileHighlight(destinationPile, true);
  }
}

// Ends the hint at whatever stage it is in. The tweens come first and the highlights last, because
// the end of a slide can switch the destination highlight on.
void HintAnimator::StopAnimation() {
  bool did = false;
  if (runningRotateAnim.IsActive()) {
    // The completion handlers overwrite these members, so a local copy holds the tween while it is
    // killed. The shake is dealt with before the slide, because its completion handler can start
    // one.
    platform::Sequence shake = runningRotateAnim;
    runningRotateAnim = platform::Sequence();
    shake.Kill(true);
    did = true;
  }
  if (runningMoveAnim.IsActive()) {
    platform::Tween slide = runningMoveAnim;
    runningMoveAnim = platform::Tween();
    slide.Kill(true);
    did = true;
  }
  if (platform::SceneObject* shaken = currentlyAnimatedGO.Get()) {
    platform::KillTarget(shaken, true);
    shaken->GetTransform().SetLocalEulerAngles({});
    shaken->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    currentlyAnimatedGO = nullptr;
    did = true;
  }
  // Each pointer is emptied before its message goes out, so a handler that leads back here won't
  // send it twice. Card and pile may both be set for one destination, and both are cleared.
  if (sourceCard != nullptr) RequestCardHighlight(std::exchange(sourceCard, nullptr), false), did = true;
  if (sourcePile != nullptr) RequestPileHighlight(std::exchange(sourcePile, nullptr), false), did = true;
  if (destinationCard != nullptr) RequestCardHighlight(std::exchange(destinationCard, nullptr), false), did = true;
  if (destinationPile != nullptr) RequestPileHighlight(std::exchange(destinationPile, nullptr), false), did = true;
  animating = false;
  // Sent only if something was actually stopped or unmarked, so calling this with no hint on the
  // board stays silent.
  if (did && solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintAnimationCancelled());
}

// --- HintAnimatorOrlun ---

HintAnimatorOrlun::HintAnimatorOrlun() {
  magicHintEnabled = true;
  minScaleMagicAnimation = 0.9f;
}

void HintAnimatorOrlun::Init(SolitaireBoardKlondikeVM* viewModel, platform::SceneObject* deckResetObject,
                             platform::SceneObject* magicButton) {
  HintAnimator::Init(viewModel, deckResetObject, magicButton);
  // Plays the button animation directly, without a request or any change to animating. It is
  // registered under the same owner, so the base class's RemoveListeners drops it too.
  EventBus::Instance().AddListener<DebugChannel::TriggerMagicHint>(static_cast<ListenerOwner*>(this), [this](auto&) {
    if (platform::SceneObject* button = buttonMagic.Get()) AnimationHelper::StartAllAnimationsInChildren(button, kStartAnimation);
  });
}

// Clears the previous hint and its highlights, then starts the button's own animation. It doesn't
// set animating, so a later request isn't refused on its account, and no finish event follows from
// here.
void HintAnimatorOrlun::AnimateMagicButton(Hint& /*hint*/, const std::shared_ptr<Request>& /*request*/) {
  StopAnimation();
  RequestPileDehighlight();
  if (platform::SceneObject* button = buttonMagic.Get()) AnimationHelper::StartAllAnimationsInChildren(button, kStartAnimation);
  // Published directly, because the shared start callback sends nothing when no object has been
  // recorded.
  if (solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintAnimationStart(HintType::Magic, nullptr));
}

// The stop paths of the base class reach this override, so the button animation ends with them. It
// is told to stop even when no shake or slide is running, as the magic hint leaves no trace in
// those fields.
void HintAnimatorOrlun::StopAnimation() {
  if (platform::SceneObject* button = buttonMagic.Get()) AnimationHelper::StartAllAnimationsInChildren(button, kStopAnimation);
  HintAnimator::StopAnimation();
}

// Unmarks the draw and discard piles and their last cards whether or not this object highlighted
// them, so that the magic button is the only thing pointed out there.
void HintAnimatorOrlun::RequestPileDehighlight() {
  if (boardViewModel == nullptr) return;
  for (CardPileViewModel* pile : {boardViewModel->pileDiscardView, boardViewModel->pileDrawView}) {
    if (pile == nullptr) continue;
    RequestPileHighlight(pile, false);
    RequestCardHighlight(pile->GetLastCardView(), false);
  }
}

}  // namespace Quenfold
