/*
 * Holds two components built on the list of joystick names. One turns that list into a connected
 * flag and a name, and logs pad input. The other compares the list with the enabled state of a
 * controller component it holds by handle, and switches that component to match.
 */
#include "ui/input/dashboard_controller_generic_controller.h"

#include <fmt/format.h>

#include <cstddef>

#include "core/util/logger.h"
#include "platform/input/input.h"

namespace Quenfold {

using platform::Input;

bool DashboardControllerGenericController::ShouldActivate() {
  const auto& names = Input::GetJoystickNames();
  if (enableLogging) {
    Logger::Info(names.empty() ? std::string("Found no controllers") : fmt::format("Found {} controllers", names.size()));
  }
  // Acts only on a change between no controller and some, so asking again with the list still
  // filled changes nothing.
  if (!connected && !names.empty()) {
    connected = true;
    controllerName = names.front();
    if (enableLogging) Logger::Info("Controller connected " + controllerName);
  } else if (connected && names.empty()) {
    // controllerName keeps its value, so the log can say which controller went.
    connected = false;
    if (enableLogging) Logger::Info("Controller disconnected " + controllerName);
  }
  return true;
}

void DashboardControllerGenericController::Process() {
  // Everything below only logs, so without logging the axes are not read.
  if (!enableLogging) return;
  for (const char* axis : {"Vertical", "LeftStickY"}) {
    if (const float v = Input::GetAxis(axis); v != 0.0f) Logger::Info(fmt::format("vertical = {}", v));
  }
  for (const char* axis : {"Horizontal", "LeftStickX"}) {
    if (const float v = Input::GetAxis(axis); v != 0.0f) Logger::Info(fmt::format("horizontal = {}", v));
  }
  static constexpr const char* kPad[] = {"4 left dpad", "5 right dpad", "6 up dpad", "7 down dpad"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Names and buttons run in step: i = 2 reads button 6 and logs "6 up dpad".
    if (Input::GetJoystickButtonUp(static_cast<int>(4 + i))) Logger::Info(kPad[i]);
  }
}

// What it looks at changes the scene's count: the controller switched on or off or destroyed, and
// a game controller coming or going. It sleeps in between.
DashboardControllerKeeper::DashboardControllerKeeper(DashboardControllerBase* controller) : controller_(controller) {
  RunOnlyWhenSceneChanges();
}

bool DashboardControllerKeeper::ControllerWanted() {
#ifdef QF_DEVELOPMENT_BUILD
  return true;
#else
  return !Input::GetJoystickNames().empty();
#endif
}

void DashboardControllerKeeper::Update() {
  DashboardControllerBase* controller = controller_.Get();
  if (controller == nullptr) return;
  const bool wanted = ControllerWanted();
  // This overrules what ShouldActivate answered in Awake: a controller that starts off is turned
  // on here once wanted.
  if (controller->Enabled() != wanted) controller->SetEnabled(wanted);
}

}  // namespace Quenfold
