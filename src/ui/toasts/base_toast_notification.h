#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "economy/currency.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// One toast as a feature asks for it: what it says, how long it stays, and what happens when it
// shows and when it ends.
class BaseToastNotification {
 public:
  // A smaller value shows earlier; None comes after every other.
  enum class Priority : std::int32_t {
    None = std::numeric_limits<std::int32_t>::max(),
    ChallengeEventReward = 1,
    EventEnded = 2,
    LeaderboardReset = 3,
    AchievementsFTUE = 4,
    ItemUnlocked = 5,
  };
  // The toast keeps its arrival order inside its priority.
  static constexpr std::int32_t kNoInternalPriority = std::numeric_limits<std::int32_t>::max();

  using ShowCallback = std::function<void(platform::SceneObject* toastObject, bool firstTimeShown)>;
  using HideCallback = std::function<void(bool closedByUserOrTimedOut, bool toastActiveValue)>;

  BaseToastNotification() = default;
  BaseToastNotification(Priority priority, std::string message, bool autoHide, bool hasCloseButton, float timeOnScreen)
      : priority(priority), message(std::move(message)), autoHide(autoHide), hasCloseButton(hasCloseButton),
        timeOnScreen(timeOnScreen) {}
  virtual ~BaseToastNotification() = default;

  // What the views call when the toast shows: its showCallback, when it has one.
  virtual void RunShowCallback(platform::SceneObject* toastObject, bool firstTimeShown);

  Priority priority = Priority::None;
  std::string message;
  bool autoHide = false;
  bool hasCloseButton = false;
  // Seconds before an automatic hide; only a value above 0 hides by itself (-1: until closed).
  float timeOnScreen = -1.0f;
  ShowCallback showCallback;
  HideCallback hideCallback;
  std::int32_t internalPriority = kNoInternalPriority;
};

// A toast that carries a reward, credited when it first shows. It waits in the toast file until
// then, so a reward announced just before the app closes is paid at the next start.
class RewardToastNotification : public BaseToastNotification {
 public:
  using BaseToastNotification::BaseToastNotification;

  // The payout of a toast read back from the file (callbacks are not stored): the first show
  // credits both rewards, and reports a leaderboard reward as paid out.
  void SetStoredRewardPayout();
  // Only the first show that counts as the first pays: the plain view reports every show as the
  // first, so the toast keeps its own flag and later shows reach the callback as not first.
  void RunShowCallback(platform::SceneObject* toastObject, bool firstTimeShown) override;

  std::int32_t rank = 0;
  std::int32_t rewardAmount = 0;
  // The view has started the reward's fly-in.
  bool rewardPayedOut = false;
  CurrencyName rewardName = CurrencyName::None;
  CurrencyUpdateSource rewardSource = CurrencyUpdateSource::StartingAmount;
  std::int32_t secondaryRewardAmount = 0;
  std::string secondaryRewardName;
  CurrencyUpdateSource secondaryRewardSource = CurrencyUpdateSource::StartingAmount;
  // Set at the first show that counted as the first; never stored (a toast leaves the file as it
  // starts to show).
  bool rewardCredited = false;
};

using ToastPtr = std::shared_ptr<BaseToastNotification>;

}  // namespace Quenfold
