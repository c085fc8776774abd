#pragma once

#include "core/bus/game_event.h"
#include "core/util/exceptions.h"

namespace Quenfold {

class IQFModuleManager;

// Start-up messages of the module manager, on the master bus. None is sticky.
struct QFModuleChannel : GameEvent {
  struct GetModuleManager;
  struct ModulesLoadStarted;
  struct ModulesLoadProgressUpdate;
  struct ModulesLoadFinished;
};

// A request; the live manager fills in itself during the publish.
struct QFModuleChannel::GetModuleManager : QFModuleChannel {
  static constexpr const char* kTwoProvidersMessage = "GetModuleManager two providers answered the same event";

  IQFModuleManager* ModuleManager() const { return moduleManager; }
  // Only one manager may answer.
  void SetModuleManager(IQFModuleManager* manager) {
    if (moduleManager != nullptr) throw InvalidOperationException(kTwoProvidersMessage);
    moduleManager = manager;
  }

 private:
  IQFModuleManager* moduleManager = nullptr;
};

struct QFModuleChannel::ModulesLoadStarted : QFModuleChannel {};

struct QFModuleChannel::ModulesLoadProgressUpdate : QFModuleChannel {
  explicit ModulesLoadProgressUpdate(int percent) : porgressPercent(percent) {}
  int porgressPercent;  // 0 to 100
};

struct QFModuleChannel::ModulesLoadFinished : QFModuleChannel {};

}  // namespace Quenfold
