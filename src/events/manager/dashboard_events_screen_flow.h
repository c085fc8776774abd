#pragma once

#include "core/base/qf_model.h"

namespace Quenfold {
class DashboardEventsManagerQFModule;
namespace Navigation {
class Node;
}
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// Asks for the event popup once per event status change (and once at start), when the main menu
// is the front modal 0.2 s after the trigger; the popup's node decides whether it really shows.
class DashboardEventsScreenFlow : public QFModel {
 public:
  static constexpr float kDelaySeconds = 0.2f;
  static constexpr const char* kMainMenuFeatureSlug = "MainMenuModal";

  explicit DashboardEventsScreenFlow(DashboardEventsManagerQFModule* eventsModule);
  ~DashboardEventsScreenFlow() override;

  void TryShowDashboardEventPopup();

  bool canShowEventPopup = true;
  Navigation::Node* topNode = nullptr;
  DashboardEventsManagerQFModule* module = nullptr;

 private:
  bool TopIsMainMenu() const;
};

}  // namespace Quenfold::DashboardEvents
