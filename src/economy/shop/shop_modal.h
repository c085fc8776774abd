#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "economy/shop_type.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

struct IAPChannel;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}
namespace RAVazuruzud {
class IShopManager;
}

// A shop's product list: one cell per package of the model it is given.
class IShopListVM {
 public:
  virtual ~IShopListVM() = default;
  virtual void AttachModel(std::shared_ptr<QFIAP::ShopModel> model) = 0;
  virtual void Release() = 0;
};

// The base of the package shops: attaches the help bubble, balances and slider, fills the product
// list once packages are there, and decides when the shop may close. Subclasses build the model.
class ShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeature = "ShopModals";
  static constexpr const char* kTitlePath = "TitleRibbon/RibbonText";
  static constexpr const char* kListSlot = "slot_shop_products_list";
  static constexpr const char* kBalanceSlot = "slot_balance";
  static constexpr const char* kSliderSlot = "slot_convert_slider";
  static constexpr const char* kBubbleSlot = "slot_info_bubble";
  static constexpr const char* kInterstitialZone = "INTERSTITIAL_AFTER_SHOP_CLOSED";
  static constexpr const char* noModelMessage = "Shop shown without shop model! Did you forget to override InitShopModel ?";
  static constexpr const char* noManagerMessage = "Missing shop manager!";
  static constexpr float kFillRetrySeconds = 0.3f;

  ShopModal();
  ~ShopModal() override;

  // Sealed modal messages.
  void AtModalShow(Events::ModalChannel::AtModalShow& e) final;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& /*e*/) final {}
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) final;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) final;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) final;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) final;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) final;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& /*e*/) final {}

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

  // Bound to the template's blocker over the balances: it closes the open bubble.
  void OnShopBlockerClick();
  void SendShopModalOpenedEvent();
  const std::shared_ptr<QFIAP::ShopModel>& GetShopModel() const { return model; }
  // The shop of that kind in this build's currency; raises when no shop manager is announced.
  QFIAP::ShopType GetShopTypeObjectForShopType(QFIAP::ShopType::Type type);

  void FillProductList();
  void StopFillProductList();
  bool CanClose() const { return canClose; }
  bool Purchased() const { return purchased; }
  bool Finished() const { return finished; }
  IShopListVM* ViewModel() const { return viewModel; }

  // Template settings.
  std::string titlei18nKey = "GET_MAGIC";
  // The title's English text, shown while no language is loaded.
  std::string titleText;
  platform::Handle<platform::SceneObject> shopBlocker;
  bool hasInfoBubble = true;
  bool hasConversionSlider = false;
  bool hasBalance = true;
  bool hasNoInternetFallback = false;
  bool orderDescForDolphin = true;
  bool closeAtPurchase = false;
  // The list template of this shop's look.
  std::string listPrefabName = "ShopProductsListViewPrefab";

  platform::Handle<platform::SceneObject> conversionSlider;
  // Where the fly-in of a purchase waits (shop-a's fly-in replaces the plain counters).
  platform::Handle<platform::SceneObject> balanceHolder;

 protected:
  void OnDestroy() override;

  virtual void InitShopModel() {}
  virtual void AfterModalShowIsDone();
  virtual void AtPurchaseEnd(IAPChannel& e);
  virtual void AtMagicAnimationFinished(bool closeModal);
  virtual void PopulateShopListVM();
  virtual std::string GetShopListPrefabName() { return listPrefabName; }

  void AtDiamondsAnimationFinished(bool closeModal);
  void FinishModal(bool purchasedNow);
  void AllowClosing(bool allow);
  void ReleaseShopList();
  bool LoadFailed();

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::shared_ptr<QFIAP::ShopModel> model;
  bool purchased = false;
  bool infoBubbleIsOpened = false;
  bool hasNoInternetFallbackAttached = false;
  bool packagesLoaded = false;
  bool canClose = false;
  bool finished = false;
  platform::Sequence fillProductListSequence;
  IShopListVM* viewModel = nullptr;
  platform::Handle<platform::SceneObject> viewModelObject;
  RAVazuruzud::IShopManager* shopManager = nullptr;

 private:
  platform::Routine ShowingRoutine();
  void FillAttempt();
  void FillOnce();
  void RemoveMasterListeners();
};

}  // namespace Quenfold
