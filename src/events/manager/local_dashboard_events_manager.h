#pragma once

#include <optional>
#include <string_view>

#include "events/dashboard_events_manager.h"

namespace Quenfold {

// The live events without their server, for the debug menu: no event runs until one is started (by the
// debug menu). It announces itself while it lives, over the server manager.
class LocalDashboardEventsManager : public DashboardEventsManager {
 public:
  static constexpr const char* kSpecialSaleBundle = "special_sale";

  LocalDashboardEventsManager();
  ~LocalDashboardEventsManager() override;

  IDashboardEventInternalManager* GetEventInternalManager(std::string_view /*functionalityBundle*/) override {
    return nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event_ ? &*event_ : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status_; }
  bool IsEventActive(std::string_view bundle) const override {
    return event_ && event_->functionalityBundle == bundle && status_ == DashboardEvent::Status::Active;
  }

  // Runs the event in that phase and tells the game its status changed.
  void StartEvent(DashboardEvent event, DashboardEvent::Status status);
  // The popup of the event's current phase was shown.
  void MarkPopupSeen();

 private:
  std::optional<DashboardEvent> event_;
  DashboardEvent::Status status_ = DashboardEvent::Status::Inactive;
};

}  // namespace Quenfold
