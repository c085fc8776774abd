#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/move_direction.h"
#include "platform/maths/vector.h"
#include "ui/main_player_input_channel.h"

namespace Quenfold {

class IEventBus;

// Reads a remote or a controller once a frame and says what it saw as MainPlayerInputChannel
// messages on a bus of its own, the dashboard bus, which the focus dashboard on the same object
// listens to. Created on or off by ShouldActivate; while on, Process runs every frame.
class DashboardControllerBase : public QFBehaviour {
 public:
  static constexpr const char* TAG = "DashboardControllerBase";

  // Made on first use.
  IEventBus& DashboardBus();

  virtual void Process() {}
  virtual bool ShouldActivate() { return true; }

  void Move(platform::MoveDirection direction);
  void Swipe(platform::MoveDirection direction);
  void Drag(platform::Vector2 direction, platform::Vector2 normalizedDirection);
  // Publishes Submit in that state; the action name is always "Submit".
  void Submit(QFInput::ButtonState state, const std::string& actionName);
  void Cancel();
  void ButtonEvent(QFInput::ButtonState state, const std::string& actionName);

  bool enableLogging = false;

 protected:
  void Awake() override;
  void Update() override;
  void DebugLine(const std::string& line) const;

 private:
  std::shared_ptr<IEventBus> dashboardBus;
};

}  // namespace Quenfold
