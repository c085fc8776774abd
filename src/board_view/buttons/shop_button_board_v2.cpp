/*
 * Turns clicks on the button into a request to open the magic shop screen, passed through a
 * throttle with a one-second interval.
 */
#include "board_view/buttons/shop_button_board_v2.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold::BoardV2 {

ShopButtonBoardV2::ShopButtonBoardV2() = default;
ShopButtonBoardV2::~ShopButtonBoardV2() = default;

void ShopButtonBoardV2::Start() {
  SolitaireBoardGOComponent::Start();
  throttleClick = std::make_unique<ThrottleCallback>(
      [] {
        EventBus::Instance().Publish(
            NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
      },
      "ShopButtonBoardV2");
  throttleClick->throttleTime = 1.0f;
}

void ShopButtonBoardV2::OnClick() {
  // The throttle is created in Start, so a click that arrives before that is dropped.
  if (throttleClick) throttleClick->Trigger();
}

}  // namespace Quenfold::BoardV2
