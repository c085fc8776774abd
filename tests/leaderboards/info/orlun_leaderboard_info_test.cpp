/*
 * Checks which localized text an info panel shows for a leaderboard kind and a running dashboard
 * event, and when the panel hides itself. The kind is handed straight to UpdateInfoText, while the
 * event comes from a stub manager that the fixture publishes as a sticky bus event. A test sets
 * both stubs first and calls UpdateInfoText last, then compares the panel's text with what
 * localization gives for the expected key.
 */
#include "leaderboards/info/orlun_leaderboard_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

using Types = LeaderboardTypes::Types;

class Kind : public ILeaderboardTypes {
 public:
  Types GetCurrentLeaderboardType() const override { return type; }
  Types type = Types::ORLUN_DAILY;
};

class Events : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return active ? &bundle : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override {
    return active ? DashboardEvent::Status::Active : DashboardEvent::Status::Inactive;
  }
  // Slugs are compared whole, so an event matches by its exact name and not by a prefix; with
  // active false nothing matches, whatever the bundle holds.
  bool IsEventActive(std::string_view slug) const override { return active && bundle.functionalityBundle == slug; }
  bool active = false;
  DashboardEvent bundle;
};

class OrlunLeaderboardInfoTest : public StorageTest {
 protected:
  OrlunLeaderboardInfoTest() {
    // The shipped English sheet.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    // The binder writes the resolved string into the Text as it is, which lets Shown() be compared
    // directly with LocalizedString::ToString().
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    modules.Add(&eventsModule);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    panel = platform::CreateUiObject("Info");
    info = panel->AddComponent<OrlunLeaderboardInfo>();
    info->leaderboardInfo = panel->AddComponent<platform::Text>();
  }
  ~OrlunLeaderboardInfoTest() override {
    // The binder and the sticky event outlive a single test and the event carries a pointer to
    // this fixture's member, so leaving them behind would hand the next test a dead manager.
    UITextExtension::SetBinder({});
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
  }
  std::string Shown() { return info->leaderboardInfo->GetText(); }

  TestModuleManager modules;
  DashboardEventsManagerQFModule eventsModule;
  Events events;
  Kind kind;
  platform::SceneObject* panel = nullptr;
  OrlunLeaderboardInfo* info = nullptr;
};

TEST_F(OrlunLeaderboardInfoTest, ThePanelStatesTheRulesOfTheBoardInView) {
  struct Case {
    const char* name;
    Types type;
    const char* event;
    const char* key;
    LocalizationDictionary replacements;
  };
  const std::vector<Case> cases = {
      {"a daily board", Types::ORLUN_DAILY, "", "LEADERBOARD_INFO_DAILY", {}},
      {"a daily board during make your fame", Types::ORLUN_DAILY, "make_your_fame", "LEADERBOARD_INFO_MAKE_YOUR_FAME",
       {{"number", "5"}}},
      {"a daily board during another event", Types::ORLUN_EVENT_DAILY, "multiboost", "LEADERBOARD_INFO_DAILY", {}},
      {"the hall of fame", Types::ORLUN_HOF, "make_your_fame", "LEADERBOARD_INFO_HOF", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kind.type = c.type;
    // An empty slug stands for no running event.
    events.active = *c.event != '\0';
    events.bundle.functionalityBundle = c.event;
    info->UpdateInfoText(&kind);
    const std::string expected = c.replacements.empty() ? LocalizedString::Get(c.key).ToString()
                                                        : LocalizedString::Get(c.key, c.replacements).ToString();
    EXPECT_EQ(Shown(), expected);
    // Equality alone would also hold if both sides resolved to an empty string.
    EXPECT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().find("##"), std::string::npos);
  }
  // Looks at the text of the last case, so the hall of fame has to stay last in the table.
  EXPECT_NE(Shown().find("Hall of Fame"), std::string::npos);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(OrlunLeaderboardInfoTest, AHallOfFameHidesThePanelDuringABasementEvent) {
  kind.type = Types::ORLUN_HOF;
  events.active = true;
  events.bundle.functionalityBundle = "basement_1_regular";
  info->UpdateInfoText(&kind);
  // The panel is new and got no earlier text, so the empty string shows that the hidden path puts
  // no rules into it.
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace Quenfold
