#include "classic_board/views/solitaire_board_pile_animator.h"

#include "board/model/board_channel_classic.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

void SolitaireBoardPileAnimator::Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus) {
  if (bus_) bus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  boardViewModel = board;
  bus_ = std::move(bus);
  if (!bus_) return;
  bus_->AddListener<BoardChannel::MovingPileAnimateTo>(
      static_cast<ListenerOwner*>(this), [this](BoardChannel::MovingPileAnimateTo& e) {
        if (boardViewModel == nullptr || !boardViewModel->viewsCreated) return;
        CardPileViewModel* moving = boardViewModel->ViewOf(e.movingPileModel);
        if (moving == nullptr) return;
        platform::Transform& transform = moving->GetSceneObject()->GetTransform();
        platform::KillTarget(moving->GetSceneObject());
        if (e.targetCardModel != nullptr) {
          // The flight starts where the card lies now.
          if (CardViewModel* card = boardViewModel->ViewOf(e.targetCardModel))
            transform.SetPosition(card->GetSceneObject()->GetTransform().Position());
          return;
        }
        CardPileViewModel* target = boardViewModel->ViewOf(e.toNextCardInPileModel);
        if (target == nullptr) return;
        const platform::Vector3 end = target->GetNextVisibleCardPosition(moving->GetCardViewCount());
        if (e.animationTime <= 0.0f) {
          transform.SetPosition(end);
        } else {
          platform::MoveTo(transform, end, e.animationTime).SetEase(platform::Ease::OutQuad);
        }
      });
}

void SolitaireBoardPileAnimator::OnDestroy() {
  if (bus_) bus_->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
