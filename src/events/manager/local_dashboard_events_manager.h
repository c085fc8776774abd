#pragma once

#include <optional>
#include <string_view>

#include "events/dashboard_events_manager.h"

namespace Quenfold {

// Stand-in: the live events without their server. No event runs until one is started (by the
// debug menu); the dashboard events grow the real manager. It announces itself while it lives.
class LocalDashboardEventsManager : public DashboardEventsManager {
 public:
  static constexpr const char* kSpecialSaleBundle = "special_sale";

  LocalDashboardEventsManager();
  ~LocalDashboardEventsManager() override;

  DashboardEventInternalManager* GetEventInternalManager(std::string_view /*functionalityBundle*/) override {
    return nullptr;
  }
  const DashboardEventBundle* GetActiveEvent() const override { return event_ ? &*event_ : nullptr; }
  DashboardEventStatus GetActiveEventStatus() const override { return status_; }
  bool IsEventActive(std::string_view bundle) const override {
    return event_ && event_->functionalityBundle == bundle && status_ == DashboardEventStatus::Active;
  }

  // Runs the event in that phase and tells the game its status changed.
  void StartEvent(DashboardEventBundle event, DashboardEventStatus status);
  // The popup of the event's current phase was shown.
  void MarkPopupSeen();

 private:
  std::optional<DashboardEventBundle> event_;
  DashboardEventStatus status_ = DashboardEventStatus::Inactive;
};

}  // namespace Quenfold
