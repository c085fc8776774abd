/*
 * Turns input calls into bus messages: Move, Swipe, Drag, Submit, Cancel and ButtonEvent each
 * publish one message through DashboardBus. Update hands the frame to Process, where a subclass
 * reads its device and makes those calls. Awake settles whether the component starts enabled.
 */
#include "ui/input/dashboard_controller_base.h"

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"

namespace Quenfold {

IEventBus& DashboardControllerBase::DashboardBus() {
  // Whoever asks first, a listener or a publisher, creates the bus, so neither has to wait for the
  // other or for Awake.
  if (!dashboardBus) {
    dashboardBus = EventBus::BusFactory();
    dashboardBus->SetNameForDebug(TAG);
  }
  return *dashboardBus;
}

void DashboardControllerBase::Awake() {
  QFBehaviour::Awake();
  // ShouldActivate is virtual and asked here, after construction, so a subclass's override
  // decides.
  SetEnabled(ShouldActivate());
}

void DashboardControllerBase::Update() { Process(); }

void DashboardControllerBase::DebugLine(const std::string& line) const {
#ifdef QF_DEVELOPMENT_BUILD
  Logger::Info(fmt::format("[{}] {}", TAG, line));
#else
  // Keeps the parameter used where the log line is compiled out; callers still build their string
  // first.
  static_cast<void>(line);
#endif
}

void DashboardControllerBase::Move(platform::MoveDirection direction) {
  if (enableLogging) Logger::Info(std::string("DashboardControllerBase Move ") + platform::MoveDirectionName(direction));
  DashboardBus().Publish(MainPlayerInputChannel::Move(direction));
}

void DashboardControllerBase::Swipe(platform::MoveDirection direction) {
  DebugLine(std::string("Swipe ") + platform::MoveDirectionName(direction));
  DashboardBus().Publish(MainPlayerInputChannel::Swipe(direction));
}

void DashboardControllerBase::Drag(platform::Vector2 direction, platform::Vector2 normalizedDirection) {
  DebugLine(fmt::format("Drag dir:({:.2f}, {:.2f}) normDir: ({:.2f}, {:.2f})", direction.x, direction.y,
                        normalizedDirection.x, normalizedDirection.y));
  DashboardBus().Publish(MainPlayerInputChannel::Drag(direction, normalizedDirection));
}

// The message carries the state alone; actionName is dropped.
void DashboardControllerBase::Submit(QFInput::ButtonState state, const std::string& /*actionName*/) {
  DashboardBus().Publish(MainPlayerInputChannel::Submit(state));
}

void DashboardControllerBase::Cancel() {
  DebugLine("Cancel");
  DashboardBus().Publish(MainPlayerInputChannel::Cancel());
}

void DashboardControllerBase::ButtonEvent(QFInput::ButtonState state, const std::string& actionName) {
  DebugLine("Button " + actionName + " " + QFInput::ButtonStateName(state));
  DashboardBus().Publish(MainPlayerInputChannel::Button(state, actionName));
}

}  // namespace Quenfold
