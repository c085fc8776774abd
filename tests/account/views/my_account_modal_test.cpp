/*
 * Exercises the account modal from login to closing: silent switches, resumed ones, the choice
 * between two progresses, retries and the texts shown. Most tests call Open, which starts a guest
 * manager, attaches the view to a bare scene object and marks a switch as in progress. They then
 * play the login and the clicks by calling the view directly, and pump until it is idle. The
 * outcome is read from the recorded bus events, the stored switch status and the modal's finished
 * flag. The last test builds the modal from its template instead.
 */
#include "account/views/my_account_modal.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/dxl/dxl_backup_file.h"
#include "account/facebook_user_data.h"
#include "account/identities/identity_fixture.h"
#include "account/my_account_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"

using namespace Quenfold;

namespace {

using Status = DXLManagerMultipleIdentitiesStatus;
using Action = std::pair<MyAccountActionType, MyAccountInputType>;

// Records user actions as pairs of action and input, and finished switches as pairs of local
// identity selected and silent, in the order in which they arrive.
class MyAccountModalTest : public IdentityTest {
 protected:
  MyAccountModalTest() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<MyAccountChannel::MyAccountUserAction>(
        this, [this](MyAccountChannel::MyAccountUserAction& e) { actions.emplace_back(e.actionType, e.inputType); });
    bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
      switches.emplace_back(e.localIdentitySelected, e.silentIdentitySwitch);
    });
  }
  // The modal's view, without its template, on a started guest manager.
  MyAccountViewModel& Open() {
    // The manager must be started and settled before the view is set up with it.
    Start();
    EXPECT_TRUE(LiveAndSettled());
    platform::SceneObject* object = platform::SceneObject::Create("MyAccountModal");
    modal = object->AddComponent<MyAccountModal>();
    view = object->AddComponent<MyAccountViewModel>();
    view->Setup(&social, modal, &manager());
    // Saved as in progress so that a later NotStarted proves that the view ended the switch.
    DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(Status::InProgress);
    return *view;
  }
  static std::shared_ptr<const FacebookUserData> User(const std::string& token) {
    auto user = std::make_shared<FacebookUserData>();
    user->SetTokenForBusiness(token);
    return user;
  }
  // Waits for a step to end either way: the blocker goes away, or a retry is offered. It holds at
  // once when nothing is running.
  bool Idle() { return PumpUntil([&] { return !view->BlockerShowing() || view->RetryShowing(); }); }
  static Status Stored() { return DXLManagerMultipleIdentitiesStatusHadler::GetStatusFromStorage(); }

  MyAccountModal* modal = nullptr;
  MyAccountViewModel* view = nullptr;
  std::vector<Action> actions;
  std::vector<std::pair<bool, bool>> switches;
};

TEST_F(MyAccountModalTest, AFirstLoginChangesSilentlyAndCloses) {
  MyAccountViewModel& account = Open();
  // The social login and the user handed to the view must name the same token, as they would after
  // a real login.
  social.token = "fb-s";
  account.AtFacebookLogin(User("fb-s"));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(actions, (std::vector<Action>{{MyAccountActionType::Login, MyAccountInputType::SilentLogin}}));
  // The pair reads as local identity kept and switched silently, so no choice was put to the
  // player.
  EXPECT_EQ(switches, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(Stored(), Status::NotStarted);
  EXPECT_TRUE(modal->finished);
}

TEST_F(MyAccountModalTest, AResumedSwitchGoesOnOrEndsByTheLoginAndTheDocument) {
  struct Case {
    const char* name;
    bool socialDocument;                // the device holds the social identity's document
    std::optional<std::string> loggedIn;  // the social login's user now
    bool runs;                          // a switch runs (else: nothing to do, it closes a second later)
  };
  int round = 0;
  // A switch goes on when the login and the document disagree: a login beside a guest document,
  // another user, or a logout beside a social document. When they agree, as with the same user or
  // a guest who is logged out, there is nothing to do and the modal closes.
  for (const Case& c : {Case{"logged in, guest document", false, "fb-r", true}, Case{"same user", true, "fb-r", false},
                        Case{"another user", true, "fb-x", true}, Case{"logged out, guest document", false, std::nullopt, false},
                        Case{"logged out, social document", true, std::nullopt, true}}) {
    MyAccountViewModel& account = Open();
    // Each case's social identity is new to the service.
    const std::string token = "fb-r" + std::to_string(++round);
    // A complete first login gives the device a social document. It also ends the switch and
    // finishes the modal, so both are put back to the state of an interrupted switch.
    if (c.socialDocument) {
      social.token = token;
      account.AtFacebookLogin(User(token));
      ASSERT_TRUE(Idle());
      ASSERT_EQ(manager().currentDocument->GetFacebookBusinessToken(), token) << c.name;
      DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(Status::InProgress);
      modal->finished = false;
    }
    if (c.loggedIn) {
      // In the table "fb-r" stands for the current round's token, such as "fb-r2" in the second
      // round, while "fb-x" is used literally as a different user.
      social.token = *c.loggedIn == "fb-r" ? token : *c.loggedIn;
    } else {
      social.token.reset();
    }
    account.ResumeCheck(true);
    EXPECT_EQ(account.BlockerShowing(), c.runs) << c.name;  // a switch covers the modal while it runs
    ASSERT_TRUE(Idle());
    // Passes the one-second delay before the modal closes.
    Step(110);
    if (!c.runs) {
      EXPECT_EQ(Stored(), Status::NotStarted) << c.name;
      EXPECT_TRUE(modal->finished) << c.name;
    }
    social.token.reset();
    // The next case opens a new manager, so the running one is stopped, and the backup and
    // preferences are erased to make the device a fresh guest again.
    Stop();
    DXLBackupFile::Delete();
    QFPlayerPrefs::ClearAll();
  }
}

TEST_F(MyAccountModalTest, TheChoiceIsConfirmedClosingGoesToTheDevicesProgressAndButtonsActOncePerSecond) {
  // The social document starts at round 3 and the device is moved to round 7 below. With progress
  // on both sides the view has to ask, where a first login switches silently.
  service.Seed(2, "fb-c", true, WithEntry(GameV2(), {{"custom_data", {{"round", 3}, {"score_sum", 900}}}}));
  MyAccountViewModel& account = Open();
  manager().UpdateCustomDataGameField("round", Json(7), true);
  Step(100);
  ASSERT_TRUE(Settle());
  social.token = "fb-c";
  account.AtFacebookLogin(User("fb-c"));
  ASSERT_TRUE(Idle());
  ASSERT_TRUE(account.ChoiceShowing());
  EXPECT_FALSE(account.BlockerShowing());

  account.KeepOtherClicked();
  account.KeepOtherClicked();  // within the second: dropped
  EXPECT_TRUE(account.ConfirmationShowing());
  account.AtCloseButtonPressed();  // from the confirmation: back to the choice
  EXPECT_TRUE(account.ChoiceShowing());
  // The close button was pressed just now, so its second must pass before it acts again.
  Step(110);
  account.AtCloseButtonPressed();  // from the choice: the confirmation of the device's progress
  EXPECT_TRUE(account.ConfirmationShowing());
  EXPECT_TRUE(account.localSelection);
  // Two clicks on the other progress leave one NewAccount entry. The second press of close leaves
  // two entries, Close and then OldAccount, because it also selects the device's progress.
  EXPECT_EQ(actions, (std::vector<Action>{{MyAccountActionType::Login, MyAccountInputType::Open},
                                          {MyAccountActionType::Login, MyAccountInputType::NewAccount},
                                          {MyAccountActionType::LoginConfirm, MyAccountInputType::Close},
                                          {MyAccountActionType::Login, MyAccountInputType::Close},
                                          {MyAccountActionType::Login, MyAccountInputType::OldAccount}}));

  account.YesClicked();
  // The local identity was selected and, unlike at a first login, the switch was not silent.
  EXPECT_EQ(switches, (std::vector<std::pair<bool, bool>>{{true, false}}));
  // The switch is over in storage as soon as the player confirms, while the modal itself stays
  // open for another second.
  EXPECT_EQ(Stored(), Status::NotStarted);
  EXPECT_FALSE(modal->finished) << "closes a second later";
  Step(110);
  EXPECT_TRUE(modal->finished);
  EXPECT_FALSE(manager().identityChangeInProgress);
  Step(100);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Round(Social("fb-c")), 7) << "the device's progress is written to the social document";
}

TEST_F(MyAccountModalTest, AFailedStepOffersARetryThatAReconnectPresses) {
  MyAccountViewModel& account = Open();
  social.token = "fb-f";
  // The fault is queued after Open, so it hits the login's request and not the manager's start.
  service.Fault(Reply::Status(500));
  account.AtFacebookLogin(User("fb-f"));
  ASSERT_TRUE(PumpUntil([&] { return account.RetryShowing(); }));
  EXPECT_FALSE(account.BlockerShowing());
  // Regaining the connection acts as a press on retry, so the offer disappears and the step runs
  // again.
  account.AtConnected();
  EXPECT_FALSE(account.RetryShowing());
  ASSERT_TRUE(Idle());
  // The retry repeats the step but not the player's action, which is recorded once.
  EXPECT_EQ(actions, (std::vector<Action>{{MyAccountActionType::Login, MyAccountInputType::SilentLogin}}));
  EXPECT_EQ(Btoken(), "fb-f");
}

TEST_F(MyAccountModalTest, TheNodeOpensOnlyWithMultipleIdentitiesWhileASwitchIsOpen) {
  struct Case {
    bool multipleIdentities;
    Status status;
    std::any args;
    bool valid;
    bool fromNavigation;
  };
  // The node is valid only with the setting on and a switch in progress. Only a bool argument
  // marks it as opened from navigation: the text "true" does not, nor does an empty argument. That
  // flag is set even when the node turns out not to be valid.
  for (const Case& c : {Case{true, Status::InProgress, std::any(true), true, true}, Case{true, Status::InProgress, std::any(), true, false},
                        Case{true, Status::InProgress, std::any(std::string("true")), true, false},
                        Case{true, Status::NotStarted, std::any(true), false, true},
                        Case{false, Status::InProgress, std::any(true), false, true}}) {
    QFModuleManagerMockup modules;
    auto module = std::make_unique<DXLQFModule>();
    module->enabled.OverwriteValue("false");  // the node reads the setting; no manager is needed
    // The settings are written before the module is moved into the manager, since the local
    // pointer is empty afterwards.
    module->multiple_identities.OverwriteValue(c.multipleIdentities ? "true" : "false");
    modules.AddFakeModule(std::move(module));
    DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(c.status);
    MyAccountNode node;
    EXPECT_EQ(node.IsValid(c.args), c.valid);
    EXPECT_EQ(node.openedFromNavication, c.fromNavigation);
    // Each case adds its own module, so this one is taken down before the next.
    modules.Destroy();
  }
}

TEST_F(MyAccountModalTest, AMissingValueShowsZero) {
  // The entry has no custom_data, so floor and score fall back to 0. The currency name has spaces
  // around it and its quantity is text, yet it still counts as 12 magic.
  Json reply = {{"data",
                 {{"dxlId", "d"},
                  {"globals", {{"device_id", Json::array()}}},
                  {"games", Json::array({{{"game_id", GameV2()}, {"currency", Json::array({{{"n", " Magic "}, {"q", "12"}}})}}})},
                  {"now", 1},
                  {"new_user", false}}}};
  const MyAccountProgress progress = MyAccountViewModel::ProgressOf(DXLDocument(reply, GameV2()));
  EXPECT_EQ(progress.floor, 0);
  EXPECT_EQ(progress.score, 0);
  EXPECT_EQ(progress.magic, 12);
  // No btoken in the globals means that the progress is not a social one.
  EXPECT_FALSE(progress.facebook);
}

// The modal as its template builds it, with a guest document on this device and a social one.
TEST_F(MyAccountModalTest, ItsTextsComeFromTheLanguageSheetsAndFollowAChangeOfLanguage) {
  Language& language = Language::Create<Language>();
  ASSERT_TRUE(language.SwitchLanguage("EN"));
  platform::SceneObject* canvas = platform::CreateUiObject("Canvas");
  platform::SceneObject* content = BuildMyAccountModal(canvas);
  MyAccountViewModel* account = content->GetComponent<MyAccountViewModel>();
  ASSERT_NE(account, nullptr);
  // Only the btoken separates the two documents: the side that has it is shown as Facebook, the
  // other as a guest.
  auto document = [](const char* id, bool social) {
    Json globals = {{"device_id", Json::array({"d"})}};
    if (social) globals["btoken"] = "fb-t";
    return std::make_unique<DXLDocument>(
        Json{{"data", {{"dxlId", id}, {"globals", globals}, {"games", Json::array({{{"game_id", GameV2()}}})}, {"now", 1}}}},
        GameV2());
  };
  // The old document fills the local side of the choice and the new one the other side.
  auto wallet = std::make_shared<DXLDocumentWallet>();
  wallet->oldDocument = document("local", false);
  wallet->newDocument = document("other", true);
  wallet->showDocumentSelectionModal = true;
  // A label that is not there reads as "-", so the comparison fails with a message instead of
  // following a null pointer.
  auto text = [](platform::Handle<platform::Text>& label) { return label.Get() != nullptr ? label.Get()->GetText() : std::string("-"); };
  auto yes = [&] { return account->yesButton.Get()->GetSceneObject()->Find("Label")->GetComponent<platform::Text>()->GetText(); };
  struct Case {
    const char* language;
    const char* guest;
    const char* otherTitle;
    const char* yes;
  };
  // English comes last although the test starts in it, so every switch in both loops is a real
  // change of language.
  const Case cases[] = {{"FR", "Invité", "Votre autre progression", "Oui"},
                        {"DE", "Gast", "Dein anderer Fortschritt", "Ja"},
                        {"EN", "Guest", "Your other progress", "Yes"}};

  // The choice: each side's account type.
  account->SwitchSucceeded(MyAccountActionType::Login, wallet);
  Step(2);
  for (const Case& c : cases) {
    // The language changes while the view is open, and the texts must follow without the view
    // being built again.
    ASSERT_TRUE(language.SwitchLanguage(c.language));
    Step(1);
    EXPECT_EQ(text(account->local.facebookBase), c.guest) << c.language;
    EXPECT_EQ(text(account->other.facebookBase), "Facebook") << c.language;
  }
  // The confirmation of the other progress: its title and buttons.
  account->KeepOtherClicked();
  Step(2);
  for (const Case& c : cases) {
    ASSERT_TRUE(language.SwitchLanguage(c.language));
    Step(1);
    EXPECT_EQ(text(account->titleTextConfirmation), c.otherTitle) << c.language;
    EXPECT_EQ(yes(), c.yes) << c.language;
  }
  // Drops the language created above, so it does not carry over into other tests.
  Language::ResetForTests();
}

}  // namespace
