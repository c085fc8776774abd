#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// A free gift shown once it was granted: the app-update gift by default. Claiming (the claim,
// close or back button) flies the currency to the balance and then closes.
class GiftModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  using GiftType = ShopChannel::GiftModalClaimed::GiftType;
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "GiftModal";
  static constexpr const char* kAnimationTemplate = "WelcomeGiftAnimation";
  static constexpr const char* kAnimationSlot = "package_animation_slot";
  static constexpr const char* kBalanceFeature = "CurrencyBalance";
  static constexpr const char* kBalanceTemplate = "BalanceHolderPrefab";
  static constexpr const char* kBalanceSlot = "slot_balance";

  // Both gift modals' templates and the gift's picture, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  virtual void CollectFreeCurrency();
  virtual CurrencyName GetRewardCurrencyName();
  virtual int GetRewardQuantity();
  bool AnimationsStarted() const { return animationsStarted; }

  GiftType giftType = GiftType::Update;
  platform::Handle<platform::Text> titleRibbon;
  std::string titleRibbonTextKey;
  platform::Handle<platform::Text> descriptionText;
  std::string descriptionTextKey;
  platform::Handle<platform::Text> quantityText;
  platform::Handle<platform::SceneObject> animationHolder;
  bool hasAnimatedPackage = true;
  bool magicButtonVisibleAfterGame = true;

 protected:
  virtual void Init();
  virtual bool HasBalanceHolder();

 private:
  void Finish();

  platform::Handle<Modals::ModalViewModel> modalViewModel;
  bool buttonPressed = false;
  bool animationsStarted = false;
  bool attachedListeners = false;
  bool finished = false;
};

// The welcome gift, with the welcome gift module's reward.
class WelcomeGiftModal : public GiftModal {
 public:
  CurrencyName GetRewardCurrencyName() override;
  int GetRewardQuantity() override;
};

}  // namespace Quenfold
