#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "core/base/module_manager_lookup.h"
#include "core/modules/iqf_module_manager.h"
#include "core/util/debug_log.h"
#include "core/util/type_name.h"
#include "platform/system/application.h"

namespace Quenfold {

// Hands the error line to the main thread, where Logger::Error writes it.
void LogErrorOnMainThread(std::string error);

// What QFBehaviour and QFModel share: module lookups through a cached module manager (one cache
// for each of the two bases) and the debug log lines labelled with the object's class name.
template <class Owner>
class QFServices {
 public:
  // The build's module of class T; nullptr (logged by the manager) when the build lacks it.
  // Raises "Missing QFModuleManager or not initialized yet." before the manager has started.
  template <class T>
  static T* GetQFModule() {
    return ModuleManager().template GetModuleFromBuild<T>();
  }
  template <class T>
  static bool TryGetQFModule(T*& module) {
    return ModuleManager().TryGetModuleFromBuild(module);
  }
  // A manager that goes away takes itself out of the cache, so no lookup reaches it.
  static void ForgetModuleManager(const IQFModuleManager* manager) {
    if (moduleMaster() == manager) moduleMaster() = nullptr;
  }

  // The debug line "<game time>: <what> <a><b>", in development builds when enabledLogging.
  template <class... A>
  void Log(std::string_view what, const A&... some) const {
    if (Logging()) DebugLog::Write(what, {ToText(some)...});
  }
  // Whether Log writes: a caller with a costly line builds it only then.
  bool Logging() const { return enabledLogging && platform::Application::IsDebugBuild(); }
  // The same with the object's class name as the label.
  template <class... A>
  void LogWithClassName(const A&... some) const {
    Log(ClassName(), some...);
  }
  // LogWithClassName from any thread: the line is written later on the main thread.
  template <class... A>
  void LogThreadSafe(const A&... some) const {
    if (enabledLogging) DebugLog::WriteLater(ClassName(), {ToText(some)...});
  }
  // Logger::Error from any thread, written later on the main thread.
  void LogErrorThreadSafe(std::string error) const { LogErrorOnMainThread(std::move(error)); }

  bool enabledLogging;

 protected:
  explicit QFServices(bool logging) : enabledLogging(logging) {}
  QFServices(const QFServices&) = default;
  QFServices& operator=(const QFServices&) = default;
  // Virtual so that the class name below is the object's own.
  virtual ~QFServices() = default;

  static IQFModuleManager& ModuleManager() {
    if (moduleMaster() == nullptr) moduleMaster() = &RequestModuleManager();
    return *moduleMaster();
  }
  static IQFModuleManager*& moduleMaster() {
    static IQFModuleManager* manager = nullptr;
    return manager;
  }

 private:
  std::string ClassName() const { return ShortTypeName(typeid(*this)); }
};

}  // namespace Quenfold
