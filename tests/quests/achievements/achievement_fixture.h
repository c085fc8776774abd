/*
 * Gives the achievement tests a manager built from authored goals, a cloud document to merge, and
 * recorders for what goes over the event bus. Start replaces the manager, Report sends it progress
 * over the bus, and Find and StoredList read the result from memory and from the file. The
 * manager, the recorders and the fixture share the one global bus, so each listener is taken off
 * it again when its owner goes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "quests/achievements/achievement_manager_with_dxl.h"
#include "quests/achievements/achievement_qf_module.h"
#include "support/storage_fixture.h"

namespace Quenfold::AchievementTest {

// Every message of one type published on the master bus.
template <class M>
class Heard {
 public:
  // The object's own address is the listener's key, so the destructor removes exactly this
  // recorder's listeners. Copying is deleted because the lambda keeps pointing at the original.
  Heard() {
    EventBus::Instance().AddListener<M>(static_cast<const void*>(this), [this](M& e) { messages.push_back(e); });
  }
  ~Heard() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::vector<M> messages;
};

// An authored goal: "<condition name>_<amount>" rewarding an item, or magic when no item is given.
inline Achievement Goal(AchievementCondition condition, std::int64_t amount, std::string item = "item") {
  const std::string name = AchievementConditions::Info(condition).name;
  const bool magic = item.empty();
  return Achievement(name + "_" + std::to_string(amount), 0, "TITLE", "", condition, amount, item,
                     magic ? CurrencyName::Magic : CurrencyName::None, magic ? 5 : 0);
}

// A cloud document whose achievements entry holds the ids.
class AchievementCloud : public DXLManager {
 public:
  // Each call replaces the document, so a pointer taken from currentDocument earlier is dangling
  // afterwards and has to be read again.
  void Load(const std::string& unlockedIds) {
    Json custom = Json::object();
    custom[AchievementManagerWithDXL::kCloudKey] = Json::object({{"version", 1}, {"unlocked_ids", unlockedIds}});
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", custom}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                              {"games", Json::array({game})},
                              {"now", 1700000000},
                              {"new_user", false},
                              {"dxlId", "player"}});
    document = std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
    currentDocument = document.get();
  }
  std::unique_ptr<DXLDocument> document;
};

class AchievementManagerTest : public StorageTest {
 protected:
  AchievementManagerTest() {
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      // Other keys travel in the same message type, so they are filtered out here.
      if (e.key == AchievementManagerWithDXL::kCloudKey) cloudData.push_back(e.data);
    });
  }
  ~AchievementManagerTest() override {
    // The manager goes while the bus and the module are still there. The sticky provider is
    // removed too, or the next test's manager would be handed a document manager that no longer
    // exists.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(this);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }

  AchievementManagerWithDXL& Start(std::vector<Achievement> authored) {
    // The old manager is destroyed before the new one is built, so two never listen to the same
    // reports. References returned by an earlier Start are invalid from here on.
    manager.reset();
    AchievementCollection collection;
    collection.Achievements = std::move(authored);
    manager = std::make_unique<AchievementManagerWithDXL>(&module, std::move(collection));
    return *manager;
  }
  std::shared_ptr<Achievement> Find(const std::string& id) const {
    for (const auto& a : manager->GetAchievements()) {
      if (a->id == id) return a;
    }
    // Null for an unknown id; the tests dereference the result directly, so an id they pass has to
    // be in the list.
    return nullptr;
  }
  // The ids of a list, in its order.
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Achievement>>& list) {
    std::vector<std::string> ids;
    for (const auto& a : list) ids.push_back(a->id);
    return ids;
  }
  static void Report(AchievementCondition condition, std::int64_t value, bool fromStartUp = false) {
    EventBus::Instance().Publish(AchievementChannel::AchievementConditionChanged(condition, value, 0, fromStartUp));
  }
  // The file as the next process would read it, after the writes in flight.
  std::vector<Achievement> StoredList() {
    manager->Storage().Flush();
    // A reader of its own sees what is in the file, not what the manager holds in memory. A file
    // that can't be loaded gives an empty list.
    AchievementStorage reader;
    auto stored = reader.LoadFile();
    return stored ? stored->list : std::vector<Achievement>{};
  }

  // The manager keeps a pointer to this module, so it is declared first and outlives the manager.
  AchievementQFModule module;
  std::unique_ptr<AchievementManagerWithDXL> manager;
  std::vector<Json> cloudData;
};

}  // namespace Quenfold::AchievementTest
