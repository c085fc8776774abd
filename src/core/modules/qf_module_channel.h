#pragma once

#include "core/bus/game_event.h"
#include "core/util/exceptions.h"

namespace Quenfold {

class IQFModuleManager;

// Start-up messages of the module manager, on the master bus. None is sticky.
class QFModuleChannel : public GameEvent {
 public:
  class GetModuleManager;
  class ModulesLoadStarted;
  class ModulesLoadProgressUpdate;
  class ModulesLoadFinished;
};

// A request; the live manager fills in itself during the publish.
class QFModuleChannel::GetModuleManager : public QFModuleChannel {
 public:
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

class QFModuleChannel::ModulesLoadStarted : public QFModuleChannel {};

class QFModuleChannel::ModulesLoadProgressUpdate : public QFModuleChannel {
 public:
  explicit ModulesLoadProgressUpdate(int percent) : porgressPercent(percent) {}
  int porgressPercent;  // 0 to 100
};

class QFModuleChannel::ModulesLoadFinished : public QFModuleChannel {};

}  // namespace Quenfold
