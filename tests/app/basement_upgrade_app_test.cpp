// The game's binary in a basement round on floor 4 without power, headless, with a basement event
// from the loopback event list. With the lamp upgradable the refill shop is given up (no second offer
// comes) and the round is lost; the upgrade modal upgrades the lamp, the one tile a run without
// generator parts reaches, and the next run starts where its last page says. With the lamp out of
// reach there but the charger not, giving up brings the second offer, and giving that up loses the round.
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/events_service.h"

namespace {

namespace fs = std::filesystem;
using qftest::LoopbackServer;

// A run on floor 4 without power, its tutorial done, from the event list of a loopback server.
struct BasementFloorFourRun {
  explicit BasementFloorFourRun(int lampTier) : documents(LoopbackServer::Tls::On), events("orl1") {
    std::string pattern = (fs::temp_directory_path() / "qf-bsm-upgrade-app-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
    data = dir / "data";
    fs::create_directory(data);
    events.AlsoServeOn(documents.Server());
    qftest::EventsService::Event event;
    event.slug = "basement-upgrade";
    event.bundle = "basement_1_regular";
    event.start = static_cast<std::int64_t>(std::time(nullptr)) - 60;
    event.end = event.start + 48 * 3600;
    event.activePopup = false;
    events.SetEvents({event});
    const nlohmann::json run = {{"events_slug", "basement-upgrade"}, {"seed", 77}, {"shuffle_id", -1}, {"floor", 4},
                                {"score", 3200}, {"multiplier", 4}, {"best_floor", 4}, {"transition_complete", true},
                                {"hp", 0}, {"gen_parts", 0}, {"checkpoint", true}, {"charger_unlocked", false},
                                {"max_hp", lampTier}, {"hp_regen", 0}, {"event_type", 2}, {"event_skin", 0}, {"upgrade_style", 0}};
    const nlohmann::json settings = {{"int", {{"ftue_4_val_basement", 7}}}, {"float", nlohmann::json::object()},
                                     {"string", {{"basement_data", run.dump()}}}};
    std::ofstream(data / "settings.json") << settings.dump();
  }
  ~BasementFloorFourRun() {
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
  }
  qftest::GameRun Run(const std::vector<std::string>& taps) {
    std::vector<std::string> args = {"--headless", "--frames", "6000", "--time-scale", "4", "--data-dir", data.string(),
                                     "--server", documents.BaseUrl(), "--server-ca", LoopbackServer::CaFile()};
    for (const std::string& path : taps) {
      args.push_back("--debug");
      args.push_back("UI/Tap when shown=" + path);
    }
    return qftest::RunGame(QF_APP_BINARY, args, dir);
  }

  qftest::DocumentService documents;
  qftest::EventsService events;
  fs::path dir;
  fs::path data;
};

TEST(BasementUpgradeAppTest, ALostRunIsUpgradedAndTheNextRunStartsWhereTheLastPageSays) {
  BasementFloorFourRun setup(0);
  ASSERT_FALSE(setup.dir.empty());
  const fs::path& data = setup.data;
  const qftest::GameRun game = setup.Run({"GiveUpButton", "ClaimRewardButton", "UpgradeButton", "StartButton"});
  const std::string log = game.Log();
  ASSERT_EQ(game.exitCode, 0) << game.Tail();
  EXPECT_EQ(log.find("[Exception]"), std::string::npos) << game.Tail();
  EXPECT_EQ(log.find("SecondPowerShopScreen"), std::string::npos) << game.Tail();
  std::size_t at = 0;
  for (const char* step : {"Screen opened: PowerShopScreen", "result=LosePower", "Screen opened: UpgradeScreen",
                           "UI/Tap when shown taps ClaimRewardButton", "UI/Tap when shown taps UpgradeButton", "Basement upgrade: lamp +1",
                           "Basement upgrade: the next run starts on floor ", "UI/Tap when shown taps StartButton"}) {
    at = log.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << game.Tail();
  }
  // The floor and score the last page named are the run's in the stored document.
  const std::string named = "Basement upgrade: the next run starts on floor ";
  const std::size_t line = log.find(named);
  int floor = 0;
  long long score = -1;
  ASSERT_EQ(std::sscanf(log.c_str() + line + named.size(), "%d with score %lld", &floor, &score), 2) << game.Tail();
  EXPECT_GE(floor, 1);
  EXPECT_LT(floor, 4);
  EXPECT_EQ(score, 1600);
  // The settings file opens with its checksum line.
  std::string text = qftest::ReadAll(data / "settings.json");
  if (text.starts_with("#")) text.erase(0, text.find('\n') + 1);
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(stored.is_object()) << game.Tail();
  const nlohmann::json basement = nlohmann::json::parse(stored["string"].value("basement_data", "{}"), nullptr, false);
  EXPECT_EQ(basement.value("floor", 0), floor);
  EXPECT_EQ(basement.value("score", -1LL), score);
  EXPECT_EQ(basement.value("max_hp", 0), 1);
  EXPECT_FALSE(basement.value("upgrade_token", true));
}

TEST(BasementUpgradeAppTest, OnFloorFourWithTheLampOutOfReachASecondGiveUpLosesTheRound) {
  // Lamp tier 2 can next be upgraded on floor 5, the charger already here: the second offer says so.
  BasementFloorFourRun setup(2);
  ASSERT_FALSE(setup.dir.empty());
  // Both offers' give-up buttons have one path; the first offer may still be going when the second comes.
  const qftest::GameRun game = setup.Run({"GiveUpButton"});
  const std::string log = game.Log();
  ASSERT_EQ(game.exitCode, 0) << game.Tail();
  const std::size_t exception = log.find("[Exception]");
  EXPECT_EQ(exception, std::string::npos) << log.substr(exception == std::string::npos ? 0 : exception, 600);
  std::size_t at = 0;
  for (const char* step : {"Screen opened: PowerShopScreen", "UI/Tap when shown taps GiveUpButton", "NodeEnter SecondPowerShopNode",
                           "UI/Tap when shown taps GiveUpButton", "the result is LosePower", "NodeEnter BasementUpgradeNode"}) {
    at = log.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << game.Tail();
  }
}

}  // namespace
