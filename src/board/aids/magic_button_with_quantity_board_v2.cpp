/*
 * Keeps the number on the magic button in step with balance messages from the event bus, and holds
 * the magic and shop inputs while a shop is open. AddListeners asks for the current balance once
 * and then subscribes; the handlers that touch the text go through SetMagicQuantityText, which
 * also records the value. Shop messages for opening and closing share one handler, which locks or
 * unlocks first and then runs the scene's callbacks.
 */
#include "board/aids/magic_button_with_quantity_board_v2.h"

#include <string>

#include "board/aids/input_blocker.h"
#include "core/bus/event_bus.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {
namespace {

// A message without a shop model counts as an ordinary shop, so it still locks the button.
bool IsPiggyBankInfo(const std::shared_ptr<QFIAP::ShopModel>& shop) {
  return shop && shop->GetShopType() == QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop();
}

}  // namespace

void MagicButtonWithQuantityBoardV2::Fire(const std::vector<std::function<void()>>& callbacks) {
  // The loop runs over a copy because a callback may add to or clear the member vector, which
  // would invalidate the iterators of a loop over the original.
  auto copy = callbacks;
  for (auto& callback : copy) {
    if (callback) callback();
  }
}

void MagicButtonWithQuantityBoardV2::SetMagicQuantityText(int value) {
  // Recorded even when there is no text to write to, so lastMagicValue does not depend on the
  // scene.
  lastMagicValue = value;
  if (platform::Text* text = magicQuantityText.Get()) text->SetText(std::to_string(value));
}

void MagicButtonWithQuantityBoardV2::ShowAvailableMagic() {
  CurrenciesChannel::GetAvailableCurrency<Currency::Magic> ask([this](int quantity, std::int64_t) {
    SetMagicQuantityText(quantity);
  });
  EventBus::Instance().Publish(ask);
}

void MagicButtonWithQuantityBoardV2::LockButton() {
  InputBlocker* blocker = Blocker();
  if (blocker == nullptr) return;
  for (auto item : {InputBlocker::BlockedComponent::Magic, InputBlocker::BlockedComponent::Shop}) {
    if (disableVisuallyInShop) {
      blocker->LockItem(item, this);
    } else {
      blocker->DisableItem(item, this);
    }
  }
}

void MagicButtonWithQuantityBoardV2::UnlockButton() {
  if (InputBlocker* blocker = Blocker()) {
    blocker->UnlockItem(InputBlocker::BlockedComponent::Magic, this);
    blocker->UnlockItem(InputBlocker::BlockedComponent::Shop, this);
  }
}

void MagicButtonWithQuantityBoardV2::AddListeners() {
  ShowAvailableMagic();
  IEventBus& bus = EventBus::Instance();
  // Each listener captures its own copy of this lambda, since the local is gone when AddListeners
  // returns.
  auto shopChange = [this](bool opened) {
    if (opened) {
      LockButton();
    } else {
      UnlockButton();
    }
    Fire(onMagicQuantityAnimationFinished);
  };
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { RemoveBoardListeners(); });
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [shopChange](ShopChannel::ShopModalOpened& e) {
    // The piggy bank info shop is skipped here and in the finished handler alike, so that it
    // neither takes a lock nor releases one held for another shop.
    if (!IsPiggyBankInfo(e.shopModel)) shopChange(true);
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [shopChange](ShopChannel::ShopModalFinished& e) {
    if (!IsPiggyBankInfo(e.shopModel)) shopChange(false);
  });
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(this, [shopChange](auto&) { shopChange(true); });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(this, [shopChange](auto&) { shopChange(false); });
  bus.AddListener<ShopChannel::UseCurrencyInShop<Currency::Magic>>(this, [this](auto&) { AtTouch(); });
  bus.AddListener<QuantityUpdate>(this, [this](QuantityUpdate& e) { AtMagicQuantityUpdate(e); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
      this, [this](auto& e) { SetMagicQuantityText(e.newValue); });
  bus.AddListener<CurrenciesChannel::SetAvailableCurrencyByName>(
      this, [this](CurrenciesChannel::SetAvailableCurrencyByName& e) {
        if (e.currency == CurrencyName::Magic) SetMagicQuantityText(e.quantity);
      });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
      this, [this](auto&) { Fire(onMagicQuantityAnimationFinished); });
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [this](auto&) { ShowAvailableMagic(); });
}

void MagicButtonWithQuantityBoardV2::AtMagicQuantityUpdate(QuantityUpdate& e) {
  // The two conditions are independent: a gain from the shop runs the callbacks even when the text
  // is left alone, and a loss can change the text without running them.
  if (e.ShouldUpdateVisually()) SetMagicQuantityText(e.newValue);
  if (e.GetDifference() > 0 && e.source == CurrencyUpdateSource::Shop) Fire(onMagicQuantityUpdated);
}

}  // namespace Quenfold::BoardV2
