/*
 * Runs a FacebookManager against a local social SDK and follows a login from the SDK's session
 * through the /me profile request to the filled player, the stored files and the events on the
 * bus. The fixture installs its own SDK and user manager as the global instances, counts the
 * events, and can restart the "process" over the same data folder to test what a later run
 * restores. The SDK answers asynchronously, so cases call Step() before they look at results.
 * Further cases cover failed logins, late answers, logout, lost sessions and the module's own
 * start-up.
 */
#include "account/facebook/facebook_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook/facebook_session_expired.h"
#include "account/facebook/facebook_storage.h"
#include "account/facebook_channel.h"
#include "account/facebook_session_expired_manager.h"
#include "account/facebook_user_data.h"
#include "account/support/fake_user_player.h"
#include "account/user_manager.h"
#include "platform/social/local_social_sdk.h"
#include "support/storage_fixture.h"

using namespace Quenfold;
using platform::social::LocalSocialSdk;

namespace {

using FakePlayer = qftest::FakeUserPlayer;

// The global instances point at members of this fixture, so they are set before a manager exists
// and cleared again before the members are gone.
class FacebookManagerTest : public StorageTest {
 protected:
  FacebookManagerTest() {
    platform::social::SocialSdk::SetInstance(&sdk);
    // Has to stay in step with Player(), whose static_cast is valid because this factory makes
    // nothing but FakePlayer objects.
    UserManager::SetPlayerFactory([]() -> std::shared_ptr<IUserPlayer> { return std::make_shared<FakePlayer>(); });
    UserManager::SetInstance(&users);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<FacebookChannel::Login>(&heard, [this](auto&) { ++logins; });
    bus.AddListener<FacebookChannel::LoginFailed>(&heard, [this](auto&) { ++failures; });
    bus.AddListener<FacebookChannel::Logout>(&heard, [this](FacebookChannel::Logout& e) { logouts.push_back(e.oldBusinessToken); });
    bus.AddListener<PlayerPropertiesChannel::FacebookBusinessTokenUpdate>(
        &heard, [this](PlayerPropertiesChannel::FacebookBusinessTokenUpdate& e) { tokens.push_back(e.businessToken); });
  }
  ~FacebookManagerTest() override {
    // The manager goes first, while the SDK, the user manager and the bus listeners it may still
    // use are in place.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(&heard);
    UserManager::SetInstance(nullptr);
    UserManager::SetPlayerFactory(nullptr);
    platform::social::SocialSdk::SetInstance(nullptr);
  }

  // A manager as the module makes it, counting its start-up callbacks.
  void Start(bool autoInit = true) {
    // Set before the manager is made, so that its start-up already sees the value. With false, the
    // start-up callback waits for the end of the first login, and initFinished stays 0 after this
    // returns.
    module.auto_init.OverwriteValue(autoInit ? "true" : "false");
    manager = std::make_unique<FacebookManager>(&module, [this] { ++initFinished; });
    Step(2);
  }
  // A process restart over the same data folder: settings and the SDK read their files again.
  void Restart() {
    // The order matters: the manager ends, then both settings stores are written out, and the
    // stores and the SDK are reset after that. Resetting first could lose values that had not
    // reached the disk. `logouts` and `tokens` are not cleared and keep the entries of the earlier
    // run.
    manager.reset();
    QFPlayerPrefs::Save(true);
    KeyValueSettings::Flush();
    ResetStores();
    sdk.Restart();
    initFinished = logins = failures = 0;
  }
  // The SDK holds a session (as after a login in an earlier run), and nothing else is stored.
  std::string SdkSession() {
    // Talks to the SDK directly, past the manager, so no logged-in flag and no /me cache come into
    // being. The step lets the SDK answer; the token is read after it, because the session has to
    // exist by then.
    sdk.LogInWithReadPermissions({"public_profile"}, nullptr);
    Step();
    return sdk.CurrentAccessToken()->userId;
  }
  FakePlayer& Player() { return *static_cast<FakePlayer*>(users.userPlayer()); }
  // A flag that was never stored and one stored as false look the same here.
  static bool FlagStored() { return QFPlayerPrefs::GetPref(FacebookManager::userLoggedInLocalKey, false); }
  std::vector<std::filesystem::path> MeCacheFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
      if (entry.path().filename().string().starts_with(FacebookStorage::kMeCachePrefix)) found.push_back(entry.path());
    }
    return found;
  }
  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Keeps the permission bits alone, without the file type. A file that cannot be read gives 0,
  // which fails a comparison with 0600 instead of passing unnoticed.
  static unsigned Mode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
  }

  LocalSocialSdk sdk;
  UserManager users;
  FacebookQFModule module;
  // Declared after `sdk`, `users` and `module`, so it would be destroyed before them even without
  // the explicit reset; it holds a pointer to `module`.
  std::unique_ptr<FacebookManager> manager;
  // Serves as the owner key of the fixture's listeners, so they can be removed together without
  // touching those of the manager.
  ListenerOwner heard;
  int initFinished = 0, logins = 0, failures = 0;
  std::vector<std::optional<std::string>> logouts;
  std::vector<std::string> tokens;
};

// Follows one login to its end, then searches each file in the data folder for the two
// credentials. Wherever one turns up, the file must be one of three known kinds and readable and
// writable by its owner alone.
TEST_F(FacebookManagerTest, ALoginFillsThePlayerAndKeepsItsCredentialsInPrivateFilesOnly) {
  Start();
  EXPECT_EQ(initFinished, 1) << "no session: start-up ends with the SDK's";
  EXPECT_FALSE(FlagStored());

  manager->LoginFB();
  Step(3);
  ASSERT_EQ(logins, 1);
  EXPECT_EQ(failures, 0);
  ASSERT_TRUE(manager->isLoggedInAndHasData());
  const FacebookUserData& user = *manager->userData;
  EXPECT_EQ(user.Name(), "Local Player");
  EXPECT_EQ(Player().firstName, "Local");
  EXPECT_EQ(Player().facebookId, user.FbId());
  EXPECT_EQ(Player().photo, "https://graph.facebook.com/" + user.FbId() + "/picture");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0], user.TokenForBusiness());
  EXPECT_TRUE(FlagStored());

  // Both stores are written out first; otherwise a credential still waiting in memory would be
  // missed by the search below.
  QFPlayerPrefs::Save(true);
  KeyValueSettings::Flush();
  const std::string secret = user.TokenForBusiness();
  const std::string accessToken = user.accessToken;
  // An empty string is found in any text, so the search would prove nothing if either credential
  // were empty.
  ASSERT_FALSE(secret.empty());
  ASSERT_FALSE(accessToken.empty());
  int holding = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
    const std::string name = entry.path().filename().string();
    const std::string text = Contents(entry.path());
    const bool holdsSecret = text.find(secret) != std::string::npos || text.find(accessToken) != std::string::npos;
    if (holdsSecret) {
      ++holding;
      SCOPED_TRACE(name);
      EXPECT_EQ(Mode(entry.path()), 0600u);
      EXPECT_TRUE(name.starts_with(FacebookStorage::kMeCachePrefix) || name == FacebookStorage::kLocalUserDataFile ||
                  name == LocalSocialSdk::kSessionFileName);
    }
  }
  EXPECT_EQ(holding, 3) << "the SDK's session, the /me cache and the last user's record";
  EXPECT_EQ(MeCacheFiles().size(), 1u);
  const std::optional<FacebookLocalUserData> record = FacebookManager::GetLastUserDataFromStorage();
  ASSERT_TRUE(record);
  // The last user's record keeps the business token but leaves the access token blank.
  EXPECT_EQ(record->accessToken, "");
  EXPECT_EQ(record->tokenForBusiness, secret);
  EXPECT_FALSE(logs.Contains(secret));
  EXPECT_FALSE(logs.Contains(accessToken));
}

// The second run never calls LoginFB(): the stored flag, the SDK's session and the cached /me
// answer are enough. The login event still goes out, so listeners need no special case for a
// restored user.
TEST_F(FacebookManagerTest, AStoredSessionWithACachedAnswerLogsInWithoutAGraphRequest) {
  Start();
  manager->LoginFB();
  Step(3);
  ASSERT_EQ(logins, 1);
  const std::string token = manager->userData->TokenForBusiness();
  Restart();

  Start();
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(initFinished, 1);
  EXPECT_TRUE(sdk.GraphRequests().empty());
  ASSERT_TRUE(manager->isLoggedInAndHasData());
  EXPECT_EQ(manager->userData->TokenForBusiness(), token);
}

// The session appears after the manager has started and nothing is cached, so the profile has to
// come from one /me request. Ending this login also ends the start-up that Start(false) left open.
TEST_F(FacebookManagerTest, PressingLoginWithASessionButNoUserDataRestoresTheSession) {
  Start(false);
  EXPECT_EQ(initFinished, 0) << "without auto_init the first login ends the start-up";
  SdkSession();
  manager->LoginFB();
  Step(3);
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(initFinished, 1);
  EXPECT_EQ(sdk.GraphRequests(), std::vector<std::string>{"/me?fields=name,first_name,token_for_business"});
}

// One way for a login to go wrong. The optional fields script the /me answer; left empty, they
// keep the SDK's normal behaviour for that step.
struct FailureCase {
  const char* name;
  LocalSocialSdk::LoginOutcome login;
  std::optional<std::vector<std::string>> meFields;
  std::optional<std::string> graphError;
};
// Lets GoogleTest print the case by its name in failure messages instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FacebookLoginFailureTest : public FacebookManagerTest, public ::testing::WithParamInterface<FailureCase> {};

// Wherever the login breaks off, the outcome has to be the same: one LoginFailed, no Login, a
// finished start-up, and nothing left in memory, in the files or on the player.
TEST_P(FacebookLoginFailureTest, EveryFailedStepIsOneLoginFailedAndEndsTheStartUp) {
  const FailureCase& c = GetParam();
  Start(false);
  sdk.ScriptNextLogin(c.login);
  if (c.meFields) sdk.ScriptNextMeFields(*c.meFields);
  if (c.graphError) sdk.ScriptNextGraphError(*c.graphError);
  manager->LoginFB();
  Step(3);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(initFinished, 1);
  EXPECT_EQ(manager->userData, nullptr);
  EXPECT_TRUE(MeCacheFiles().empty()) << "nothing cached";
  EXPECT_FALSE(FacebookManager::GetLastUserDataFromStorage());
  EXPECT_EQ(Player().facebookId, "") << "the half-made user is dropped";
}

using Outcome = LocalSocialSdk::LoginOutcome;
using Fields = std::vector<std::string>;
// The first two cases end at the login itself, the third at the profile request, and the last
// three get a profile that lacks one of its three required fields. The names become part of the
// test names, so they hold letters alone.
INSTANTIATE_TEST_SUITE_P(Cases, FacebookLoginFailureTest, ::testing::Values(
    FailureCase{"Cancelled", Outcome::Cancel, std::nullopt, std::nullopt},
    FailureCase{"LoginError", Outcome::Fail, std::nullopt, std::nullopt},
    FailureCase{"GraphError", Outcome::Succeed, std::nullopt, std::string("Graph down")},
    FailureCase{"NoName", Outcome::Succeed, Fields{"first_name", "token_for_business"}, std::nullopt},
    FailureCase{"NoFirstName", Outcome::Succeed, Fields{"name", "token_for_business"}, std::nullopt},
    FailureCase{"NoTokenForBusiness", Outcome::Succeed, Fields{"name", "first_name"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Holding the answers opens a gap between the login and its profile. The expired session removes
// the user in that gap, so the late profile has nobody to fill: it must neither raise a Login
// event nor leave a cache file.
TEST_F(FacebookManagerTest, AnAnswerForAUserWhoIsGoneIsDropped) {
  Start();
  sdk.HoldAnswers(true);
  manager->LoginFB();
  sdk.ReleaseAnswers();  // the login; the profile request waits
  ASSERT_EQ(sdk.HeldAnswers(), 1u);
  EventBus::Instance().Publish(FacebookChannel::SessionExpiredAction(false));
  EXPECT_EQ(manager->userData, nullptr);
  sdk.ReleaseAnswers();
  EXPECT_EQ(logins, 0);
  EXPECT_TRUE(MeCacheFiles().empty());
}

TEST_F(FacebookManagerTest, LogoutForgetsTheUserAndNamesItsToken) {
  Start();
  manager->LoginFB();
  Step(3);
  // Read before the logout, since the user data is gone afterwards. The Logout event carries this
  // old token, while the token update that follows from the logout is empty.
  const std::string token = manager->userData->TokenForBusiness();
  manager->Logout();
  ASSERT_EQ(logouts.size(), 1u);
  EXPECT_EQ(logouts[0], token);
  EXPECT_FALSE(FlagStored());
  EXPECT_FALSE(manager->isLoggedInAndHasData());
  EXPECT_EQ(Player().facebookId, "");
  EXPECT_EQ(tokens.back(), "");

  // Without an SDK session a logout does nothing at all.
  QFPlayerPrefs::SetPref(FacebookManager::userLoggedInLocalKey, true);
  manager->Logout();
  EXPECT_EQ(logouts.size(), 1u);
  EXPECT_TRUE(FlagStored());
}

// The flag says a user was logged in but the SDK no longer has a session, and this mismatch counts
// as expired. LoseSession() comes before the restart so that the next start finds none. The popup
// setting can switch the answer off while the mismatch remains.
TEST_F(FacebookManagerTest, ALostSessionAsksToLogInAgainAtTheNextStart) {
  FacebookSessionExpiredManager expired;
  FacebookSessionExpiredManager::SetInstance(&expired);
  Start();
  manager->LoginFB();
  Step(3);
  ASSERT_EQ(logins, 1);
  EXPECT_FALSE(manager->IsSessionExpired());
  sdk.LoseSession();
  Restart();

  Start();
  EXPECT_EQ(initFinished, 1);
  EXPECT_TRUE(manager->IsSessionExpired());
  module.session_expired_popup.OverwriteValue("false");
  EXPECT_FALSE(manager->IsSessionExpired());
  // `expired` is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  FacebookSessionExpiredManager::SetInstance(nullptr);
}

// Splitting "public_profile,,email" at the commas gives an empty middle entry, which must not
// reach the SDK as a permission.
TEST_F(FacebookManagerTest, TheLoginScopeDropsEmptyEntries) {
  module.login_scope.OverwriteValue("public_profile,,email");
  Start();
  EXPECT_EQ(manager->loginScope, (std::vector<std::string>{"public_profile", "email"}));
  manager->LoginFB();
  Step(3);
  EXPECT_EQ(sdk.CurrentAccessToken()->permissions, manager->loginScope);
}

// An empty user id gives no address at all rather than one with a gap in it.
TEST(FacebookAvatarTest, AddressesOfPictures) {
  EXPECT_FALSE(FacebookManager::BuildAvatarFacebookUrl(""));
  EXPECT_EQ(FacebookManager::GetFBAvatarUrlSizeParams(100, 50), "?width=100&height=50");
}

// The local module makes the manager itself in AtStartApp(), so the fixture's own manager has to
// be gone first. OnReady must wait for the restored login; collecting its calls in a vector checks
// both that it ran once and that it reported success.
TEST_F(FacebookManagerTest, TheModuleReportsItselfLoadedOnceTheRestoredLoginIsOver) {
  Start();
  manager->LoginFB();
  Step(3);
  manager.reset();
  Restart();
  FacebookQFModule facebook;
  std::vector<bool> loaded;
  facebook.OnReady = [&loaded](bool success) { loaded.push_back(success); };
  facebook.AtStartApp();
  ASSERT_TRUE(FacebookManager::HasInstance());
  EXPECT_TRUE(loaded.empty()) << "the SDK has not answered yet";
  Step(3);
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_FALSE(FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired);
  facebook.AtCloseApp();
  EXPECT_FALSE(FacebookManager::HasInstance());
}

}  // namespace
