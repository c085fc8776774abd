/*
 * Drives one shop package's buy buttons, from wiring the clicks to locking them. Init finds the
 * controls and subscribes to purchase and ad messages, which set or clear the click lock. A click
 * goes to the subclass's BuyProduct, which can call TriggerPurchase to publish the purchase start
 * through a throttle. ReleaseBase undoes the wiring so that Init can run again.
 */
#include "economy/views/base_package_vm.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Quenfold {

BasePackageVM::BasePackageVM() = default;
// Defined here because the unique_ptr member needs the complete ThrottleCallback type to delete
// it, and the header only declares that class.
BasePackageVM::~BasePackageVM() = default;

void BasePackageVM::SetClickLock(std::string lock) {
  _clickLock = std::move(lock);
  // The quantity is read at this moment, so a change to packageQunatity takes effect at the next
  // call. An empty lock with quantity 0 still leaves both buttons disabled.
  const bool interactable = _clickLock.empty() && packageQunatity > 0;
  if (buyButton != nullptr) buyButton->SetInteractable(interactable);
  if (clickableArea != nullptr) clickableArea->SetInteractable(interactable);
}

void BasePackageVM::Init() {
  if (initialized) return;
  initialized = true;
  platform::SceneObject* self = GetSceneObject();
  // A button assigned beforehand is kept; the search by name only fills gaps.
  if (buyButton == nullptr) {
    if (platform::SceneObject* found = self->Find("Button")) buyButton = found->GetComponent<platform::Button>();
  }
  if (clickableArea == nullptr) {
    if (platform::SceneObject* found = self->Find("ClickableArea")) clickableArea = found->GetComponent<platform::Button>();
  }
  if (packSeperator == nullptr) packSeperator = self->Find("PackSeparator");
  if (buyButton != nullptr) buyButton->OnClick().AddListener([this] { BuyProduct(); });
  if (clickableArea != nullptr) clickableArea->OnClick().AddListener([this] { BuyProduct(); });
  IEventBus& bus = EventBus::Instance();
  // Any package's purchase locks this view as well. The lock text names this view's own package,
  // which need not be the one being bought.
  bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart&) {
    SetClickLock("PurchaseStart " + (package != nullptr ? package->ToString() : std::string()));
  });
  bus.AddListener<RewardedAdChannel::WatchStart>(this, [this](RewardedAdChannel::WatchStart&) { SetClickLock("AdsFreeStartWatch "); });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  // Runs last, so the subclass finds the controls looked up and the listeners in place.
  MySpecialInit();
}

void BasePackageVM::HideSeparatorLine(bool isLastPack) {
  // Init may not have run yet, and it is what finds the separator.
  Init();
  if (packSeperator != nullptr) packSeperator->SetActive(!isLastPack);
}

void BasePackageVM::SetCustomSeparatorImage(const std::shared_ptr<const platform::Texture>& texture) {
  if (packSeperator == nullptr) return;
  if (auto* image = packSeperator->GetComponent<platform::RawImage>()) image->SetTexture(texture);
}

void BasePackageVM::AtPurchaseEnd(IAPChannel&) { SetClickLock(""); }

void BasePackageVM::TriggerPurchase(const char* debugName) {
  if (!callback) {
    callback = std::make_unique<ThrottleCallback>(
        [this] {
          // The package is read when the throttle fires, so one throttle serves whatever package
          // the view then holds; with none, nothing is published.
          if (package != nullptr) EventBus::Instance().Publish(IAPChannel::PurchaseStart(package));
        },
        debugName);
  }
  callback->Trigger();
}

void BasePackageVM::ReleaseBase() {
  package = nullptr;
  callback.reset();
  // The button pointers survive and the next Init adds its handlers to them again; without this
  // removal one click would call BuyProduct twice.
  if (buyButton != nullptr) buyButton->OnClick().RemoveAllListeners();
  if (clickableArea != nullptr) clickableArea->OnClick().RemoveAllListeners();
  SetClickLock("");
  initialized = false;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
