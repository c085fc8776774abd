/*
 * Gives basement tests a storage on a controllable world: a server clock, a transition flag, an
 * active event and running scores that a test sets through plain fields. The fixture installs the
 * clock and transition as global instances and listens on the shared event bus, copying the
 * basement's messages into vectors for tests to compare. Nothing is stored or announced until a
 * test calls Start, which builds the storage and then publishes its providers. Calling Start again
 * acts as a restart over the same settings.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "support/storage_fixture.h"

namespace BasementTesting {

using namespace Quenfold;

// Server time that moves only when the test moves it.
class SteppedServerTime : public TimestampManager {
 public:
  bool HasValidTimestamp() override { return true; }
  // The offset stays 0, so `now` is the whole of the server time. Setting it to 1060 from the
  // initial 1000 lets exactly 60 pass.
  std::int64_t GetServerTimestamp() override { return now; }
  std::int64_t GetServerTimestampOffset() override { return 0; }
  std::int64_t now = 1000;
};

class Transition : public BasementTransitionManager {
 public:
  bool IsTransitionToBasementComplete() const override { return complete; }
  bool complete = true;
};

class Events : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  // Replaces the event object, so a pointer taken earlier from GetActiveEvent dangles after this
  // call. `status` is left as the test last set it.
  void Run(const std::string& bundle, const std::string& slug = "basement-slug") {
    event = std::make_unique<DashboardEvent>();
    event->functionalityBundle = bundle;
    event->slug = slug;
  }
  std::unique_ptr<DashboardEvent> event;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

// Overrides nothing, so DXLManager's own behaviour applies; it exists to be announced by Start.
class Cloud : public DXLManager {};

class Scores : public BasementOrlunScores {
 public:
  std::int64_t ScoreCurrentMemory() const override { return running; }
  int OverrideOrlunSeed() const override { return seed; }
  std::int64_t running = 0;
  int seed = -1;
};

// A cloud document of this game whose custom data holds the basement copy, when there is one.
inline std::unique_ptr<DXLDocument> CloudDocument(const std::optional<Json>& basement) {
  Json custom = Json::object();
  // Without a copy the key is absent from custom_data, which stays an empty object; it is not
  // written as null.
  if (basement) custom[BasementPlayerStorage::kSettingsKey] = *basement;
  // The id has to match the one given to DXLDocument below, which names the game this document is
  // read for.
  Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", custom}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1700000000},
                            {"new_user", false},
                            {"dxlId", "dxl-1"}});
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
}

// A started storage of an active run of a "basement_1_flash" event, with its module, server time,
// events manager and cloud manager announced, and the basement messages recorded.
class BasementTest : public StorageTest {
 protected:
  BasementTest() {
    TimestampManager::SetInstance(&clock);
    BasementTransitionManager::SetInstance(&transition);
    events.Run("basement_1_flash");
    IEventBus& bus = EventBus::Instance();
    // The address of `records` identifies these listeners as a group; the destructor removes them
    // by it.
    bus.AddListener<BasementChannel::PowerValueUpdated>(
        &records, [this](BasementChannel::PowerValueUpdated& e) { power.emplace_back(e.oldValue, e.newValue); });
    bus.AddListener<BasementChannel::ScrapsValueUpdated>(
        &records, [this](BasementChannel::ScrapsValueUpdated& e) { scraps.emplace_back(e.oldValue, e.newValue); });
    bus.AddListener<BasementChannel::NewBestFloorReached>(
        &records, [this](BasementChannel::NewBestFloorReached& e) { bestFloors.push_back(e.newFloorReached); });
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(&records, [this](DxlEventChannel::CustomDataUpdated& e) {
      // Updates of other custom data keys are dropped here, while `removals` takes every key, so a
      // test must check which key was removed.
      if (e.key == BasementPlayerStorage::kSettingsKey) copies.push_back(e.data);
    });
    bus.AddListener<DxlEventChannel::RemoveCustomData>(
        &records, [this](DxlEventChannel::RemoveCustomData& e) { removals.push_back(e.key); });
  }
  ~BasementTest() override {
    // The storage goes first, while the clock, transition and listeners still stand. Left to
    // member destruction, it would outlive the two global instances cleared below.
    storage.reset();
    // The bus outlives the fixture and the listeners capture `this`, so they have to go before the
    // vectors do.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&records));
    BasementTransitionManager::SetInstance(nullptr);
    TimestampManager::SetInstance(nullptr);
  }

  // The debounced settings write lands.
  void Settle() { engine().Tick(0.3f); }

  // Made afresh, as at an application start, reading what the settings hold; a write still
  // waiting in the previous storage lands first.
  BasementPlayerStorage& Start() {
    Settle();
    // Released before the next one is made; assignment alone would build the new storage while the
    // old one was still alive.
    storage.reset();
    storage = std::make_unique<BasementPlayerStorage>(&module);
    storage->Start();
    IEventBus& bus = EventBus::Instance();
    // Each message carries the address of a fixture member, so a restart announces the same
    // objects again to the new storage.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(&scores));
    return *storage;
  }

  SteppedServerTime clock;
  Transition transition;
  Events events;
  Cloud cloud;
  Scores scores;
  BasementQFModule module;
  std::unique_ptr<BasementPlayerStorage> storage;
  int records = 0;
  // Pairs are old value, then new value. Start does not clear the recorded lists, so after a
  // restart they still hold what came before it.
  std::vector<std::pair<int, int>> power;
  std::vector<std::pair<int, int>> scraps;
  std::vector<int> bestFloors;
  std::vector<Json> copies;
  std::vector<std::string> removals;
};

}  // namespace BasementTesting
