/*
 * Keeps three on-screen counters, for magic, diamonds and the piggy bank, in step with the
 * managers that hold the real amounts. Quantity messages from the bus lead through
 * UpdateTheCurrencyUI to Refresh, which compares the manager's amount with the number on screen
 * and either jumps down or starts a count-up. Pack messages change no number; they store where the
 * icons start and what kind of payout it is. When the icons are done, AnimationForIconsFinished
 * uses and clears those flags and publishes the finish message.
 */
#include "economy/views/currency_balance_vms.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "crosspromo/qf_cross_promo.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/shop_channel.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using CC = CurrenciesChannel;
constexpr const char* kInterstitialAfterMagicFree = "INTERSTITIAL_AFTER_MAGIC_FREE";

// The number the player sees; the amount text wins over the field, as the count-up writes both.
int Shown(const BaseCurrencyBalanceVM& vm) {
  if (vm.amount == nullptr) return vm.currentAmount;
  const std::string text = vm.amount->GetText();
  int value = 0;
  // The whole text has to parse as an int: "120" gives 120, while an empty text fails and "1,200"
  // stops at the comma, so both fall back to currentAmount.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return vm.currentAmount;
  return value;
}

// Writes the field and the text together, without animation, so that Shown gives the same number
// from either source afterwards.
void JumpTo(BaseCurrencyBalanceVM& vm, int value) {
  vm.currentAmount = value;
  if (vm.amount != nullptr) vm.amount->SetText(std::to_string(value));
}

// Falls at once, rises with a count-up when allowed; false when it would rise but may not.
bool Refresh(BaseCurrencyBalanceVM& vm, int actual, bool waitForStartPosition, bool mayRise = true) {
  const int shown = Shown(vm);
  if (actual == shown) return true;
  if (actual < shown) {
    JumpTo(vm, actual);
    return true;
  }
  if (!mayRise) return false;
  // The rise is measured from the visible number, not from the last amount reported: with 100
  // shown and 150 held, the routine gets a rise of 50 and a target of 150.
  vm.StartRoutine(vm.AddToQuantityText(actual - shown, actual, waitForStartPosition));
  return true;
}

// Quests announce where their payout starts before the quantity, so their icons need not wait.
bool WaitFor(CurrencyUpdateSource source) { return source != CurrencyUpdateSource::QuestsV2; }

// The callers pass their daily-free flag before they clear it, as this is the one place that turns
// it into an interstitial.
void ShowInterstitialAfterDailyFree(bool fromDailyFree) {
  QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
  if (fromDailyFree && crossPromo.HasValidInterstitial(kInterstitialAfterMagicFree)) {
    crossPromo.ShowAnyInterstitialType(kInterstitialAfterMagicFree);
  }
}

}  // namespace

void MagicBalanceVM::AttachListenersAndGetAmount() {
  // If the provider answers within this call, magicManager is ready for the seed below. If it
  // answers later, the seed is skipped and UpdateTheCurrencyUI does nothing until the manager is
  // there.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) { magicManager = e.Instance(); });
  // An amount of -1 means that no number is known yet; another value is kept as it is.
  if (currentAmount == -1 && magicManager != nullptr) currentAmount = magicManager->GetAvailableCurrency();
  eventBus->AddListener<CC::UpdateCurrencyQuantity<Currency::Magic>>(this, [this](auto& e) {
    // During a purchase the message is dropped, not queued. Nothing is lost by that, because the
    // next refresh compares totals and so covers the skipped change as well.
    if (!purchaseInprogress) UpdateTheCurrencyUI(WaitFor(e.source));
  });
  eventBus->AddListener<CC::SetAvailableCurrencyByName>(this, [this](CC::SetAvailableCurrencyByName& e) {
    // The number in the message goes straight to the counter without asking the manager, and a
    // purchase in progress does not hold it back.
    if (e.currency == CurrencyName::Magic) JumpTo(*this, e.quantity);
  });
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto& e) {
    startPosition = e.packPosition;
    isFromDailyFree = e.withDailyFree;
    isFromConversion = e.fromConversion;
  });
  eventBus->AddListener<CC::CurrencyQuantityVisualUpdate<Currency::Magic>>(this, [this](auto& e) {
    if (purchaseInprogress) return;
    // Going back to the old value first makes the rise visible even when the new total is already
    // on screen: with an oldValue of 100 and 150 held, the counter jumps to 100 and then counts up
    // 50.
    JumpTo(*this, e.oldValue);
    UpdateTheCurrencyUI(true);
  });
}

void MagicBalanceVM::UpdateTheCurrencyUI(bool waitForStartPosition) {
  if (magicManager != nullptr) Refresh(*this, magicManager->GetAvailableCurrency(), waitForStartPosition);
}

void MagicBalanceVM::AnimationForIconsFinished() {
  ShowInterstitialAfterDailyFree(isFromDailyFree);
  // This has to be worked out before the flags are cleared, or it would come out true for a daily
  // free claim and a conversion too.
  const bool closeModal = !isFromDailyFree && !isFromConversion;
  isFromDailyFree = false;
  isFromConversion = false;
  eventBus->Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(closeModal));
}

void DiamondBalanceVM::AttachListenersAndGetAmount() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DiamondsManager>& e) { diamondsManager = e.Instance(); });
  if (currentAmount == -1 && diamondsManager != nullptr) currentAmount = diamondsManager->GetAvailableCurrency();
  eventBus->AddListener<CC::UpdateCurrencyQuantity<Currency::Diamonds>>(this, [this](auto& e) {
    if (!purchaseInprogress) UpdateTheCurrencyUI(WaitFor(e.source));
  });
  // Both pack listeners below capture this lambda by value, because the local is gone by the time
  // a message arrives.
  auto takePack = [this](const platform::Vector3& position, bool withDailyFree) {
    startPosition = position;
    isFromDailyFree = withDailyFree;
  };
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Currency::Diamonds>>(
      this, [takePack](auto& e) { takePack(e.packPosition, e.withDailyFree); });
  // The piggy bank pays out in diamonds.
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Currency::PiggyBank>>(
      this, [takePack](auto& e) { takePack(e.packPosition, e.withDailyFree); });
}

void DiamondBalanceVM::UpdateTheCurrencyUI(bool waitForStartPosition) {
  if (diamondsManager != nullptr) Refresh(*this, diamondsManager->GetAvailableCurrency(), waitForStartPosition);
}

void DiamondBalanceVM::AnimationForIconsFinished() {
  ShowInterstitialAfterDailyFree(isFromDailyFree);
  isFromDailyFree = false;
  isFromConversion = false;
  // The message carries false whatever the flags were, so a diamonds count-up does not ask for the
  // modal to close.
  eventBus->Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(false));
}

void PiggyBankBalanceVM::AttachListenersAndGetAmount() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<PiggyBankManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<PiggyBankManager>& e) { piggyBankManager = e.Instance(); });
  // A reward just won is left out: the bracket's fly-in counts it up later.
  if (currentAmount == -1 && piggyBankManager != nullptr) {
    // With 80 held and a last reward of 30 the counter starts at 50. A reward larger than the
    // amount held would give a negative start, so the result is held at 0.
    currentAmount =
        std::max(0, piggyBankManager->GetAvailableCurrency() - piggyBankManager->GetLastPiggyBankRewardQuantity());
  }
  eventBus->AddListener<CC::UpdateCurrencyQuantity<Currency::PiggyBank>>(this, [this](auto& e) {
    if (!purchaseInprogress) UpdateTheCurrencyUI(WaitFor(e.source));
  });
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Currency::PiggyBank>>(this, [this](auto& e) {
    // Setting the flag does not refresh the counter; the rise starts with the next quantity or
    // visual update.
    packReceived = true;
    startPosition = e.packPosition;
    isFromDailyFree = e.withDailyFree;
  });
  // Unlike the magic counter, this one does not go back to the old value first, but refreshes from
  // the number it shows.
  eventBus->AddListener<CC::CurrencyQuantityVisualUpdate<Currency::PiggyBank>>(this, [this](auto& e) {
    if (!purchaseInprogress) UpdateTheCurrencyUI(WaitFor(e.source));
  });  // The English texts of infoPopupText1 and infoPopupText2 until the shops reach the localization.
  if (infoPopupText != nullptr) infoPopupText->SetText("Fills up as you play.\n\nBuy it to get its diamonds!");
}

void PiggyBankBalanceVM::UpdateTheCurrencyUI(bool waitForStartPosition) {
  if (piggyBankManager == nullptr) return;
  const int actual = piggyBankManager->GetAvailableCurrency();
  // Read before Refresh, which can change the number on screen. One pack message allows one rise:
  // a fall or an equal amount leaves packReceived set, so the rise still to come is not blocked.
  const bool rises = actual > Shown(*this);
  Refresh(*this, actual, waitForStartPosition, packReceived);
  if (rises) packReceived = false;
}

// No interstitial is requested here; the flags are cleared so that they do not carry over to the
// next payout.
void PiggyBankBalanceVM::AnimationForIconsFinished() {
  isFromDailyFree = false;
  isFromConversion = false;
  eventBus->Publish(ShopChannel::CurrencyAnimationFinished<Currency::PiggyBank>(false));
}

}  // namespace Quenfold
