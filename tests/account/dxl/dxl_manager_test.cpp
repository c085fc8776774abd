/*
 * Runs PlainDXLManager inside its module against a local DocumentService and checks what the
 * service stores, what the bus announces, what is logged and what the backup file holds. A typical
 * test calls Start, lets SyncNow carry the first request, publishes a change on the bus and pumps
 * frames until the next request is answered. The fixture's listeners record the notices for the
 * whole test, across restarts. Stop followed by Start plays a restart with the backup file still
 * on disk; deleting that file in between plays a reinstall. The last tests cover the data push
 * that follows a sync and its grants.
 */
#include "account/dxl/plain_dxl_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_backup_file.h"
#include "account/dxl/dxl_document.h"
#include "account/dxl/dxl_provider.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/facebook_channel.h"
#include "account/player_properties_channel.h"
#include "account/facebook_user_data.h"
#include "account/i_play_stats.h"
#include "account/i_social_login.h"
#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/game_utils.h"
#include "platform/system/resources.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/scene/disk_clock.h"
#include "account/dxl/dxl_manager_data_push.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "support/net/document_service.h"
#include "account/support/fake_social_login.h"
#include "support/net/net_fixture.h"
#include "support/fake_ftue_storage.h"
#include "support/hand_moved_clock.h"
#include "ui/ftue_channel.h"

using namespace Quenfold;
using qftest::DocumentService;
using Reply = qftest::LoopbackServer::Reply;
using ojson = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The lifetime counters as the statistics manager keeps them.
class FakePlayStats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return games; }
  int GetTournamentsPlayed() const override { return played; }
  int GetTournamentWins() const override { return won; }
  // The setters overwrite and never add, so after a reinstall the fields show exactly what the
  // manager took from the document.
  void OverrideNumPlayedGames(int value) override { games = value; }
  void SetTournamentsPlayed(int value, bool) override { played = value; }
  void SetTournamentWins(int value, bool) override { won = value; }
  int games = 0;
  int played = 0;
  int won = 0;
};

// The user manager with a stored paying status.
class PayingUsers : public UserManager {
 public:
  // A test sets the field before Start when the status has to be known by the first sync.
  PayingStatus UserPayingStatus() const override { return status; }
  PayingStatus status = PayingStatus::nonPayer;
};

// Owns the service, the module and the objects the manager asks for, and keeps a tally of its
// notices. Nothing runs until a test calls Start, so a test can first prepare tokens, files or
// providers.
class DXLManagerTest : public NetTest {
 protected:
  // The listeners are added before any manager exists, so notices sent during Start itself, such
  // as the announcement of a backup, are recorded too.
  DXLManagerTest() {
    UseApiBase(service.BaseUrl());
    UserManager::SetInstance(&users);
    // Published before the manager is created; the tests that set social.token rely on a manager
    // started later still finding this provider.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ISocialLogin>>(&social));
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<DxlEventChannel::SyncStarted>(this, [this](DxlEventChannel::SyncStarted&) { ++started; });
    bus.AddListener<DxlEventChannel::SyncFinished>(
        this, [this](DxlEventChannel::SyncFinished& e) { finished.push_back(e.newDocumentWithSuccess); });
    // True for a document that came from the service, false for one taken from the backup.
    bus.AddListener<DxlEventChannel::DocumentUpdate>(
        this, [this](DxlEventChannel::DocumentUpdate& e) { updates.push_back(e.updateFromServer); });
    bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](DxlEventChannel::NewIdentity&) { ++newIdentities; });
    bus.AddListener<DxlEventChannel::Register>(this, [this](DxlEventChannel::Register&) { ++registered; });
    // Kept apart from the updates below: this notice sets a balance from the document, the other
    // one carries a grant from the data push.
    bus.AddListener<CurrenciesChannel::SetAvailableCurrencyByName>(
        this, [this](CurrenciesChannel::SetAvailableCurrencyByName& e) { restored.emplace_back(e.currency, e.quantity); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(
        this, [this](CurrenciesChannel::UpdateCurrencyByName& e) { granted.emplace_back(e.currency, e.quantity); });
  }
  // The manager has to go first. modules is declared before users and social, so plain member
  // destruction would end those two while the manager still existed.
  ~DXLManagerTest() override {
    Stop();
    UserManager::SetInstance(nullptr);
  }

  // Starts the module (and so the manager) with these properties over the defaults.
  PlainDXLManager& Start(std::vector<std::pair<std::string, std::string>> properties = {}) {
    // Ends the previous run first, which makes a second Start in one test a restart: the notices
    // recorded and the files on disk carry over.
    Stop();
    modules = std::make_unique<QFModuleManagerMockup>();
    auto module = std::make_unique<DXLQFModule>();
    // Set before the module is added, because adding it is what starts the manager.
    for (auto& [key, value] : properties) module->GetPropertyByName(key)->OverwriteValue(value);
    module_ = modules->AddFakeModule(std::move(module));
    return manager();
  }
  // The manager goes with its module, as at the game's close.
  void Stop() {
    // Nothing exists yet at the first Start, hence the check; calling Stop twice is harmless for
    // the same reason, since reset leaves the pointer null.
    if (modules) modules->Destroy();
    modules.reset();
  }
  // Use it only between Start and the next Stop: module_ is a plain pointer that Stop does not
  // clear. A reference kept from before a restart is no longer valid either.
  PlainDXLManager& manager() { return static_cast<PlainDXLManager&>(*module_->chief); }

  // Frames until the requests so far have their answers.
  void Settle() {
    // Returns at once when no request is out, even if a change is still waiting for its debounce;
    // SyncNow covers that case. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(PumpUntil([&] { return !manager().syncInProgress; }));
  }
  // Frames until the debounce sends, then until that answer is in.
  void SyncNow() {
    // Waits for the count to rise above its value at the call, so a send must be pending but not
    // begun. If the request had already started, this would wait for a further one.
    const int before = started;
    ASSERT_TRUE(PumpUntil([&] { return started > before; }, std::chrono::seconds(5)));
    Settle();
  }
  // Looks at what the service stored, not at the manager's own copy. The result is JSON null when
  // there is no such document or it has no entry for this game; contains() then answers false,
  // while value() throws.
  ojson Entry(const std::string& deviceOrToken, bool social = false) {
    std::optional<ojson> data = social ? service.SocialDocument(deviceOrToken) : service.GuestDocument(deviceOrToken);
    if (!data) return {};
    return DocumentService::GameEntry(*data, GameUtils::GetGameID()).value_or(ojson());
  }
  static std::string Device() { return DeviceUtils::GetDeviceID(); }
  // Makes a change the way a feature does, through the bus; once sent, the value is found under
  // custom_data in this game's entry.
  void Publish(const std::string& key, Json value) {
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(key, std::move(value), true));
  }
  // Joins the lines of each level since the logs were last cleared, so a match may come from an
  // earlier step of the same test.
  std::string AllLogs() const {
    std::string all;
    for (const auto& line : logs.Lines()) all += line.text + "\n";
    return all;
  }

  DocumentService service;
  std::unique_ptr<QFModuleManagerMockup> modules;
  DXLQFModule* module_ = nullptr;
  PayingUsers users;
  FakeSocialLogin social;
  // Counts over the whole test: the first sync makes it 1, and a restart does not reset it.
  int started = 0;
  // One value per finished request, in order; false means that it brought no new document.
  std::vector<bool> finished;
  std::vector<bool> updates;
  int newIdentities = 0;
  int registered = 0;
  std::vector<std::pair<CurrencyName, int>> restored;
  std::vector<std::pair<CurrencyName, int>> granted;
};

TEST_F(DXLManagerTest, TheFirstSyncRegistersANewPlayerAndKeepsABackup) {
  // No change is published here: starting is enough to make the manager ask for the document.
  Start();
  SyncNow();
  EXPECT_TRUE(manager().HasData());
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(newIdentities, 0);
  EXPECT_EQ(updates, std::vector<bool>{true});
  const ojson entry = Entry(Device());
  // The document stores the time as text, so it is compared with a string.
  EXPECT_EQ(entry.value("last_login", ""), "1700000000");
  EXPECT_TRUE(entry.contains("last_login_time"));

  Step(20);  // the backup waits 0.2 s after the reply
  // Frames only set the write going; the file is examined after the manager reports it done.
  manager().WaitForBackup();
  const std::filesystem::path backup = DataDir() / DXLBackupFile::kName;
  struct stat st {};
  ASSERT_EQ(::stat(backup.c_str(), &st), 0);
  // The mask drops the file type bits; what is left must let the owner read and write and nobody
  // else do anything.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A guest's request has no token parameter at all, not an empty one.
  EXPECT_EQ(manager().queryParams.Find("btoken"), nullptr);
}

// A sped-up run (each frame 1.6 s of the engine's clock, as at time scale 100) writes the backup
// by the disk's clock: the changes of one interval wait for its end, then go in one write with the
// newest of them.
TEST_F(DXLManagerTest, ASpedUpRunWritesTheBackupByTheDisksClock) {
  HandMovedClock disk;
  // Takes the disk's clock away from the frames, so from here only the test moves it.
  platform::DiskClock::UseClockForTests(disk);
  Start();
  SyncNow();
  // Lets the backup of the first document go out before the probes, so that a write of theirs
  // falls into a new interval.
  Step(20);
  manager().WaitForBackup();
  auto backupHolds = [](const std::string& text) {
    const std::optional<std::string> stored = DXLBackupFile::Read();
    return stored && stored->find(text) != std::string::npos;
  };
  // Three such frames pass 4.8 s on the engine's clock, far beyond the 0.2 s the backup waits, so
  // a write timed by that clock would show up at once.
  auto fastFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine().Tick(1.6f);
  };
  Publish("probe_first", "1");
  fastFrames(3);
  Publish("probe_newest", "2");
  fastFrames(3);
  EXPECT_FALSE(backupHolds("probe_first")) << "the disk's clock has not moved";
  // Moves exactly one interval, the least that has to release the waiting write. The frames pumped
  // next carry it out.
  disk.now += PlainDXLManager::kBackupWriteIntervalSeconds;
  EXPECT_TRUE(PumpUntil([&] { return backupHolds("probe_newest"); }));
  // The one write holds both probes, because it stores the document as it is by then rather than
  // the change that asked for it.
  EXPECT_TRUE(backupHolds("probe_first"));
  // The clock is a local object, so it must be detached before the test returns.
  platform::DiskClock::FollowFramesForTests();
}

TEST_F(DXLManagerTest, ChangesHalfASecondApartMakeOneRequest) {
  Start();
  SyncNow();
  const std::size_t before = service.DocumentRequests();
  Publish("a", "1");
  // Half a second of frames between the two changes, which is too short for the first to be sent
  // alone.
  Step(30);
  Publish("b", "2");
  Step(30);
  // Only the opening sync has started, although a full second has passed since the first change.
  EXPECT_EQ(started, 1) << "still waiting out the debounce";
  SyncNow();
  // One more request carrying both values shows that the changes were merged, not that one
  // replaced the other.
  EXPECT_EQ(service.DocumentRequests(), before + 1);
  const ojson custom = Entry(Device())["custom_data"];
  EXPECT_EQ(custom.value("a", ""), "1");
  EXPECT_EQ(custom.value("b", ""), "2");
}

TEST_F(DXLManagerTest, AChangeDuringARequestMakesASecondAndDropsTheFirstReply) {
  Start();
  SyncNow();
  // Drops the records of the opening sync, so the lists below describe only the two requests that
  // follow.
  updates.clear();
  finished.clear();
  Publish("a", "1");
  ASSERT_TRUE(PumpUntil([&] { return started == 2; }));
  // Makes sure the value "1" has already left with the request. No frame runs between this and the
  // next change, so the manager cannot have taken the reply.
  ASSERT_TRUE(service.Server().WaitForRequests(2));
  Publish("a", "2");  // the reply of the first request has not been taken yet
  ASSERT_TRUE(PumpUntil([&] { return started == 3 && !manager().syncInProgress; }));
  // The overtaken request ends with false and its successor with true; both ends are announced, so
  // listeners that wait for the finish are not left hanging.
  EXPECT_EQ(finished, (std::vector<bool>{false, true}));
  EXPECT_EQ(updates, std::vector<bool>{true}) << "the first reply was dropped";
  EXPECT_EQ(Entry(Device())["custom_data"].value("a", ""), "2");
}

TEST_F(DXLManagerTest, AFailureReAddsItsValuesButKeepsNewerOnes) {
  Start();
  SyncNow();
  // Answers the next document request with an error; later ones are served normally.
  service.Fault(Reply::Status(500, R"({"error":"busy"})"));
  Publish("a", "1");
  // Level 3 leaves with the failing request and level 4 arrives while it is out. Putting the
  // failed values back must restore "a" but must not overwrite the 4 with the 3.
  EventBus::Instance().Publish(PlayerPropertiesChannel::AiLevelPropertyUpdate(3));
  ASSERT_TRUE(PumpUntil([&] { return started == 2; }));
  ASSERT_TRUE(service.Server().WaitForRequests(2));
  EventBus::Instance().Publish(PlayerPropertiesChannel::AiLevelPropertyUpdate(4));
  // The failure is followed at once by a request with the values put back, the newer level kept.
  ASSERT_TRUE(PumpUntil([&] { return started == 3 && !manager().syncInProgress; }));
  const ojson entry = Entry(Device());
  EXPECT_EQ(entry["custom_data"].value("a", ""), "1");
  EXPECT_EQ(entry.value("ai_level", ""), "4");
  // The manager's own document has to agree with the service, again with the level as text.
  EXPECT_EQ(manager().currentDocument->projectFields()->value("ai_level", ""), "4");
}

TEST_F(DXLManagerTest, AfterFiveFailuresTheIdleSyncSendsFifteenMinutesLater) {
  Start();
  SyncNow();
  // Five errors use up the attempts: with the opening sync, started reaches 6, and no further
  // retry follows at once.
  for (int i = 0; i < 5; ++i) service.Fault(Reply::Status(503));
  Publish("a", "1");
  ASSERT_TRUE(PumpUntil([&] { return started == 6 && !manager().syncInProgress; }));
  EXPECT_THAT(AllLogs(), HasSubstr("Over max number of retries. Starting idle timer"));
  // The service never took the value, so when it arrives after the idle wait it can only come from
  // what the manager kept.
  EXPECT_FALSE(Entry(Device()).contains("custom_data"));
  // 14 minutes in large ticks make 840 s, and the 59 s of frames after them reach 899 s, just
  // short of the limit. The next 60 frames cross it.
  for (int minute = 0; minute < 14; ++minute) engine().Tick(60.0f);
  Step(60 * 59);
  EXPECT_EQ(started, 6) << "nothing before 900 s";
  Step(60);
  SyncNow();
  EXPECT_EQ(Entry(Device())["custom_data"].value("a", ""), "1");
}

TEST_F(DXLManagerTest, AFreshInstallRestoresItsCurrenciesFromTheFirstDocumentOnce) {
  Start();
  SyncNow();
  // Puts 7 magic into the document on the service, with the numbers as text. This is the balance
  // the reinstalled game should find.
  manager().UpdateGameArray("currency", Json::array({{{"n", "magic"}, {"q", "7"}, {"t", "5"}}}), true);
  SyncNow();
  Stop();
  DXLBackupFile::Delete();  // a reinstall

  Start();
  SyncNow();
  // Still the one registration from before the reinstall: the service knows the device and returns
  // its existing document.
  EXPECT_EQ(registered, 1) << "the document is not new";
  EXPECT_EQ(restored, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 7}}));
  EXPECT_EQ(newIdentities, 0);
  Publish("a", "1");
  SyncNow();
  // A later document must not set the balance again, or it would undo what the player has spent or
  // won since.
  EXPECT_EQ(restored.size(), 1u) << "only from the first document";
}

// The lifetime counters go out with each send and come back to a reinstalled device.
TEST_F(DXLManagerTest, PlayCountsGoOutWithEachSendAndComeBackToAFreshInstall) {
  // Given to the bus before Start, like the social login in the fixture, and used by both runs of
  // the manager.
  FakePlayStats stats;
  stats.games = 12;
  stats.played = 3;
  stats.won = 1;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
  Start();
  SyncNow();
  Publish("a", "1");
  SyncNow();
  const ojson custom = Entry(Device())["custom_data"];
  EXPECT_EQ(custom["num_played_games"], "12");
  EXPECT_EQ(custom["num_played_tournaments"], "3");
  EXPECT_EQ(custom["num_won_tournaments"], "1");
  Stop();
  DXLBackupFile::Delete();  // a reinstall

  // Clears the counters inside the same object, so the pointer published earlier stays valid while
  // the device appears to have played nothing.
  stats = FakePlayStats();
  Start();
  SyncNow();
  EXPECT_EQ(stats.games, 12);
  EXPECT_EQ(stats.played, 3);
  EXPECT_EQ(stats.won, 1);
}

TEST_F(DXLManagerTest, RestartedOfflineItStartsFromTheBackup) {
  Start();
  SyncNow();
  Publish("score", "12");
  SyncNow();
  // Leaves time for the backup with the score to be written before the manager goes.
  Step(20);
  Stop();
  updates.clear();
  // With the server down, whatever the next run knows can come only from the backup file.
  service.Server().Stop();

  Start();
  // Checked before any frame has run: the backup is read during Start itself.
  EXPECT_EQ(updates, std::vector<bool>{false}) << "the backup is announced at start";
  ASSERT_TRUE(manager().HasData());
  EXPECT_EQ(manager().currentDocument->projectCustomDataFields()->value("score", ""), "12");
  // This request fails, and the document taken from the backup must survive that.
  SyncNow();
  EXPECT_TRUE(manager().HasData());
  Step(20);
  EXPECT_TRUE(DXLBackupFile::Read().has_value()) << "the backup is written again after the start";
}

// Replies the manager must refuse, and what it does then.
TEST_F(DXLManagerTest, RepliesOfAnotherDeviceOrPlayerAreRefused) {
  const std::string game = GameUtils::GetGameID();
  // Builds replies that are complete apart from the identity in "globals", so a refusal can come
  // only from the check on who the document belongs to.
  auto document = [&](const std::string& globals) {
    return R"({"data":{"dxlId":"x9","globals":)" + globals + R"(,"games":[{"game_id":")" + game +
           R"("}],"now":1700000000,"new_user":false}})";
  };
  // A case gives the reply, the local login token, or none for a guest, and the error expected in
  // the log.
  struct Case {
    const char* name;
    std::string reply;
    std::optional<std::string> login;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"malformed", R"({"data":{"dxlId":"x9"}})", std::nullopt, "Malformed json - DXL"},
      {"another device's guest", document(R"({"device_id":["someone-else"]})"), std::nullopt,
       "DXL sent us a guest DXL document but with different device ID"},
      {"social without login", document(R"({"device_id":["x"],"btoken":"tok-1"})"), std::nullopt,
       "DXL sent us a FB DXL document but the local user is not logged in with FB"},
      {"btoken mismatch", document(R"({"device_id":["x"],"btoken":"tok-1"})"), "tok-2",
       "DXL sent us a FB DXL document with different business token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the backup of the previous case, which may belong to another identity, would be
    // loaded at Start.
    DXLBackupFile::Delete();
    // Must be set before Start, so that the first, accepted document already belongs to this
    // login.
    social.token = c.login;
    Start();
    SyncNow();
    ASSERT_TRUE(manager().HasData());
    const std::string before = manager().currentDocument->dxlID;
    // The bad reply arrives with a success status, so the refusal rests on its content and not on
    // a failed request.
    service.Fault(Reply::Ok(c.reply));
    Publish("a", "1");
    SyncNow();
    // The logs pile up over the cases, but the four texts differ, so a case cannot pass on the
    // message of an earlier one.
    EXPECT_THAT(AllLogs(), HasSubstr(c.error));
    EXPECT_FALSE(manager().isActive) << "the manager stops";
    ASSERT_NE(manager().currentDocument, nullptr);
    EXPECT_EQ(manager().currentDocument->dxlID, before) << "the previous document stays";
  }
}

TEST_F(DXLManagerTest, ABrokenBackupIsDeletedAtStart) {
  // The file itself is written properly and reads back; only its content is no document. The
  // damaged file in the next test is the other case.
  ASSERT_TRUE(DXLBackupFile::Write("{}").empty());
  // Without a service no fresh document can arrive and write a new backup over the one under test.
  service.Server().Stop();
  Start();
  EXPECT_THAT(AllLogs(), HasSubstr("Found broken DXL : {}"));
  EXPECT_TRUE(updates.empty());
  EXPECT_FALSE(DXLBackupFile::Read().has_value());
}

// A backup file that is damaged on the disk is told once, with a warning, and kept aside: it is
// no document, so nothing is restored from it.
TEST_F(DXLManagerTest, ADamagedBackupFileIsToldOnceAndKeptAside) {
  const std::filesystem::path file = DataDir() / DXLBackupFile::kName;
  ASSERT_TRUE(DXLBackupFile::Write(R"({"data":{"x":1}})").empty());
  std::string bytes;
  {
    // The block closes the stream before the same file is opened for writing below.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Swaps one digit and keeps the length, so the damage cannot be told from the file's size, only
  // from its content. It relies on the JSON standing in the file as written; otherwise find gives
  // npos and replace throws.
  bytes.replace(bytes.find("\"x\":1"), 5, "\"x\":2");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  service.Server().Stop();
  logs.Clear();

  // Looks at the file once before the manager does, so two places meet the same damage; the count
  // below still has to be 1.
  DXLBackupFile::LookAt();
  Start();
  int told = 0;
  // Adds 1 for each line that mentions the backup, whatever its level.
  for (const auto& line : logs.Lines()) told += line.text.find("document backup") != std::string::npos;
  EXPECT_EQ(told, 1) << AllLogs();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning,
                            "The document backup " + file.string() + " is damaged: the content does not match"));
  EXPECT_THAT(AllLogs(), HasSubstr("kept as " + file.string() + ".damaged-"));
  // That message belongs to a readable file with a bad document; a damaged file must not get as
  // far as being parsed.
  EXPECT_THAT(AllLogs(), Not(HasSubstr("Found broken DXL")));
  EXPECT_TRUE(updates.empty());
  // The original name has to be free again, since the damaged content now lies under the other
  // name.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DXLManagerTest, ALoggedInPlayerGetsTheirSocialDocument) {
  social.token = "tok-secret";
  Start();
  SyncNow();
  ASSERT_TRUE(manager().HasData());
  EXPECT_FALSE(manager().currentDocument->IsGuest());
  EXPECT_EQ(manager().GetBusinessTokenFromDocuments(), "tok-secret");
  EXPECT_TRUE(Entry("tok-secret", true).contains("last_login"));
  // The token went with the very first request, so the service never created a guest document for
  // this device.
  EXPECT_FALSE(service.GuestDocument(Device()).has_value());
}

TEST_F(DXLManagerTest, NoLogShowsATokenOrTheDeviceId) {
  social.token = "tok-secret";
  Start();
  SyncNow();
  Step(20);
  // A failure that echoes the credentials, and a backup that the next start refuses.
  service.Fault(Reply::Status(500, R"({"error":"no","btoken":"tok-secret","globals":{"device_id":[")" + Device() + R"("]}})"));
  Publish("a", "1");
  SyncNow();
  // A backup still being written could otherwise replace the file that the next line puts in
  // place.
  manager().WaitForBackup();
  ASSERT_TRUE(DXLBackupFile::Write(R"({"data":{"globals":{"btoken":"tok-secret","device_id":"dev"}}})").empty());
  Start();
  const std::string all = AllLogs();
  // These two lines prove that both messages were really logged; otherwise the checks for missing
  // credentials would pass on an empty log.
  EXPECT_THAT(all, HasSubstr("RESPONSE FAILED: "));
  EXPECT_THAT(all, HasSubstr("Found broken DXL : "));
  EXPECT_THAT(all, Not(HasSubstr("tok-secret")));
  EXPECT_THAT(all, Not(HasSubstr(Device())));
}

// A device the session was taken from sends nothing, and keeps what it would have sent.
TEST_F(DXLManagerTest, ASkippedSendKeepsItsDelta) {
  Start();
  SyncNow();
  // Blocks sending, not recording: changes published from now on are still collected.
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(false));
  Publish("a", "1");
  Step(60);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(manager().HasSyncInWaitingQueue());
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(true));
  // Comes after the permission is given back, because a send requested while blocked would be
  // skipped again.
  EventBus::Instance().Publish(DxlEventChannel::SyncDXLNow());
  SyncNow();
  EXPECT_EQ(Entry(Device())["custom_data"].value("a", ""), "1");
}

TEST_F(DXLManagerTest, TheNextSyncAfterANewIdentityReportsNoNewIdentity) {
  Start();
  SyncNow();
  social.token = "tok-1";
  // The login alone brings about a sync; no change is published for it. The token must already be
  // set, since that request has to ask for the social document.
  EventBus::Instance().Publish(FacebookChannel::Login(nullptr));
  SyncNow();
  EXPECT_EQ(newIdentities, 1);
  // The previous document is still held after the switch, and its mere presence must not make the
  // next sync announce the identity again.
  ASSERT_NE(manager().previousDocument, nullptr);
  Publish("a", "1");
  SyncNow();
  EXPECT_EQ(newIdentities, 1);
  EXPECT_TRUE(Entry("tok-1", true)["custom_data"].contains("a"));
}

TEST_F(DXLManagerTest, ThePayingFlagsFollowTheStatus) {
  Start();
  SyncNow();
  // The first pair holds the flags in the document before the change, the second what should be
  // queued for sending.
  struct Case {
    const char* name;
    std::string dolphin, payer;
    PayingStatus status;
    std::string wantDolphin, wantPayer;  // "" = not queued
  };
  // A flag is queued only when the document needs it changed. For the whale both differ:
  // is_dolphin goes from 1 to 0 and is_payer from 0 to 1. The dolphin row queues is_dolphin alone,
  // although is_payer is 0. Falling back to nonPayer clears is_payer and leaves the dolphin flag,
  // already 0, out.
  const std::vector<Case> cases = {
      {"whale over a dolphin", "1", "0", PayingStatus::whale, "0", "1"},
      {"a dolphin counts as a payer", "0", "0", PayingStatus::dolphin, "1", ""},
      {"regular", "0", "0", PayingStatus::regular, "", "1"},
      {"back to non-payer", "0", "1", PayingStatus::nonPayer, "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager().currentDocument->UpdateLocalField("is_dolphin", c.dolphin);
    manager().currentDocument->UpdateLocalField("is_payer", c.payer);
    // Empties the queue, so what is found afterwards comes from this case alone.
    manager().updateProjectParams = Json::object();
    manager().AtPayingStatusUpdate(c.status);
    const Json& delta = manager().updateProjectParams;
    EXPECT_EQ(delta.contains("is_dolphin") ? delta["is_dolphin"].get<std::string>() : "", c.wantDolphin);
    EXPECT_EQ(delta.contains("is_payer") ? delta["is_payer"].get<std::string>() : "", c.wantPayer);
  }
}

TEST_F(DXLManagerTest, ANewPlayersDocumentTakesTheDevicesPayingStatus) {
  users.status = PayingStatus::dolphin;
  Start();
  SyncNow();
  ASSERT_EQ(registered, 1);
  // The flags are queued by the reply that reports a new player and are not sent yet; the second
  // SyncNow carries them. The exact comparison also shows that nothing else is waiting.
  EXPECT_EQ(manager().updateProjectParams, (Json{{"is_dolphin", "1"}, {"is_payer", "1"}}));
  SyncNow();
  const ojson entry = Entry(Device());
  EXPECT_EQ(entry.value("is_dolphin", ""), "1");
  EXPECT_EQ(entry.value("is_payer", ""), "1");
  EXPECT_EQ(manager().GetPayingStatus(true), PayingStatus::dolphin);
}

TEST_F(DXLManagerTest, ARequestThatCannotBeBuiltKeepsItsValuesForTheNextSend) {
  Start();
  SyncNow();
  ConfigManager::ConfigUrls().SetConfigBaseUrls(nullptr);
  // Resources now come from the test's data directory, and with the configured addresses removed
  // as well, the request fails before anything is sent.
  platform::Resources::SetRoot(DataDir());  // no address can be made now
  Publish("a", "1");
  Step(60);
  // A request that was never sent must not leave the manager marked as busy, or no later sync
  // could start.
  EXPECT_FALSE(manager().syncInProgress);
  EXPECT_EQ(service.DocumentRequests(), 1u);
  EXPECT_TRUE(manager().updateProjectParams.contains("custom_data"));
  // The address is set last, because resetting the configuration before it would discard it again.
  platform::Resources::ResetForTests();
  ConfigManager::ResetForTests();
  UseApiBase(service.BaseUrl());
  EventBus::Instance().Publish(DxlEventChannel::SyncDXLNow());
  SyncNow();
  EXPECT_EQ(Entry(Device())["custom_data"].value("a", ""), "1");
}

TEST_F(DXLManagerTest, ABlankFetchTakesTheServicesDocument) {
  Start();
  SyncNow();
  // A mark that exists only in the manager's copy; it disappears if the fetched document replaces
  // that copy rather than being merged into it.
  manager().currentDocument->UpdateLocalField("local_only", std::string("x"));
  bool called = false;
  manager().GetLatestDataFromDXLServer([&] { called = true; }, false);
  // While the first fetch runs a second one is ignored, its callback included.
  manager().GetLatestDataFromDXLServer([&] { ADD_FAILURE() << "a second fetch while one runs"; }, false);
  ASSERT_TRUE(PumpUntil([&] { return !manager().blankRequestRunning; }));
  EXPECT_TRUE(called);
  EXPECT_FALSE(manager().currentDocument->projectFields()->contains("local_only"));
  // The opening sync and one fetch; the ignored call sent nothing.
  EXPECT_EQ(service.DocumentRequests(), 2u);
}

TEST_F(DXLManagerTest, OnlyAnAcceptedPurchaseWritesTheLastPurchase) {
  Start();
  SyncNow();
  for (PurchaseResult result : {PurchaseResult::success, PurchaseResult::canceled, PurchaseResult::failed,
                                PurchaseResult::notValid, PurchaseResult::skippedFlow}) {
    manager().updateProjectParams = Json::object();
    // The package pointer is the test object itself, chosen only because it is not null. Nothing
    // may be read through it, so the decision has to rest on the result and on the null check.
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(reinterpret_cast<CurrencyPackage*>(this), result));
    EXPECT_EQ(manager().updateProjectParams.contains("last_purchase"), result == PurchaseResult::success)
        << static_cast<int>(result);
  }
  manager().updateProjectParams = Json::object();
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::success));
  EXPECT_FALSE(manager().updateProjectParams.contains("last_purchase")) << "no store package";
}

TEST_F(DXLManagerTest, TheDerivedFieldsGoOutWithEachSend) {
  Start();
  SyncNow();
  // The document and the device each hold part of the list and share "dev-b". The result keeps the
  // document's order, appends what is new from the device and names the shared entry once.
  manager().currentDocument->UpdateLocalField("references", Json::array({"doc-a", "dev-b"}));
  QFPlayerPrefs::SetPref(PlainDXLManager::kRefsKey, std::vector<std::string>{"dev-b", "dev-c"});
  IEventBus& bus = EventBus::Instance();
  // Answers with a quantity of 4 and a timestamp of 11, which go out as the texts "4" and "11".
  // The answer is given inside the publish, so the balance is there when the request is built.
  bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Diamonds>>(
      this, [](CurrenciesChannel::GetAvailableCurrency<Currency::Diamonds>& e) { e.callback(4, 11); });
  bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
      this, [](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(9, 10); });
  Publish("a", "1");
  SyncNow();
  const ojson entry = Entry(Device());
  EXPECT_EQ(entry["references"], ojson::parse(R"(["doc-a","dev-b","dev-c"])"));
  EXPECT_EQ(entry["currency"], ojson::parse(R"([{"n":"magic","q":"9","t":"10"},{"n":"diamonds","q":"4","t":"11"}])"));
  EXPECT_EQ(entry["platforms"], ojson::parse(R"(["android"])"));
}

// Two tutorial flows: the main one finished, the round's at its third step.
class TwoFlows : public FakeFtueStorage {
 public:
  // The main flow is at 7 of 7 steps and any other key is at 3, which makes the round's flow 3 of
  // 9.
  int GetStepFor(std::string_view key) const override { return key == "main" ? 7 : 3; }
  bool HasFinished(std::string_view key) const override { return key == "main"; }
  const FtueMaxSteps& GetMaxSteps() const override { return steps; }
  // Names the flows to report; the document lists them in this same order.
  FtueMaxSteps steps{{"main", 7}, {"in_game", 9}};
};

TEST_F(DXLManagerTest, TheTutorialsProgressGoesOutWithTheNextSendOfAStepThePlayerMade) {
  TwoFlows tutorial;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&tutorial));
  Start();
  SyncNow();
  const int before = started;
  // A step the cloud document set sends nothing of its own.
  EventBus::Instance().Publish(FtueChannel::FtueStepUpdated("in_game", 2, 3, true));
  // 300 frames without a send show that the step was ignored, not merely delayed.
  for (int frame = 0; frame < 300; ++frame) Step();  // past the send's debounce
  EXPECT_EQ(started, before);
  // The same step as before; only the last argument differs, and it alone decides whether the
  // progress is sent.
  EventBus::Instance().Publish(FtueChannel::FtueStepUpdated("in_game", 2, 3, false));
  SyncNow();
  // The document keeps its values as text, as the tutorial storage reads them back.
  EXPECT_EQ(Entry(Device())["ftue"],
            ojson::parse(R"([{"ftue_progress_key":"main","current_ftue_step":"7","ftue_completed":"true"},)"
                         R"({"ftue_progress_key":"in_game","current_ftue_step":"3","ftue_completed":"false"}])"));
}

TEST_F(DXLManagerTest, TheDataPushGivesGrantsAtMostEveryTenMinutes) {
  Start();
  SyncNow();
  const std::string id = manager().currentDocument->dxlID;
  // The first sync sets off a push request of its own. It must be finished before the grants are
  // added, or it might already collect them.
  ASSERT_TRUE(PumpUntil([&] { return !manager().dataPushManager->requestRunning; }));
  EXPECT_EQ(service.DataPushRequests(), 1u);
  // Two spellings of one currency have to become a single grant of 3 + 2 = 5, and the diamonds
  // with 0 must cause no notice.
  service.Grant(id, "magic", 3);
  service.Grant(id, "Magic", 2);
  service.Grant(id, "diamonds", 0);
  // The cooldown follows the wall clock and not the frames, so the test moves the time directly.
  SetUnixTime(kDefaultUnixTime + 5 * 60);
  Publish("a", "1");
  SyncNow();
  EXPECT_EQ(service.DataPushRequests(), 1u) << "five minutes: still cooling down";
  SetUnixTime(kDefaultUnixTime + 11 * 60);
  // A sync is what prompts the check, so a change is needed even after the cooldown has run out.
  Publish("a", "2");
  SyncNow();
  ASSERT_TRUE(PumpUntil([&] { return !manager().dataPushManager->requestRunning; }));
  EXPECT_EQ(service.DataPushRequests(), 2u);
  EXPECT_EQ(granted, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 5}}));
}

TEST_F(DXLManagerTest, AFailedDataPushLeavesNoCooldown) {
  service.DataPushFault(Reply::Status(500));
  // Six errors in all, enough to outlast the retries, so the push ends in failure. The retries
  // take time, hence the longer limit below.
  for (int i = 0; i < 5; ++i) service.DataPushFault(Reply::Status(500));
  Start();
  SyncNow();
  ASSERT_TRUE(PumpUntil([&] { return !manager().dataPushManager->requestRunning; }, std::chrono::seconds(20)));
  // The time is recorded only for a successful answer. It is still 0 here, so the next sync may
  // ask again although the clock has not been moved.
  EXPECT_EQ(manager().dataPushManager->lastRequestResponseTime, 0);
  EXPECT_THAT(AllLogs(), HasSubstr("Could not check server for push data!"));
  Publish("a", "1");
  SyncNow();
  ASSERT_TRUE(PumpUntil([&] { return !manager().dataPushManager->requestRunning; }));
  EXPECT_NE(manager().dataPushManager->lastRequestResponseTime, 0);
}

// Calls the parser directly, so neither a manager nor a service is needed.
TEST(DXLManagerDataPush, GrantsAreSummedByCurrencyUntilAnUnknownName) {
  struct Case {
    const char* name;
    const char* reply;
    std::map<CurrencyName, int> want;
  };
  // Reading stops at the first unknown name: diamonds 4 is kept, "gold" ends the list, and the
  // magic after it is not read. A zero sum is left out of the result, a negative one stays, and a
  // reply without "data" gives an empty map.
  const std::vector<Case> cases = {
      {"summed, any case", R"({"data":[{"name":"magic","value":3},{"name":"Magic","value":2},{"name":"diamonds","value":0}]})",
       {{CurrencyName::Magic, 5}}},
      {"unknown second name", R"({"data":[{"name":"diamonds","value":4},{"name":"gold","value":9},{"name":"magic","value":1}]})",
       {{CurrencyName::Diamonds, 4}}},
      {"no data", R"({"error":"x"})", {}},
      {"negative", R"({"data":[{"name":"magic","value":-2}]})", {{CurrencyName::Magic, -2}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DXLManagerDataPush::ReadGrants(Json::parse(c.reply)), c.want) << c.name;
  }
}

}  // namespace
