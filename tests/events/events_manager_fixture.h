/*
 * Provides the shared fixture for tests that run the server events manager against a loopback
 * events service. The fixture owns the service, the clock, the user and document managers, and the
 * manager under test, and it records the bus messages the manager causes in plain vectors and
 * counters. A test usually sets up the service, calls Make() and Announce(), then uses Refresh(),
 * Advance() or JumpTo() and reads the records. The helpers keep server time and frame time in
 * step, because event status depends on the clock while countdowns run on frames.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/timestamp_manager.h"
#include "core/util/invariant_text.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "leaderboards/leaderboard_types.h"
#include "support/net/events_service.h"
#include "support/net/net_fixture.h"

namespace Quenfold::EventsTest {

// Uses the status as an index, so the names must stay in the enum's order, from Inactive at 0 to
// Finished at 4.
inline std::string StatusName(DashboardEvent::Status status) {
  static const char* const kNames[] = {"Inactive", "PreEvent", "Active", "PostEvent", "Finished"};
  return kNames[static_cast<int>(status)];
}

// Builds the path part from the configured project code name in lower case, so the service listens
// where the manager will ask.
inline std::string ProjectPath() {
  return InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
}

class DailyBoard : public ILeaderboardTypes {
 public:
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return LeaderboardTypes::Types::ORLUN_DAILY; }
};

// A rule manager that counts what the registry does with it.
class CountingRules : public IDashboardEventInternalManager {
 public:
  // Lives outside the rules objects and is held by reference, so the freed count can still be read
  // after they are gone. The Counts object must therefore outlive every CountingRules that uses
  // it.
  struct Counts {
    int made = 0, removed = 0, freed = 0;
  };
  CountingRules(std::string bundle, Counts& counts) : bundle_(std::move(bundle)), counts_(counts) { ++counts_.made; }
  ~CountingRules() override { ++counts_.freed; }
  void AddListeners() override {}
  void RemoveListeners() override { ++counts_.removed; }
  std::string GetManagerEventBundle() override { return bundle_; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

 private:
  std::string bundle_;
  Counts& counts_;
};

// The events manager against the game API on a loopback server, on the test clock: server time
// and frames move together. The services it waits for are announced by Announce().
class EventsManagerTest : public NetTest {
 protected:
  static constexpr const char* kGame = "quenfold";

  // The API base, clock and user manager are in place before a test can call Make(). The listeners
  // are registered here too, so messages sent while the manager is being constructed are also
  // recorded.
  EventsManagerTest() : service(ProjectPath()) {
    UseApiBase(service.BaseUrl());
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    UserManager::SetInstance(&users);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(this, [this](auto&) { ++announced; });
    bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](DashboardEventsChannel::EventStatusChanged& e) {
      // Asks a copy for its status at the test's current time, so that recording a change leaves
      // the manager's own event alone. An entry reads like "slug:Active".
      DashboardEvent copy(*e.dashboardEvent);
      changes.push_back(e.dashboardEvent->slug + ":" + StatusName(copy.GetCurrentStatus(now)));
    });
    bus.AddListener<DashboardEventsChannel::EventCompletedByUser>(
        this, [this](DashboardEventsChannel::EventCompletedByUser& e) { completed.push_back(e.dashboardEvent->slug); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](CurrenciesChannel::UpdateCurrencyByName& e) {
      paid.emplace_back(e.currency, e.quantity);
    });
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(
        this, [this](DxlEventChannel::CustomDataUpdated& e) { documentWrites.emplace_back(e.key, e.data); });
    bus.AddListener<DxlEventChannel::RemoveCustomData>(
        this, [this](DxlEventChannel::RemoveCustomData& e) { documentRemovals.push_back(e.key); });
    bus.AddListener<StickyChannel::SplashFinishedLoading>(this, [this](auto&) { ++splashReleased; });
  }

  // The manager goes first, while the user manager and clock it may use still exist. The internal
  // manager factories are static and would otherwise carry over into the next test.
  ~EventsManagerTest() override {
    manager.reset();
    ServerDashboardEventsManager::ClearInternalManagerFactories();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    UserManager::SetInstance(nullptr);
    timestamps.reset();
  }

  // Destroys the manager before the base class takes the network down, so no manager is left
  // running over a closed network. The reset in the destructor then finds nothing to do.
  void TearDown() override {
    manager.reset();
    NetTest::TearDown();
  }

  // On a second call the new manager is constructed before the old one is destroyed, so both exist
  // for a moment. Call manager.reset() first where a test needs a clean restart.
  ServerDashboardEventsManager& Make() {
    manager = std::make_unique<ServerDashboardEventsManager>(&module);
    return *manager;
  }
  // Announces the document manager and the leaderboard types as sticky messages. Keeping this
  // apart from Make() lets a test look at the manager while it still waits for them.
  void Announce() {
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&dxl));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&board));
  }
  // Pumps until no request is in flight and returns what PumpUntil reports. With no manager the
  // condition holds from the start.
  bool Settle() { return PumpUntil([this] { return manager == nullptr || !manager->requestInprogress; }); }
  // Asks for the list and waits for the answer.
  bool Refresh(bool force = true) {
    EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventsDataFromServer(force));
    return Settle();
  }
  // Server time and game time pass together, a second a frame.
  void Advance(std::int64_t seconds) {
    // The clock moves before the frame, so code running in that tick already sees the new second.
    for (std::int64_t i = 0; i < seconds; ++i) {
      SetUnixTime(now += 1);
      engine().Tick(1.0f);
    }
  }
  // Large steps: server time and game time jump together to that server time, in two frames.
  void JumpTo(std::int64_t target) {
    // Going 100 seconds ahead gives one tick of 99 and one of 1, and going 1 second ahead gives
    // just the last tick. The closing one-second frame lets the game react right at the target
    // time. A target that is not in the future does nothing.
    const std::int64_t step = target - now;
    if (step <= 0) return;
    if (step > 1) {
      SetUnixTime(now += step - 1);
      engine().Tick(static_cast<float>(step - 1));
    }
    SetUnixTime(now += 1);
    engine().Tick(1.0f);
  }

  // With the defaults the event began 60 seconds ago and lasts 48 hours, so it is running with 47
  // hours and 59 minutes left. A positive fromNow makes it start later, and length is counted from
  // the start, not from now.
  qftest::EventsService::Event Running(std::string slug, std::string bundle, std::int64_t fromNow = -60,
                               std::int64_t length = 48 * 3600) const {
    qftest::EventsService::Event event;
    event.slug = std::move(slug);
    event.bundle = std::move(bundle);
    event.start = now + fromNow;
    event.end = event.start + length;
    return event;
  }

  // Reads the manager's list directly, so Make() must have been called before.
  std::vector<std::string> Slugs() const {
    std::vector<std::string> slugs;
    for (const auto& event : manager->allDashboardEvents.list) slugs.push_back(event->slug);
    return slugs;
  }
  // Waits for the manager's pending writes and then reads through a newly created store, so the
  // result is what was really stored and not what the manager has in memory. An empty vector means
  // either nothing stored or an empty list.
  std::vector<std::string> StoredSlugs() {
    if (manager) manager->eventsStorage->WaitForWrites();
    auto store = DashboardEventsStorage::Create<DashboardEventsStorage>();
    std::vector<std::string> slugs;
    if (auto stored = store->GetDashboardEventsFromStorage()) {
      for (const auto& event : stored->list) slugs.push_back(event->slug);
    }
    return slugs;
  }
  // A cloud document of this game whose custom data is `custom`.
  static std::unique_ptr<DXLDocument> Document(Json custom) {
    // Nests the custom data under a game entry whose game_id equals the kGame passed to
    // DXLDocument, so that the document can find its own game.
    Json game = Json::object({{"game_id", kGame}, {"custom_data", std::move(custom)}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                              {"games", Json::array({game})},
                              {"now", 1700000000},
                              {"new_user", false},
                              {"dxlId", "dxl-1"}});
    return std::make_unique<DXLDocument>(Json::object({{"data", data}}), kGame);
  }
  // Builds the custom data for a user who has already completed events. The slugs are passed as
  // one string, in the form the document stores them.
  static Json Completed(const std::string& slugs) {
    return Json::object({{"dashboard_events_data", Json::object({{"version", 1}, {"completed_slugs", slugs}})}});
  }
  // Picks the completed-slug strings out of the recorded document writes, oldest first, and skips
  // writes under other keys. Each entry is the full value of one write, so repeated writes stay
  // visible.
  std::vector<std::string> CompletedSlugWrites() const {
    std::vector<std::string> slugs;
    for (const auto& [key, data] : documentWrites) {
      if (key == "dashboard_events_data") slugs.push_back(data.at("completed_slugs").get<std::string>());
    }
    return slugs;
  }

  // The test's own idea of server time. Advance() and JumpTo() change it together with the fake
  // clock; setting the clock directly would leave it behind.
  std::int64_t now = kDefaultUnixTime;
  qftest::EventsService service;
  // Declared before the manager, which is given its address, so it is destroyed after it.
  DashboardEventsManagerQFModule module;
  std::unique_ptr<TimestampManager> timestamps;
  UserManager users;
  DXLManager dxl;
  DailyBoard board;
  std::unique_ptr<ServerDashboardEventsManager> manager;

  int announced = 0;
  int splashReleased = 0;
  std::vector<std::string> changes;
  std::vector<std::string> completed;
  std::vector<std::pair<CurrencyName, int>> paid;
  std::vector<std::pair<std::string, Json>> documentWrites;
  std::vector<std::string> documentRemovals;
};

}  // namespace Quenfold::EventsTest
