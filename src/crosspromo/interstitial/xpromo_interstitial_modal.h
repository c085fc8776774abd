#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "crosspromo/views/xpromo_interstitial_host.h"
#include "crosspromo/xpromo/banner.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace Quenfold {

namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}
class CurrencyPackage;
class ThrottleCallback;

// The full-screen modal of the cross-promotion layer: a sibling game's campaign (one banner or
// three), a sale offer, or an ad network's interstitial or rewarded video that it waits for.
class XPromoInterstitialModal : public QFBehaviour, public Modals::IModalEventListener, public IXPromoInterstitialHost {
 public:
  static constexpr const char* kErrorMessage = "ErrorMessage";
  static constexpr const char* kNoBanners = "No interstitials to display in modal!";
  static constexpr const char* kNoInterstitialCallbacks = "Could not add callbacks to interstitial ad (admob), hiding modal!";
  static constexpr const char* kNoRewardedCallbacks = "Could not add callbacks to rewarded ad (admob), hiding modal!";
  static constexpr const char* kFailedAfterShown = "Closing Ad because it failed to load after it was shown!";

  ~XPromoInterstitialModal() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;

  void ReceiveBanners(std::vector<std::shared_ptr<Banner>> given, std::vector<std::shared_ptr<QFBannerVersion>> givenVersions,
                      std::shared_ptr<QFxPromoCallback> givenCallbacks) override;
  void ReceiveAdBanners(std::vector<std::shared_ptr<Banner>> given, std::shared_ptr<QFxPromoCallback> givenCallbacks) override;
  void CloseFromBanner() override { Close(); }

  // Each step in its own guard: a failing one is logged and the next still runs.
  void Close();
  // An AppLovin interstitial event text.
  void AtAppLovinEvent(const std::string& text);

  std::shared_ptr<QFxPromoCallback> callbacks;
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<QFBannerVersion>> versions;
  platform::Handle<Modals::ModalViewModel> myModalView;
  bool isAttached = false;
  float nativeInterstitialAdShowErrorMessageDelay = 2.0f;
  platform::Tween showErrorMessageWithDelay;

 protected:
  // The show of every interstitial, without what a sale adds.
  void ShowInterstitial();
  // The plain close: closed message, finish, close callbacks.
  void CloseInterstitial();
  void FinishView();
  void ShowAdMobInterstitial();
  void ShowAdMobRewarded();
  void StartErrorMessageTimer();
  void AdClosed();
  bool FirstIsSale() const;
};

// A sale offer: sells the sale shop's first package from the offer's buy zone, and offers the
// missed-out sale when the player closes it without buying.
class SaleInterstitialModal : public XPromoInterstitialModal, public ISaleInterstitialHost {
 public:
  static constexpr const char* kThrottleName = "BuyPackage";
  static constexpr const char* kLoading = "Loading";

  SaleInterstitialModal();
  ~SaleInterstitialModal() override;

  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void BuyPackage() override;

  std::shared_ptr<QFIAP::ShopModel> model;
  platform::Handle<platform::SceneObject> buyButton;
  CurrencyPackage* salePackage = nullptr;
  std::unique_ptr<ThrottleCallback> callback;
  bool stillLoading = false;
  bool hasBought = false;

 private:
  void SetLoading(bool loading);
  void FillTexts();
};

// The template's own close button.
class XPromoInterstitialViewModel : public QFBehaviour {
 public:
  void Start() override;
  void Close();
  platform::Handle<XPromoInterstitialModal> modal;
};

}  // namespace Quenfold
