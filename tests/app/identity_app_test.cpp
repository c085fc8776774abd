// Two devices (two data folders) and one social user against the loopback document service, as
// a new player would: the first device plays as a guest and logs in, which carries its progress
// into the social identity's new document without a question; the second device, with progress
// of its own, logs in and is asked which progress to keep. A failed switch offers a retry, a
// switch cut short by quitting resumes at the next start, and keeping the other progress leaves
// the social document with the first device's progress and the second device's guest document
// with its own; keeping this device's progress instead writes it over the social document's and
// leaves the guest document as it was. Screenshots of each step are kept.
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_process.h"
#include "game_run.h"
#include "support/net/document_service.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;
using qftest::DocumentService;
using qftest::GameProcess;
using qftest::LoopbackServer;
using std::chrono::seconds;

constexpr const char* kLoginTaps[] = {"MenuModalButton/Button", "SettingsButton", "FacebookLogin/Button"};

class IdentityAppTest : public ::testing::Test {
 protected:
  IdentityAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-identity-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    first = Device("first");
    second = Device("second");
  }
  ~IdentityAppTest() override {
    ::unsetenv("QF_DEVICE_NAME");
    service.Server().Stop();
    std::error_code ignored;
    // Only the folder this test made.
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-identity-app-")) fs::remove_all(dir_, ignored);
  }

  fs::path Device(const char* name) const { return dir_ / name; }

  // The game on a device, with these debug commands and its screenshot at the end. Each data
  // folder is its own device: its name stands in for the machine's in the device id. Only guest
  // play runs fast: a start with a backup goes live without sending after 5 s of game time, and
  // the runs that need the start's fetch give the loopback service those seconds in real time.
  std::vector<std::string> Args(const fs::path& device, const std::vector<std::string>& commands, const std::string& shot,
                                const char* timeScale = "1") {
    fs::create_directories(device);
    ::setenv("QF_DEVICE_NAME", device.filename().c_str(), 1);
    std::vector<std::string> args = {"--headless", "--data-dir", device.string(), "--time-scale", timeScale,
                                     "--server", service.BaseUrl(), "--server-ca", LoopbackServer::CaFile(),
                                     "--screenshot", (dir_ / shot).string()};
    for (const std::string& command : commands) args.insert(args.end(), {"--debug", command});
    return args;
  }
  static std::vector<std::string> Taps(const std::vector<std::string>& paths) {
    std::vector<std::string> commands;
    for (const std::string& path : paths) commands.push_back("UI/Tap when shown=" + path);
    return commands;
  }
  static std::vector<std::string> LoginTaps() { return Taps({std::begin(kLoginTaps), std::end(kLoginTaps)}); }

  // Kept where a person can look at it: a run's last picture, or one it took on the way.
  void Keep(const std::string& shot) { Keep(dir_ / shot, shot); }
  void Keep(const fs::path& picture, const std::string& as) {
    const fs::path out = QF_TEST_OUTPUT_DIR;
    fs::create_directories(out);
    std::error_code ec;
    ASSERT_TRUE(fs::exists(picture)) << picture;
    fs::copy_file(picture, out / ("identity_app_" + as), fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
  }
  // "UI/Screenshot when shown=PATH": the picture of the moment PATH came up, in the data folder.
  static std::string ShotWhenShown(const std::string& path) { return "UI/Screenshot when shown=" + path; }
  static fs::path ShotOf(const fs::path& device, std::string path) {
    std::replace(path.begin(), path.end(), '/', '_');
    return device / "screens" / (path + ".png");
  }

  // Waits, request by request, until the service's state satisfies the condition.
  bool UntilService(const std::function<bool()>& condition, seconds limit = seconds(120)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      service.Server().WaitForRequests(service.Server().RequestCount() + 1, left);
    }
    return true;
  }

  // The version-2 game entry of a device's guest document or of the social user's document.
  ojson GuestEntry(const std::string& deviceId) {
    auto data = service.GuestDocument(deviceId, 2);
    return data ? DocumentService::GameEntry(*data, gameV2_).value_or(ojson()) : ojson();
  }
  ojson SocialEntry(const std::string& btoken) {
    auto data = service.SocialDocument(btoken, 2);
    return data ? DocumentService::GameEntry(*data, gameV2_).value_or(ojson()) : ojson();
  }
  static int Round(const ojson& entry) {
    if (!entry.is_object() || !entry.contains("custom_data") || !entry["custom_data"].is_object()) return 0;
    return Whole(entry["custom_data"].value("round", ojson()));
  }
  // A number of a document, which the service may hold as text; 0 when it is neither.
  static int Whole(const ojson& value) {
    if (value.is_number()) return value.get<int>();
    return value.is_string() && !value.get<std::string>().empty() ? std::stoi(value.get<std::string>()) : 0;
  }

  // The device id and game of the newest version-2 document request that is not from `other`.
  void LearnDevice(std::string& deviceId, const std::string& other = {}) {
    for (const LoopbackServer::Request& request : service.Server().Requests()) {
      if (request.path != DocumentService::kUserPathV2) continue;
      const std::string* device = request.Parameter("device_id");
      const std::string* game = request.Parameter("game");
      if (device == nullptr || *device == other) continue;
      deviceId = *device;
      if (game != nullptr) gameV2_ = *game;
    }
  }

  // A text setting the game stored in the data folder's settings file; none when absent.
  static std::optional<std::string> StoredText(const fs::path& data, const std::string& key) {
    std::string text = qftest::ReadAll(data / "settings.json");
    if (text.starts_with("#crc32 ")) text.erase(0, text.find('\n') + 1);
    const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
    if (!settings.is_object() || !settings.contains("string") || !settings["string"].contains(key)) return std::nullopt;
    return settings["string"][key].get<std::string>();
  }

  // The same social user on another device: its profile without a live session, as a user who
  // has logged in there before and would log in again.
  static std::string ShareSocialUser(const fs::path& from, const fs::path& to) {
    nlohmann::json session = nlohmann::json::parse(qftest::ReadAll(from / "social_session"), nullptr, false);
    if (!session.is_object()) return {};
    session["token"] = "";
    session["expires"] = 0;
    fs::create_directories(to);
    std::ofstream(to / "social_session", std::ios::binary | std::ios::trunc) << session.dump();
    fs::permissions(to / "social_session", fs::perms::owner_read | fs::perms::owner_write);
    return session.value("token_for_business", "");
  }

  // The start both choices share: the first device plays as a guest and logs in, which carries
  // its progress into the social identity's new document; the second device plays as a guest of
  // its own and knows the same social user, not logged in there yet.
  void TwoDevicesWithProgressOfTheirOwn() {
    ASSERT_FALSE(dir_.empty());
    // The first device plays as a guest until a won round reached its document.
    {
      GameProcess game(QF_APP_BINARY, Args(first, {"Game/AutoPlay/ON"}, "first_guest.png", "20"));
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitFor("LIVE AND KICKING!", seconds(120))) << game.Log();
      LearnDevice(firstId);
      ASSERT_FALSE(firstId.empty());
      ASSERT_TRUE(UntilService([&] { return Round(GuestEntry(firstId)) >= 2; })) << game.Log();
      EXPECT_EQ(game.Stop(), 0) << game.Log();
    }
    EXPECT_TRUE(service.GuestDocument(firstId, 1).has_value()) << "the first start marked version 1";
    const ojson guest = GuestEntry(firstId);

    // Its first login: the social identity is new, so the guest's progress goes along unasked.
    {
      GameProcess game(QF_APP_BINARY, Args(first, LoginTaps(), "first_login.png"));
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitFor("ShouldShowDocumentSelectionModal FALSE : just a new identity...", seconds(120))) << game.Log();
      ASSERT_TRUE(game.WaitFor("MergeIdentitiesAndUpdateDXLManager merge complete", seconds(60))) << game.Log();
      btoken = nlohmann::json::parse(qftest::ReadAll(first / "social_session"), nullptr, false).value("token_for_business", "");
      ASSERT_FALSE(btoken.empty());
      ASSERT_TRUE(UntilService([&] { return SocialEntry(btoken).contains("custom_data"); })) << game.Log();
      EXPECT_EQ(game.Stop(), 0) << game.Log();
      EXPECT_FALSE(game.Logged("ShouldShowDocumentSelectionModal TRUE")) << game.Log();
    }
    // The social document holds what the guest document held when the switch read it.
    carried = SocialEntry(btoken);
    const ojson guestAfter = GuestEntry(firstId);
    EXPECT_GE(Round(guest), 2);
    EXPECT_EQ(Round(carried), Round(guestAfter)) << carried.dump();
    EXPECT_EQ(carried["custom_data"].value("orlun_seed", ojson()), guestAfter["custom_data"].value("orlun_seed", ojson()))
        << carried.dump();
    EXPECT_EQ(StoredText(first, "dxlManagerStatusStorageKey"), "NotStarted");

    // The second device plays as a guest of its own.
    {
      GameProcess game(QF_APP_BINARY, Args(second, {"Game/AutoPlay/ON"}, "second_guest.png", "20"));
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitFor("LIVE AND KICKING!", seconds(120))) << game.Log();
      ASSERT_TRUE(game.WaitFor("Orlun round: result=", seconds(120))) << game.Log();
      LearnDevice(secondId, firstId);
      ASSERT_FALSE(secondId.empty());
      ASSERT_TRUE(UntilService([&] { return GuestEntry(secondId).contains("custom_data"); })) << game.Log();
      EXPECT_EQ(game.Stop(), 0) << game.Log();
    }
    ASSERT_NE(secondId, firstId) << "two data folders are two devices";
    ASSERT_EQ(ShareSocialUser(first, second), btoken);
  }

  fs::path first, second;
  std::string firstId, secondId, btoken;
  // The first device's progress in the social document after its login.
  ojson carried;

  DocumentService service{LoopbackServer::Tls::On};
  fs::path dir_;
  std::string gameV2_;
};

TEST_F(IdentityAppTest, TwoDevicesOneSocialUserTheSecondKeepsTheFirstOnesProgressThroughTheChoice) {
  ASSERT_NO_FATAL_FAILURE(TwoDevicesWithProgressOfTheirOwn());

  // Its login while the service is down: the account modal offers the retry.
  {
    std::vector<std::string> commands = LoginTaps();
    commands.push_back("UI/Tap when shown=RetryPopup/Message");
    GameProcess game(QF_APP_BINARY, Args(second, commands, "retry.png"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("LIVE AND KICKING!", seconds(120))) << game.Log();
    service.Refuse(true);
    ASSERT_TRUE(game.WaitFor("ChangeFacebookIdentity failed!", seconds(120))) << game.Log();
    ASSERT_TRUE(game.WaitFor("UI/Tap when shown taps RetryPopup/Message", seconds(60))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
    service.Refuse(false);
  }
  Keep("retry.png");
  EXPECT_EQ(StoredText(second, "dxlManagerStatusStorageKey"), "InProgress") << "the switch is still open";

  // The next start resumes the switch: both identities hold progress, so the player chooses.
  {
    GameProcess game(QF_APP_BINARY, Args(second, Taps({"AccountSelection/Question"}), "choice.png"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("ShouldShowDocumentSelectionModal TRUE: received an old doc at login!", seconds(120))) << game.Log();
    ASSERT_TRUE(game.WaitFor("UI/Tap when shown taps AccountSelection/Question", seconds(60))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  Keep("choice.png");

  // Again, through to the confirmation of the other progress.
  {
    GameProcess game(QF_APP_BINARY,
                     Args(second, Taps({"AccountSelection/Other/KeepButton", "SelectionConfirmation/Title"}), "confirmation.png"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("UI/Tap when shown taps SelectionConfirmation/Title", seconds(120))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  Keep("confirmation.png");
  EXPECT_EQ(StoredText(second, "dxlManagerStatusStorageKey"), "InProgress");

  // And confirmed: the second device takes the first one's progress. A resumed switch sends
  // nothing until the session allows it (there is no persistent connection here), so what it
  // kept is written by the next start, which reads the social document.
  const ojson own = GuestEntry(secondId);
  {
    GameProcess game(QF_APP_BINARY, Args(second, Taps({"AccountSelection/Other/KeepButton", "SelectionConfirmation/YesButton"}),
                                         "kept.png"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("YES User selected the otherDocument...", seconds(120))) << game.Log();
    const char* skipped = "sendUpdateThrottled skipped because DXL cannot send data!";
    const std::size_t before = game.Count(skipped);
    ASSERT_TRUE(game.WaitFor("SyncResultSuccessAfterMergeIdentities: sendUpdateThrottled.Trigger", seconds(60))) << game.Log();
    // The send it triggered comes after its wait, past the backup of the adopted document.
    ASSERT_TRUE(game.WaitForCount(skipped, before + 1, seconds(60))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  Keep("kept.png");
  EXPECT_EQ(StoredText(second, "dxlManagerStatusStorageKey"), "NotStarted");
  const ojson social = SocialEntry(btoken);
  EXPECT_EQ(Round(social), Round(carried)) << social.dump();
  EXPECT_EQ(social["custom_data"].value("orlun_seed", ojson()), carried["custom_data"].value("orlun_seed", ojson()))
      << social.dump();
  const ojson stillOwn = GuestEntry(secondId);
  EXPECT_EQ(stillOwn["custom_data"].value("orlun_seed", ojson()), own["custom_data"].value("orlun_seed", ojson()))
      << stillOwn.dump();
  EXPECT_NE(stillOwn["custom_data"].value("orlun_seed", ojson()), social["custom_data"].value("orlun_seed", ojson()));
  // The device's stored run is the kept one, so its next round goes on from the kept floor.
  const std::optional<std::string> storedRun = StoredText(second, "temp_key_stor");
  ASSERT_TRUE(storedRun.has_value());
  const ojson run = ojson::parse(*storedRun, nullptr, false);
  ASSERT_TRUE(run.is_object()) << *storedRun;
  EXPECT_EQ(Whole(run.value("orlun_seed", ojson())), Whole(carried["custom_data"].value("orlun_seed", ojson()))) << *storedRun;
  EXPECT_EQ(Whole(run.value("round", ojson())), Round(carried)) << *storedRun;

  // The second device plays on as the social user, and its rounds reach the social document.
  {
    const std::size_t before = service.Server().RequestCount();
    GameProcess game(QF_APP_BINARY, Args(second, {"Game/AutoPlay/ON"}, "second_after.png", "4"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Orlun round: result=", seconds(120))) << game.Log();
    EXPECT_TRUE(UntilService([&] {
      const std::vector<LoopbackServer::Request> requests = service.Server().Requests();
      for (std::size_t i = before; i < requests.size(); ++i) {
        const std::string* device = requests[i].Parameter("device_id");
        const std::string* token = requests[i].Parameter("btoken");
        const std::string* json = requests[i].Parameter("json");
        if (device && *device == secondId && token && *token == btoken && json && json->find("orlun_seed") != std::string::npos) {
          return true;
        }
      }
      return false;
    })) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
}

TEST_F(IdentityAppTest, TwoDevicesOneSocialUserTheSecondKeepsItsOwnProgressThroughTheChoice) {
  ASSERT_NO_FATAL_FAILURE(TwoDevicesWithProgressOfTheirOwn());
  const ojson own = GuestEntry(secondId);
  const ojson ownSeed = own["custom_data"].value("orlun_seed", ojson());
  ASSERT_FALSE(ownSeed.is_null()) << own.dump();
  ASSERT_NE(ownSeed, carried["custom_data"].value("orlun_seed", ojson())) << "each device climbs its own run";

  // The second device logs in with the service up, is asked, keeps its own progress and confirms,
  // all in one run, which takes a picture of the choice and of the confirmation on the way.
  std::vector<std::string> commands = LoginTaps();
  for (const char* shown : {"AccountSelection/Question", "SelectionConfirmation/Title"}) commands.push_back(ShotWhenShown(shown));
  for (const std::string& tap : Taps({"AccountSelection/Local/KeepButton", "SelectionConfirmation/YesButton"})) commands.push_back(tap);
  {
    GameProcess game(QF_APP_BINARY, Args(second, commands, "local_kept.png"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("ShouldShowDocumentSelectionModal TRUE: received an old doc at login!", seconds(120))) << game.Log();
    ASSERT_TRUE(game.WaitFor("UI/Screenshot when shown saved", seconds(60))) << game.Log();
    ASSERT_TRUE(game.WaitFor("YES User selected the localDocument...", seconds(60))) << game.Log();
    ASSERT_TRUE(game.WaitFor("MergeIdentitiesAndUpdateDXLManager merge complete", seconds(60))) << game.Log();
    // What it kept reaches the social document, sent under the social identity.
    ASSERT_TRUE(UntilService([&] { return SocialEntry(btoken)["custom_data"].value("orlun_seed", ojson()) == ownSeed; }))
        << game.Log();
    EXPECT_EQ(game.Count("UI/Screenshot when shown saved"), 2u) << game.Log();
    // The last picture shows the game after the modal, which closes a second after the choice.
    ASSERT_TRUE(game.WaitFor("MyAccountModal closed", seconds(60))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  Keep(ShotOf(second, "AccountSelection/Question"), "local_choice.png");
  Keep(ShotOf(second, "SelectionConfirmation/Title"), "local_confirmation.png");
  Keep("local_kept.png");
  EXPECT_EQ(StoredText(second, "dxlManagerStatusStorageKey"), "NotStarted");

  // The social document now holds this device's progress as the switch wrote it to the guest
  // document first (a round won late may have been on its way); the guest document keeps it.
  const ojson social = SocialEntry(btoken);
  const ojson stillOwn = GuestEntry(secondId);
  EXPECT_EQ(stillOwn["custom_data"].value("orlun_seed", ojson()), ownSeed) << stillOwn.dump();
  EXPECT_GE(Round(stillOwn), Round(own)) << stillOwn.dump();
  EXPECT_EQ(Round(social), Round(stillOwn)) << social.dump();
  EXPECT_EQ(social["custom_data"].value("score_sum", ojson()), stillOwn["custom_data"].value("score_sum", ojson()))
      << social.dump();
  // The device keeps its own run: nothing of the other progress was put into it.
  const std::optional<std::string> storedRun = StoredText(second, "temp_key_stor");
  ASSERT_TRUE(storedRun.has_value());
  const ojson run = ojson::parse(*storedRun, nullptr, false);
  ASSERT_TRUE(run.is_object()) << *storedRun;
  EXPECT_EQ(Whole(run.value("orlun_seed", ojson())), Whole(ownSeed)) << *storedRun;
  EXPECT_EQ(Whole(run.value("round", ojson())), Round(social)) << *storedRun;
}

}  // namespace
