/*
 * Lets the player decide which of two saved progress documents to keep when the Facebook identity
 * in use changes. The node opens the modal while the stored status is InProgress; the controller
 * waits until the identity manager and the social login are both there, then hands them to the
 * view model. A login, a logout or a resumed switch goes through RunSwitch, which ends in a silent
 * finish, a side-by-side choice with confirmation, or a retry popup. wallet_ holds the two
 * documents of a choice and retryAgain_ how to repeat the last attempt. Setup must run before the
 * view starts a switch.
 */
#include "account/views/my_account_modal.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/dxl_qf_module.h"
#include "account/facebook/facebook_manager.h"
#include "account/facebook/facebook_storage.h"
#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "account/i_social_login.h"
#include "account/identities/dxl_manager_multiple_identities.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "net/persistent_connection_channel.h"
#include "net/web/server_reply.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// Constructed during static initialisation, so the node is tied to its screen name without a call
// from elsewhere in this code.
const Navigation::NodeRegistration<MyAccountNode> myAccountModalRegistration{MyAccountNode::kScreenName};

// The wait in ResetAndClose between saving the NotStarted status and hiding the panels and
// finishing the modal.
constexpr float kResetDelay = 1.0f;

// The account types and the confirmation's titles.
constexpr LocalizationKey kGuestKey = "GUEST";
// Used in two places: as the account type when no name is known, and as the small caption above
// the name when there is one.
constexpr LocalizationKey kFacebookKey = "FACEBOOK";
constexpr LocalizationKey kLocalAccountKey = "LOCAL_ACCOUNT";
constexpr LocalizationKey kOtherAccountKey = "OTHER_ACCOUNT";
// The modal's fixed texts.
constexpr LocalizationKey kTitleKey = "MY_ACCOUNT_TITLE";
constexpr LocalizationKey kQuestionKey = "MY_ACCOUNT_QUESTION";
constexpr LocalizationKey kThisDeviceKey = "MY_ACCOUNT_THIS_DEVICE";
constexpr LocalizationKey kOtherCaptionKey = "MY_ACCOUNT_OTHER_ACCOUNT";
constexpr LocalizationKey kKeepKey = "MY_ACCOUNT_KEEP";
constexpr LocalizationKey kWarningKey = "MY_ACCOUNT_WARNING";
constexpr LocalizationKey kYesKey = "MY_ACCOUNT_YES";
constexpr LocalizationKey kBackKey = "MY_ACCOUNT_BACK";
constexpr LocalizationKey kRetryTextKey = "MY_ACCOUNT_RETRY_TEXT";
constexpr LocalizationKey kRetryKey = "MY_ACCOUNT_RETRY";
constexpr LocalizationKey kLoadingKey = "MY_ACCOUNT_LOADING";
constexpr LocalizationKey kFloorKey = "FLOOR_VALUE";
constexpr LocalizationKey kScoreKey = "SCORE_LABEL";
constexpr LocalizationKey kMagicKey = "MAGIC_TEXT";

// An empty handle is skipped, so callers may fill a side whose labels were not built or are
// already gone.
void SetText(platform::Handle<platform::Text>& text, const std::string& value) {
  if (platform::Text* shown = text.Get()) shown->SetText(value);
}

// The key's text in the player's language, again at every change of language; the label keeps
// what it shows while no language is loaded.
void Localize(platform::Text* text, LocalizationKey key) {
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(key));
}
void Localize(platform::Handle<platform::Text>& text, LocalizationKey key) { Localize(text.Get(), key); }

// Switches the label's whole scene object and leaves its text alone, so the text is still there
// when it is shown again.
void SetShown(platform::Handle<platform::Text>& text, bool shown) {
  if (platform::Text* label = text.Get()) label->GetSceneObject()->SetActive(shown);
}

std::string Lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can have for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(std::string text) {
  // For text of blanks alone the search gives npos, so this erases everything; the next line then
  // finds npos again, npos + 1 wraps to 0, and erasing from 0 in an empty string is allowed.
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  return text;
}

}  // namespace

// --- Node ---

bool MyAccountNode::IsValid(const std::any& args) {
  // The pointer form of any_cast gives null instead of throwing when the arguments are empty or
  // hold another type; both cases count as false.
  const bool* flag = std::any_cast<bool>(&args);
  // Kept in the node because CustomModalSetup receives no arguments; it passes this value on to
  // the modal, so IsValid has to run first.
  openedFromNavication = flag != nullptr && *flag;
  DXLQFModule* module = nullptr;
  TryGetQFModule(module);
  // Both conditions must hold: the feature is switched on and a switch is stored as InProgress.
  // Once NotStarted is saved, the screen is no longer valid.
  return module != nullptr && module->multiple_identities.AsBool() &&
         DXLManagerMultipleIdentitiesStatusHadler::GetStatusFromStorage() == DXLManagerMultipleIdentitiesStatus::InProgress;
}

void MyAccountNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void MyAccountNode::CustomModalSetup(SceneObject* content) {
  // BuildMyAccountModal puts the controller on the content object itself, so it is looked up there
  // and not in children. Without it Init does not run and the modal has no listeners.
  accountModal = content != nullptr ? content->GetComponent<MyAccountModal>() : nullptr;
  if (accountModal == nullptr) {
    Logger::Error("MyAccountModal is null!");
    return;
  }
  accountModal->Init(openedFromNavication);
}

std::optional<NodeResources> MyAccountNode::GetResourcePaths() {
  // Names the same slug that Attach passes on, so the two must change together.
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true)});
}

// --- Modal ---

void MyAccountModal::Init(bool openedFromNavigation) {
  // The flag, the module and the view are set before AddListeners, because that calls InitView
  // straight away and InitView reads the view and the flag.
  openedFromNav = openedFromNavigation;
  TryGetQFModule(dxlModule);
  if (SceneObject* object = GetSceneObject()) myAccountViewModel = object->GetComponent<MyAccountViewModel>();
  AddListeners();
}

void MyAccountModal::AddListeners() {
  // A first try, which does nothing while the manager is still null. The provider listener below
  // tries again once it has received one.
  InitView();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
    if (dxlModule == nullptr || !dxlModule->multiple_identities.AsBool()) {
      throw InvalidOperationException("MyAccountModal: Multiple identities not enabled!");
    }
    // The cast gives null for a manager of another kind. InitView then returns without marking
    // itself done, so a later delivery can still complete the setup.
    dxlManager = dynamic_cast<DXLManagerMultipleIdentitiesSimplified*>(e.Instance());
    InitView();
  });
  bus.AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      this, [this](PersistentConnectionChannel::OnConnectRequestFinished& e) {
        // A failed connection attempt is ignored; a successful one lets the view repeat a switch
        // that is waiting in the retry popup.
        if (MyAccountViewModel* view = myAccountViewModel.Get(); view != nullptr && e.connected) view->AtConnected();
      });
}

void MyAccountModal::InitView() {
  MyAccountViewModel* view = myAccountViewModel.Get();
  ISocialLogin* social = FacebookManager::HasInstance() ? &FacebookManager::Instance() : nullptr;
  // Gets past this point once. The flag is set after everything needed is present, so an early
  // call does not block a later one, and a repeated manager event does not add the Facebook
  // listeners twice.
  if (alreadyInitialized || view == nullptr || social == nullptr || dxlManager == nullptr) return;
  alreadyInitialized = true;
  view->Setup(social, this, dxlManager);
  IEventBus& bus = EventBus::Instance();
  // These lambdas hold a bare pointer to the view. They are registered under the modal as owner,
  // so they must be removed with its other listeners before the view goes away.
  bus.AddListener<FacebookChannel::Login>(this, [view](FacebookChannel::Login& e) { view->AtFacebookLogin(e.user); });
  bus.AddListener<FacebookChannel::Logout>(this, [view](FacebookChannel::Logout& e) { view->AtFacebookLogout(true, e.oldBusinessToken); });
  bus.AddListener<FacebookChannel::LoginFailed>(this, [view](FacebookChannel::LoginFailed&) { view->AtLoginFailed(); });
  // Comes last because it can start a switch at once, which needs the pointers given in Setup.
  view->ResumeCheck(openedFromNav);
}

void MyAccountModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void MyAccountModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // The close button does not close the modal directly: the view turns it into a step back or a
  // pick, depending on the panel showing.
  if (MyAccountViewModel* view = myAccountViewModel.Get()) view->AtCloseButtonPressed();
}

void MyAccountModal::Finish() {
  // Set before the attempt, so it is true even when closing throws. The exception is logged and
  // stops here, which lets the calling view code carry on.
  finished = true;
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void MyAccountModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  Logger::Info("MyAccountModal closed");
  // Listeners go when the closing animation ends, without waiting for destruction, so a login or
  // logout after that no longer starts a switch in a closed modal.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

// Covers a modal that is destroyed without its closing animation having finished.
void MyAccountModal::OnDestroy() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

// --- View model ---

MyAccountProgress MyAccountViewModel::ProgressOf(const DXLDocument& document) {
  // Missing or unreadable numbers become 0, so an incomplete document still gives a progress that
  // can be shown.
  MyAccountProgress progress;
  const Json* custom = document.projectCustomDataFields();
  // The floor shown to the player is stored in the document under "round".
  progress.floor = ReplyInteger(ReplyMember(custom, "round")).value_or(0);
  progress.score = ReplyInteger(ReplyMember(custom, "score_sum")).value_or(0);
  if (const Json* currencies = ReplyMember(document.projectFields(), "currency"); currencies != nullptr && currencies->is_array()) {
    for (const Json& entry : *currencies) {
      // Names are compared without surrounding blanks or case. With entries gold 5 and " Magic "
      // 40, the first is skipped, the second becomes "magic" and gives 40; the loop stops there,
      // so a later duplicate is not added.
      if (Lower(Trimmed(ReplyText(ReplyMember(&entry, "n")))) != "magic") continue;
      progress.magic = ReplyInteger(ReplyMember(&entry, "q")).value_or(0);
      break;
    }
  }
  std::optional<std::string> token = document.GetFacebookBusinessToken();
  // An empty token counts as a guest document, just like a missing one.
  progress.facebook = token && !token->empty();
  return progress;
}

void MyAccountViewModel::Awake() {
  // Builds one throttle per button. The click methods use these pointers without a null check, so
  // Awake must have run before a click is forwarded. Retry has none; it is guarded by
  // retryShowing_ instead.
  auto throttle = [](std::function<void()> action, const char* name) {
    auto made = std::make_unique<ThrottleCallback>(std::move(action), name);
    made->throttleTime = 1.0f;
    return made;
  };
  keepPorgressButtonLocalClick = throttle([this] { ChooseLocal(); }, "keepPorgressButtonLocalClick");
  keepPorgressButtonOtherClick = throttle([this] { ChooseOther(); }, "keepPorgressButtonOtherClick");
  yesButtonClick = throttle([this] { Confirm(); }, "yesButtonClick");
  noButtonClick = throttle([this] { GoBack(); }, "noButtonClick");
}

void MyAccountViewModel::Start() {
  QFBehaviour::Start();
  // The listener keeps a handle and not a bare this, so a click that arrives after the view is
  // gone resolves to null and does nothing. The button handles are assigned after the component is
  // added, so they are read here and not in Awake.
  auto wire = [self = platform::Handle<MyAccountViewModel>(this)](platform::Handle<platform::Button>& button,
                                                                   void (MyAccountViewModel::*action)()) {
    if (platform::Button* shown = button.Get()) {
      shown->OnClick().AddListener([self, action] {
        if (MyAccountViewModel* view = self.Get()) (view->*action)();
      });
    }
  };
  wire(keepPorgressButtonLocal, &MyAccountViewModel::KeepLocalClicked);
  wire(keepPorgressButtonOther, &MyAccountViewModel::KeepOtherClicked);
  wire(yesButton, &MyAccountViewModel::YesClicked);
  wire(noButton, &MyAccountViewModel::NoClicked);
  wire(retryButton, &MyAccountViewModel::RetryClicked);
}

void MyAccountViewModel::OnDestroy() {
  // The delayed call captures a bare this, so one still pending has to be stopped before the
  // object goes away.
  if (resetDelay_.IsActive()) resetDelay_.Kill();
}

void MyAccountViewModel::Setup(ISocialLogin* socialLogin, MyAccountModal* owner, DXLManagerMultipleIdentitiesSimplified* manager) {
  // All three pointers are borrowed: the view neither owns nor deletes them.
  facebookManager = socialLogin;
  modal = owner;
  dxlManager = manager;
}

void MyAccountViewModel::Show(platform::Handle<SceneObject>& panel, bool& flag, bool shown) {
  // The flag follows the request even when the panel handle is empty. Close, confirm and retry
  // decide by these flags, so panels should be switched through this method.
  flag = shown;
  if (SceneObject* object = panel.Get()) object->SetActive(shown);
}

void MyAccountViewModel::ResumeCheck(bool openedFromNav) {
  // Goes on when the start flow opened the modal and the stored status is still InProgress;
  // otherwise the Facebook events start the switch.
  if (!openedFromNav ||
      DXLManagerMultipleIdentitiesStatusHadler::GetStatusFromStorage() != DXLManagerMultipleIdentitiesStatus::InProgress) {
    return;
  }
  const bool loggedIn = facebookManager != nullptr && facebookManager->isLoggedInAndHasData();
  std::optional<std::string> documentToken =
      dxlManager != nullptr && dxlManager->currentDocument != nullptr ? dxlManager->currentDocument->GetFacebookBusinessToken()
                                                                     : std::nullopt;
  // Four cases follow. Logged in with the document's own token: nothing to switch, so close.
  // Logged in otherwise: login switch. Logged out with a guest document: close. Logged out with a
  // linked document: logout switch.
  const bool guestDocument = !documentToken || documentToken->empty();
  if (loggedIn) {
    std::shared_ptr<const FacebookUserData> user = facebookManager->GetUserData();
    // The guest check comes first because it proves that documentToken holds a value before it is
    // dereferenced. With document token "A" and user token "B" this is false, and a login switch
    // starts.
    if (!guestDocument && user != nullptr && *documentToken == user->TokenForBusiness()) {
      ResetAndClose();
    } else {
      AtFacebookLogin(user);
    }
  } else if (guestDocument) {
    ResetAndClose();
  } else {
    // There is no logout event to take a token from, so the token is looked up in the documents.
    AtFacebookLogout(false, std::nullopt);
  }
}

void MyAccountViewModel::AtFacebookLogin(std::shared_ptr<const FacebookUserData> user) {
  Logger::Info("AtFacebookUserLogin...");
  // Drops the documents of an earlier choice first. The choice and confirmation handlers return on
  // a null wallet, so they cannot act on old data while the new switch runs.
  wallet_.reset();
  Show(loadingBlocker, blockerShowing_, true);
  if (dxlManager == nullptr) {
    Logger::Error("DXL manager is null, abort everything...");
    return;
  }
  const std::string token = user != nullptr ? user->TokenForBusiness() : std::string();
  // Stored before RunSwitch because the failure callback reads it. The lambda shares ownership of
  // the user data, which stays available for the retry.
  retryAgain_ = [this, user] { AtFacebookLogin(user); };
  RunSwitch(MyAccountActionType::Login, token);
}

void MyAccountViewModel::AtFacebookLogout(bool hasMessage, const std::optional<std::string>& oldBusinessToken) {
  Logger::Info("AtFacebookLogout...");
  wallet_.reset();
  Show(loadingBlocker, blockerShowing_, true);
  if (dxlManager == nullptr) {
    Logger::Error("DXL manager is null, abort everything...");
    return;
  }
  std::string token;
  // The token from the event is preferred. Without one the documents are asked, and if that
  // throws, the switch goes on with an empty token.
  if (hasMessage && oldBusinessToken && !oldBusinessToken->empty()) {
    token = *oldBusinessToken;
  } else {
    try {
      token = dxlManager->GetBusinessTokenFromDocuments();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  // Keeps the original arguments and not the token found above, so a retry looks in the documents
  // again when the event gave none.
  retryAgain_ = [this, hasMessage, oldBusinessToken] { AtFacebookLogout(hasMessage, oldBusinessToken); };
  RunSwitch(MyAccountActionType::Logout, token);
}

void MyAccountViewModel::AtLoginFailed() {
  std::optional<std::string> token =
      dxlManager != nullptr && dxlManager->currentDocument != nullptr ? dxlManager->currentDocument->GetFacebookBusinessToken()
                                                                     : std::nullopt;
  // A guest document already fits a player who is not logged in, so the switch simply ends. A
  // linked one goes through the same path as a logout.
  if (!token || token->empty()) {
    ResetAndClose();
  } else {
    AtFacebookLogout(false, std::nullopt);
  }
}

void MyAccountViewModel::RunSwitch(MyAccountActionType type, const std::string& token) {
  // The manager's answer may come after the modal is gone, so both callbacks hold a handle and
  // give up when it is empty. Callers must have checked dxlManager, which is used here unchecked.
  platform::Handle<MyAccountViewModel> self(this);
  dxlManager->ChangeFacebookIdentity(
      type, token,
      [self](MyAccountActionType action, std::shared_ptr<DXLDocumentWallet> wallet) {
        if (MyAccountViewModel* view = self.Get()) view->SwitchSucceeded(action, std::move(wallet));
      },
      [self, type] {
        MyAccountViewModel* view = self.Get();
        if (view == nullptr) return;
        if (type == MyAccountActionType::Logout) Logger::Info("AtFacebookLogout -> GetAllIdentities failed!");
        else Logger::Info("AtFacebookUserLogin -> ChangeFacebookIdentity failed!");
        // ShowRetry takes its argument by value, so it gets a copy and can move that back into
        // retryAgain_ without moving the member onto itself.
        view->ShowRetry(view->retryAgain_);
      });
}

void MyAccountViewModel::SwitchSucceeded(MyAccountActionType type, std::shared_ptr<DXLDocumentWallet> wallet) {
  // The wallet must not be null here, and when it asks for a choice both of its documents must be
  // set, as they are dereferenced below.
  if (wallet->showDocumentSelectionModal) {
    EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(type, MyAccountInputType::Open));
    isLogin = type == MyAccountActionType::Login;
    // From here on the documents are read through wallet_, because the parameter is empty after
    // the move. Setting the member also enables the choice buttons.
    wallet_ = std::move(wallet);
    FillSide(local, *wallet_->oldDocument);
    FillSide(other, *wallet_->newDocument);
    Show(accountSelection, choiceShowing_, true);
    Show(loadingBlocker, blockerShowing_, false);
    return;
  }
  EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(type, MyAccountInputType::SilentLogin));
  Show(loadingBlocker, blockerShowing_, false);
  // Saved before the event and before closing, so a listener that reads the stored status already
  // finds the switch ended.
  DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus::NotStarted);
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(true, true));
  if (modal != nullptr) modal->Finish();
}

// Tries the name of the current user first, then the one last stored, so a linked document can
// still show a name after logout. A storage failure is logged and gives an empty name.
std::string MyAccountViewModel::SocialName() const {
  if (facebookManager != nullptr) {
    if (std::shared_ptr<const FacebookUserData> user = facebookManager->GetUserData(); user != nullptr && !user->Name().empty()) {
      return user->Name();
    }
  }
  try {
    if (std::optional<FacebookLocalUserData> last = FacebookManager::GetLastUserDataFromStorage()) return last->name;
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  return {};
}

void MyAccountViewModel::FillSide(Side& side, const DXLDocument& document) {
  const MyAccountProgress progress = ProgressOf(document);
  SetText(side.floorValue, std::to_string(progress.floor));
  SetText(side.scoreValue, std::to_string(progress.score));
  SetText(side.magicValue, std::to_string(progress.magic));
  Localize(side.facebookBase, progress.facebook ? kFacebookKey : kGuestKey);
  const std::string name = SocialName();
  // The type strip has two layouts. A linked document with a known name shows the Facebook caption
  // above that name; otherwise the single base label says Facebook or guest.
  const bool named = progress.facebook && !name.empty();
  SetShown(side.facebookBase, !named);
  SetShown(side.facebookText, named);
  SetShown(side.facebookValue, named);
  if (named) SetText(side.facebookValue, name);
}

void MyAccountViewModel::FillConfirmation(const DXLDocument& document) {
  FillSide(confirmation, document);
  // Compares addresses, not contents, so the caller must pass one of the wallet's own documents; a
  // copy of the old document would get the other account's title.
  Localize(titleTextConfirmation,
           wallet_ != nullptr && &document == wallet_->oldDocument.get() ? kLocalAccountKey : kOtherAccountKey);
}

void MyAccountViewModel::ChooseLocal() {
  if (wallet_ == nullptr) return;
  EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(Action(), MyAccountInputType::OldAccount));
  // Remembers the pick until Confirm, which chooses the documents to merge by this flag and not by
  // what the panel shows.
  localSelection = true;
  FillConfirmation(*wallet_->oldDocument);
  Show(selectionConfirmation, confirmationShowing_, true);
  Show(accountSelection, choiceShowing_, false);
}

void MyAccountViewModel::ChooseOther() {
  if (wallet_ == nullptr) return;
  EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(Action(), MyAccountInputType::NewAccount));
  // The counterpart of ChooseLocal: the flag and the document passed to FillConfirmation must name
  // the same side.
  localSelection = false;
  FillConfirmation(*wallet_->newDocument);
  Show(selectionConfirmation, confirmationShowing_, true);
  Show(accountSelection, choiceShowing_, false);
}

void MyAccountViewModel::GoBack() {
  // The wallet is kept, so the player returns to the same two documents; localSelection keeps its
  // old value until the next pick overwrites it.
  if (wallet_ == nullptr) return;
  EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(ConfirmAction(), MyAccountInputType::Cancel));
  Show(selectionConfirmation, confirmationShowing_, false);
  Show(accountSelection, choiceShowing_, true);
}

void MyAccountViewModel::Confirm() {
  // The wallet is still set after a confirmation, so confirmationShowing_ is what stops a second
  // one: it is cleared below before the merge.
  if (wallet_ == nullptr || dxlManager == nullptr || !confirmationShowing_) return;
  EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(ConfirmAction(), MyAccountInputType::Confirm));
  Show(selectionConfirmation, confirmationShowing_, false);
  Show(loadingBlocker, blockerShowing_, true);
  Logger::Info(std::string("Yes button pressed with local selection: ") + (localSelection ? "True" : "False"));
  if (localSelection) {
    Logger::Info("YES User selected the localDocument...");
    // The chosen document's server response is the first argument in both branches. Keeping the
    // local side also passes the other response; picking the other side passes its response alone.
    dxlManager->MergeIdentitiesAndUpdateDXLManager(wallet_->oldDocument->GetServerResponse(),
                                                   wallet_->newDocument->GetServerResponse());
  } else {
    Logger::Info("YES User selected the otherDocument...");
    dxlManager->MergeIdentitiesAndUpdateDXLManager(wallet_->newDocument->GetServerResponse());
  }
  // Saves the NotStarted status at once and leaves the closing for later, so the event below goes
  // out while the modal is still up with its blocker.
  ResetAndClose();
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(localSelection, false));
}

void MyAccountViewModel::AtCloseButtonPressed() {
  // Without a wallet there is no choice to leave, so closing does nothing during loading or in the
  // retry popup.
  if (wallet_ == nullptr) return;
  // From the confirmation, close leads back to the choice. From the choice, it counts as picking
  // this device's side and so opens the confirmation; nothing is merged without Yes.
  if (confirmationShowing_) {
    EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(ConfirmAction(), MyAccountInputType::Close));
    Show(selectionConfirmation, confirmationShowing_, false);
    Show(accountSelection, choiceShowing_, true);
  } else if (choiceShowing_) {
    EventBus::Instance().Publish(MyAccountChannel::MyAccountUserAction(Action(), MyAccountInputType::Close));
    KeepLocalClicked();
  }
}

void MyAccountViewModel::ShowRetry(std::function<void()> again) {
  retryAgain_ = std::move(again);
  Show(loadingBlocker, blockerShowing_, false);
  Show(retryPopup, retryShowing_, true);
}

void MyAccountViewModel::RetryClicked() {
  if (!retryShowing_) return;  // one press per failure
  // Hidden before the attempt, so that a failure reported during the call can show the popup again
  // without being overwritten.
  Show(retryPopup, retryShowing_, false);
  // Runs a copy because the attempt assigns retryAgain_ anew; calling the member itself would
  // replace the function and its captured values while they are in use.
  if (std::function<void()> again = retryAgain_) again();
}

void MyAccountViewModel::AtConnected() {
  // A restored connection counts as a press on the retry button, so the player need not press it.
  if (retryShowing_) RetryClicked();
}

void MyAccountViewModel::ResetAndClose() {
  // Written at once and not after the delay: if the app closes in between, the next start finds no
  // switch to resume.
  DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus::NotStarted);
  resetDelay_ = DelayedCall(kResetDelay, [this] {
    // Cleared first, since the call has fired and OnDestroy should find nothing left to kill if
    // finishing the modal destroys the view.
    resetDelay_ = platform::Tween();
    Show(retryPopup, retryShowing_, false);
    Show(accountSelection, choiceShowing_, false);
    Show(selectionConfirmation, confirmationShowing_, false);
    Show(loadingBlocker, blockerShowing_, false);
    if (dxlManager != nullptr) {
      dxlManager->identityChangeInProgress = false;
      // What waited during the switch goes to the identity now in use.
      dxlManager->TriggerSendUpdate();
    }
    if (modal != nullptr) modal->Finish();
  });
}

// --- Template ---

namespace {

// Leaves room for the choice and confirmation areas, which are 900 high.
constexpr float kPanelHeight = 980.0f;

// A label of the modal in the player's language, shrunk to fit when a language's text is longer.
platform::Text* Caption(const std::string& name, SceneObject* parent, LocalizationKey key, const std::string& english,
                        int size, platform::Color color, bool bold = false) {
  platform::Text* text = ScreenArt::Label(name, parent, english, size, color, bold);
  // The smallest size is three fifths of the normal one in whole numbers: 34 gives 102 / 5 = 20.
  // The English text stays visible until a language is loaded.
  text->SetBestFitSizes(size * 3 / 5, size);
  text->SetBestFit(true);
  Localize(text, key);
  return text;
}

platform::Button* KeyedButton(const std::string& name, SceneObject* parent, platform::Vector2 size, platform::Color color,
                              LocalizationKey key, const std::string& english, platform::Vector2 offset) {
  platform::Button* button = ScreenArt::MakeFocusButton(name, parent, size, color, english, offset);
  // The caption is found by its child name. If that name changes, the button still works but keeps
  // its English text and fixed size.
  if (SceneObject* label = button->GetSceneObject()->Find("Label")) {
    if (auto* text = label->GetComponent<platform::Text>()) {
      // The font range follows the button's height, cut to whole numbers: a height of 96 gives 24
      // to 40, and 90 gives 22 to 37.
      text->SetBestFitSizes(static_cast<int>(size.y * 0.25f), static_cast<int>(size.y * 0.42f));
      text->SetBestFit(true);
      Localize(text, key);
    }
  }
  return button;
}

// One identity's progress: floor, score, magic and the account type.
MyAccountViewModel::Side BuildSide(SceneObject* parent, const std::string& name, platform::Vector2 offset,
                                   platform::Button** keep) {
  MyAccountViewModel::Side side;
  SceneObject* card = ScreenArt::Box(name, parent, {380.0f, 470.0f}, ScreenArt::kCream, offset);
  struct Row {
    // The value pointer leads into the local side, so each row's label is stored straight in the
    // result before it is returned.
    const char* name;
    LocalizationKey key;
    const char* english;
    float y;
    platform::Handle<platform::Text>* value;
  };
  SceneObject* type = ScreenArt::Box("Type", card, {340.0f, 70.0f}, ScreenArt::kFelt, {0.0f, 180.0f});
  // All three labels share this box: the base label stays in the middle, while the caption and
  // name are moved up 18 and down 14 to form two lines. FillSide shows one layout or the other.
  side.facebookBase = Caption("Base", type, kGuestKey, "Guest", 34, ScreenArt::kCream, true);
  side.facebookText = Caption("Title", type, kFacebookKey, "Facebook", 22, ScreenArt::kGold);
  platform::RectTransform::Of(side.facebookText.Get()->GetSceneObject())->SetAnchoredPosition({0.0f, 18.0f});
  side.facebookValue = ScreenArt::Label("Name", type, "", 28, ScreenArt::kCream, true);
  platform::RectTransform::Of(side.facebookValue.Get()->GetSceneObject())->SetAnchoredPosition({0.0f, -14.0f});
  // Starts in the guest layout, so the card is readable before FillSide has run.
  SetShown(side.facebookText, false);
  SetShown(side.facebookValue, false);
  // Rows are 90 apart and 76 high, which leaves a gap of 14. Each splits its width of 340 into 170
  // for the caption and 170 for the number.
  for (const Row& row : {Row{"Floor", kFloorKey, "Floor", 90.0f, &side.floorValue},
                         Row{"Score", kScoreKey, "Score", 0.0f, &side.scoreValue},
                         Row{"Magic", kMagicKey, "Magic", -90.0f, &side.magicValue}}) {
    SceneObject* line = ScreenArt::Box(row.name, card, {340.0f, 76.0f}, ScreenArt::kCream, {0.0f, row.y});
    SceneObject* left = ScreenArt::Box("Label", line, {170.0f, 76.0f}, ScreenArt::kCream, {-85.0f, 0.0f});
    Caption("Text", left, row.key, row.english, 32, ScreenArt::kInk);
    SceneObject* right = ScreenArt::Box("Value", line, {170.0f, 76.0f}, ScreenArt::kCream, {85.0f, 0.0f});
    *row.value = ScreenArt::Label("Text", right, "0", 38, ScreenArt::kInk, true);
  }
  *keep = KeyedButton("KeepButton", card, {320.0f, 90.0f}, ScreenArt::kGo, kKeepKey, "Keep this", {0.0f, -185.0f});
  return side;
}

}  // namespace

SceneObject* BuildMyAccountModal(SceneObject* parent) {
  SceneObject* panel = nullptr;
  platform::Text* heading = nullptr;
  // Returns the content object that carries the components, and gives back the inner panel and the
  // heading, which are used below.
  SceneObject* content = ScreenArt::FramedModal(MyAccountNode::kModalResource, parent, kPanelHeight, "Your progress", &panel, &heading);
  Localize(heading, kTitleKey);
  // A darker shade than other modals': the settings and menu it opens over stay open beneath, and
  // the choice of progress is what the player must look at.
  content->GetComponent<Modals::ModalInsertable>()->modalOptions.overlayColor = platform::Color{0.0f, 0.0f, 0.0f, 0.85f};
  // On the same object as the controller added at the end, because Init looks for the view model
  // on its own scene object.
  auto* view = content->AddComponent<MyAccountViewModel>();
  platform::Button* button = nullptr;

  SceneObject* selection = platform::CreateUiObject("AccountSelection", panel);
  platform::RectTransform::Of(selection)->SetSizeDelta({820.0f, 900.0f});
  SceneObject* question = ScreenArt::Box("Question", selection, {780.0f, 120.0f}, ScreenArt::kCream, {0.0f, 280.0f});
  Caption("Text", question, kQuestionKey, "Two saved games were found.\nWhich progress do you want to keep?", 34, ScreenArt::kInk);
  // The cards are 380 wide and their offsets 400 apart, so 20 stays free between them. The button
  // variable is reused by the next call and must be stored before it.
  view->local = BuildSide(selection, "Local", {-200.0f, -110.0f}, &button);
  view->keepPorgressButtonLocal = button;
  view->other = BuildSide(selection, "Other", {200.0f, -110.0f}, &button);
  view->keepPorgressButtonOther = button;
  Caption("LocalCaption", ScreenArt::Box("LocalCaption", selection, {380.0f, 60.0f}, ScreenArt::kCream, {-200.0f, 170.0f}),
          kThisDeviceKey, "This device", 30, ScreenArt::kInk, true);
  Caption("OtherCaption", ScreenArt::Box("OtherCaption", selection, {380.0f, 60.0f}, ScreenArt::kCream, {200.0f, 170.0f}),
          kOtherCaptionKey, "Other account", 30, ScreenArt::kInk, true);
  view->accountSelection = selection;
  selection->SetActive(false);  // shown once both documents are in

  SceneObject* confirm = platform::CreateUiObject("SelectionConfirmation", panel);
  platform::RectTransform::Of(confirm)->SetSizeDelta({820.0f, 900.0f});
  SceneObject* title = ScreenArt::Box("Title", confirm, {780.0f, 90.0f}, ScreenArt::kCream, {0.0f, 290.0f});
  view->titleTextConfirmation = Caption("Text", title, kLocalAccountKey, "This device's progress", 38, ScreenArt::kInk, true);
  SceneObject* warning = ScreenArt::Box("Warning", confirm, {780.0f, 90.0f}, ScreenArt::kCream, {0.0f, 210.0f});
  Caption("Text", warning, kWarningKey, "The other progress will be replaced.", 30, ScreenArt::kStop);
  view->confirmation = BuildSide(confirm, "Chosen", {0.0f, -60.0f}, &button);
  // The confirmation uses the same card as the choice, but its keep button has no function there:
  // the pick is settled with Yes or Back.
  if (button != nullptr) button->GetSceneObject()->SetActive(false);
  view->yesButton = KeyedButton("YesButton", confirm, {300.0f, 96.0f}, ScreenArt::kGo, kYesKey, "Yes", {-170.0f, -330.0f});
  view->noButton = KeyedButton("NoButton", confirm, {300.0f, 96.0f}, ScreenArt::kStop, kBackKey, "Back", {170.0f, -330.0f});
  view->selectionConfirmation = confirm;
  confirm->SetActive(false);

  // Has the size and position of the loading blocker, so one takes the other's place when a switch
  // fails or is retried.
  SceneObject* retry = ScreenArt::Box("RetryPopup", panel, {800.0f, 760.0f}, ScreenArt::kCream, {0.0f, -90.0f});
  Caption("Text", ScreenArt::Box("Message", retry, {740.0f, 200.0f}, ScreenArt::kCream, {0.0f, 80.0f}), kRetryTextKey,
          "We could not reach your saved games.\nCheck your connection and try again.", 34, ScreenArt::kInk);
  view->retryButton =
      KeyedButton("RetryButton", retry, {440.0f, 96.0f}, ScreenArt::kGo, kRetryKey, "Try again", {0.0f, -110.0f});
  view->retryPopup = retry;
  retry->SetActive(false);

  SceneObject* blocker = ScreenArt::Box("LoadingBlocker", panel, {800.0f, 760.0f}, ScreenArt::kCream, {0.0f, -90.0f});
  Caption("Text", blocker, kLoadingKey, "Loading your saved games...", 38, ScreenArt::kInk);
  // Not deactivated here, unlike the other three panels, so the modal opens on the loading text
  // until the view shows something else.
  view->loadingBlocker = blocker;

  content->AddComponent<MyAccountModal>();
  return content;
}

namespace {

// The variable exists for the side effect of its initialiser: the template is added during static
// initialisation under the resource name that the node asks for.
[[maybe_unused]] const bool myAccountModalRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(MyAccountNode::kFeatureSlug, "default", MyAccountNode::kModalResource,
                                               BuildMyAccountModal);
  return true;
}();

}  // namespace

}  // namespace Quenfold
