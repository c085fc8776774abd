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

#include "core/util/json.h"

#include "core/base/qf_model.h"
#include "core/time/smarter_countdown.h"
#include "economy/paying_status.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

class IOrlunLeaderboardRun;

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
  int eventDurationInHours = 0;
  int preEventDurationInHours = 0;
  int postEventDurationInHours = 0;
  bool hasEventCompleted = false;
  PayingStatus eligiblePayingStatus = PayingStatus::any;
  EligibleLeaderboard eligibleLeaderboard = EligibleLeaderboard::All;
  std::string functionalityBundle;
  std::int64_t endDateTime = 0;
  bool abovePayingStatus = false;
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
  Status GetCurrentStatus(std::int64_t t);
  bool IsInPreDuration(std::int64_t t) const;
  bool IsInPostDuration(std::int64_t t) const;
  bool IsActive(std::int64_t t) const { return startDateTime <= t && t < endDateTime; }
  bool IsInactive(std::int64_t t) const;
  std::int64_t GetSecondsUntilNextChange(std::int64_t t) const;
  std::int64_t GetSecondsUntilStart(std::int64_t t) const { return startDateTime - t; }
  std::int64_t GetExpirationDate() const { return endDateTime + std::int64_t{postEventDurationInHours} * 3600; }
  // Counts to the next change of status; at it, the callback runs and EventStatusChanged goes out.
  void StartTimer(std::int64_t t, std::function<void()> callback);
  void StopTimer();

  // Eligibility. A missing storage admits every leaderboard.
  bool IsLeaderboardValid(IOrlunLeaderboardRun* storage) const;
  bool IsLeaderboardValid(LeaderboardTypes::Types type) const;
  bool IsPayingStatusValid(PayingStatus status) const;
  bool IsPlatformValid(std::int32_t code) const;
  bool IsSaleEvent() const {
    return functionalityBundle == "special_sale" || functionalityBundle == "special_sale_limited";
  }

  // The player's flags: a setter given true sets a flag still false and announces it.
  void SetUserHasSeenPreEvent(bool seen);
  void SetUserHasSeenPostEvent(bool seen);
  void SetUserHasSeenComplete(bool seen);
  void SetUserHasSeenActive(bool seen);
  void SetUserStartedEvent(bool value);
  void IncreaseSessionCount();
  void SetEventComplete(bool eventCompleted, bool ignoreHasSetting);
  bool UserHasSeenPreEvent() const { return !HasPreEvent() || preEventSeen; }
  bool UserHasSeenPostEvent() const { return !HasPostEvent() || postEventSeen; }
  void CopyUserData(const DashboardEvent& fromEvent) {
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
  bool UpdateCurrentLimitedSupply(int newValue);
  bool CheckCurrentLimitedSupply();
  void SetLimitedItems_DebugOnly(int start, int target);

  // Reading the server's list and its entries; a bad entry is logged and rejects the whole list.
  static bool TryParse(const std::string& text, std::vector<std::unique_ptr<DashboardEvent>>& list);
  static bool TryParse(const Json& node, std::unique_ptr<DashboardEvent>& event);
  static PayingStatus GetPayinStatusFromString(const std::string* text);
  static bool AbovePayingStatusFromString(const std::string* text);
  static EligibleLeaderboard GetEligibleLeaderboardFromString(const std::string* text);
  static ChallengeType GetChallengeType(bool individual) {
    return individual ? ChallengeType::Individual : ChallengeType::Collective;
  }
  static ChallengeType GetChallengeType(const std::string& text);
  static std::vector<std::int32_t> GetPlatformsFromArray(const Json& array);
  static std::int32_t ParseRuntimePlatform(const std::string& text);
  void CheckSanity() const;

  std::string ToString() const;

 private:
  void InitTimer(std::int64_t t, std::function<void()> callback);
  void CopyData(const DashboardEvent& other) {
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

// The file form of one event: every field but the countdown and the status cache.
void to_json(Json& json, const DashboardEvent& event);
void from_json(const Json& json, DashboardEvent& event);

}  // namespace Quenfold
