#pragma once

#include <memory>

#include "economy/shop/bubbles/currency_info_bubble_click_handler.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class PiggyBankManager;
class PiggyBankQFModule;
namespace RAVazuruzud {
class IShopManager;
}

// The piggy bank's bubble is also a one-item shop: it shows the balance and sells the piggy bank,
// and stays open until the bought diamonds have been counted.
class PiggyBankInfoBubbleClickHandler : public CurrencyInfoBubbleClickHandler {
 public:
  static constexpr float kBuyThrottle = 1.0f;
  static constexpr float kLiftDelay = 0.4f;
  static constexpr const char* missingShopManagerMessage = "Missing shop manager!";

  ~PiggyBankInfoBubbleClickHandler() override;
  // The newest piggy-bank bubble on the screen, for the development command that opens it.
  static PiggyBankInfoBubbleClickHandler* LastStarted();
  void CloseInfoBubble() override;
  void Buy();

  bool Purchased() const { return purchased; }
  bool PurchaseRunning() const { return purchaseRunning; }
  const std::shared_ptr<QFIAP::ShopModel>& Model() const { return model; }

  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::Text> piggyText;
  platform::Handle<platform::Text> priceText;
  platform::Handle<platform::SceneObject> animationTF;
  platform::Handle<platform::SceneObject> buttonLoading;
  platform::Handle<platform::SceneObject> buttonBuyText;
  bool orderDescForDolphin = true;
  // Found on opening when not set.
  PiggyBankManager* piggyBankManager = nullptr;
  PiggyBankQFModule* piggyBankModule = nullptr;

 protected:
  void Start() override;
  void OpeningInfoBubble() override;
  void ClosingInfoBubble() override;
  void OnDestroy() override;

 private:
  void AddListeners();
  void ShowProduct();
  void PutButtonBack();
  void LiftButton();
  void AtPurchaseEnd(CurrencyPackage* package, bool bought);
  bool LoadFailed() const;

  std::shared_ptr<QFIAP::ShopModel> model;
  CurrencyPackage* piggyBankCurrencyPackage = nullptr;
  RAVazuruzud::IShopManager* shopManager = nullptr;
  bool purchased = false;
  bool purchaseRunning = false;
  bool listenersAdded = false;
  bool packagesLoaded = false;
  bool bubbleDestroyed = false;
  std::unique_ptr<ThrottleCallback> callback;
  platform::Handle<platform::SceneObject> originalButtonParent;
  platform::Tween moveBtnToCanvasSequence;
};

}  // namespace Quenfold
