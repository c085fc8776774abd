/*
 * Holds a timed event's data and works out its phase from the start and end times and the lengths
 * around them. Reads of status are pure apart from a one-entry cache, while setters of the
 * player's flags announce changes on the bus so that others can save or react. StartTimer builds a
 * countdown to the next phase; when it ends, the countdown is detached, the caller's callback runs
 * and EventStatusChanged follows. One countdown serves one phase, so StartTimer has to be called
 * again for the next.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/time/smarter_countdown.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/paying_status.h"
#include "events/dashboard_events_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "orlun/orlun_leaderboard_run.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// An event whose supply start equals its target cannot tell when the supply is gone.
class MalformedEventException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One timed event of the server's list: what the server sent, the player's own flags for it, its
// status by server time (cached for the last second asked) and a countdown to its next change.
// Times are Unix seconds of the server's clock.
class DashboardEvent : public QFModel {
 public:
  enum class Status : std::int32_t { Inactive = 0, PreEvent = 1, Active = 2, PostEvent = 3, Finished = 4 };
  enum class EligibleLeaderboard : std::int32_t { All = 0, Daily = 1, HOF = 2 };
  enum class ChallengeType : std::int32_t { Individual = 0, Collective = 1 };

  // The platform codes of the engine's run-time platforms.
  static constexpr std::int32_t kPlatformEditor = 0;
  static constexpr std::int32_t kPlatformIPhone = 8;
  static constexpr std::int32_t kPlatformAndroid = 11;
  static constexpr std::int32_t kPlatformWeb = 17;

  DashboardEvent() = default;
  // A copy has the same data and flags; its countdown and status cache start empty.
  DashboardEvent(const DashboardEvent& other) : QFModel(other) { CopyData(other); }
  DashboardEvent& operator=(const DashboardEvent& other) {
    if (this != &other) CopyData(other);
    return *this;
  }
  ~DashboardEvent() override = default;

  std::string name;
  std::string slug;
  bool enabled = false;
  std::int64_t startDateTime = 0;
  // The status methods work from endDateTime and do not read this length, so changing it alone
  // moves no phase.
  int eventDurationInHours = 0;
  int preEventDurationInHours = 0;
  int postEventDurationInHours = 0;
  // Tells whether the event can be completed at all; the player's own completion is
  // eventCompletedByUser. SetEventComplete ignores events without it unless told otherwise.
  bool hasEventCompleted = false;
  PayingStatus eligiblePayingStatus = PayingStatus::any;
  EligibleLeaderboard eligibleLeaderboard = EligibleLeaderboard::All;
  std::string functionalityBundle;
  std::int64_t endDateTime = 0;
  bool abovePayingStatus = false;
  // Null before StartTimer, after StopTimer and once the count has ended. The attacher shows the
  // no-event card for an event without one.
  std::unique_ptr<SmarterCountdown> countdown;
  bool preEventPopup = false;
  bool activeEventPopup = false;
  bool completeEventPopup = false;
  bool postEventPopup = false;
  bool titleLabel = false;
  bool isChallenge = false;
  ChallengeType challengeType = ChallengeType::Individual;
  std::optional<std::vector<std::int32_t>> eligiblePlatforms;
  bool hasRewardNotification = false;
  bool isDailyChallenge = false;
  bool separateLeaderboard = false;
  bool hasFTUE = false;
  bool repeatFTUE = false;
  bool limitedItems = false;
  // The direction follows from start and target: a start above the target counts down, a start
  // below it counts up.
  int startingLimitedItems = 0;
  int endingLimitedItems = 0;
  int currentLimitedItems = 0;
  bool eventCompletedByUser = false;
  bool preEventSeen = false;
  bool postEventSeen = false;
  bool activeSeen = false;
  bool completeSeen = false;
  int sessionCountDuringActivePeriod = 0;
  bool eventStartedByUser = false;
  // The status at the last timestamp asked.
  std::optional<std::pair<std::int64_t, Status>> statusCache;

  // Status and time.
  Status GetCurrentStatus(std::int64_t t) {
    // Several callers asking within the same second share one result; another timestamp replaces
    // it.
    if (statusCache && statusCache->first == t) return statusCache->second;
    const std::int64_t pre = std::int64_t{preEventDurationInHours} * 3600;
    const std::int64_t post = std::int64_t{postEventDurationInHours} * 3600;
    Status status = Status::Finished;
    // With a start at 100000 and 2 hours before it, times below 92800 are Inactive and 92800 to
    // 99999 are PreEvent. Without a pre-event phase everything before the start is Inactive.
    if (preEventDurationInHours > 0 && t < startDateTime - pre) {
      status = Status::Inactive;
    } else if (t < startDateTime) {
      status = preEventDurationInHours > 0 ? Status::PreEvent : Status::Inactive;
    } else if (t < endDateTime) {
      // The end itself is no longer Active, but the last second of the post phase still counts:
      // with an end at 200000 and 1 hour after it, 203600 is PostEvent and 203601 is Finished.
      status = Status::Active;
    } else if (postEventDurationInHours > 0 && t <= endDateTime + post) {
      status = Status::PostEvent;
    }
    statusCache = std::make_pair(t, status);
    return status;
  }
  bool IsInPreDuration(std::int64_t t) const {
    // A missing phase has no moments in it, so the answer is false whatever the time.
    if (preEventDurationInHours <= 0) return false;
    return startDateTime - std::int64_t{preEventDurationInHours} * 3600 <= t && t < startDateTime;
  }
  bool IsInPostDuration(std::int64_t t) const {
    if (postEventDurationInHours <= 0) return false;
    return endDateTime <= t && t <= endDateTime + std::int64_t{postEventDurationInHours} * 3600;
  }
  bool IsActive(std::int64_t t) const { return startDateTime <= t && t < endDateTime; }
  bool IsInactive(std::int64_t t) const {
    // With no pre-event phase the inactive time runs right up to the start.
    if (preEventDurationInHours <= 0) return t < startDateTime;
    return t < startDateTime - std::int64_t{preEventDurationInHours} * 3600;
  }
  std::int64_t GetSecondsUntilNextChange(std::int64_t t) const {
    const std::int64_t preStart = startDateTime - std::int64_t{preEventDurationInHours} * 3600;
    const std::int64_t postEnd = endDateTime + std::int64_t{postEventDurationInHours} * 3600;
    // The checks go in time order, so the first boundary still ahead wins. With a start at 100000
    // and 2 hours before it, time 90000 gives 2800 seconds to the pre-event phase and 95000 gives
    // 5000 to the start.
    if (preEventDurationInHours > 0 && t < preStart) return preStart - t;
    if (t < startDateTime) return startDateTime - t;
    if (postEventDurationInHours <= 0) return endDateTime - t;
    // Past the post phase no change is left, and the result is negative: an end at 200000 with 1
    // hour after it gives -3700 at 203700. InitTimer starts nothing for zero or less.
    if (t < endDateTime || t > postEnd) return endDateTime - t;
    return postEnd - t;
  }
  std::int64_t GetSecondsUntilStart(std::int64_t t) const { return startDateTime - t; }
  // The end of the last phase; without a post phase it equals endDateTime.
  std::int64_t GetExpirationDate() const { return endDateTime + std::int64_t{postEventDurationInHours} * 3600; }
  // Counts to the next change of status; at it, the callback runs and EventStatusChanged goes out.
  void StartTimer(std::int64_t t, std::function<void()> callback) { InitTimer(t, std::move(callback)); }
  void StopTimer() {
    // Calling this with no countdown is allowed and does nothing.
    if (countdown == nullptr) return;
    countdown->StopCount();
    // Both listener lists are emptied before the countdown goes, including listeners that others
    // added. Nobody hears a finish, so neither the callback nor EventStatusChanged follows a stop.
    countdown->StatusChanged.clear();
    countdown->StepChanged.clear();
    countdown.reset();
  }

  // Eligibility. A missing storage admits every leaderboard.
  bool IsLeaderboardValid(IOrlunLeaderboardRun* storage) const {
    // HOF admits only players in the hall of fame, and the other restricted value only players
    // outside it.
    if (eligibleLeaderboard == EligibleLeaderboard::All || storage == nullptr) return true;
    const bool inHallOfFame = storage->InHallOfFame();
    return eligibleLeaderboard == EligibleLeaderboard::HOF ? inHallOfFame : !inHallOfFame;
  }
  bool IsLeaderboardValid(LeaderboardTypes::Types type) const {
    if (eligibleLeaderboard == EligibleLeaderboard::All) return true;
    const bool hallOfFame = LeaderboardTypes::IsHOFType(type);
    return eligibleLeaderboard == EligibleLeaderboard::HOF ? hallOfFame : !hallOfFame;
  }
  bool IsPayingStatusValid(PayingStatus status) const {
    // Compares the enum's numbers, so the order of the PayingStatus values matters: a status equal
    // to the required one or above it passes. Otherwise only the exact status does.
    if (abovePayingStatus) return static_cast<int>(status) >= static_cast<int>(eligiblePayingStatus);
    return status == eligiblePayingStatus;
  }
  bool IsPlatformValid(std::int32_t code) const {
    // An event without a platform list is valid nowhere, and an empty list gives the same answer
    // through the loop.
    if (!eligiblePlatforms) return false;
    for (std::int32_t platform : *eligiblePlatforms) {
      if (platform == code) return true;
    }
    return false;
  }
  bool IsSaleEvent() const {
    return functionalityBundle == "special_sale" || functionalityBundle == "special_sale_limited";
  }

  // The player's flags: a setter given true sets a flag still false and announces it.
  void SetUserHasSeenPreEvent(bool seen) {
    // Passing false never clears a flag, and a repeated true publishes nothing, so callers may
    // call this at each display.
    if (!seen || preEventSeen) return;
    preEventSeen = true;
    PublishSeen();
  }
  void SetUserHasSeenPostEvent(bool seen) {
    if (!seen || postEventSeen) return;
    postEventSeen = true;
    PublishSeen();
  }
  void SetUserHasSeenComplete(bool seen) {
    if (!seen || completeSeen) return;
    completeSeen = true;
    PublishSeen();
  }
  void SetUserHasSeenActive(bool seen) {
    if (!seen || activeSeen) return;
    // The flag is set before anything is published, so a listener that calls back in finds it true
    // and stops there.
    activeSeen = true;
    PublishSeen();
    // Only the first sight of the active phase asks for the label, after the save and seen
    // messages.
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventTryShowLabel(this));
  }
  void SetUserStartedEvent(bool value) {
    if (!value || eventStartedByUser) return;
    eventStartedByUser = true;
    // Starting is saved but, unlike the seen flags, sends no DashboardEventSeen.
    EventBus::Instance().Publish(DashboardEventsChannel::SaveEventsOnStorage());
  }
  void IncreaseSessionCount() {
    ++sessionCountDuringActivePeriod;
    EventBus::Instance().Publish(DashboardEventsChannel::SaveEventsOnStorage());
  }
  void SetEventComplete(bool eventCompleted, bool ignoreHasSetting) {
    // Unlike the seen setters this one can also take the completion back, and it saves even when
    // the value stays the same.
    if (!hasEventCompleted && !ignoreHasSetting) return;
    eventCompletedByUser = eventCompleted;
    EventBus::Instance().Publish(DashboardEventsChannel::SaveEventsOnStorage());
  }
  // A phase the event does not have counts as seen, so it never holds back a check for unseen
  // phases.
  bool UserHasSeenPreEvent() const { return !HasPreEvent() || preEventSeen; }
  bool UserHasSeenPostEvent() const { return !HasPostEvent() || postEventSeen; }
  void CopyUserData(const DashboardEvent& fromEvent) {
    // Just the player's state is copied, and nothing is published: a caller that wants it stored
    // must ask for the save. A new player flag has to be added here as well, since CopyData relies
    // on this list.
    eventCompletedByUser = fromEvent.eventCompletedByUser;
    preEventSeen = fromEvent.preEventSeen;
    postEventSeen = fromEvent.postEventSeen;
    activeSeen = fromEvent.activeSeen;
    completeSeen = fromEvent.completeSeen;
    sessionCountDuringActivePeriod = fromEvent.sessionCountDuringActivePeriod;
    eventStartedByUser = fromEvent.eventStartedByUser;
  }
  bool HasPreEvent() const { return preEventDurationInHours != 0; }
  bool HasPostEvent() const { return postEventDurationInHours != 0; }
  bool HasLimitedSupply() const { return limitedItems; }
  int GetCurrentLimitedSupply() const { return currentLimitedItems; }
  int GetLimitedSupplyStartingAmount() const { return startingLimitedItems; }
  int GetLimitedSupplyTarget() const { return endingLimitedItems; }
  bool IsEventCompletedByUser() const { return eventCompletedByUser; }
  bool GetUserHasSeenActive() const { return activeSeen; }
  bool GetUserHasSeenComplete() const { return completeSeen; }
  bool GetUserStartedEvent() const { return eventStartedByUser; }
  int GetSessionCoundDuringActivePeriod() const { return sessionCountDuringActivePeriod; }
  void SetSessionCoundDuringActivePeriod(int count) { sessionCountDuringActivePeriod = count; }

  // Limited supply: stores the value and tells whether the target is reached; raises
  // MalformedEventException when the start equals the target.
  bool UpdateCurrentLimitedSupply(int newValue) {
    // Stored before the comparison, so the new count stays even when the exception is raised.
    currentLimitedItems = newValue;
    // A sale from 100 down to 0 is reached at 0 or less; a shared goal from 0 up to 500 is reached
    // at 500 or more.
    if (startingLimitedItems > endingLimitedItems) return newValue <= endingLimitedItems;
    if (startingLimitedItems < endingLimitedItems) return newValue >= endingLimitedItems;
    throw MalformedEventException(name + " : malformed event, \"Start quantity\" is equal to \"End quantity\"!");
  }
  bool CheckCurrentLimitedSupply() {
    // This check must come first: an event without limited supply has start and target both 0 by
    // default, which would raise the exception.
    if (!HasLimitedSupply()) return false;
    return UpdateCurrentLimitedSupply(currentLimitedItems);
  }
  void SetLimitedItems_DebugOnly(int start, int target) {
    // Leaves currentLimitedItems alone, so the count has to be set separately.
    startingLimitedItems = start;
    endingLimitedItems = target;
    limitedItems = true;
  }

  static ChallengeType GetChallengeType(bool individual) {
    return individual ? ChallengeType::Individual : ChallengeType::Collective;
  }
  void CheckSanity() const {
    // Only an event with its own leaderboard has these needs. The two checks are independent, so
    // one event can report both.
    if (!separateLeaderboard) return;
    if (!activeEventPopup) {
      Logger::DebugException(Exception(slug + " event has separate leaderboard, but is missing active event popup!"));
    }
    // The popup flag alone is not enough: without a post phase there is no time in which the popup
    // could show.
    if (!postEventPopup || !HasPostEvent()) {
      Logger::DebugException(Exception(slug + " event has separate leaderboard, but is missing post event popup!"));
    }
  }

  std::string ToString() const {
    return "DashboardEvent: " + name + " slug: " + slug + " enabled: " + (enabled ? "True" : "False") +
           " functionalityBundle: " + functionalityBundle +
           " countdown: " + (countdown != nullptr ? countdown->GetCurrentStepAsClock("H:M:S") : std::string("null"));
  }

 private:
  void PublishSeen() {
    IEventBus& bus = EventBus::Instance();
    // The save request goes out before the seen message, and the flag is already set for both.
    bus.Publish(DashboardEventsChannel::SaveEventsOnStorage());
    bus.Publish(DashboardEventsChannel::DashboardEventSeen(this));
  }
  void InitTimer(std::int64_t t, std::function<void()> callback) {
    // Both early returns come before StopTimer, so a call with nothing to count drops its callback
    // and leaves a running countdown as it was.
    if (GetCurrentStatus(t) == Status::Finished) return;
    const std::int64_t seconds = GetSecondsUntilNextChange(t);
    if (seconds <= 0) return;
    StopTimer();
    countdown = std::make_unique<SmarterCountdown>("Timer_" + functionalityBundle, std::nullopt);
    // The countdown takes an int, so a wait beyond 2147483647 seconds is cut to that value instead
    // of wrapping to a negative one.
    countdown->countToSeconds = seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds);
    countdown->periodsDisplayCount = 2;
    // Remembered so that the listener can tell its own countdown from one that has since replaced
    // it.
    SmarterCountdown* counting = countdown.get();
    countdown->StatusChanged.push_back(
        [this, counting, callback = std::move(callback)](SmarterCountdown::Status status) {
          // Other status changes are ignored, and so is a finish from a countdown the event no
          // longer holds.
          if (status != SmarterCountdown::Status::Finished || countdown.get() != counting) return;
          // The countdown raising this call must outlive it: it goes at the end of the frame.
          std::shared_ptr<SmarterCountdown> finished(countdown.release());
          finished->StatusChanged.clear();
          finished->StepChanged.clear();
          // The callback's body is empty: its capture is what keeps the countdown alive until the
          // call has run.
          platform::DelayedCall(
              0.0f, [finished] {}, true);
          const std::function<void()> next = callback;
          // Runs before the message below, with countdown already null, so it can start the next
          // phase's timer and listeners then find the event counting again.
          if (next) next();
          EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged(this));
        });
    // Started last, when the listener is in place, so that even an immediate finish is heard.
    countdown->StartCount();
  }
  void CopyData(const DashboardEvent& other) {
    // Fields are listed by hand because the countdown cannot be copied; a new data field must be
    // added here or copies lose it.
    name = other.name;
    slug = other.slug;
    enabled = other.enabled;
    startDateTime = other.startDateTime;
    eventDurationInHours = other.eventDurationInHours;
    preEventDurationInHours = other.preEventDurationInHours;
    postEventDurationInHours = other.postEventDurationInHours;
    hasEventCompleted = other.hasEventCompleted;
    eligiblePayingStatus = other.eligiblePayingStatus;
    eligibleLeaderboard = other.eligibleLeaderboard;
    functionalityBundle = other.functionalityBundle;
    endDateTime = other.endDateTime;
    abovePayingStatus = other.abovePayingStatus;
    preEventPopup = other.preEventPopup;
    activeEventPopup = other.activeEventPopup;
    completeEventPopup = other.completeEventPopup;
    postEventPopup = other.postEventPopup;
    titleLabel = other.titleLabel;
    isChallenge = other.isChallenge;
    challengeType = other.challengeType;
    eligiblePlatforms = other.eligiblePlatforms;
    hasRewardNotification = other.hasRewardNotification;
    isDailyChallenge = other.isDailyChallenge;
    separateLeaderboard = other.separateLeaderboard;
    hasFTUE = other.hasFTUE;
    repeatFTUE = other.repeatFTUE;
    limitedItems = other.limitedItems;
    startingLimitedItems = other.startingLimitedItems;
    endingLimitedItems = other.endingLimitedItems;
    currentLimitedItems = other.currentLimitedItems;
    CopyUserData(other);
  }
};

}  // namespace Quenfold
