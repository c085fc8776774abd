/*
 * Supplies the automatic players with a throttled grant of magic, a click on the magic button and
 * a repeating step. Without a board, its managers or a button, the magic helpers do nothing or
 * answer false.
 */
#include "board/debug/board_player_base.h"

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/aids/magic_manager_board_v2.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "economy/currencies_channel.h"

namespace Quenfold {

BoardPlayerBase::BoardPlayerBase() = default;

BoardPlayerBase::~BoardPlayerBase() { StopRepeating(); }

void BoardPlayerBase::AddOneMagic() {
  if (!addMagicThrottle) {
    addMagicThrottle = std::make_unique<ThrottleCallback>(
        [] {
          EventBus::Instance().Publish(
              CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(1, CurrencyUpdateSource::Debug));
        },
        kAddMagicThrottleName);
    addMagicThrottle->throttleTime = kAddMagicThrottle;
  }
  addMagicThrottle->Trigger();
}

void BoardPlayerBase::UseOneMagic() {
  if (magicButton != nullptr) magicButton->OnClick();
}

bool BoardPlayerBase::CanUseMagic() const {
  if (boardModel == nullptr || !boardModel->managers) return false;
  auto* magic = boardModel->managers->GetComponent<BoardV2::MagicManagerBoardV2>();
  return magic != nullptr && magic->CanUseMagic();
}

void BoardPlayerBase::Repeat(std::function<void()> step) {
  StopRepeating();
  // Must follow StopRepeating, which sets this flag itself.
  stopRequested_ = false;
  step();
  // The first step runs before the new tween exists, so Kill cannot reach it; without this check,
  // a stop inside that step would be lost.
  if (stopRequested_) return;  // the first step ended it already
  repeating_ = DelayedCall(kStepSeconds, std::move(step));
  repeating_.SetLoops(-1);
}

void BoardPlayerBase::StopRepeating() {
  stopRequested_ = true;
  repeating_.Kill();
}

}  // namespace Quenfold
