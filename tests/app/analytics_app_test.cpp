// The game's binary with its analytics address at the loopback analytics service: the autoplayed
// rounds' events arrive after the session's start, in the order they were made; a basement round
// speaks the Orlun vocabulary of its floor, and a lost run's start-over choice its own; and the events a run whose service was down all the
// time saved at its quit arrive with the next run, ahead of that run's own.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "game_process.h"
#include "support/net/analytics_service.h"
#include "support/net/document_service.h"
#include "support/net/events_service.h"

namespace {

namespace fs = std::filesystem;
using qftest::AnalyticsService;
using qftest::LoopbackServer;
using OJson = nlohmann::ordered_json;

class Game : public qftest::GameProcess {
 public:
  explicit Game(const std::vector<std::string>& args) : GameProcess(QF_APP_BINARY, args) {}
};

// The limits only end a failing run: the sender uploads every ten seconds of the wall clock, at
// most one batch at a time, and the Orlun vocabulary leaves a couple of hundred events to drain.
constexpr std::chrono::seconds kRunLimit{300};

class AnalyticsAppTest : public ::testing::Test {
 protected:
  AnalyticsAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-analytics-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~AnalyticsAppTest() override {
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-analytics-app-")) fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Args() const {
    return {"--headless", "--data-dir", (dir_ / "data").string(), "--time-scale", "20", "--analytics",
            service.Server().BaseUrl() + "/collect/{project}", "--debug", "Game/AutoPlay/ON"};
  }

  // As the service receives texts: blanks to "_", lower case.
  static std::string FormatForService(const OJson& text) {
    std::string out = text.get<std::string>();
    for (char& c : out) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  static bool Is(const OJson& e, const char* c, const char* a, const char* l = nullptr) {
    return e.at("c") == c && e.at("a") == a && (l == nullptr || e.at("l") == l);
  }
  static std::size_t CountOf(const std::vector<OJson>& events, const char* c, const char* a, const char* l = nullptr) {
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [&](const OJson& e) { return Is(e, c, a, l); }));
  }
  static std::vector<OJson> EventsOf(const std::vector<AnalyticsService::Batch>& batches, int status) {
    std::vector<OJson> events;
    for (const auto& b : batches) {
      if (b.status != status) continue;
      for (const auto& e : b.payload.at("e")) events.push_back(e);
    }
    return events;
  }

  fs::path dir_;
  mutable AnalyticsService service;
};

TEST_F(AnalyticsAppTest, TheSessionStartAndEachRoundsEventsArriveInOrder) {
  ASSERT_FALSE(dir_.empty());
  Game game(Args());
  ASSERT_TRUE(game.Started());
  const bool twoRounds = service.WaitUntil(
      [](const std::vector<AnalyticsService::Batch>& batches) {
        return CountOf(EventsOf(batches, 200), "game", "play") >= 2;
      },
      kRunLimit);
  game.StopWithin(std::chrono::seconds(30));
  ASSERT_TRUE(twoRounds) << game.Log();
  EXPECT_TRUE(service.Problems().empty());

  const std::vector<OJson> events = service.Events();
  const auto start = std::find_if(events.begin(), events.end(), [](const OJson& e) { return Is(e, "session", "start"); });
  ASSERT_NE(start, events.end());
  EXPECT_EQ(CountOf(events, "session", "start"), 1u);
  const auto firstRound = std::find_if(events.begin(), events.end(), [](const OJson& e) { return Is(e, "game", "play"); });
  EXPECT_LT(start, firstRound);
  // Queue order is the order they were made: their times never go back, and every round's start
  // counts towards the sums right after it.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_LE(std::stoll(events[i - 1].at("t").get<std::string>()), std::stoll(events[i].at("t").get<std::string>())) << i;
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (Is(events[i], "game", "play")) {
      ASSERT_LT(i + 1, events.size());
      EXPECT_TRUE(Is(events[i + 1], "sum", "game", "play")) << i;
      // The Orlun vocabulary names the floor the run started at, never a practice game.
      EXPECT_TRUE(events[i].at("l").get<std::string>().starts_with("round_")) << events[i].at("l");
    }
  }
  for (const auto& batch : service.Batches()) {
    EXPECT_LE(batch.payload.at("e").size(), 15u);
    EXPECT_EQ(batch.payload.at("sdk"), "1.4");
  }
}

// A run standing in the basement without power: the refill shop opens by itself, once, its refill
// is bought, and the round's events name the basement floor the run stands on.
TEST_F(AnalyticsAppTest, ABasementRoundSendsTheOrlunVocabularyOfItsFloor) {
  ASSERT_FALSE(dir_.empty());
  fs::create_directories(dir_ / "data");
  {
    const OJson run = {{"events_slug", "basement-run"}, {"seed", 77}, {"shuffle_id", -1}, {"floor", 2}, {"score", 0},
                       {"multiplier", 2}, {"best_floor", 2}, {"transition_complete", true}, {"hp", 0}, {"gen_parts", 0},
                       {"checkpoint", false}, {"charger_unlocked", false}, {"event_type", 0}, {"event_skin", 0},
                       {"upgrade_style", 0}};
    const OJson settings = {{"int", {{"ftue_4_val_basement", 7}, {"ppKeyMagicQuantity", 500}}},
                            {"float", OJson::object()},
                            {"string", {{"basement_data", run.dump()}}}};
    std::ofstream(dir_ / "data" / "settings.json") << settings.dump();
  }
  std::vector<std::string> args = Args();
  args.insert(args.end(), {"--debug", "UI/Tap when shown=BuyButton"});
  Game game(args);
  ASSERT_TRUE(game.Started());
  const bool played = service.WaitUntil(
      [](const std::vector<AnalyticsService::Batch>& batches) {
        const std::vector<OJson> events = EventsOf(batches, 200);
        return CountOf(events, "power_shop", "open_automatically") >= 1 && CountOf(events, "game", "play") >= 1;
      },
      kRunLimit);
  game.StopWithin(std::chrono::seconds(30));
  ASSERT_TRUE(played) << game.Log();
  EXPECT_TRUE(service.Problems().empty());

  const std::vector<OJson> events = service.Events();
  EXPECT_EQ(CountOf(events, "power_shop", "open_automatically"), 1u);
  EXPECT_EQ(CountOf(events, "power_shop", "open_manually"), 0u);
  for (const OJson& e : events) {
    if (!Is(e, "game", "play")) continue;
    EXPECT_TRUE(e.at("l").get<std::string>().starts_with("round_")) << e.at("l");
    ASSERT_TRUE(e.contains("rn")) << e.dump();
    EXPECT_EQ(e.at("rn"), "2") << "the basement floor, not the Orlun one";
    EXPECT_TRUE(e.contains("es")) << e.dump();
  }
  // The Orlun extras reach the shop's events too: the floor and the budget status.
  const auto shop = std::find_if(events.begin(), events.end(), [](const OJson& e) { return Is(e, "power_shop", "open_automatically"); });
  ASSERT_NE(shop, events.end());
  EXPECT_EQ(shop->value("rn", ""), "2") << shop->dump();
  EXPECT_TRUE(shop->contains("bs")) << shop->dump();
}

// A basement run on floor 4 without power and without generator parts, its event from the loopback
// event list: the refill is given up, the round lost, and the upgrade modal's lamp upgrade is the
// start-over choice the service hears, its parts first.
TEST_F(AnalyticsAppTest, ALostBasementRunSendsItsStartOverChoice) {
  ASSERT_FALSE(dir_.empty());
  qftest::DocumentService documents(LoopbackServer::Tls::On);
  qftest::EventsService eventList("orl1");
  eventList.AlsoServeOn(documents.Server());
  qftest::EventsService::Event event;
  event.slug = "basement-upgrade";
  event.bundle = "basement_1_regular";
  event.start = static_cast<std::int64_t>(std::time(nullptr)) - 60;
  event.end = event.start + 48 * 3600;
  event.activePopup = false;
  eventList.SetEvents({event});
  fs::create_directories(dir_ / "data");
  {
    const OJson run = {{"events_slug", "basement-upgrade"}, {"seed", 77}, {"shuffle_id", -1}, {"floor", 4},
                       {"score", 3200}, {"multiplier", 4}, {"best_floor", 4}, {"transition_complete", true},
                       {"hp", 0}, {"gen_parts", 0}, {"checkpoint", true}, {"charger_unlocked", false},
                       {"max_hp", 0}, {"hp_regen", 0}, {"event_type", 2}, {"event_skin", 0}, {"upgrade_style", 0}};
    const OJson settings = {{"int", {{"ftue_4_val_basement", 7}}}, {"float", OJson::object()},
                            {"string", {{"basement_data", run.dump()}}}};
    std::ofstream(dir_ / "data" / "settings.json") << settings.dump();
  }
  std::vector<std::string> args = {"--headless", "--data-dir", (dir_ / "data").string(), "--time-scale", "4",
                                   "--analytics", service.Server().BaseUrl() + "/collect/{project}",
                                   "--server", documents.BaseUrl(), "--server-ca", LoopbackServer::CaFile()};
  for (const char* path : {"GiveUpButton", "ClaimRewardButton", "UpgradeButton", "StartButton"}) {
    args.insert(args.end(), {"--debug", std::string("UI/Tap when shown=") + path});
  }
  Game game(args);
  ASSERT_TRUE(game.Started());
  const bool chosen = service.WaitUntil(
      [](const std::vector<AnalyticsService::Batch>& batches) {
        return CountOf(EventsOf(batches, 200), "settings", "start_over", "lamp_1") >= 1;
      },
      kRunLimit);
  game.StopWithin(std::chrono::seconds(30));
  ASSERT_TRUE(chosen) << game.Log();
  EXPECT_TRUE(service.Problems().empty());

  const std::vector<OJson> events = service.Events();
  EXPECT_EQ(CountOf(events, "settings", "start_over", "lamp_1"), 1u);
  EXPECT_EQ(CountOf(events, "settings", "start_over", "0_parts"), 1u);
  // The choice's events come together: its parts, any capped items, then the upgrade.
  const auto parts = std::find_if(events.begin(), events.end(), [](const OJson& e) { return Is(e, "settings", "start_over", "0_parts"); });
  const auto upgrade = std::find_if(events.begin(), events.end(), [](const OJson& e) { return Is(e, "settings", "start_over", "lamp_1"); });
  ASSERT_LT(parts, upgrade);
  for (auto e = parts + 1; e != upgrade; ++e) {
    EXPECT_TRUE(Is(*e, "settings", "start_over") && e->at("l").get<std::string>().ends_with("_cap")) << e->dump();
  }
  // Nothing in this run spoke of scraps.
  EXPECT_EQ(CountOf(events, "settings", "start_over", "unused_scraps"), 0u);
  EXPECT_EQ(CountOf(events, "settings", "start_over", "hoarding_scraps"), 0u);
}

TEST_F(AnalyticsAppTest, EventsOfARunWhoseServiceWasDownArriveWithTheNextRun) {
  ASSERT_FALSE(dir_.empty());
  service.Decide([](const OJson&) -> std::optional<LoopbackServer::Reply> { return LoopbackServer::Reply::Status(503); });
  std::vector<OJson> refused;
  {
    Game game(Args());
    ASSERT_TRUE(game.Started());
    // Two refused uploads: some events were tried, more wait behind them.
    const bool tried = service.WaitUntil(
        [](const std::vector<AnalyticsService::Batch>& batches) {
          std::size_t uploads = 0;
          for (const auto& b : batches) uploads += b.status == 503 ? 1 : 0;
          return uploads >= 2 * 6;  // each upload is tried six times
        },
        kRunLimit);
    ASSERT_EQ(game.StopWithin(std::chrono::seconds(30)), 0) << game.Log();
    ASSERT_TRUE(tried) << game.Log();
  }
  refused = EventsOf(service.Batches(), 503);
  ASSERT_FALSE(refused.empty());
  // What the quit saved: every event still waiting must arrive. (One whose upload was under way at
  // that moment counts as delivered.)
  std::vector<std::tuple<std::string, std::string, std::string, std::int64_t>> waiting;
  {
    std::ifstream file(dir_ / "data" / "analyticsTrackerEventQueuePPKey.dat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.starts_with("#crc32 ")) text.erase(0, text.find('\n') + 1);
    const OJson saved = OJson::parse(text);
    for (const auto& e : saved.at("list")) {
      if (e.at("status") == 0 || e.at("status") == 1) {
        waiting.emplace_back(FormatForService(e.at("category")), FormatForService(e.at("action")),
                             FormatForService(e.at("label")), e.at("timestampFixed").get<std::int64_t>());
      }
    }
  }
  ASSERT_FALSE(waiting.empty());

  service.Decide({});
  Game game(Args());
  ASSERT_TRUE(game.Started());
  auto key = [](const OJson& e) {
    return std::make_tuple(e.at("c").get<std::string>(), e.at("a").get<std::string>(), e.at("l").get<std::string>(),
                           std::stoll(e.at("t").get<std::string>()));
  };
  const bool delivered = service.WaitUntil(
      [&](const std::vector<AnalyticsService::Batch>& batches) { return EventsOf(batches, 200).size() >= waiting.size(); },
      kRunLimit);
  game.StopWithin(std::chrono::seconds(30));
  ASSERT_TRUE(delivered) << EventsOf(service.Batches(), 200).size() << " of " << waiting.size() << " delivered\n"
                         << game.Log();
  // The saved events lead the second run's uploads, in their order.
  const std::vector<OJson> events = EventsOf(service.Batches(), 200);
  ASSERT_GE(events.size(), waiting.size());
  for (std::size_t i = 0; i < waiting.size(); ++i) EXPECT_EQ(key(events[i]), waiting[i]) << i;
  EXPECT_TRUE(service.Problems().empty());
}

}  // namespace
