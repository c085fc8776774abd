/*
 * Keeps a balance display in a slot of its modal, from the modal's attach onwards. Opening a shop
 * takes the display out, and a finished shop or a claimed gift puts it back. The handle to the
 * current display tells AddHolder and RemoveHolder whether there is anything to do, so repeated
 * events are harmless. Detaching the modal ends the subscriptions.
 */
#include "economy/shop/balance_holder_attacher.h"

#include <stdexcept>

#include "core/bus/event_bus.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
// A message without a model counts as another shop.
bool IsPiggyBankInfoShop(const ShopChannel::ShopEvent& e) {
  return e.shopModel != nullptr && e.shopModel->GetShopType() == QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop();
}
}  // namespace

void BalanceHolderAttacher::AtModalAttach(Events::ModalChannel::AtModalAttach&) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
    if (!IsPiggyBankInfoShop(e)) RemoveHolder();
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
    if (!IsPiggyBankInfoShop(e)) AddHolder();
  });
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [this](ShopChannel::GiftModalClaimed&) { AddHolder(); });
  AddHolder();
}

void BalanceHolderAttacher::AddHolder() {
  if (currentBalanceHolder.Get() != nullptr) return;
  // The attach callback may run after this component is gone; the handle then yields null and the
  // result is dropped.
  platform::Handle<BalanceHolderAttacher> self(this);
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      BalanceHolder::kFeature, kHolderTemplate, kHolderSlot,
      [self](platform::SceneObject* attached) {
        if (BalanceHolderAttacher* attacher = self.Get()) attacher->HolderAttached(attached);
      },
      GetSceneObject(), false));
}

void BalanceHolderAttacher::HolderAttached(platform::SceneObject* attached) {
  if (attached == nullptr) return;
  // Stored before the component check below, so that RemoveHolder can find the display from here
  // on.
  currentBalanceHolder = attached;
  // The holder template builds this line of text hidden; it is switched on only for a display
  // attached through here.
  if (platform::SceneObject* conversion = attached->Find(kConversionText)) conversion->SetActive(true);
  auto* holder = attached->GetComponent<BalanceHolder>();
  if (holder == nullptr) throw std::runtime_error(missingHolderMessage);
  holder->AddComponentsInHolders(GetSceneObject());
}

void BalanceHolderAttacher::RemoveHolder() {
  if (currentBalanceHolder.Get() == nullptr) return;
  EventBus::Instance().Publish(SlotChannel::DetachPrefab(kHolderSlot, GetSceneObject()));
  // Cleared so that the next AddHolder call attaches a new display instead of returning early.
  currentBalanceHolder = nullptr;
}

void BalanceHolderAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
}

void BalanceHolderAttacher::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
