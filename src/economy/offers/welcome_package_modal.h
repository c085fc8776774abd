#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "economy/iap_channel.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class RuntimeFeatureBundle;
class WelcomePackageManager;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}

namespace Orlun {

// The welcome package screen: lets the offer through while the manager says it is valid, the
// register window skipped since the player asked for it. After the claim it refuses.
class WelcomePackageNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "WelcomePackageScreen";
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "WelcomePackageShop";

  WelcomePackageNode();
  ~WelcomePackageNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  WelcomePackageManager* welcomePackageManager = nullptr;
};

// The one welcome package, with its price and quantity once the store has loaded. Buying hides
// the close button until the purchase ends; success flies the magic in and finishes as
// purchased, anything else (a receipt the server refused included) leaves the modal open and
// closable again.
class WelcomePackageModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kCountError = "Number of packages does not match welcome shop!";

  // The modal's templates, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  virtual void InitShop();
  virtual void BuyProduct();
  virtual void AtPurchaseEnd(PurchaseResult result);

  bool Loaded() const { return loaded; }
  bool CanClose() const { return canClose; }
  bool Purchased() const { return purchased; }
  bool Finished() const { return finished; }
  CurrencyPackage* Package() const { return myPackage; }

  platform::Handle<platform::Text> quantityText;
  platform::Handle<platform::Text> priceText;
  platform::Handle<platform::SceneObject> loader;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::SceneObject> animationHolder;

 protected:
  void FinishModal();
  bool LoadFailed() const;

  std::shared_ptr<QFIAP::ShopModel> model;
  platform::Handle<Modals::ModalViewModel> modalViewModel;

 private:
  void Load();
  void UpdateProductUI();

  CurrencyPackage* myPackage = nullptr;
  bool animationsStarted = false;
  bool packagesLoaded = false;
  bool loaded = false;
  bool purchased = false;
  bool canClose = true;
  bool finished = false;
  bool listeningToPurchases = false;
};

// The same modal with the currency balances above it; while buying or while a balance bubble is
// open a blocker keeps taps off the modal.
class WelcomePackageModalWithBalance : public WelcomePackageModal {
 public:
  static constexpr const char* kBalanceFeature = "CurrencyBalance";
  static constexpr const char* kBalanceTemplate = "BalanceHolderPrefab";
  static constexpr const char* kBalanceSlot = "slot_balance";

  void InitShop() override;
  void BuyProduct() override;
  void AtPurchaseEnd(PurchaseResult result) override;
  void BlockerPressed();

  platform::Handle<platform::SceneObject> balanceBlocker;
};

}  // namespace Orlun
}  // namespace Quenfold
