#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "economy/iap_channel.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
class UpsaleShopManager;
}  // namespace QFIAP

namespace Upsale {

// The offer after a default-shop purchase: the next package at a sale, shown with half its
// quantity crossed out. A success flies the magic in and finishes as bought; anything else (a
// receipt the server refused included) makes the offer buyable and closable again after 0.5 s.
// Closing within its first 0.5 s is ignored; finishing clears the manager's record.
class UpsaleShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "UpsaleShop";
  static constexpr const char* kResourceSlug = "UpsaleShopModal";
  static constexpr const char* kAnimationSlot = "package_animation_slot";
  static constexpr const char* kNoModelError = "Shop shown without shop model! Did you forget to override InitShopModel ? ";
  static constexpr const char* kNoPackageError = "No packages found in shop model ";
  static constexpr const char* kCurrencyError = "Currency not implemented in UpsaleShopModal!";

  // The modal's template and its picture, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void BuyMagic();
  void FinishModal(bool userPurchased);

  CurrencyPackage* Offered() const { return currencyPackageModel; }
  bool Finished() const { return finished; }

  platform::Handle<platform::Button> buyMagicButton;
  platform::Handle<platform::Text> magicButtonText;
  platform::Handle<platform::Text> magicAmountSale;
  platform::Handle<platform::Text> magicAmountBeforeSale;
  std::string animatedObjectPrefabName = "ShopMagicMediumSpecialSale_ORL1";
  float closeDelayInterval = 0.5f;

 private:
  void Populate();
  void AtPurchaseEnd(IAPChannel::PurchaseEnd& e);
  void SetBuyable(bool buyable);
  bool LoadFailed() const;

  QFIAP::UpsaleShopManager* upsaleShopManager = nullptr;
  CurrencyPackage* currencyPackageModel = nullptr;
  platform::Handle<Modals::ModalViewModel> myModalView;
  std::shared_ptr<QFIAP::ShopModel> shopModel;
  bool alreadyPurchased = false;
  bool packagesLoaded = false;
  bool finished = false;
  float modalOpenedTime = 0;
};

}  // namespace Upsale
}  // namespace Quenfold
