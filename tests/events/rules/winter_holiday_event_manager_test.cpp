/*
 * Follows the stored skin chance of a winter event through wins, losses, event ends, player
 * switches and pauses. The chance starts at a default, rises by one with each won round up to a
 * maximum, and is stored as -1 when it is reset. It is kept in player prefs beside the event's
 * slug, and a stored slug that differs from the running one causes a reset at the start. Tests
 * that start several events drop the old manager before they seed the prefs, since its rules use
 * the same storage.
 */
#include "events/rules/winter_holiday_event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/dxl_event_channel.h"
#include "core/bus/application_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "events/events_manager_fixture.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using DashboardEvents::WinterHolidayEventManager;
constexpr std::int64_t kWinterHour = 3600;

// A round result reduced to its type, from which win and loss are derived; scores and card counts
// are zero.
class WinterResult : public IEndGameResult {
 public:
  explicit WinterResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

// A winter event running on the loopback list, its rules made by the events manager.
class WinterHolidayTest : public EventsManagerTest {
 protected:
  WinterHolidayTest() {
    modules.Add(&module);
    WinterHolidayEventManager::Register();
  }
  // The event began 60 seconds ago and length is counted from there. postHours gives it a time
  // after its end in which it is over but not yet gone.
  void Start(std::int64_t length = 48 * kWinterHour, int postHours = 0) {
    auto winter = Running("winter_holidays_2", "winter_holidays", -60, length);
    winter.postHours = postHours;
    service.SetEvents({winter});
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    ASSERT_NE(Rules(), nullptr);
  }
  WinterHolidayEventManager* Rules() {
    return dynamic_cast<WinterHolidayEventManager*>(manager->GetEventInternalManager("winter_holidays"));
  }
  // An empty optional publishes the event with a null result, as for a round that ended without
  // being settled.
  static void EndRound(std::optional<ResultType> result) {
    EventBus::Instance().Publish(GameChannel::BeforeStopGame(result ? std::make_shared<WinterResult>(*result) : nullptr));
  }
  // The fallbacks here and in StoredSlug, -7 and "?", are values the tests never expect, so a
  // missing pref cannot pass for a reset one, which holds -1 or an empty slug.
  static int Stored() { return QFPlayerPrefs::GetPref(WinterHolidayEventManager::winterHolidaySkinChanceKey, -7); }
  static std::string StoredSlug() { return QFPlayerPrefs::GetPref(WinterHolidayEventManager::winterHolidaySlugKey, "?"); }

  TestModuleManager modules;
};

TEST_F(WinterHolidayTest, WonRoundsRaiseTheChanceUpToItsCap) {
  struct Case {
    int defaultChance, max, wins, read, stored;
  };
  // From 20, one win gives 21 and 80 wins give exactly 100; 95 wins stay at 100. A default of 150
  // is above the maximum: it is read as 150 but stored as 100.
  for (const Case& c : {Case{20, 100, 0, 20, 20}, Case{20, 100, 1, 21, 21}, Case{20, 100, 80, 100, 100},
                        Case{20, 100, 95, 100, 100}, Case{150, 100, 0, 150, 100}}) {
    manager.reset();
    QFPlayerPrefs::DeletePref(WinterHolidayEventManager::winterHolidaySkinChanceKey);
    module.winter_holidays_chance_default.OverwriteValue(std::to_string(c.defaultChance));
    module.winter_holidays_chance_max.OverwriteValue(std::to_string(c.max));
    Start();
    // Taken before the rounds are played. The case without wins checks this first read, because by
    // then storage already holds the capped value.
    const int first = Rules()->GetAlternateOrlunItemsSkinChance();
    for (int i = 0; i < c.wins; ++i) EndRound(ResultType::Won);
    EXPECT_EQ(c.wins == 0 ? first : Rules()->GetCurrentProgress(), c.read) << c.wins << " wins";
    EXPECT_EQ(Stored(), c.stored) << c.wins << " wins";
    EXPECT_EQ(Rules()->GetRequiredProgress(), c.max);
  }
}

TEST_F(WinterHolidayTest, LostOrUnsettledRoundsKeepTheChanceButStoreTheSlug) {
  Start();
  EXPECT_EQ(Rules()->GetAlternateOrlunItemsSkinChance(), 20);
  for (const std::optional<ResultType> result : {std::optional<ResultType>(ResultType::Lost), std::optional<ResultType>()}) {
    // The slug is emptied before each round, so finding it again proves that this round stored it.
    QFPlayerPrefs::SetPref(WinterHolidayEventManager::winterHolidaySlugKey, "");
    EndRound(result);
    EXPECT_EQ(Stored(), 20);
    EXPECT_EQ(StoredSlug(), "winter_holidays_2");
  }
  EndRound(ResultType::Won4K);
  EXPECT_EQ(Stored(), 21) << "a win with every card home is a win";
}

// A reset stores -1, and the next win counts from the default again: the second start reaches 21,
// which is 20 plus one.
TEST_F(WinterHolidayTest, TheChanceStartsAgainWhenTheEventStopsRunningOrThePlayerChanges) {
  Start(2 * kWinterHour, 1);
  EndRound(ResultType::Won);
  ASSERT_EQ(Stored(), 21);
  // Dropping the manager while the event is still active stands for quitting, and must not be
  // taken for the event's end.
  manager.reset();
  EXPECT_EQ(Stored(), 21) << "quitting during the event keeps the chance";

  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, false));
  EXPECT_EQ(Stored(), 21) << "only an identity switch resets";
  // The rules alone, as they hear a switch the registry does not drop them for.
  WinterHolidayEventManager alone;
  alone.AddListeners();
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(Stored(), -1);
  alone.RemoveListeners();

  Start(2 * kWinterHour, 1);
  EndRound(ResultType::Won);
  ASSERT_EQ(Stored(), 21);
  // The event began a minute before Start, so a jump by its full length lands past the end but
  // inside the one post hour. Leaving the Active status is enough to reset the chance.
  JumpTo(now + 2 * kWinterHour);
  EXPECT_EQ(Rules(), nullptr) << "the rules go with the Active status";
  EXPECT_EQ(Stored(), -1) << "the event left its Active status";
}

TEST_F(WinterHolidayTest, ANewEventSlugResetsTheStoredChance) {
  struct Case {
    const char* storedSlug;
    int expected;
  };
  // A chance of 55 stored under another slug is reset to -1 at the start; under the running
  // event's own slug it is kept.
  for (const Case& c : {Case{"winter_holidays_1", -1}, Case{"winter_holidays_2", 55}}) {
    manager.reset();
    QFPlayerPrefs::SetPref(WinterHolidayEventManager::winterHolidaySlugKey, c.storedSlug);
    QFPlayerPrefs::SetPref(WinterHolidayEventManager::winterHolidaySkinChanceKey, 55);
    Start();
    EXPECT_EQ(Stored(), c.expected) << c.storedSlug;
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
    EXPECT_EQ(StoredSlug(), "winter_holidays_2") << "a pause stores the running event's slug";
  }
}

TEST_F(WinterHolidayTest, DebugCompleteAndResetSetTheStoredValues) {
  Start();
  Rules()->DebugSetComplete();
  EXPECT_EQ(Stored(), 100);
  // Ending a round stores the slug, so the empty slug checked below has to come from the debug
  // reset.
  EndRound(ResultType::Won);
  Rules()->DebugResetAll();
  EXPECT_EQ(Stored(), -1);
  EXPECT_EQ(StoredSlug(), "");
}

}  // namespace
}  // namespace Quenfold::EventsTest
