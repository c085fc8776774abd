/*
 * Builds sample events that can stand in for the server's answer while testing. Each public
 * builder starts from MockupEvent, which fills the common fields and dates, then adds popups,
 * challenge settings or a supply through the small helpers, and returns an event the caller owns.
 * UseMockupServerData is the gate that tells whether the samples are wanted. Most samples have
 * fixed calendar dates, so their state depends on the clock they are compared with.
 */
#include "events/manager/dashboard_events_mockup_server_data.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "core/time/timestamp_manager.h"
#include "platform/maths/random.h"
#include "platform/system/application.h"
#include "platform/frame/clock.h"

namespace Quenfold::DashboardEvents::Testing {

// Off until something sets it. Read it through UseMockupServerData, which also applies the build
// check.
bool DashboardEventsMockupServerData::overrideServerData = false;

namespace {

constexpr std::int64_t kMockupHour = 3600;

// Gives seconds since 1970 in UTC: the date becomes whole days, which dividing by one second turns
// into a plain count. For 2 January 1970, 01:30, that is 86400 + 3600 + 1800 = 91800.
std::int64_t MockupUtc(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return date.time_since_epoch() / seconds{1} + hour * kMockupHour + minute * 60;
}

// Prefers the server's time so that samples agree with the rest of the game, and falls back to the
// platform clock when there is no timestamp manager.
std::int64_t MockupNow() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : platform::Clock::UnixNow();
}

// Lengths in hours, filled by position at the call sites: {1000, 24, 0} means 1000 hours running,
// 24 before and none after. Changing the order of the fields would silently change every sample.
struct MockupTimes {
  int duration;
  int pre;
  int post;
};

std::unique_ptr<DashboardEvent> MockupEvent(const char* name, const char* slug, const char* bundle, std::int64_t start,
                                            MockupTimes hours) {
  auto event = std::make_unique<DashboardEvent>();
  event->name = name;
  event->slug = slug;
  event->functionalityBundle = bundle;
  event->enabled = true;
  // Together with abovePayingStatus this admits all paying groups, the same pair the reader
  // chooses when the server sends no status.
  event->eligiblePayingStatus = PayingStatus::nonPayer;
  event->abovePayingStatus = true;
  event->eligibleLeaderboard = DashboardEvent::EligibleLeaderboard::All;
  event->eligiblePlatforms = std::vector<std::int32_t>{DashboardEvent::kPlatformAndroid, DashboardEvent::kPlatformIPhone};
  event->startDateTime = start;
  event->eventDurationInHours = hours.duration;
  event->preEventDurationInHours = hours.pre;
  event->postEventDurationInHours = hours.post;
  // Keeps the end in step with the duration: 24 hours put it 86400 seconds after the start. A
  // builder that moves the start or end afterwards must keep the two consistent itself.
  event->endDateTime = start + std::int64_t{hours.duration} * kMockupHour;
  return event;
}

// Leaves postEventPopup alone, which suits samples whose time after the event is 0.
void WithPopupsAndLabel(DashboardEvent& event) {
  event.preEventPopup = true;
  event.activeEventPopup = true;
  event.titleLabel = true;
}

void AsBasementSample(DashboardEvent& event) {
  event.preEventPopup = true;
  event.activeEventPopup = true;
  event.postEventPopup = true;
  event.separateLeaderboard = true;
  event.hasFTUE = true;
  event.repeatFTUE = true;
}

// hasEventCompleted is set along with the challenge fields, as these events have a goal that a
// single user can finish.
void IndividualChallenge(DashboardEvent& event, bool daily) {
  event.hasEventCompleted = true;
  event.isChallenge = true;
  event.challengeType = DashboardEvent::ChallengeType::Individual;
  event.isDailyChallenge = daily;
}

// Sets the supply's limits first and then draws a current amount between them, so the number
// differs from one build of the sample to the next.
void CollectiveSupply(DashboardEvent& event, int from, int to) {
  event.isChallenge = true;
  event.challengeType = DashboardEvent::ChallengeType::Collective;
  event.SetLimitedItems_DebugOnly(from, to);
  event.UpdateCurrentLimitedSupply(platform::Random::Range(from, to));
}

// Adds to an individual, non-daily challenge the popups from the active phase onwards and a reward
// notification; preEventPopup is not touched.
void CrossPromoSample(DashboardEvent& event) {
  IndividualChallenge(event, false);
  event.activeEventPopup = true;
  event.completeEventPopup = true;
  event.postEventPopup = true;
  event.hasRewardNotification = true;
}

}  // namespace

// Outside debug builds the flag is not just ignored but cleared, so a value set earlier cannot
// take effect and later direct reads also see false.
bool DashboardEventsMockupServerData::UseMockupServerData() {
  if (!platform::Application::IsDebugBuild()) overrideServerData = false;
  return overrideServerData;
}

// 1000 hours are 41 days and 16 hours, so this sample runs from 21 December 2018, 06:00, to 31
// January 2019, 22:00 UTC.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::MightyMultiplierEvent() {
  auto event = MockupEvent("Mighty Multiplier", "mighty_multiplier_1", "mighty_multiplier", MockupUtc(2018, 12, 21, 6, 0),
                           {1000, 24, 0});
  WithPopupsAndLabel(*event);
  return event;
}

// The one sample dated from the current time: it began 10 seconds ago and is therefore already
// running when it is built.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::MagicAlmightyEvent() {
  const std::int64_t now = MockupNow();
  auto event = MockupEvent("Magic Almighty", "magic_almighty_1", "magic_almighty", now - 10, {24, 24, 24});
  // Replaces the computed end, so the event lasts a full 24 hours from now. Start and end are then
  // 86410 seconds apart, 10 more than the duration in hours gives.
  event->endDateTime = now + 24 * kMockupHour;
  return event;
}

// Has all three phases: a day before 6 June 2018, 09:00, the day that follows it, and a day after
// the end, until 8 June, 09:00.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::TheElevatorEvent() {
  auto event = MockupEvent("The Elevator", "the_elevator_1", "the_elevator", MockupUtc(2018, 6, 6, 9, 0), {24, 24, 24});
  WithPopupsAndLabel(*event);
  return event;
}

std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::MakeYourFameEvent() {
  auto event =
      MockupEvent("Make Your Fame", "make_your_fame_1", "make_your_fame", MockupUtc(2018, 8, 14, 9, 0), {24, 24, 24});
  WithPopupsAndLabel(*event);
  return event;
}

std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::SpecialSaleEvent() {
  auto event =
      MockupEvent("Special Sale", "special_sale_1", "special_sale", MockupUtc(2019, 1, 22, 6, 0), {1000, 24, 0});
  WithPopupsAndLabel(*event);
  return event;
}

// A collective challenge with a supply between 10 and 100. It does not get the popups and label
// that the plain special sale has.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::SpecialSaleLimitedEvent() {
  auto event = MockupEvent("Special Sale Limited", "special_sale_limited_1", "special_sale_limited",
                           MockupUtc(2019, 1, 11, 6, 0), {24, 24, 0});
  CollectiveSupply(*event, 10, 100);
  return event;
}

// Runs for a single hour, from 11:00 to 12:00 UTC, between a day before and a day after. Its
// supply may start from 0, unlike that of the limited sale.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::ZenithOrlunEvent() {
  auto event = MockupEvent("Zenith Orlun", "zenith_orlun_2", "zenith_orlun", MockupUtc(2018, 5, 15, 11, 0), {1, 24, 24});
  event->hasEventCompleted = true;
  event->hasRewardNotification = true;
  CollectiveSupply(*event, 0, 100);
  return event;
}

std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::MultiboostEvent() {
  auto event = MockupEvent("Multiboost", "multiboost_1", "multiboost", MockupUtc(2019, 1, 11, 6, 0), {1000, 24, 0});
  WithPopupsAndLabel(*event);
  return event;
}

// The 72 hours before the start open the early phase on 24 November 2018, 06:00.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::WinterHolidaysEvent() {
  auto event = MockupEvent("Winter Holidays", "winter_holidays_2", "winter_holidays", MockupUtc(2018, 11, 27, 6, 0),
                           {1000, 72, 0});
  IndividualChallenge(*event, false);
  return event;
}

// 240 hours are 10 days, so this daily challenge ends on 24 August 2018, 09:00, having been
// announced from 12 August.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::SpeedClimberEvent() {
  auto event =
      MockupEvent("Speed Climber", "speed_climber_2", "speed_climber", MockupUtc(2018, 8, 14, 9, 0), {240, 48, 0});
  IndividualChallenge(*event, true);
  event->hasRewardNotification = true;
  return event;
}

std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::WinStreakEvent() {
  auto event = MockupEvent("Win Streak", "win_streak_1", "win_streak", MockupUtc(2018, 12, 10, 6, 0), {48, 48, 0});
  IndividualChallenge(*event, true);
  event->hasRewardNotification = true;
  return event;
}

// The slug and the bundle differ on purpose of use: the module's lists are matched against the
// bundle, "basement_1_quick", and would not match the slug "basement_1".
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::BasementEvent() {
  auto event = MockupEvent("Basement", "basement_1", "basement_1_quick", MockupUtc(2019, 1, 14, 6, 0), {1000, 48, 48});
  AsBasementSample(*event);
  return event;
}

// Same flags as BasementEvent but another bundle, which the module's default supported_events does
// not contain; IsSuportedEvent accepts it only when that setting is overridden.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::BasementWithScrapsEvent() {
  auto event = MockupEvent("Basement", "basement_4", "basement_2_quick", MockupUtc(2018, 11, 15, 6, 0), {1000, 48, 48});
  AsBasementSample(*event);
  return event;
}

std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::TrickOrTreat() {
  auto event = MockupEvent("TrickOrTreat", "trick_or_treat_dev", "trick_or_treat_regular", MockupUtc(2018, 10, 9, 6, 0),
                           {1000, 48, 48});
  AsBasementSample(*event);
  return event;
}

// Sets its flags directly instead of using AsBasementSample, which would also turn on the popup
// before the event and a separate leaderboard.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::DetectiveMagic() {
  auto event =
      MockupEvent("DetectiveMagic", "magic_discover_1", "magic_discover", MockupUtc(2018, 11, 9, 6, 0), {1000, 48, 48});
  event->activeEventPopup = true;
  event->postEventPopup = true;
  event->hasFTUE = true;
  event->repeatFTUE = true;
  return event;
}

// The first-time introduction is marked as not repeatable, unlike in the basement samples. The
// event can be completed but is not a challenge.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::TheTreasureHunt() {
  auto event = MockupEvent("TheTreasureHunt", "the_treasure_hunt_1", "the_treasure_hunt", MockupUtc(2019, 1, 11, 6, 0),
                           {1000, 48, 48});
  event->hasEventCompleted = true;
  event->activeEventPopup = true;
  event->postEventPopup = true;
  event->hasFTUE = true;
  event->repeatFTUE = false;
  return event;
}

// The phases around the event last one hour each: the early one opens at 09:10 for a start at
// 10:10 UTC, and the late one closes on 21 September 2018, 03:10.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::TheOrlun() {
  auto event = MockupEvent("The Orlun", "xpromo_challenge_crv_orl", "xpromo_challenge_crv_orl",
                           MockupUtc(2018, 8, 10, 10, 10), {1000, 1, 1});
  CrossPromoSample(*event);
  return event;
}

// The counterpart in the other direction, with the same flags but a day for each phase: it runs
// until 28 September 2018, 07:00, and its late phase ends a day after that.
std::unique_ptr<DashboardEvent> DashboardEventsMockupServerData::TheCravel() {
  auto event = MockupEvent("The Cravel", "xpromo_challenge_orl_crv", "xpromo_challenge_orl_crv",
                           MockupUtc(2018, 9, 27, 7, 0), {24, 24, 24});
  CrossPromoSample(*event);
  return event;
}

}  // namespace Quenfold::DashboardEvents::Testing
