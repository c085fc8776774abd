#pragma once

#include <cstdint>
#include <optional>

#include "account/player_days_played_base.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class DXLDocument;
class DXLManager;

// Days played kept on the device: one more on each new UTC day the game is opened or resumed on.
class PlayerDaysPlayedLocal : public QFModel, public PlayerDaysPlayedBase {
 public:
  static constexpr const char* kDaysKey = "daysPlayedPPKey";
  static constexpr const char* kLastDayKey = "lastLoginDayPPKey";

  PlayerDaysPlayedLocal();
  int GetDaysPlayed() override { return daysPlayed; }
  void SetDaysPlayed(int newDaysPlayed) override;
  void Check();

  int daysPlayed = 0;
  int lastDayPlayedTimeStamp = 0;
};

// Days played kept in the cloud document, counted from the document's last login date; only the
// last counted date is mirrored on the device.
class PlayerDaysPlayedDXL : public QFModel, public PlayerDaysPlayedBase {
 public:
  static constexpr const char* kDaysKey = "days_played";
  static constexpr const char* kLastKnownKey = "daysPlayed_lastKnownLoginDatePPKey";
  static constexpr const char* kDebugLocalTimeKey = "debug_daysPlayed_UseLocalTimePPKey";

  PlayerDaysPlayedDXL();
  int GetDaysPlayed() override;
  void SetDaysPlayed(int newDaysPlayed) override;
  // Counts the document's login day when it is a new one.
  void Check(const DXLDocument* document);

  DXLManager* dxlManager = nullptr;
  // Unix seconds of 00:00 UTC of the last counted login day; none before the first.
  std::optional<std::int64_t> lastKnownLoginDate;
  static inline bool useLocalTimeInsteadOfServerTime = false;

 private:
  std::int64_t LastKnownLoginTimestamp() const;
  void SetLastKnownLoginDate(std::int64_t dayStart);
};

// Midnight UTC of the day holding the time.
std::int64_t UtcDayStart(std::int64_t unixSeconds);

}  // namespace Quenfold
