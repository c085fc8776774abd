#pragma once

#include <cstdint>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class CurrencyPackage;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}

// The offer after a tournament round lost by a few points: one package of magic and extra
// minutes. Opened as NarrowLossShopNode::kScreenName; it ends with ShopChannel::ShopModalFinished
// of a narrowLoss shop, userPurchased telling the round to resume (with the extra time) or to end
// as lost. A purchase the server refused (notValid) counts as bought.
class NarrowLossShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "NarrowLossShop";
  static constexpr const char* kBubbleKey = "NARROW_LOSS_BUBBLE_TEXT";
  static constexpr const char* kMinutesKey = "END_GAME_TIMER_MINUTES";
  static constexpr const char* kZeroWarning = "Opening narrow loss shop with point difference 0!";
  static constexpr const char* kNoButtonError = "narrowLoss - buy button - missing Button component";
  static constexpr const char* kNoModelError = "Narrow loss shop shown without shop model! Did you forget to override InitShopModel ?";
  static constexpr const char* kNoPackageError = "Couldn't find package for narrow loss shop!";

  // The modal's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void BuyProduct();

  bool StillLoading() const { return stillLoading; }
  std::int64_t PointDifference() const { return pointDifference; }
  const std::shared_ptr<QFIAP::ShopModel>& GetShopModel() const { return model; }

  platform::Handle<platform::Text> bubbleText;
  platform::Handle<platform::SceneObject> buyButton;  // with a button and the children "Loading" and "Text"
  platform::Handle<platform::Text> magicText;
  platform::Handle<platform::Text> timeText;
  platform::Handle<platform::Text> priceText;

 private:
  void InitShopModel();
  void InitShop();
  void StoreAnswered();
  void LoadPackage();
  void FinishedLoading();
  void AtPurchaseEnd(CurrencyPackage* endedPackage, bool bought);
  void FinishModal(bool purchased);
  bool LoadFailed();

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::shared_ptr<QFIAP::ShopModel> model;
  CurrencyPackage* package = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  std::int64_t pointDifference = 0;
  bool packagesLoaded = false;
  bool shopInitialised = false;
  bool stillLoading = true;
  bool alreadyPurchased = false;
  bool canClose = false;
  bool finished = false;
};

}  // namespace Quenfold
