#pragma once

#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "core/util/buffer.h"

namespace Quenfold {

// The local times of day (seconds after local midnight) of the player's last logins, oldest
// first, for reminders at the hours the player usually plays. A login counts after at least
// the user module's new_session_minimum_duration away.
class UserLoginTimesManager : public QFModel {
 public:
  static constexpr const char* kTimesKey = "ppKeyLastLoginTimes";
  static constexpr const char* kLastLoginKey = "ppKeyLastLoginDateFull";
  static constexpr const char* kNoLogins = "NO saved last logins";
  static constexpr int kDefaultCapacity = 5;
  static constexpr int kDefaultMinimumAway = 900;

  UserLoginTimesManager();

  // "HH:mm," per kept time, oldest first; kNoLogins when none.
  std::string LastLoginTimesString() const;
  void LogLastLoginTimes() const;

  Buffer<int> lastLoginTimes;

  // The stored form of a local date and time: "yyyy-MM-dd HH:mm:ss"; none for other text.
  static std::string FormatLocal(std::int64_t unixSeconds);
  static std::optional<std::int64_t> ParseLocal(const std::string& text);

 private:
  void RecordLogin(std::int64_t secondsAway);
  static void StoreNow();
  // The user module's settings, or their defaults without it.
  static int Capacity();
  static int MinimumAway();

  bool enabled_ = false;
};

}  // namespace Quenfold
