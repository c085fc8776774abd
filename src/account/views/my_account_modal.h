#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/identities/dxl_manager_multiple_identities_status.h"
#include "account/my_account_channel.h"
#include "core/base/qf_behaviour.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

namespace Modals {
class ModalViewModel;
}
class DXLDocument;
class DXLManagerMultipleIdentitiesSimplified;
class DXLQFModule;
class FacebookUserData;
class ISocialLogin;
class MyAccountModal;

// The account screen: opened by the social button while the identity switch runs, and queued at
// start so that a switch cut short by closing the app goes on.
class MyAccountNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MyAccountScreen";
  static constexpr const char* kFeatureSlug = "MyAccountModal";
  static constexpr const char* kModalResource = "MyAccountModal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  MyAccountModal* accountModal = nullptr;
  bool openedFromNavication = false;
};

// What a document shows on one side of the choice.
struct MyAccountProgress {
  std::int64_t floor = 0;
  std::int64_t score = 0;
  std::int64_t magic = 0;
  bool facebook = false;
};

// The view of the switch and its decisions: the blocker while the manager works, both
// identities' progress side by side, the confirmation of the pick, and a retry after a failure.
class MyAccountViewModel : public QFBehaviour {
 public:
  struct Side {
    platform::Handle<platform::Text> floorValue, scoreValue, magicValue, facebookText, facebookValue, facebookBase;
  };

  static MyAccountProgress ProgressOf(const DXLDocument& document);

  void Setup(ISocialLogin* socialLogin, MyAccountModal* owner, DXLManagerMultipleIdentitiesSimplified* manager);
  // Goes on with a switch cut short, when opened by the start flow.
  void ResumeCheck(bool openedFromNav);

  void AtFacebookLogin(std::shared_ptr<const FacebookUserData> user);
  // `hasMessage` false: no logout message, the token comes from the documents.
  void AtFacebookLogout(bool hasMessage, const std::optional<std::string>& oldBusinessToken);
  void AtLoginFailed();
  void AtCloseButtonPressed();
  void AtConnected();

  // The buttons, each through its one-second throttle.
  void KeepLocalClicked() { keepPorgressButtonLocalClick->Trigger(); }
  void KeepOtherClicked() { keepPorgressButtonOtherClick->Trigger(); }
  void YesClicked() { yesButtonClick->Trigger(); }
  void NoClicked() { noButtonClick->Trigger(); }
  void RetryClicked();
  // The outcome of a switch: the choice when it asks for one, else the silent end.
  void SwitchSucceeded(MyAccountActionType type, std::shared_ptr<DXLDocumentWallet> wallet);
  void ShowRetry(std::function<void()> again);

  bool ChoiceShowing() const { return choiceShowing_; }
  bool ConfirmationShowing() const { return confirmationShowing_; }
  bool RetryShowing() const { return retryShowing_; }
  bool BlockerShowing() const { return blockerShowing_; }

  platform::Handle<platform::SceneObject> loadingBlocker, accountSelection, selectionConfirmation, retryPopup;
  Side local, other, confirmation;
  platform::Handle<platform::Text> titleTextConfirmation;
  platform::Handle<platform::Button> keepPorgressButtonLocal, keepPorgressButtonOther, yesButton, noButton, retryButton;

  DXLManagerMultipleIdentitiesSimplified* dxlManager = nullptr;
  ISocialLogin* facebookManager = nullptr;
  MyAccountModal* modal = nullptr;
  bool localSelection = false;
  bool isLogin = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RunSwitch(MyAccountActionType type, const std::string& token);
  void ChooseLocal();
  void ChooseOther();
  void Confirm();
  void GoBack();
  void FillSide(Side& side, const DXLDocument& document);
  void FillConfirmation(const DXLDocument& document);
  void ResetAndClose();
  void Show(platform::Handle<platform::SceneObject>& panel, bool& flag, bool shown);
  std::string SocialName() const;
  MyAccountActionType Action() const { return isLogin ? MyAccountActionType::Login : MyAccountActionType::Logout; }
  MyAccountActionType ConfirmAction() const {
    return isLogin ? MyAccountActionType::LoginConfirm : MyAccountActionType::LogoutConfirm;
  }

  std::unique_ptr<ThrottleCallback> keepPorgressButtonLocalClick, keepPorgressButtonOtherClick, yesButtonClick, noButtonClick;
  std::shared_ptr<DXLDocumentWallet> wallet_;
  std::function<void()> retryAgain_;
  platform::Tween resetDelay_;
  bool choiceShowing_ = false;
  bool confirmationShowing_ = false;
  bool retryShowing_ = false;
  bool blockerShowing_ = false;
};

// The modal's controller: finds the identity manager, hands it to the view and closes the modal.
class MyAccountModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void Init(bool openedFromNavigation);
  void Finish();
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  platform::Handle<MyAccountViewModel> myAccountViewModel;
  platform::Handle<Modals::ModalViewModel> myModalView;
  DXLQFModule* dxlModule = nullptr;
  DXLManagerMultipleIdentitiesSimplified* dxlManager = nullptr;
  bool openedFromNav = false;
  bool alreadyInitialized = false;
  bool finished = false;

 protected:
  void OnDestroy() override;

 private:
  void AddListeners();
  void InitView();
};

// The modal's object template (content with its view model and controller) under `parent`.
platform::SceneObject* BuildMyAccountModal(platform::SceneObject* parent);

}  // namespace Quenfold
