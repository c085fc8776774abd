#pragma once

#include "support/engine_fixture.h"

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/util/logger.h"

// An engine test with the core framework's process-wide state fresh: a new master bus, no cached
// module manager, configuration assets read again and the logger's build flags read again.
class CoreTest : public EngineTest {
 protected:
  CoreTest() { ResetCore(); }
  ~CoreTest() override { ResetCore(); }

  static void ResetCore() {
    Quenfold::EventBus::ResetForTests();
    Quenfold::QFBehaviour::ResetForTests();
    Quenfold::QFModel::ResetForTests();
    Quenfold::ConfigManager::ResetForTests();
    Quenfold::Logger::ResetForTests();
  }
};
