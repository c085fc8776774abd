#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class CurrencyPackage;
class LeaderboardTournamentScore;
class RuntimeFeatureBundle;
struct IAPChannel;
namespace Modals {
class ModalViewModel;
}
namespace QFIAP {
class ShopModel;
}

// The offer at a tournament's start to buy back the multiplier the last lost round took: the
// multiplier kept, the one left otherwise, a buy button and a button to miss out. Not buying
// forgets the saved multiplier.
class KeepMultiplierShopModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "KeepMultiplierShop";
  static constexpr const char* kMultiplierLabel = "Score multiplier";

  static void Register(RuntimeFeatureBundle& bundle);

  // Called by the node's setup right after the modal's object is made.
  void Init(std::shared_ptr<QFIAP::ShopModel> model);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // Bound to the template's buttons.
  void Purchase();
  void MissOut();
  void OnShopBlockerClick();

  bool UserPurchased() const { return userPurchased; }
  bool CanClose() const { return canClose; }
  bool Finished() const { return finished; }

  platform::Handle<platform::Text> lastMultiplierText;
  platform::Handle<platform::Text> newMultiplierText;
  platform::Handle<platform::Text> buyButtonText;
  platform::Handle<platform::SceneObject> buyButtonLoader;
  platform::Handle<platform::SceneObject> balanceBlocker;

  std::shared_ptr<QFIAP::ShopModel> shopModel;

 protected:
  void OnDestroy() override;

 private:
  CurrencyPackage* ValidPackage() const;
  void UpdateTexts();
  void AttachBalanceHolder();
  void AtPurchaseEnd(IAPChannel& e);
  void Finish();
  bool LoadFailed() const;

  LeaderboardTournamentScore* tournamentScore = nullptr;
  platform::Handle<Modals::ModalViewModel> myViewModel;
  bool userPurchased = false;
  bool canClose = false;
  bool packagesLoaded = false;
  bool infoBubbleIsOpened = false;
  bool finished = false;
};

}  // namespace Quenfold
