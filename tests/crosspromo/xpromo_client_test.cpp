/*
 * Runs the cross-promotion code against a loopback campaign server and a separate picture host,
 * and checks what it requests, what it keeps on the device and what it tells the screens.
 * Typically a test queues a reply, calls Init, pumps frames until the request has ended, then
 * reads the manager's flags, the stored hash and the cached document. Preferences, the JsonManager
 * copy, ValidatorData and the QFCrossPromo settings outlive a single manager, so fixtures and
 * tests reset what they depend on. The base address must be in place before Init, since Init
 * starts the request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/storage/qf_player_prefs.h"
#include "crosspromo/xpromo/banner_manager.h"
#include "crosspromo/xpromo/json_manager.h"
#include "crosspromo/xpromo/validator_data.h"
#include "crosspromo/xpromo/xpromo_api.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "crosspromo/xpromo_exception.h"
#include "support/net/net_fixture.h"
#include "support/net/picture_host.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using qftest::LoopbackServer;
using qftest::PictureHost;
using Reply = LoopbackServer::Reply;

// Must stay equal to the path of the base set in the fixture, "/xpromo/", plus "Get"; otherwise
// the queued replies wait on a path that is not requested.
constexpr const char* kGetPath = "/xpromo/Get";

class XPromoClientTest : public NetTest {
 protected:
  XPromoClientTest() {
    server.ExpectClientParameters(false);
    UseXpromoBase(server.BaseUrl() + "/xpromo/");
    ValidatorData::GetInstance().ResetForTests();
    // Document() puts the condition "lifetime > 0" on its banner. With 1 stored it holds (1 > 0);
    // with the parameter unset the condition would be false and the banner could not show.
    ValidatorData::GetInstance().Set(QFxPromo::Param::lifetime, std::int32_t{1});
  }
  ~XPromoClientTest() override { ValidatorData::GetInstance().ResetForTests(); }

  // Installs the base through the real config reader. The text is spliced into the JSON unescaped,
  // so base must hold no quote or backslash.
  static void UseXpromoBase(const std::string& base) {
    ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","xpromo_base":")" + base + "\"}",
                        "ConfigBaseUrls.json");
    auto urls = std::make_shared<ConfigBaseUrls>();
    urls->Read(reader);
    ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  }

  // A document of one interstitial in the main menu, its picture on the picture host.
  std::string Document(const std::string& hash, const std::string& slug = "promo") const {
    // nlohmann::json makes a braced list an object when every item is a two-element list starting
    // with a string, and an array otherwise. Adding or dropping a pair of braces here can
    // therefore silently change the document's shape.
    json banner = {{"type", "MOBILE_INTERSTITIAL"},
                   {"chance", 5},
                   {"slug", slug},
                   {"placeholders", {"MOBILE_INTERSTITIAL_MAIN_MENU"}},
                   {"conditions", {{"AND", {{{"param", "lifetime"}, {"op", ">"}, {"val", "0"}}}}}},
                   {"versions", {{{"image", {{"short", PictureHost::kPng}, {"size", {{"width", 1}, {"height", 1}}}}}}}}};
    // The picture address has no scheme and takes its port from the running picture host. The hash
    // sits beside "data", not inside it; after a successful load it is the value found in the
    // qfxp_req_hash preference.
    return json{{"data", {{"banners", {banner}}, {"baseUrls", {"//127.0.0.1:" + std::to_string(pictures.server.Port())}}}},
                {"hash", hash}}
        .dump();
  }
  // Gives "" both when the zone has no entry and when its list is empty, so a test can compare one
  // string. The map is keyed by address, so the lookup needs the shared INTERSTITIAL_MAIN_MENU
  // object itself, not an equal one.
  static std::string Slug(const BannerManager& manager) {
    const auto it = manager.banners.find(&QFxPromo::PlacementZone::INTERSTITIAL_MAIN_MENU);
    return it == manager.banners.end() || it->second->banners.empty() ? "" : it->second->banners.front()->slug;
  }
  // Frames until the campaign request has ended.
  void PumpRequest() {
    // completions keeps its entries after a request, so a test that starts another one must clear
    // it first or this wait ends at once. A failed ASSERT leaves only this helper; the calling
    // test carries on.
    ASSERT_TRUE(PumpUntil([&] { return !completions.empty(); }));
    Step(2);
  }

  // Campaign and picture traffic are counted apart, so a test can demand exactly one campaign
  // request even though a picture was fetched too.
  LoopbackServer server;
  PictureHost pictures;
};

TEST_F(XPromoClientTest, TheRequestCarriesItsParametersInOrder) {
  // The hash has to be stored before Init, because the request carries it as req_hash.
  QFPlayerPrefs::SetPref("qfxp_req_hash", std::string("h0"));
  platform::Clock::SetForTests(1'700'000'123);
  server.Replies(kGetPath, {Reply::Status(304)});
  BannerManager manager;
  manager.Init("ORL1_and", "session-1");
  PumpRequest();
  ASSERT_EQ(server.RequestCount(), 1u);
  const LoopbackServer::Request request = server.Requests().front();
  EXPECT_EQ(request.path, kGetPath);
  std::vector<std::string> names;
  for (const auto& [name, value] : request.Parameters()) names.push_back(name);
  // Comparing the whole list of names makes an added, missing or reordered parameter fail, which
  // the lookups by name below would not notice.
  EXPECT_EQ(names, (std::vector<std::string>{"client_identifier", "client_version", "app_version", "client_session",
                                             "client_timestamp", "culture", "debug", "req_hash"}));
  EXPECT_EQ(*request.Parameter("client_identifier"), "ORL1_and");
  EXPECT_EQ(*request.Parameter("client_version"), "2.7");
  EXPECT_EQ(*request.Parameter("client_session"), "session-1");
  EXPECT_EQ(*request.Parameter("client_timestamp"), "1700000123");
  EXPECT_EQ(*request.Parameter("culture"), "en");
  EXPECT_EQ(*request.Parameter("debug"), kDebugCode);
  EXPECT_EQ(*request.Parameter("req_hash"), "h0");
}

TEST_F(XPromoClientTest, DebugIsLeftOutWithoutACodeAndInReleaseBuilds) {
  // The debug parameter needs both a code and a debug build. First the code is emptied, then it is
  // restored and the build flag turned off, so each condition is tested with the other one met.
  WebRequest::SetDebugAccessCodeForTests(std::string());
  EXPECT_FALSE(XPromoApi::Parameters("app", "s").ContainsKey("debug"));
  WebRequest::SetDebugAccessCodeForTests(std::string(kDebugCode));
  platform::Application::SetDebugBuildForTests(false);
  EXPECT_FALSE(XPromoApi::Parameters("app", "s").ContainsKey("debug"));
  // An empty identifier or session raises an exception instead of producing a parameter set with a
  // blank in it.
  EXPECT_THROW(XPromoApi::Parameters("", "s"), XPromoException);
  EXPECT_THROW(XPromoApi::Parameters("app", ""), XPromoException);
}

// Every answer, with and without a copy on the device.
TEST_F(XPromoClientTest, AnswersDecideLoadingStateHashAndCache) {
  // One server answer and the state expected after it. cached says whether a copy with hash h1
  // exists before Init; cacheIsNew says that the file must afterwards equal the reply body.
  struct Case {
    const char* name;
    std::vector<Reply> replies;
    bool cached;
    bool finished;
    bool initialized;
    const char* hash;
    const char* slug;
    bool cacheIsNew;
  };
  const std::string fresh = Document("h2", "fresh");
  // The preference starts at h0 in these cases. A readable copy turns it into h1, and a fresh
  // document into h2. Without a copy, 304 and 503 leave it empty and the manager unfinished, while
  // 204 keeps h0 and counts as finished but not initialized. The unreadable document replaces the
  // file, yet the banners and hash of the old copy stay in use.
  const std::vector<Case> cases = {
      {"ok", {Reply::Ok(fresh)}, false, true, true, "h2", "fresh", true},
      {"ok over a copy", {Reply::Ok(fresh)}, true, true, true, "h2", "fresh", true},
      {"not modified", {Reply::Status(304)}, true, true, true, "h1", "cached", false},
      {"not modified, copy gone", {Reply::Status(304)}, false, false, false, "", "", false},
      {"other success", {Reply::Status(204)}, true, true, true, "h1", "cached", false},
      {"other success, no copy", {Reply::Status(204)}, false, true, false, "h0", "", false},
      {"server error", {Reply::Status(503)}, true, true, true, "h1", "cached", false},
      {"server error, no copy", {Reply::Status(503)}, false, false, false, "", "", false},
      {"not a document", {Reply::Ok("{\"data\": 7}")}, true, true, true, "h1", "cached", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file, the preference and the completions survive from one case to the next, so they are
    // put back before the new manager is built.
    completions.clear();
    JsonManager::Delete();
    QFPlayerPrefs::SetPref("qfxp_req_hash", std::string("h0"));
    if (c.cached) JsonManager::Save(Document("h1", "cached"));
    const std::string path = std::string(kGetPath);
    server.Replies(path, c.replies);
    // The server counts over the whole loop, so only the difference belongs to this case.
    const std::size_t before = server.RequestCount();
    BannerManager manager;
    manager.Init("ORL1_and", "session-1");
    // The copy is in use before the server answers.
    EXPECT_EQ(manager.initialized, c.cached);
    PumpRequest();
    EXPECT_EQ(manager.finishedLoading, c.finished);
    EXPECT_EQ(manager.initialized, c.initialized);
    EXPECT_EQ(QFPlayerPrefs::GetPref("qfxp_req_hash", std::string("unset")), c.hash);
    EXPECT_EQ(Slug(manager), c.slug);
    const std::optional<std::string> cache = JsonManager::Get();
    if (c.cacheIsNew) {
      EXPECT_EQ(cache, c.replies.front().body);  // kept as received, even when it does not read
    } else {
      EXPECT_EQ(cache.has_value(), c.cached);
    }
    // A 503 is tried six times in all, the first request and five repeats; the other answers end
    // after one request.
    EXPECT_EQ(server.RequestCount() - before, c.replies.front().status == 503 ? 6u : 1u);
  }
}

TEST_F(XPromoClientTest, WaitForInitAnswersOnceLoadedOrGivesUpAfterItsPolls) {
  // A reply that hangs keeps the request open, so finishedLoading stays false and the wait can end
  // only by running out of polls.
  server.Replies(kGetPath, {Reply::Of(Reply::Kind::Hang)});
  BannerManager manager;
  manager.Init("ORL1_and", "session-1");
  std::vector<bool> answers;
  manager.WaitForInit([&](bool available) { answers.push_back(available); }, 5);
  Step(5 * 60);  // 50 polls at most
  EXPECT_TRUE(answers.empty());
  // No answer has come after 300 frames; by frame 360 there is exactly one, false, and 60 more
  // frames add no second one.
  Step(60);
  EXPECT_EQ(answers, std::vector<bool>{false});
  Step(60);
  EXPECT_EQ(answers.size(), 1u);

  // The request still hangs, so the flags are set by hand. With loading finished, WaitForInit
  // calls back before it returns, hence no Step before the check.
  manager.finishedLoading = true;
  manager.initialized = true;
  manager.WaitForInit([&](bool available) { answers.push_back(available); }, 5);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));  // at once

  manager.finishedLoading = false;
  // The flag is false at the call and turned on three frames later, so this callback runs from a
  // poll and not from the immediate path. Its exception is caught there and its text ends up in
  // the error log.
  manager.WaitForInit([&](bool) -> void { throw std::runtime_error("slot gone"); }, 5);
  Step(3);
  manager.finishedLoading = true;
  Step(10);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "QFXP Done loading..."));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "QFXP Ad Display failed.. slot gone"));
  server.Release();
}

// A start with the server leaves the document and its picture on the device; the next start,
// the server gone, uses them before its request fails.
TEST_F(XPromoClientTest, ASecondStartWithoutServerUsesTheDevicesCopy) {
  server.Replies(kGetPath, {Reply::Ok(Document("h2", "fresh"))});
  {
    // The inner scope destroys the first manager, so the second can get its banners only from what
    // was written to the device.
    BannerManager first;
    first.Init("ORL1_and", "session-1");
    PumpRequest();
    // PumpRequest covers only the campaign request. Waiting for the picture's request count alone
    // would stop while the download is still running, so the client must have nothing in flight as
    // well.
    ASSERT_TRUE(PumpUntil([&] { return pictures.server.RequestCount() >= 1 && platform::HttpClient::Instance().InFlightCount() == 0; }));
    Step(2);
  }
  EXPECT_TRUE(fs::exists(DataDir() / "qfxp" / "data.json"));
  std::size_t pictureFiles = 0;
  for (const auto& entry : fs::directory_iterator(DataDir() / "qfxp" / "images")) pictureFiles += entry.is_regular_file();
  EXPECT_EQ(pictureFiles, 1u);

  server.Stop();
  completions.clear();
  const std::size_t pictureRequests = pictures.server.RequestCount();
  BannerManager second;
  second.Init("ORL1_and", "session-2");
  // Right after Init, with no frame stepped, the copy is already loaded. finishedLoading stays
  // false until the request to the stopped server has failed.
  EXPECT_TRUE(second.initialized);
  EXPECT_FALSE(second.finishedLoading);
  EXPECT_EQ(Slug(second), "fresh");
  Step(2);
  const auto& banner = *second.banners.at(&QFxPromo::PlacementZone::INTERSTITIAL_MAIN_MENU)->banners.front();
  EXPECT_TRUE(banner.CanShow(QFBannerVersion::Orientation::PORTRAIT));  // the picture came from the device
  PumpRequest();
  EXPECT_TRUE(second.finishedLoading);
  EXPECT_TRUE(second.initialized);
  EXPECT_EQ(pictures.server.RequestCount(), pictureRequests);
}

TEST_F(XPromoClientTest, SavingReplacesTheCopyWhole) {
  JsonManager::Save("first");
  JsonManager::Save("second");
  EXPECT_EQ(JsonManager::Get(), "second");
  EXPECT_FALSE(fs::exists(JsonManager::FilePath() + ".tmp"));
  // A folder where the copy's temporary file goes makes the save fail: the old copy stays.
  fs::create_directories(JsonManager::FilePath() + ".tmp/blocked");
  JsonManager::Save("third");
  EXPECT_EQ(JsonManager::Get(), "second");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Failed to save data at " + JsonManager::FilePath()));
  // After a delete, Get gives no value at all rather than an empty text.
  JsonManager::Delete();
  EXPECT_EQ(JsonManager::Get(), std::nullopt);
}

// For tests of the one client per process. The base fixture is constructed first, so the server
// address is already set when a test asks for the client.
class XPromoClientProcessTest : public XPromoClientTest {
 protected:
  XPromoClientProcessTest() { ForgetClient(); }
  ~XPromoClientProcessTest() override { ForgetClient(); }
  // Drops the client together with the settings it is built from. It runs before and after a test,
  // so neither an earlier client nor an enabled flag leaks into the next one.
  static void ForgetClient() {
    XPromoClient::ResetForTests();
    QFCrossPromo::SetIsEnabled(false);
    QFCrossPromo::SetIdentifier("");
    QFCrossPromo::SetSessionId("");
  }
};

TEST_F(XPromoClientProcessTest, ADisabledOrUnnamedClientAsksNothing) {
  // A disabled client is still created. Its manager reports finished but not initialized, so a
  // WaitForInit on it does not have to poll until its limit.
  XPromoClient& off = XPromoClient::GetInstance();
  EXPECT_TRUE(off.bannerManager.finishedLoading);
  EXPECT_FALSE(off.bannerManager.initialized);
  EXPECT_EQ(QFCrossPromo::GetInstance().campaigns, nullptr);
  XPromoClient::ResetForTests();

  QFCrossPromo::SetIsEnabled(true);
  EXPECT_THROW(XPromoClient::GetInstance(), XPromoException);
  // The failed construction leaves no instance behind. InstanceOrNull is used because it looks
  // without creating one.
  EXPECT_EQ(XPromoClient::InstanceOrNull(), nullptr);
  EXPECT_EQ(QFCrossPromo::GetInstance().campaigns, nullptr);
  // A few frames give a wrongly started request the chance to reach the server before the count is
  // checked.
  Step(5);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// One client and one request per process; the client's queries are what every screen asks.
TEST_F(XPromoClientProcessTest, TheClientLoadsOnceAndAnswersTheScreens) {
  server.Replies(kGetPath, {Reply::Ok(Document("h2", "fresh"))});
  QFCrossPromo::SetIsEnabled(true);
  QFCrossPromo::SetIdentifier("ORL1_and");
  XPromoClient& client = XPromoClient::GetInstance();
  EXPECT_FALSE(QFCrossPromo::SESSION_ID.empty());  // the stored session id
  EXPECT_EQ(&XPromoClient::GetInstance(), &client);
  PumpRequest();
  ASSERT_TRUE(PumpUntil([&] { return pictures.server.RequestCount() >= 1 && platform::HttpClient::Instance().InFlightCount() == 0; }));
  Step(2);
  EXPECT_EQ(server.RequestCount(), 1u);
  QFCrossPromo& face = QFCrossPromo::GetInstance();
  EXPECT_TRUE(face.bannerManager.initialized);
  // Zone names are accepted with and without the MOBILE_ prefix. A zone without banners and an
  // unknown name both answer false, without an exception.
  EXPECT_TRUE(face.HasAnyValidInterstitials("INTERSTITIAL_MAIN_MENU"));
  EXPECT_TRUE(face.HasAnyValidInterstitials("MOBILE_INTERSTITIAL_MAIN_MENU"));
  EXPECT_FALSE(face.HasAnyValidInterstitials("INTERSTITIAL_AFTER_ROUND"));
  EXPECT_FALSE(face.HasAnyValidInterstitials("NO_SUCH_ZONE"));
  EXPECT_TRUE(face.HasBanner(QFxPromo::Type::INTERSTITIAL));
  EXPECT_EQ(client.GetRandomInterstitialTypeForPlacement(QFxPromo::PlacementZone::INTERSTITIAL_MAIN_MENU),
            &QFxPromo::Type::INTERSTITIAL);

  std::vector<XPromoArgs> opened;
  bool answer = true;
  // Stands in for the navigation side: it records the arguments and replies through the callback,
  // and that reply becomes the return value of the show call. It holds references to opened and
  // answer, so it must be removed before they go out of scope.
  EventBus::Instance().AddListener<NavigationChannel::Open>(this, [&](NavigationChannel::Open& e) {
    opened.push_back(std::any_cast<XPromoArgs>(e.args));
    if (e.callback) e.callback(answer);
  });
  EXPECT_TRUE(face.ShowAnyInterstitialType("INTERSTITIAL_MAIN_MENU"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].type, &QFxPromo::Type::INTERSTITIAL);
  EXPECT_EQ(opened[0].placementZone, "MOBILE_INTERSTITIAL_MAIN_MENU");
  EXPECT_FALSE(opened[0].fromFlow);
  answer = false;
  // Even without a type and for a zone without banners the screen is requested; the false comes
  // from the listener's answer. This is the second entry in opened.
  EXPECT_FALSE(client.ShowScreen(nullptr, QFxPromo::PlacementZone::INTERSTITIAL_AFTER_ROUND));

  // Disabling takes effect on the existing client. The queries turn false, the interstitial pick
  // throws, the banner pick logs an error and gives null, and opened stays at two because no
  // further screen is requested.
  QFCrossPromo::SetIsEnabled(false);
  EXPECT_FALSE(face.HasAnyValidInterstitials("INTERSTITIAL_MAIN_MENU"));
  EXPECT_FALSE(face.ShowAnyInterstitialType("INTERSTITIAL_MAIN_MENU"));
  EXPECT_THROW(client.GetRandomInterstitialTypeForPlacement(QFxPromo::PlacementZone::INTERSTITIAL_MAIN_MENU),
               XPromoException);
  EXPECT_EQ(client.GetRandomBannerTypeForPlacement(QFxPromo::PlacementZone::BANNER_MAIN_MENU), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "GetRandomBannerTypeForPlacement banner manager not initialized"));
  EXPECT_EQ(opened.size(), 2u);
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace
}  // namespace Quenfold
