/*
 * Declares the modal that stands between the NEW GAME press and the loss of the running round. The
 * public fields are filled by the template before the modal is attached; the private state is
 * filled from the event bus and by the attach step. Three flags steer its life: canClose is a lock
 * that can be lifted again, alreadyPurchased follows a purchase, and finished is final.
 */
#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class IFtueStorage;
class OrlunMagicShopManager;
class RuntimeFeatureBundle;
class WelcomeGiftManager;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}


// What NEW GAME offers in a running round before the round is given up: the player's own magic
// to get unstuck, else the cheapest magic package, or the waiting welcome gift; quit always gives
// the round up.
class NewGameShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  // The layout shown, and the action that closed the modal.
  enum class ModalAction { ClaimWelcomeGift = 0, Continue = 1, UseMagic = 2, BuyMagic = 3, GiveUp = 4 };

  static constexpr const char* kFeatureSlug = "NewGameShop";
  static constexpr const char* kResourceSlug = "NewGameShopModal";
  static constexpr const char* kPictureFeature = "ShopModals";
  // The template must create a slot with exactly this name, since the picture is attached to it by
  // name. The same goes for kGiveUpInfoSlot.
  static constexpr const char* kPictureSlot = "package_animation_slot";
  static constexpr const char* kGiveUpInfoFeature = "ShopModals";
  static constexpr const char* kGiveUpInfoTemplate = "OrlunGiveUpInfo";
  static constexpr const char* kGiveUpInfoSlot = "give_up_info";
  // The balance is attached only when the template sets hasBalance.
  static constexpr const char* kBalanceFeature = "MagicBalance";
  static constexpr const char* kBalanceTemplate = "MagicBalancePrefab";
  static constexpr const char* kBalanceSlot = "slot_magic_balance";
  // The modal object's name is appended to this message and the next, hence the space at their
  // end.
  static constexpr const char* kNoModelError = "Shop shown without shop model! Did you forget to override InitShopModel ? ";
  static constexpr const char* kNoPackagesError = "No packages found in shop model ";
  static constexpr const char* kCurrencyError = "Currency not implemented in NewGameShopModal!";

  // The modal's template and its magic picture, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // The template may call it when its own animation ends.
  void CurrencyInAnimationFinished();

  // These three close the modal through CloseWith; BuyMagic keeps it open, and Quit follows its
  // own rules.
  void ClaimWelcomeGift() { CloseWith(ModalAction::ClaimWelcomeGift); }
  void Continue() { CloseWith(ModalAction::Continue); }
  void UseMagic() { CloseWith(ModalAction::UseMagic); }
  void BuyMagic();
  void Quit();

  ModalAction GetModalAction() const { return modalAction; }
  const std::shared_ptr<QFIAP::ShopModel>& GetShopModel() const { return shopModel; }
  // Null until a package with at least one product has been shown.
  CurrencyPackage* OfferedPackage() const { return currencyPackageModel; }
  // Reports the purchase lock alone; a close can still be refused during the opening delay.
  bool CanClose() const { return canClose; }
  bool FallbackListShown() const { return fallbackListShown; }

  // Set on the template.
  platform::Handle<platform::Text> mainTextGiveUp;
  platform::Vector2 mainTextGiveUpWelcomeGiftPosition{-10.0f, 170.0f};
  platform::Vector2 mainTextGiveUpRegularPosition{-10.0f, 97.0f};
  platform::Handle<platform::Text> mainTextMagic;
  // Only x and y of these two positions are used.
  platform::Vector3 mainTextMagicPositionBuy{};
  platform::Vector3 mainTextMagicPositionUse{};
  platform::Handle<platform::Text> magicButtonText;
  platform::Handle<platform::Text> magicTextAmount;
  // When true, a missing package is replaced by a button to keep playing; when false, the package
  // is filled in without checking first.
  bool hasNoInternetFallback = true;
  bool hasBalance = false;
  // Must match the name under which Register adds the magic picture.
  std::string animatedObjectPrefabName = "NewGameShopMagicPicture";
  platform::Handle<platform::SceneObject> background;
  // Heights of the background: the large one makes room for the gift button, the small one serves
  // the other layouts.
  int backgroundSizeSmall = 730;
  int backgroundSizeLarge = 820;
  // Each container must hold its button as a descendant; attach looks it up there, and the layouts
  // switch the whole container.
  platform::Handle<platform::SceneObject> welcomeGiftButtonContainer;
  platform::Handle<platform::SceneObject> continueButtonContainer;
  platform::Handle<platform::SceneObject> useMagicButtonContainer;
  platform::Handle<platform::SceneObject> buyMagicButtonContainer;
  // Has no container because it is shown in every layout.
  platform::Handle<platform::Button> quitButton;
  // Seconds after Start during which unforced closes are ignored, so the press that opened the
  // modal cannot also close it.
  float closeDelayInterval = 0.5f;

 protected:
  void Start() override;

 private:
  bool CanUseMagic() const;
  // Needs at least one magic and a board that can take it right now, so the answer can change
  // while the balance stays the same.
  bool HasUsableMagic() const { return amountOfMagic >= 1 && CanUseMagic(); }
  bool HasWelcomeGiftActive() const;
  bool LoadFailed();
  void ReadMagic();
  void UpdateUIBasedOnMagicAmount();
  void ToggleEnabledButtons(ModalAction action);
  void StartFillProductList();
  void PopulateProduct();
  void SetMagicTextAndAnimation(bool show);
  void SetButtonsInteractable(bool interactable);
  void CloseWith(ModalAction action);
  // A stopped round closes it whatever the delay or a running purchase.
  void FinishModal(bool force = false);
  void AtPurchaseEnd(CurrencyPackage* package, bool bought);
  void StoreAnswered();

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::shared_ptr<QFIAP::ShopModel> shopModel;
  // Not owned here; shopModel, from which it was taken, is kept for as long as the modal.
  CurrencyPackage* currencyPackageModel = nullptr;
  int amountOfMagic = 0;
  // Set when a purchase starts, not when it succeeds, and cleared if it fails.
  bool alreadyPurchased = false;
  // Set together with packagesLoaded on any store answer; it says that the store replied, not that
  // it has packages.
  bool hasPackagesInfo = false;
  bool packagesLoaded = false;
  float modalOpenedTime = 0.0f;
  ModalAction modalAction = ModalAction::UseMagic;
  // This pointer and the two below are borrowed from providers and stay null until those answer.
  OrlunMagicShopManager* orlunMagicShopManager = nullptr;
  IFtueStorage* ftueStorage = nullptr;
  WelcomeGiftManager* welcomeGiftManager = nullptr;
  platform::Handle<platform::Button> welcomeGiftButton;
  platform::Handle<platform::Button> continueButton;
  platform::Handle<platform::Button> useMagicButton;
  platform::Handle<platform::Button> buyMagicButton;
  platform::Handle<platform::SceneObject> picture;
  bool fallbackListShown = false;
  bool canClose = true;
  // Never goes back to false, so a modal cannot be reused after it has closed.
  bool finished = false;
};

}  // namespace Quenfold
