/*
 * Adds the piggy-bank commands to the debug menu once a PiggyBankStorageBase is announced. The
 * balance commands end in Change, which writes the storage and then announces the old and new
 * quantity; those that add also send a pack-received event first. The purchase-number commands
 * write the preference directly, and the bubble command opens a screen and later simulates a tap
 * on it.
 */
#include "economy/debug/debug_piggy_bank.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <limits>
#include <optional>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "economy/currencies_channel.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/shop/bubbles/piggy_bank_info_bubble_click_handler.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/input/pointer_event_data.h"
#include "platform/tween/tween.h"
#include "platform/system/application.h"

namespace Quenfold {

void DebugPiggyBank::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>& e) {
        piggyBankManager = e.Instance();
        if (piggyBankManager != nullptr) AddCommands();
      });
}

void DebugPiggyBank::AddFromText(const std::string& text) {
  // The condition tests whether a number was parsed, not its value: "0" still passes and sends the
  // pack event with the balance unchanged, while "abc" stops here.
  if (const std::optional<std::int32_t> amount = InvariantText::ParseInt32(text)) AddWithAnimation(*amount);
}

void DebugPiggyBank::AddCommands() {
  // Repeated announcements replace the stored pointer but must not list the commands again.
  if (added_) return;
  added_ = true;
  using Add = DebugChannel::AddDebugFunction;
  // Clearing skips AddWithAnimation, so no pack event goes out; Change stops the result at 0.
  eventBus->Publish(Add("Piggy Bank/Clear Piggy Bank", [this] { Change(clearAmount); }));
  eventBus->Publish(Add("Piggy Bank/Piggy Bank +1", [this] { AddWithAnimation(1); }));
  eventBus->Publish(Add("Piggy Bank/Piggy Bank +10", [this] { AddWithAnimation(10); }));
  eventBus->Publish(Add("Piggy Bank/Piggy Bank +100", [this] { AddWithAnimation(100); }));
  DebugChannel::AddDebugFunctionWithParam input;
  input.name = "Piggy Bank/Piggy Bank +input";
  input.functionWithParam = [this](const std::string& text) { AddFromText(text); };
  eventBus->Publish(input);
  // Straight into the setting, past the storage's rule that the number never goes down.
  for (int number = 1; number <= 5; ++number) {
    // The loop variable is captured by value, so each of the five commands keeps its own number; a
    // reference would dangle once the loop ends.
    eventBus->Publish(Add("Piggy Bank/Purchase Number " + std::to_string(number), [number] {
      QFPlayerPrefs::SetPref(PiggyBankPlayerPrefs::piggyBankPurchaseNumberKey, number);
    }));
  }
  eventBus->Publish(Add("Piggy Bank/Reset Purchase Number",
                        [] { QFPlayerPrefs::SetPref(PiggyBankPlayerPrefs::piggyBankPurchaseNumberKey, 0); }));
  // The in-round offer with its balances, then a tap on the piggy bank's info button once it is in.
  eventBus->Publish(Add("Piggy Bank/Open info bubble", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
    // The tap is delayed because the screen is only being opened at this point. LastStarted is
    // asked when the delay is over, and if it gives no handler the tap is dropped.
    platform::DelayedCall(1.5f, [] {
      if (PiggyBankInfoBubbleClickHandler* bubble = PiggyBankInfoBubbleClickHandler::LastStarted()) {
        platform::PointerEventData tap;
        bubble->OnPointerClick(tap);
      }
    });
  }));
}

void DebugPiggyBank::AddWithAnimation(int amount) {
  // The default Vector3 gives the event the zero position, as a menu command has no pack on screen
  // to start from.
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::PiggyBank>(platform::Vector3{}));
  Change(amount);
}

// The piggy bank's keeper is not in the build yet, so the change goes to its storage and is
// announced as the keeper would.
void DebugPiggyBank::Change(int amount) {
  if (piggyBankManager == nullptr) return;
  const int before = piggyBankManager->PiggyBankQuantity();
  // The sum is made in 64 bits because int could overflow: 2147483647 + 100 is 2147483747 here and
  // is clamped back to 2147483647. At the other end, 250 - 10000000 is -9999750 and becomes 0.
  const std::int64_t sum = static_cast<std::int64_t>(before) + amount;
  const int after = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
  piggyBankManager->SetPiggyBankQuantity(after);
  // Sent after the storage is written, so a listener that reads the storage does not find the old
  // quantity. Both numbers are the ones worked out above.
  EventBus::Instance().Publish(
      CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>(before, after, CurrencyUpdateSource::Debug));
}

}  // namespace Quenfold
