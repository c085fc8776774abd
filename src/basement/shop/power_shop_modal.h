#pragma once

#include <memory>

#include "basement/basement_kinds.h"
#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "services/localization/localized_string.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class IAPChannel;
class PowerShopModel;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The power refill shop of a basement round: the one refill package the player is offered, bought
// for real money, or given up. Opened at zero power it has a give-up button and no close; opened
// from the battery it is a plain shop with a close button. The second offer, after a give-up,
// says what the player would upgrade next.
class PowerShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "PowerShop";
  static constexpr LocalizationKey soCloseKey = "SO_CLOSE";
  static constexpr LocalizationKey refillPowerDefaultKey = "REFILL_POWER";
  static constexpr LocalizationKey refillPower1Key = "REFILL_POWER_SOLVE_PUZZLE";
  static constexpr LocalizationKey refillPower2Key = "REFILL_POWER_REACH_FLOOR";
  static constexpr const char* kValidUpgradeError = "Second power shop but has valid upgrade!";
  static constexpr const char* kNotRunningError = "Tried to purchase power refill while game was not running!";
  static constexpr float smallDelay = 0.1f;
  static constexpr float animationDuration = 0.5f;
  static constexpr platform::Vector3 batteryScale{1.64f, 1.64f, 1.64f};
  static constexpr platform::Color batteryBackgroundColor = platform::Color::FromBytes(255, 255, 255, 80);
  // Percent a second of the battery's fill.
  static constexpr float shopAnimationSpeed = 50.0f;
  static constexpr const char* kBatteryFeature = "BasementInventory";
  static constexpr const char* kBatteryTemplate = "Battery";
  static constexpr const char* kBatterySlot = "basement_battery_maker";
  static constexpr const char* kNoBatteryError = "Did not find battery in scene to animate at power FTUE!";

  static void Register(RuntimeFeatureBundle& bundle);

  void SetOpenedManually(bool value) { openedManually = value; }
  void SetIsSecondModal(bool value) { isSecondModal = value; }
  bool GetIsSecondModal() const { return isSecondModal; }

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // The template's buttons.
  void Buy();
  void GiveUp();
  // The cheapest package's price, rounded; 0 for a shop without a package.
  int GetPrice() const;

  // The second offer's line under "SO_CLOSE" and the item it pictures.
  struct UpgradeHint {
    LocalizedString text;
    BasementInventoryItem item = BasementInventoryItem::Lamp;
  };
  // Raises when an upgrade is valid now: the second offer has nothing to point at.
  static UpgradeHint SecondOfferHint(bool foundGeneratorThisRound);

  const std::shared_ptr<PowerShopModel>& GetShopModel() const { return shopModel; }
  bool UserPurchased() const { return userPurchased; }
  bool PurchaseRunning() const { return purchaseRunning; }

  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::Button> giveUpButton;
  platform::Handle<platform::SceneObject> buyButtonLoader;
  platform::Handle<platform::Text> buyButtonText;
  platform::Handle<platform::Text> refillText;
  platform::Handle<platform::SceneObject> lampContainer;
  platform::Handle<platform::SceneObject> chargerContainer;
  platform::Handle<platform::SceneObject> batteryContainer;
  // Where the board's battery flies to, and what holds it once there.
  platform::Handle<platform::SceneObject> batteryFinalPosition;
  platform::Handle<platform::SceneObject> batteryCloneHolder;
  platform::SceneObject* GetBatteryClone() const { return batteryClone.Get(); }

 protected:
  void OnDestroy() override;

 private:
  platform::Routine LoadPackages();
  // True once the price shows.
  bool GetProducts();
  void FillSecondOffer();
  void ShowItem(BasementInventoryItem item);
  void SetButtonsInteractable(bool value);
  void AttachFreshBattery();
  void KillBattery();
  void FlyBatteryCopy();
  void AtPurchaseEnd(IAPChannel& message);
  bool LoadFailed() const;
  void Close();

  platform::Handle<Modals::ModalViewModel> myView;
  std::shared_ptr<PowerShopModel> shopModel;
  bool openedManually = false;
  bool isSecondModal = false;
  bool purchaseRunning = false;
  bool userPurchased = false;
  bool packagesLoaded = false;
  bool hasPackagesInfo = false;
  bool closed = false;
  platform::Tween batteryPreAnimation;
  platform::Sequence batteryMoveAnimation;
  platform::Sequence batteryAnimation;
  platform::Handle<platform::SceneObject> batteryClone;
  platform::Vector3 batteryDestination{};
};

}  // namespace Quenfold
