#pragma once

#include <string>

#include "core/base/qf_model.h"
#include "economy/ifree_currency_reward.h"

namespace Quenfold {

// The daily free claim of one currency: the device-clock second of the last claim lives in the
// settings. A player who never claimed may claim at once, since the missing claim counts as one
// made at the Unix second `secondsCooldown`.
class FreeCurrencyCooldown : public QFModel, public IFreeCurrencyReward {
 public:
  static constexpr const char* remainingLogText = "DailyFreeProvider - Reward : remainedSeconds for Cooldown = ";
  static constexpr const char* claimLogText = "DailyFreeProvider - Reward : StartRewardCooldown for ";

  bool CanBeClaimed() override { return GetRemainingSeconds() == 0; }
  int GetRemainingSeconds() override;
  void SetLastClaim(int secondsAgo) override;

  const char* GetRewardCooldownKey() const { return rewardCooldownKey; }
  int GetSecondsCooldown() const { return secondsCooldown; }

 protected:
  FreeCurrencyCooldown(const char* key, int cooldownSeconds) : rewardCooldownKey(key), secondsCooldown(cooldownSeconds) {}
  virtual void LogRemaining(int /*seconds*/) {}
  virtual void LogClaim(const std::string& line) = 0;

 private:
  const char* rewardCooldownKey;
  int secondsCooldown = -1;
};

}  // namespace Quenfold
