#pragma once

#include <string_view>

#include "core/util/debug_log.h"
#include "core/util/type_name.h"
#include "platform/system/application.h"

namespace Quenfold {

// The base of configuration assets and modules. Their values come with the build's resource
// files; every setter first calls RejectChange, so nothing changes them while the game runs.
class ConfigBase {
 public:
  static constexpr const char* kRejectChangeMessage = "Cannot modify values at runtime";

  virtual ~ConfigBase() = default;

  // Throws "Cannot modify values at runtime". The game is always running here: assets are read
  // from their files by the loaders, which set the fields directly.
  static void RejectChange();

  // The debug log line, in development builds.
  template <class... T>
  void Log(std::string_view what, const T&... some) const {
    if (platform::Application::IsDebugBuild()) DebugLog::Write(what, {ToText(some)...});
  }
  // The same with the asset's class name as the label.
  template <class... T>
  void LogWithClassName(const T&... some) const {
    Log(ShortTypeName(typeid(*this)), some...);
  }
  void LogJson() const {}
};

}  // namespace Quenfold
