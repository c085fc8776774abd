/*
 * Checks when the item skin manager offers the winter skin and with what chance. The skin manager
 * asks the events manager whether the event is active and for its rules, and the rules take the
 * chance from a stored preference. One set of objects serves the whole table of cases, so each
 * case sets its switches afresh and puts back what it took away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/rules/winter_holiday_event_manager.h"
#include "orlun/items/orlun_item_skin_manager.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using DashboardEvents::WinterHolidayEventManager;

// One event, Active or not, and the winter rules while it runs.
class SkinEvents : public DashboardEventsManager {
 public:
  // Gives null once the rules have been moved out of winter, which is how a case runs without
  // them.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return bundle == "winter_holidays" ? winter.get() : nullptr;
  }
  // Returns the event even while active is false, so in that case IsEventActive alone tells that
  // it is over.
  const DashboardEvent* GetActiveEvent() const override { return &event; }
  bool IsEventActive(std::string_view bundle) const override { return active && bundle == event.functionalityBundle; }
  DashboardEvent event;
  bool active = true;
  std::unique_ptr<WinterHolidayEventManager> winter;
};

class ItemSkinsTest : public EngineTest {};

TEST_F(ItemSkinsTest, TheWinterSkinComesWithTheRunningWinterHolidaysAndTheirChance) {
  DashboardEventsManagerQFModule module;
  SkinEvents events;
  events.event.functionalityBundle = "winter_holidays";
  events.winter = std::make_unique<WinterHolidayEventManager>();
  events.winter->module = &module;
  events.winter->eventsManager = &events;
  // The chance of 35 expected in the running case comes from this preference.
  QFPlayerPrefs::SetPref(WinterHolidayEventManager::winterHolidaySkinChanceKey, 35);
  OrlunItemSkinManager skins;
  skins.eventsManager = &events;

  struct Case {
    const char* name;
    bool active, withRules, override;
    OrlunItemSettings::SkinType skin;
    int chance;
  };
  using Skin = OrlunItemSettings::SkinType;
  // The override needs neither an active event nor rules and gives 100. Without a skin the chance
  // is -1, not 0.
  for (const Case& c : {Case{"running", true, true, false, Skin::WinterHoliday, 35},
                        Case{"no longer Active", false, true, false, Skin::Default, -1},
                        Case{"no rules", true, false, false, Skin::Default, -1},
                        Case{"debug override", false, false, true, Skin::WinterHoliday, 100}}) {
    events.active = c.active;
    std::unique_ptr<WinterHolidayEventManager> kept;
    // Ownership moves out for this case and returns at the end of the loop body; otherwise later
    // cases would have no rules either.
    if (!c.withRules) kept = std::move(events.winter);
    skins.overrideSkin = c.override;
    skins.overrideSkinType = Skin::WinterHoliday;
    EXPECT_EQ(skins.GetAlternateOrlunItemsSkin(), c.skin) << c.name;
    EXPECT_EQ(skins.GetAlternateOrlunItemsSkinChance(), c.chance) << c.name;
    if (kept) events.winter = std::move(kept);
  }
}

}  // namespace
}  // namespace Quenfold
