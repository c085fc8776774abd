/*
 * Handles taps on the parts of a banner. A tap first reports the click, then ends in one of three
 * ways: closing the interstitial, starting the installed app, or opening a store page or address.
 * Sale parts add the purchase to this, while close buttons replace it and empty the slot.
 */
#include "crosspromo/views/xpromo_click_handler.h"

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "crosspromo/views/banner_native_helper.h"
#include "crosspromo/views/xpromo_interstitial_host.h"
#include "crosspromo/views/xpromo_slot.h"
#include "navigation/core/slot_channel.h"

namespace Quenfold {

void XPromoClickHandler::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  if (Enabled() && banner != nullptr) XpromoClicked();
}

void XPromoClickHandler::Retire() {
  // Being disabled is also the mark by which Take recognises a handler it can reuse.
  SetEnabled(false);
  banner.reset();
  version.reset();
  zone.reset();
  callbacks.reset();
}

// Absent parts leave empty values, except the placement, which becomes "unknown":
// "b=s1&v=&p=unknown&z=...". The whole string is escaped, so its '&' and '=' stay inside the one
// referrer value of the store link.
std::string XPromoClickHandler::getReferral(const std::string& targetBundleId) const {
  std::string referral = "b=" + (banner ? banner->slug : std::string());
  referral += "&v=" + (version ? version->slug : std::string());
  referral += "&p=" + (placementZone ? placementZone->Name() : std::string("unknown"));
  referral += "&z=" + (zone ? zone->name : std::string());
  referral += "&s_app=" + ConfigManager::ConfigMain().Bundle_identifier();
  referral += "&t_app=" + targetBundleId;
  return BannerNativeHelper::EscapeDataString(referral);
}

void XPromoClickHandler::XpromoClicked() {
  if (callbacks != nullptr && callbacks->onClick) {
    callbacks->onClick(banner.get(), version.get(), zone.get(), zoneTextPressed);
  }
  // The click is reported before the modal closes. A closing zone without an interstitial host
  // above it goes on to the app or store page.
  if (zone != nullptr && zone->closeModal) {
    if (auto* modal = GetSceneObject()->GetComponentInParent<IXPromoInterstitialHost>()) return modal->CloseFromBanner();
  }
  // An existing zone supplies all three targets, even if its fields are empty; the banner's own
  // values serve only without a zone.
  const std::string& bundleId = zone ? zone->bundle_id : banner->bundle_id;
  if (hasAppInstalled) return BannerNativeHelper::OpenApplicationOnDevice(bundleId);
  const std::string& iosId = zone ? zone->ios_app_id : banner->ios_app_id;
  const std::string& url = zone ? zone->url : banner->url;
  BannerNativeHelper::OpenApplicationStorePage(bundleId, iosId, url, getReferral(bundleId));
}

void SaleClickHandler::XpromoClicked() {
  XPromoClickHandler::XpromoClicked();
  // The base method returns nothing, so the closing case is tested again here to keep a closing
  // tap from buying.
  if (zone != nullptr && zone->closeModal) return;
  if (auto* sale = GetSceneObject()->GetComponentInParent<ISaleInterstitialHost>()) sale->BuyPackage();
}

void XPromoCloseButtonClickHandler::XpromoClicked() {
  // The base method is not called, so no onClick is reported and no app or page opens. Inside an
  // interstitial this handler does nothing.
  if (zone == nullptr || !zone->closeModal) return;
  if (GetSceneObject()->GetComponentInParent<IXPromoInterstitialHost>() != nullptr) return;
  auto* slot = GetSceneObject()->GetComponentInParent<XPromoSlot>();
  if (slot == nullptr) return;
  EventBus::Instance().Publish(SlotChannel::DetachPrefab(slot->FirstLabel()));
  if (callbacks != nullptr && callbacks->onClose) callbacks->onClose(banner.get(), version.get(), zone.get());
}

}  // namespace Quenfold
