/*
 * Answers MovingPileAnimateTo events on a board's bus by placing or flying a moving pile's scene
 * object. Init stores the board and the bus and registers the listeners; the handler finds views
 * through the board, works out a destination, then jumps there or starts a linear tween. Running
 * tweens sit in a list that each one leaves when it is killed. Detach drops the listeners on both
 * buses and is reached from Init, from the round's stop and from destruction.
 */
#include "classic_board/views/solitaire_board_pile_animator.h"

#include <algorithm>

#include "board/model/board_channel_classic.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"

namespace Quenfold {

void SolitaireBoardPileAnimator::Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus) {
  // Dropping earlier registrations first lets Init run again without one flight being handled
  // twice.
  Detach();
  boardViewModel = board;
  bus_ = std::move(bus);
  if (!bus_) return;
  auto* self = static_cast<ListenerOwner*>(this);
  EventBus::Instance().AddListener<GameChannel::StopGame>(self, [this](auto&) { Detach(); });
  bus_->AddListener<BoardChannel::MovingPileAnimateTo>(self, [this](BoardChannel::MovingPileAnimateTo& e) {
    if (boardViewModel == nullptr)
      throw Exception("SolitaireBoardPileAnimator try to animate pile but no boardViewModel");
    // Moves before the card views exist change nothing on screen.
    if (!boardViewModel->viewsCreated) return;
    CardPileViewModel* moving = boardViewModel->ViewOf(e.movingPileModel);
    if (moving == nullptr) return;
    platform::SceneObject* object = moving->GetSceneObject();
    object->SetAsLastSibling();
    platform::Transform& transform = object->GetTransform();
    // An earlier flight of this object would go on writing its position, so it ends before the new
    // one is set up.
    platform::KillTarget(object);
    if (e.targetCardModel != nullptr) {
      CardViewModel* card = boardViewModel->ViewOf(e.targetCardModel);
      if (card == nullptr) return;
      movingPileDestin = card->GetSceneObject()->GetTransform().Position();
    } else if (CardPileViewModel* target = boardViewModel->ViewOf(e.toNextCardInPileModel)) {
      movingPileDestin = target->GetNextVisibleCardPosition(moving->GetCardViewCount());
    } else {
      throw Exception("Do not know where to move the moving pile!");
    }
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    const float frame = engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    // A flight no longer than one frame, such as the drag's jump with time 0, is a plain position
    // change. Without an engine the frame counts as 0.
    if (e.animationTime <= frame) {
      transform.SetPosition(movingPileDestin);
      return;
    }
    platform::Tween flight = platform::MoveTo(transform, movingPileDestin, e.animationTime);
    flight.SetEase(platform::Ease::Linear);
    flight.OnKill([this, flight] { std::erase(movingPileRunningAnimations, flight); });
    movingPileRunningAnimations.push_back(flight);
    flight.Play();
  });
}

void SolitaireBoardPileAnimator::Detach() {
  if (bus_) bus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  bus_.reset();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void SolitaireBoardPileAnimator::OnDestroy() {
  Detach();
  // Killing a flight erases it from the member list through its OnKill handler, so the loop walks
  // a copy.
  for (platform::Tween flight : std::vector<platform::Tween>(movingPileRunningAnimations)) flight.Kill();
  movingPileRunningAnimations.clear();
}

}  // namespace Quenfold
