// The social login as the player meets it: the settings modal's Account row with its login and
// logout buttons, and the session-expired prompt, both through the navigation and the event
// system, against the local social SDK.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/facebook/facebook_buttons.h"
#include "account/facebook/facebook_manager.h"
#include "account/facebook/facebook_qf_module.h"
#include "account/facebook/facebook_session_expired.h"
#include "account/facebook_channel.h"
#include "account/facebook_session_expired_manager.h"
#include "account/user_manager.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "menu_bar_fixture.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/screens/extended_settings_modal.h"
#include "platform/display/canvas_presenter.h"
#include "platform/social/local_social_sdk.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/localization/language_selector.h"
#include "services/sound/sound_manager.h"
#include "qf_build_paths.h"

namespace Quenfold::MenuBarTest {
namespace {

using platform::Vector2;
using OC = Orlun::OrlunNavigationChannel;

// Joins a navigation manager, a Facebook manager and the local SDK, so that a test opens a screen
// by a message and presses its buttons through the event system. The constructor's order counts:
// features and screen nodes go in before Setup, and saved values are cleared and the SDK and user
// instances set before FacebookManager is made.
class AccountRowTest : public MenuBarFixture {
 protected:
  AccountRowTest() {
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      const std::string& slug = feature->Slug();
      if (slug == "VolumeButton" || slug == "BatterySaver" || slug == "LanguageSelector" || slug == "MainMenuExtras" ||
          slug == FacebookSessionExpiredNode::kFeatureSlug) {
        bundle->features.push_back(feature);
      }
    }
    flow->registrations.emplace_back("ExtendedSettingsScreen", &settingsNode);
    flow->registrations.emplace_back(FacebookSessionExpiredNode::kScreenName, &expiredNode);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    // English is fixed here, since the tests compare labels such as "Log in"; the reset drops a
    // language left by an earlier test.
    platform::Application::SetSystemLanguageForTests("en_GB.UTF-8");
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
    Language::Create<LanguageSelector>();
    platform::social::SocialSdk::SetInstance(&sdk);
    UserManager::SetInstance(&users);
    FacebookSessionExpiredManager::SetInstance(&expired);
    modules.Add(&module);
    facebook = std::make_unique<FacebookManager>(&module, nullptr);
    // Keeps the userLoggedIn flag of each session-expired action in the order heard, so a test can
    // check both how many came and what they said.
    bus().AddListener<FacebookChannel::SessionExpiredAction>(
        &heard, [this](FacebookChannel::SessionExpiredAction& e) { actions.push_back(e.userLoggedIn); });
    Step(2);
  }
  // The instances are process-wide pointers to members of this fixture. FacebookManager goes
  // first, while they are still set; then the pointers are cleared, as they would otherwise
  // outlive the members.
  ~AccountRowTest() override {
    facebook.reset();
    FacebookSessionExpiredManager::SetInstance(nullptr);
    UserManager::SetInstance(nullptr);
    platform::social::SocialSdk::SetInstance(nullptr);
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  void Open(std::shared_ptr<QFScreen> screen) {
    bus().Publish(NavigationChannel::Open(std::move(screen)));
    Settle(0.5f);
  }
  void OpenSettings() {
    Open(std::make_shared<OC::ExtendedSettingsScreen>(Navigation::ScreenType::Modal));
    ASSERT_NE(root->GetComponentInChildren<ExtendedSettingsModal>(), nullptr);
  }
  // The button in the Account row's slot, or none.
  platform::Button* InAccountSlot(const char* slot) {
    auto* modal = root->GetComponentInChildren<ExtendedSettingsModal>();
    // Both slots sit in the row named after the login slot, so the logout button is looked up
    // there under its own slot name. An absent slot, an empty one and one whose first child is
    // inactive all count as no button. The settings modal must be open, since its pointer is
    // followed unchecked.
    SceneObject* holder =
        modal->GetSceneObject()->Find(std::string("Frame/Panel/") + FacebookButtonModalAttacher::kLoginSlot + "_row/" + slot);
    if (holder == nullptr || holder->ChildCount() == 0 || !holder->Child(0)->ActiveInHierarchy()) return nullptr;
    return holder->Child(0)->GetComponentInChildren<platform::Button>();
  }
  static std::string Label(platform::Button* button) {
    return button->GetSceneObject()->GetComponentInChildren<platform::Text>()->GetText();
  }
  // Presses the centre of the object's world rectangle: x 100 and width 40 give 120. Press and
  // release fall in separate steps, so the press can take effect before the release comes.
  void Tap(SceneObject* object) {
    const platform::Rect r = platform::RectTransform::Of(object)->WorldRect();
    const Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    events.PointerDown(platform::PointerEventData::kMousePointerId, at);
    Step();
    events.PointerUp(platform::PointerEventData::kMousePointerId, at);
    Step();
  }
  // The device remembers a session the SDK no longer holds: the prompt is due.
  void OpenPrompt() {
    // The saved flag says logged in while the fresh SDK has no session; IsValid confirms that this
    // makes the prompt due before it is opened.
    QFPlayerPrefs::SetPref(FacebookManager::userLoggedInLocalKey, true);
    ASSERT_TRUE(expiredNode.IsValid({}));
    Open(std::make_shared<OC::FacebookSessionExpiredScreen>(Navigation::ScreenType::Modal));
  }
  static void Shot(const char* name) {
    std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
    EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/" + name));
  }

  Navigation::ExtendedSettingsNode settingsNode;
  FacebookSessionExpiredNode expiredNode;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  platform::social::LocalSocialSdk sdk;
  UserManager users;
  FacebookSessionExpiredManager expired;
  FacebookQFModule module;
  // Is given a pointer to module, so it is declared after it and would be destroyed before it.
  std::unique_ptr<FacebookManager> facebook;
  std::vector<bool> actions;
};

TEST_F(AccountRowTest, TheButtonsSwapOneSecondAfterLoginAndLogout) {
  OpenSettings();
  platform::Button* login = InAccountSlot(FacebookButtonModalAttacher::kLoginSlot);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(Label(login), "Log in");
  EXPECT_EQ(InAccountSlot(FacebookButtonModalAttacher::kLogoutSlot), nullptr);
  Shot("settings_account_login.png");

  Tap(login->GetSceneObject());
  EXPECT_EQ(InAccountSlot(FacebookButtonModalAttacher::kLoginSlot), nullptr) << "released at the press";
  // Half a second after the tap the login itself is done, yet the logout slot is still empty; 0.7
  // more makes 1.2 seconds, past the one-second wait.
  Settle(0.5f);
  ASSERT_TRUE(facebook->isLoggedInAndHasData());
  EXPECT_EQ(InAccountSlot(FacebookButtonModalAttacher::kLogoutSlot), nullptr) << "not before a second";
  Settle(0.7f);
  platform::Button* logout = InAccountSlot(FacebookButtonModalAttacher::kLogoutSlot);
  ASSERT_NE(logout, nullptr);
  EXPECT_EQ(Label(logout), "Log out");
  Shot("settings_account_logout.png");

  Tap(logout->GetSceneObject());
  // Logging out takes effect with the tap; the return of the login button is what waits.
  EXPECT_FALSE(facebook->isLoggedInAndHasData());
  Settle(1.2f);
  EXPECT_NE(InAccountSlot(FacebookButtonModalAttacher::kLoginSlot), nullptr);
  EXPECT_EQ(InAccountSlot(FacebookButtonModalAttacher::kLogoutSlot), nullptr);

  // A failed login brings the login button back too.
  sdk.ScriptNextLogin(platform::social::LocalSocialSdk::LoginOutcome::Fail);
  Tap(InAccountSlot(FacebookButtonModalAttacher::kLoginSlot)->GetSceneObject());
  Settle(1.2f);
  EXPECT_NE(InAccountSlot(FacebookButtonModalAttacher::kLoginSlot), nullptr);
}

TEST_F(AccountRowTest, ThePromptCannotBeCancelledForItsFirstSecondAndAHalf) {
  OpenPrompt();
  auto* prompt = root->GetComponentInChildren<FacebookSessionExpiredModal>();
  ASSERT_NE(prompt, nullptr);
  Shot("session_expired_prompt.png");
  // Opening took half a second, so this click falls inside the blocked time. The handler is called
  // directly, which tests the modal's own guard and not the state of its button.
  prompt->NotNowClicked();
  Step();
  EXPECT_TRUE(actions.empty());
  Settle(1.5f);
  ASSERT_TRUE(prompt->CanCancel());
  Tap(prompt->cancelButton->GetSceneObject());
  // Exactly one entry: the refused click above left none.
  EXPECT_EQ(actions, std::vector<bool>{false});
  EXPECT_FALSE(expired.userLoggedInFromSessionExpired);
}

TEST_F(AccountRowTest, LoggingInFromThePromptClosesIt) {
  OpenPrompt();
  auto* prompt = root->GetComponentInChildren<FacebookSessionExpiredModal>();
  ASSERT_NE(prompt, nullptr);
  auto* attacher = prompt->GetSceneObject()->GetComponent<FacebookButtonModalAttacher>();
  ASSERT_NE(attacher, nullptr);
  ASSERT_NE(attacher->activeButton.Get(), nullptr);
  // Pressed about half a second after opening: the wait on cancelling does not hold back the
  // login.
  Tap(attacher->activeButton.Get()->GetComponentInChildren<platform::Button>()->GetSceneObject());
  // The action and the flag come with the tap; the login data and the closing of the prompt are
  // checked a second later.
  EXPECT_EQ(actions, std::vector<bool>{true});
  EXPECT_TRUE(expired.userLoggedInFromSessionExpired);
  Settle(1.0f);
  EXPECT_TRUE(facebook->isLoggedInAndHasData());
  EXPECT_EQ(root->GetComponentInChildren<FacebookSessionExpiredModal>(), nullptr);
  // The SDK holds a session again, so the saved flag no longer makes the prompt due.
  EXPECT_FALSE(expiredNode.IsValid({}));
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
