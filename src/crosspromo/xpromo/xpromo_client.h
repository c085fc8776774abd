#pragma once

#include <any>
#include <memory>

#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/xpromo/banner_manager.h"

namespace Quenfold {

// The campaign client of the process: registers the interstitial screen, loads the campaigns
// (the device's copy, then one request to the server) and answers the client's zone queries.
class XPromoClient : public IXPromoCampaigns {
 public:
  // Made on the first call, once per process. Raises XPromoException when no app identifier is
  // set, and is then not made. A disabled client loads nothing and registers no screen.
  static XPromoClient& GetInstance();
  static XPromoClient* InstanceOrNull();
  // Forgets the client, as a new process would.
  static void ResetForTests();

  ~XPromoClient() override;

  static void SetParam(const QFxPromo::Param& name, std::any value);

  bool Initialized() const override { return bannerManager.initialized; }
  bool HasBanner(const QFxPromo::Type& type) const override;
  bool HasValidBanners(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const override;
  bool HasAnyValidInterstitials(const QFxPromo::PlacementZone& zone) const override;
  bool ShowAnyInterstitialType(const QFxPromo::PlacementZone& zone) override;
  // Raises when the client is off or not initialized.
  const QFxPromo::Type* GetRandomInterstitialTypeForPlacement(const QFxPromo::PlacementZone& zone) const;
  // Logs an error and answers none when the client is off or not initialized.
  const QFxPromo::Type* GetRandomBannerTypeForPlacement(const QFxPromo::PlacementZone& zone) const;
  // Opens the interstitial screen; whether navigation opened it during the call.
  bool ShowScreen(const QFxPromo::Type* type, const QFxPromo::PlacementZone& zone);

  BannerManager bannerManager;

 private:
  XPromoClient();
  bool Ready() const { return QFCrossPromo::enabled && bannerManager.initialized; }
};

}  // namespace Quenfold
