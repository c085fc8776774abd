#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "board/board_fixture.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/json.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/run/orlun_shuffles_qf_module.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "support/storage_fixture.h"

namespace Quenfold::OrlunTest {

using BoardTest::TestModuleManager;

// A cloud reply of this game whose custom data is the given object.
inline std::unique_ptr<DXLDocument> Document(Json customData, bool newUser = false) {
  Json game = Json::object();
  game["game_id"] = "quenfold";
  game["custom_data"] = std::move(customData);
  Json data = Json::object();
  data["globals"] = Json::object({{"device_id", "device-1"}});
  data["games"] = Json::array({game});
  data["now"] = 1700000000;
  data["new_user"] = newUser;
  data["dxlId"] = "dxl-1";
  Json reply = Json::object();
  reply["data"] = std::move(data);
  return std::make_unique<DXLDocument>(std::move(reply), "quenfold");
}

// The cloud document manager with the document the test gives it.
class FakeDxlManager : public DXLManager {
 public:
  void Announce() { EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(this)); }
  std::unique_ptr<DXLDocument> document;
  void SetDocument(std::unique_ptr<DXLDocument> d) {
    document = std::move(d);
    currentDocument = document.get();
  }
};

// Fresh stores and bus, a module manager with the Orlun modules, and the shipped level data read again.
class OrlunTest : public StorageTest {
 protected:
  OrlunTest() {
    modules.Add(&score);
    modules.Add(&level);
    modules.Add(&shuffles);
    OrlunResources::SetData(OrlunLevelData::FromResources());
  }
  ~OrlunTest() override { OrlunResources::ResetForTests(); }

  // Forgets the stores in memory after their pending writes, as a restart of the process would.
  void Restart() {
    KeyValueSettings::Flush();
    ResetStores();
  }

  TestModuleManager modules;
  OrlunScoreQFModule score;
  OrlunLevelQFModuleMaster level;
  OrlunShufflesQFModule shuffles;
};

// Records every message of one type published on the master bus.
template <class M>
class Heard {
 public:
  Heard() {
    EventBus::Instance().AddListener<M>(static_cast<const void*>(this), [this](M& e) { messages.push_back(e); });
  }
  ~Heard() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::vector<M> messages;
};

}  // namespace Quenfold::OrlunTest
