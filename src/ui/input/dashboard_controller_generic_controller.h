#pragma once

#include <string>

#include "ui/input/dashboard_controller_base.h"

namespace Quenfold {

// Watches for a game controller coming and going, and with logging on reports its stick and
// d-pad; it publishes nothing.
class DashboardControllerGenericController : public DashboardControllerBase {
 public:
  bool ShouldActivate() override;
  void Process() override;

  bool connected = false;
  std::string controllerName;
};

// Keeps a controller component on while a game controller is connected (and always in
// development builds, whose keyboard stands in for one), off otherwise.
class DashboardControllerKeeper : public platform::Component {
 public:
  explicit DashboardControllerKeeper(DashboardControllerBase* controller);

  // A game controller is connected, or this is a development build.
  static bool ControllerWanted();

 protected:
  void Update() override;

 private:
  platform::Handle<DashboardControllerBase> controller_;
};

}  // namespace Quenfold
