/*
 * Answers which look the items take, and with what chance, by asking the winter event's rules anew
 * on each call. Both getters share the manager pointer delivered over the bus and the override
 * pair, which is looked at first. Without an override, a missing manager gives the same answers as
 * no event: Default and -1.
 */
#include "orlun/items/orlun_item_skin_manager.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/rules/winter_holiday_event_manager.h"

namespace Quenfold {

OrlunItemSkinManager::OrlunItemSkinManager() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
}

DashboardEvents::WinterHolidayEventManager* OrlunItemSkinManager::WinterRules() const {
  if (eventsManager == nullptr) return nullptr;
  auto* winter = dynamic_cast<DashboardEvents::WinterHolidayEventManager*>(
      eventsManager->GetEventInternalManager(DashboardEvents::WinterHolidayEventManager::kFunctionalityBundle));
  // A failed cast and inactive rules both end as null, so callers need a single test.
  return winter != nullptr && winter->IsWinterHolidayActive() ? winter : nullptr;
}

OrlunItemSettings::SkinType OrlunItemSkinManager::GetAlternateOrlunItemsSkin() const {
  if (overrideSkin) return overrideSkinType;
  return WinterRules() != nullptr ? OrlunItemSettings::SkinType::WinterHoliday : OrlunItemSettings::SkinType::Default;
}

int OrlunItemSkinManager::GetAlternateOrlunItemsSkinChance() const {
  if (overrideSkin) return 100;
  DashboardEvents::WinterHolidayEventManager* winter = WinterRules();
  return winter != nullptr ? winter->GetAlternateOrlunItemsSkinChance() : -1;
}

}  // namespace Quenfold
