#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module.h"
#include "core/util/exceptions.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

// The first-time tutorial's settings, and the step storage it makes at start-up and announces.
// Inline, so the round and navigation code can read its settings; the storages come from the
// factory that the tutorial code registers.
class FtueQFModule : public QFModule {
 public:
  using StorageFactory = std::function<std::unique_ptr<IFtueStorage>(const std::string& storageId)>;

  FtueQFModule() = default;
  // "default" (the tournament game's flows) or "orlun".
  QFModuleProperty storageId{this, "storageId", "default"};
  // On: the practice round's fixed deal and reward, and the in-round bubbles; off: the intro
  // slides open by themselves while "main" is unfinished.
  QFModuleProperty ftue_v2_enabled{this, "ftue_v2_enabled", true};
  QFModuleProperty first_game_fixed_shuffle_id{this, "first_game_fixed_shuffle_id", 5323};
  QFModuleProperty ai_use_magic_in_first_game{this, "ai_use_magic_in_first_game", false};
  // The magic the practice round pays while "main" is unfinished.
  QFModuleProperty ftue_finished_reward{this, "ftue_finished_reward", 0};
  // The fixed deals of the first five Orlun rounds.
  QFModuleProperty fixed_shuffle_ids{this, "fixed_shuffle_ids", false};
  QFModuleProperty ftue_shuffle_r1{this, "ftue_shuffle_r1", 0};
  QFModuleProperty ftue_shuffle_r1_scenario{this, "ftue_shuffle_r1_scenario", "A"};
  QFModuleProperty ftue_shuffle_r2{this, "ftue_shuffle_r2", 0};
  QFModuleProperty ftue_shuffle_r2_scenario{this, "ftue_shuffle_r2_scenario", "A"};
  QFModuleProperty ftue_shuffle_r3{this, "ftue_shuffle_r3", 0};
  QFModuleProperty ftue_shuffle_r3_scenario{this, "ftue_shuffle_r3_scenario", "A"};
  QFModuleProperty ftue_shuffle_r4{this, "ftue_shuffle_r4", 0};
  QFModuleProperty ftue_shuffle_r4_scenario{this, "ftue_shuffle_r4_scenario", "A"};
  QFModuleProperty ftue_shuffle_r5{this, "ftue_shuffle_r5", 0};
  QFModuleProperty ftue_shuffle_r5_scenario{this, "ftue_shuffle_r5_scenario", "A"};

  // Throws for an id no storage answers to; a disabled module makes its storage but announces none.
  void AtStartApp() override {
    const std::string id = storageId.AsString();
    if (id == "instant") throw InvalidOperationException("instant FTUE storage no longer supported");
    if (id != "default" && id != "orlun") throw InvalidOperationException("FTUEQFModule doesnot know about " + id);
    // Programs without the tutorial's code have no storage to make.
    if (Factory()) storage = Factory()(id);
    if (enabled.AsBool() && storage) {
      EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(storage.get()));
    }
    ModuleLoaded(true);
  }

  // Set once by the tutorial code's registration.
  static StorageFactory& Factory() {
    static StorageFactory factory;
    return factory;
  }

  std::unique_ptr<IFtueStorage> storage;
};

}  // namespace Quenfold
