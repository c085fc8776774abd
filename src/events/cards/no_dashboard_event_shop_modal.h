/*
 * Declares the card that stands in the event slot as a small shop. It keeps the base card's life
 * cycle and replaces the action button's click with a purchase, while its state tracks the store's
 * answer, the chosen package and what has already been reported.
 */
#pragma once

#include <memory>
#include <string>

#include "events/cards/dashboard_event_modal.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class CurrencyPackage;
namespace QFIAP {
class ShopModel;
}

// The card of the event slot while no event shows: the menu shop's cheapest package, bought with
// the card's button; the bought currency flies from the button.
class NoDashboardEventShopModal : public DashboardEventModal {
 public:
  static constexpr float kButtonsBackSeconds = 0.5f;
  static constexpr float kFlySeconds = 0.1f;
  static constexpr const char* kCurrencyError = "Currency not implemented in NoEventShopModal!";
  static constexpr const char* kAnimationName = "START";
  static constexpr const char* kAnimationSlotName = "package_offer_animation_slot";
  static constexpr const char* kAnimationPrefabName = "ShopMagicAndMultiplierOffer";
  static constexpr float kAnimationStartSeconds = 0.3f;

  ~NoDashboardEventShopModal() override;

  void InitModalWithEvent(DashboardEvent* event, DashboardEventsManager* manager) override;
  void AddListeners() override;
  void ExecuteActionButtonClick() override;

  // "2 magic + 30 multiplier": each product's quantity and currency, joined.
  static std::string ContentText(const CurrencyPackage& package);

  platform::Handle<platform::SceneObject> shopContentContainer;
  platform::Handle<platform::SceneObject> noShopContentContainer;
  platform::Handle<platform::Text> shopTitle;
  platform::Handle<platform::Text> productQunatity;
  platform::Handle<platform::Text> productPrice;

  std::shared_ptr<QFIAP::ShopModel> shopModel;
  // Null until FillCard picks it from shopModel; purchase results are matched against this very
  // pointer.
  CurrencyPackage* currencyPackageModel = nullptr;
  // Set together with packagesLoaded when the store answers: FillCard reads this one, LoadFailed
  // the other.
  bool hasPackagesInfo = false;
  bool packagesLoaded = false;
  bool userPurchased = false;
  platform::Vector3 packageInitialPosition{};
  // Holds the pending animation start so that a new attach or OnDestroy can cancel it.
  platform::Tween startProductPrefabAnimationSequence;

 protected:
  void OnDestroy() override;

 private:
  void FillCard();
  void AttachOfferAnimation();
  void SetButtonsInteractable(bool interactable);
  void AtPurchaseEnd(CurrencyPackage* package, bool bought);
  bool LoadFailed();
  // Makes FillCard safe to call from several places: once true, further calls change nothing.
  bool filled_ = false;
  // Keeps the finished message from going out twice.
  bool finishedReported_ = false;
};

}  // namespace Quenfold
