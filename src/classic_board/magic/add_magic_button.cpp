/*
 * Opens the magic shop screen when its button is tapped. The magic state from the board bus sets
 * whether the control is interactable, while shop events on the global bus set a separate flag
 * that blocks taps as long as the shop modal is open. A tap must also find a board that isn't busy
 * with an animation before it reaches the throttle.
 */
#include "classic_board/magic/add_magic_button.h"

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/ui/button.h"

namespace Quenfold {

AddMagicButton::AddMagicButton() = default;

AddMagicButton::~AddMagicButton() {
  if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void AddMagicButton::AttachToBoardBus(std::shared_ptr<IEventBus> bus) {
  boardBus = std::move(bus);
  myButton = GetSceneObject()->GetComponent<platform::Button>();
  if (boardBus)
    boardBus->AddListener<BoardChannel::MagicStateEvent>(this, [this](BoardChannel::MagicStateEvent& e) {
      if (myButton != nullptr) myButton->SetInteractable(e.state == MagicPowerUp::MagicState::Enabled);
    });
  IEventBus& master = EventBus::Instance();
  master.AddListener<ShopChannel::ShopModalOpened>(this, [this](auto&) { canPressButton = false; });
  master.AddListener<ShopChannel::ShopModalFinished>(this, [this](auto&) { canPressButton = true; });
}

void AddMagicButton::OnPointerClick(platform::PointerEventData&) {
  pointerDownCalled = true;
  // A button whose boardModel hasn't been set ignores taps, even after it is attached to a bus.
  if (boardModel == nullptr || boardModel->IsBoardBusyWithAnimation() || !canPressButton) return;
  // Built on the first accepted tap and then kept, because a fresh throttle per tap would know
  // nothing of the previous one.
  if (!callback) {
    callback = std::make_unique<ThrottleCallback>(
        [] {
          EventBus::Instance().Publish(
              NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
        },
        kThrottleName);
    callback->throttleTime = 1.0f;
  }
  callback->Trigger();
  pointerDownCalled = false;
}

}  // namespace Quenfold
