// The game's binary against the loopback document service: autoplayed Orlun rounds reach the
// service's document, a restart without the service starts from the backup, and the credentials
// stay in private files and out of the log. The same service's split tests tune the game, and a
// start without it keeps their last payload; the same server checks a store purchase's receipt.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/split_test_routes.h"

namespace {

namespace fs = std::filesystem;
using qftest::DocumentService;
using qftest::LoopbackServer;
using qftest::SplitTestPayloads;
using qftest::SplitTestRoutes;

using Outcome = qftest::GameRun;
using qftest::ReadAll;

class DxlAppTest : public ::testing::Test {
 protected:
  DxlAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-dxl-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~DxlAppTest() override {
    std::error_code ignored;
    // Only the folder this test made.
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-dxl-app-")) fs::remove_all(dir_, ignored);
  }

  fs::path Data() const { return dir_ / "data"; }

  Outcome Run(const std::vector<std::string>& args) { return qftest::RunGame(QF_APP_BINARY, args, dir_); }


  fs::path dir_;
};

// A whole game on the shipped bundle with the document service behind it.
TEST_F(DxlAppTest, OrlunRoundsReachTheServiceAndARestartOfflineStartsFromTheBackup) {
  DocumentService service(LoopbackServer::Tls::On);
  fs::create_directory(Data());
  const std::vector<std::string> common = {"--headless", "--data-dir", Data().string(), "--time-scale", "20"};
  std::vector<std::string> online = common;
  online.insert(online.end(), {"--frames", "1500", "--server", service.BaseUrl(), "--server-ca",
                               LoopbackServer::CaFile(), "--debug", "Game/AutoPlay/ON"});
  Outcome first = Run(online);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_GE(service.DocumentRequests(), 1u) << first.err;

  // The one guest document of this device holds the rounds' custom data.
  ASSERT_EQ(service.Server().Requests().empty(), false);
  const std::vector<LoopbackServer::Request> requests = service.Server().Requests();
  // The split tests ask the same server; the document requests name the device.
  const std::string* device = nullptr;
  for (const LoopbackServer::Request& request : requests) {
    if (device == nullptr) device = request.Parameter("device_id");
  }
  ASSERT_NE(device, nullptr);
  // The game keeps its progress in version 2 of the service; the first start marked version 1.
  ASSERT_TRUE(service.GuestDocument(*device, 1).has_value());
  std::optional<nlohmann::ordered_json> document = service.GuestDocument(*device, 2);
  ASSERT_TRUE(document.has_value()) << [&] {
    std::string seen;
    for (const std::string& problem : service.Server().Problems()) seen += problem + "\n";
    return seen + first.err.substr(first.err.size() > 4000 ? first.err.size() - 4000 : 0);
  }();
  ASSERT_EQ((*document)["games"].size(), 1u);
  const nlohmann::ordered_json& entry = (*document)["games"][0];
  ASSERT_TRUE(entry.contains("custom_data")) << entry.dump();
  EXPECT_FALSE(entry["custom_data"].empty()) << entry.dump();
  EXPECT_TRUE(entry.contains("last_login"));

  const fs::path backup = Data() / "dxl_backup";
  struct stat st {};
  ASSERT_EQ(::stat(backup.c_str(), &st), 0) << "the backup was written";
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string stored = ReadAll(backup);
  EXPECT_NE(stored.find(entry["custom_data"].begin().key()), std::string::npos);

  // Offline: the service is gone, and the game starts from the backup.
  const std::string address = service.BaseUrl();
  service.Server().Stop();
  std::vector<std::string> offline = common;
  offline.insert(offline.end(), {"--frames", "300", "--server", address, "--server-ca", LoopbackServer::CaFile()});
  Outcome second = Run(offline);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("Found broken DXL"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("/dxl3/v2/User got no response"), std::string::npos) << "the service was really gone";
  ASSERT_EQ(::stat(backup.c_str(), &st), 0) << "the backup is still there";
  EXPECT_NE(ReadAll(backup).find(entry["custom_data"].begin().key()), std::string::npos);

  // Neither the id nor its device-unique part after the name.
  const std::string unique = device->substr(device->find('|') == std::string::npos ? 0 : device->find('|') + 1);
  for (const Outcome* run : {&first, &second}) {
    for (const std::string& secret : {*device, unique}) {
      EXPECT_EQ(run->out.find(secret), std::string::npos) << "the device id reached the log";
      EXPECT_EQ(run->err.find(secret), std::string::npos) << "the device id reached the log";
    }
  }
}

// The points a foundation card gave in the run's last round won after a won round, from the climb's
// printed scores: such a round adds 52 cards times the points times the multiplier it was played
// at, which the round before printed (a line shows the multiplier the round leads to, and a loss
// resets the score); 0 without such a round.
int LastRoundCardPoints(const std::string& out) {
  static const std::regex line(R"(Orlun round: result=(\w+) floor=\d+ next_floor=\d+ score=(\d+) multiplier=(\d+))");
  int points = 0;
  bool previousWon = false;
  long previousScore = 0;
  long previousMultiplier = 1;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    const bool won = (*it)[1].str().starts_with("Won");
    const long score = std::stol((*it)[2]);
    if (won && previousWon) points = static_cast<int>((score - previousScore) / (52 * previousMultiplier));
    previousWon = won;
    previousScore = score;
    previousMultiplier = std::stol((*it)[3]);
  }
  return points;
}

TEST_F(DxlAppTest, ASplitTestSetsTheFoundationPointsAndAnOfflineStartKeepsThem) {
  ASSERT_TRUE(Data().is_absolute()) << "no folder of the test's own";
  DocumentService service(LoopbackServer::Tls::On);
  const std::string project = "orl1";
  SplitTestRoutes::AnswerAbTests(service.Server(), project,
                                 {LoopbackServer::Reply::Ok(SplitTestPayloads::Of(
                                     {{"points", 3, {"points_b"}, {{"orlunscoreqfmodule_fundation_base_score", "20"}}}}))});
  SplitTestRoutes::AnswerConfigurations(service.Server(), project,
                                        {LoopbackServer::Reply::Ok(SplitTestPayloads::Of({}))});
  fs::create_directory(Data());
  const std::vector<std::string> common = {"--headless", "--data-dir", Data().string(), "--time-scale", "20",
                                           "--frames", "1500", "--debug", "Game/AutoPlay/ON"};
  std::vector<std::string> online = common;
  online.insert(online.end(), {"--server", service.BaseUrl(), "--server-ca", LoopbackServer::CaFile()});
  Outcome first = Run(online);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(LastRoundCardPoints(first.out), 20) << first.out;

  // Offline, the cached payload still holds.
  const std::string address = service.BaseUrl();
  service.Server().Stop();
  std::vector<std::string> offline = common;
  offline.insert(offline.end(), {"--server", address, "--server-ca", LoopbackServer::CaFile()});
  Outcome second = Run(offline);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(LastRoundCardPoints(second.out), 20) << second.out;

  // Without the split test the card gives its default.
  fs::remove_all(Data());
  fs::create_directory(Data());
  Outcome plain = Run(common);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(LastRoundCardPoints(plain.out), 10) << plain.out;
}

// The palette of each floor the run built, in order, from the floor lines it logged (on stderr).
std::vector<std::string> FloorPalettes(const std::string& out) {
  static const std::regex line(R"re(\d+ Floor Layout "[^"]*" , collection "[^"]*" palette "([^"]*)")re");
  std::vector<std::string> palettes;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    palettes.push_back((*it)[1]);
  }
  return palettes;
}

// A split test that leaves weight only to one colour palette paints every floor built after the
// payload with it; a start without the service does the same from the cached payload. (Shipped
// weights give some other palette among a run's floors all but never.)
TEST_F(DxlAppTest, ASplitTestWeightPicksTheFloorPaletteAndAnOfflineStartKeepsIt) {
  ASSERT_TRUE(Data().is_absolute()) << "no folder of the test's own";
  DocumentService service(LoopbackServer::Tls::On);
  const std::string project = "orl1";
  std::vector<SplitTestPayloads::Resource> weights;
  for (const char* slug : {"sunrise", "lagoon", "meadow", "dusk", "harbour", "terracotta", "slate", "blossom"}) {
    weights.push_back({std::string("orlun_") + slug, "0"});
  }
  weights.push_back({"orlun_candlelight", "100"});
  SplitTestRoutes::AnswerAbTests(service.Server(), project,
                                 {LoopbackServer::Reply::Ok(SplitTestPayloads::Of({{"palettes", 4, {"palettes_b"}, weights}}))});
  SplitTestRoutes::AnswerConfigurations(service.Server(), project,
                                        {LoopbackServer::Reply::Ok(SplitTestPayloads::Of({}))});
  fs::create_directory(Data());
  const std::vector<std::string> common = {"--headless", "--data-dir", Data().string(), "--time-scale", "20",
                                           "--frames", "1500", "--debug", "Game/AutoPlay/ON"};
  std::vector<std::string> online = common;
  online.insert(online.end(), {"--server", service.BaseUrl(), "--server-ca", LoopbackServer::CaFile()});
  // The last three floors, which the run builds rounds after the payload has come.
  const auto lastFloors = [](const Outcome& run) {
    std::vector<std::string> palettes = FloorPalettes(run.err);
    if (palettes.size() > 3) palettes.erase(palettes.begin(), palettes.end() - 3);
    return palettes;
  };
  Outcome first = Run(online);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::vector<std::string> painted = lastFloors(first);
  ASSERT_EQ(painted.size(), 3u) << first.err;
  for (const std::string& palette : painted) EXPECT_EQ(palette, "Candlelight");

  const std::string address = service.BaseUrl();
  service.Server().Stop();
  std::vector<std::string> offline = common;
  offline.insert(offline.end(), {"--server", address, "--server-ca", LoopbackServer::CaFile()});
  Outcome second = Run(offline);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  painted = lastFloors(second);
  ASSERT_EQ(painted.size(), 3u) << second.err;
  for (const std::string& palette : painted) EXPECT_EQ(palette, "Candlelight");

  // Without the split test the floors take the shipped weights: more than one palette.
  fs::remove_all(Data());
  fs::create_directory(Data());
  Outcome plain = Run(common);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::vector<std::string> shipped = FloorPalettes(plain.err);
  ASSERT_FALSE(shipped.empty()) << plain.err;
  EXPECT_NE(std::count(shipped.begin(), shipped.end(), "Candlelight"), static_cast<long>(shipped.size())) << plain.err;
}

// A store's file without the checksum line it starts with.
std::string ReadStored(const fs::path& file) {
  std::string text = ReadAll(file);
  if (text.starts_with("#crc32 ")) text.erase(0, text.find('\n') + 1);
  return text;
}

// An int setting the game stored in the data folder's settings file; none when absent.
std::optional<int> StoredInt(const fs::path& data, const std::string& key) {
  const nlohmann::json settings = nlohmann::json::parse(ReadStored(data / "settings.json"), nullptr, false);
  if (!settings.is_object() || !settings.contains("int") || !settings["int"].contains(key)) return std::nullopt;
  return settings["int"][key].get<int>();
}

// The local store's transactions still open (bought, neither granted nor refused).
std::size_t OpenTransactions(const fs::path& data) {
  const nlohmann::json stored = nlohmann::json::parse(ReadStored(data / "local_store.json"), nullptr, false);
  return stored.is_object() && stored.contains("open") ? stored["open"].size() : 0;
}

// Sets an environment variable for the binaries a test starts, and takes it away after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedVariable() { ::unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// A purchase with a Google receipt, which a development build checks too: the server's
// acceptance grants the package's magic once, a refusal grants nothing, and either way the
// transaction is finished, so the next start neither grants nor asks again.
TEST_F(DxlAppTest, TheServerChecksAPurchaseWhichGrantsItsMagicOnceOrNothingWhenRefused) {
  ASSERT_TRUE(dir_.is_absolute()) << "no folder of the test's own";
  const ScopedVariable receipts("QF_LOCAL_STORE_RECEIPT", "googleplay");
  const std::string path = "/orl1/v1/AndroidPurchase";
  struct Case {
    const char* name;
    LoopbackServer::Reply reply;
    int magic;  // after the purchase: the bundle's 5, and 10 for the package once accepted
  };
  const Case cases[] = {
      {"accepted", LoopbackServer::Reply::Ok("{}"), 15},
      {"refused", LoopbackServer::Reply::Status(400, R"({"error":"invalid receipt"})"), 5},
      {"refused-as-forbidden", LoopbackServer::Reply::Status(403), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentService service(LoopbackServer::Tls::On);
    service.Server().Replies(path, {c.reply});
    // The game keeps its connection for the retries of a refusal.
    service.Server().KeepAlive(true);
    const fs::path data = dir_ / c.name;
    fs::create_directories(data);
    const std::vector<std::string> common = {"--headless", "--frames", "20000", "--data-dir", data.string(), "--server",
                                             service.BaseUrl(), "--server-ca", LoopbackServer::CaFile()};
    std::vector<std::string> buying = common;
    buying.insert(buying.end(), {"--debug", "Store/Buy=10_magic_5"});
    Outcome bought = Run(buying);
    ASSERT_EQ(bought.exitCode, 0) << bought.err;

    std::vector<LoopbackServer::Request> checks;
    for (const LoopbackServer::Request& request : service.Server().Requests()) {
      if (request.path == path) checks.push_back(request);
    }
    // A refusal is asked again within the request's retries; the answer stays the same.
    ASSERT_GE(checks.size(), 1u) << bought.err;
    EXPECT_TRUE(checks[0].problems.empty()) << checks[0].problems.front();
    for (const char* field : {"data", "signature", "currency", "price", "deviceId"}) {
      EXPECT_NE(checks[0].Parameter(field), nullptr) << field;
    }
    const std::string* receipt = checks[0].Parameter("data");
    ASSERT_NE(receipt, nullptr);
    EXPECT_NE(receipt->find("10_magic_5"), std::string::npos) << *receipt;
    EXPECT_EQ(StoredInt(data, "ppKeyMagicQuantity"), c.magic) << bought.err;
    EXPECT_EQ(OpenTransactions(data), 0u) << bought.err;
    // Receipts and signatures stay out of the log.
    EXPECT_EQ((bought.out + bought.err).find(*receipt), std::string::npos);
    Outcome restarted = Run(common);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
    std::size_t asked = 0;
    for (const LoopbackServer::Request& request : service.Server().Requests()) asked += request.path == path ? 1 : 0;
    EXPECT_EQ(asked, checks.size()) << "a finished purchase is not checked again";
    EXPECT_EQ(StoredInt(data, "ppKeyMagicQuantity"), c.magic) << restarted.err;
    // A granted purchase keeps its order id for the feedback form.
    if (c.magic == 15) {
      const nlohmann::json purchase = nlohmann::json::parse(*receipt, nullptr, false);
      ASSERT_TRUE(purchase.is_object() && purchase.contains("orderId")) << *receipt;
      EXPECT_NE(ReadAll(data / "orderIDHistoryPPKey.dat").find(purchase["orderId"].get<std::string>()), std::string::npos);
    }
  }
}

// A check the server cannot answer (5xx after the retries) leaves the purchase open and grants
// nothing; the next start checks it again and grants it once the server accepts.
TEST_F(DxlAppTest, AnUncheckedPurchaseStaysOpenAndIsGrantedAtTheNextStart) {
  ASSERT_TRUE(dir_.is_absolute()) << "no folder of the test's own";
  const ScopedVariable receipts("QF_LOCAL_STORE_RECEIPT", "googleplay");
  const std::string path = "/orl1/v1/AndroidPurchase";
  DocumentService service(LoopbackServer::Tls::On);
  service.Server().Replies(path, {LoopbackServer::Reply::Status(503)});
  service.Server().KeepAlive(true);
  const fs::path data = dir_ / "unchecked";
  fs::create_directories(data);
  const std::vector<std::string> common = {"--headless", "--frames", "3000", "--data-dir", data.string(), "--server",
                                           service.BaseUrl(), "--server-ca", LoopbackServer::CaFile()};
  std::vector<std::string> buying = common;
  buying.insert(buying.end(), {"--debug", "Store/Buy=10_magic_5"});
  Outcome bought = Run(buying);
  ASSERT_EQ(bought.exitCode, 0) << bought.err;
  EXPECT_EQ(StoredInt(data, "ppKeyMagicQuantity"), 5) << bought.err;
  EXPECT_EQ(OpenTransactions(data), 1u) << bought.err;

  // The next start comes later than a second after the balance last reached the document (the
  // start takes the document's balance when it is as new as the device's). A run whose frames
  // ended before it asked for its document (a busy machine) left no document to hold a balance.
  const std::string* device = nullptr;
  const std::vector<LoopbackServer::Request> requests = service.Server().Requests();
  for (const LoopbackServer::Request& request : requests) {
    if (device == nullptr && request.path == DocumentService::kUserPathV2) device = request.Parameter("device_id");
  }
  if (device != nullptr) {
    std::optional<nlohmann::ordered_json> document = service.GuestDocument(*device, 2);
    ASSERT_TRUE(document.has_value());
    for (nlohmann::ordered_json& game : (*document)["games"]) {
      if (!game.contains("currency") || !game["currency"].is_array()) continue;
      for (nlohmann::ordered_json& currency : game["currency"]) {
        if (currency.contains("t")) currency["t"] = 1'600'000'000;
      }
    }
    service.Seed(2, *device, false, *document);
  }
  service.Server().Replies(path, {LoopbackServer::Reply::Ok("{}")});
  Outcome restarted = Run(common);
  ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
  EXPECT_EQ(StoredInt(data, "ppKeyMagicQuantity"), 15) << restarted.err;
  EXPECT_EQ(OpenTransactions(data), 0u) << restarted.err;

  // Granted once: a third start asks nothing and grants nothing more.
  std::size_t asked = 0;
  for (const LoopbackServer::Request& request : service.Server().Requests()) asked += request.path == path ? 1 : 0;
  Outcome third = Run(common);
  ASSERT_EQ(third.exitCode, 0) << third.err;
  std::size_t askedAfter = 0;
  for (const LoopbackServer::Request& request : service.Server().Requests()) askedAfter += request.path == path ? 1 : 0;
  EXPECT_EQ(askedAfter, asked);
  EXPECT_EQ(StoredInt(data, "ppKeyMagicQuantity"), 15) << third.err;
}

}  // namespace
