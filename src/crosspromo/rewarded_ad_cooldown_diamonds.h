#pragma once

#include <string>

namespace Quenfold {

// Stand-in: the limits of rewarded ads in the diamond shop. Only the session limit is kept; the
// daily limit and the limit messages come with the ads subsystem.
class RewardedAdCooldownDiamonds {
 public:
  explicit RewardedAdCooldownDiamonds(int sessionLimit) : sessionLimit_(sessionLimit) {}

  bool CanBeClaimed() const { return watched_ < sessionLimit_; }
  // Counts a watched ad, paid out or not.
  void AtClaim() { ++watched_; }
  int Watched() const { return watched_; }
  std::string ToString() const { return std::to_string(watched_) + "/" + std::to_string(sessionLimit_); }

 private:
  int sessionLimit_;
  int watched_ = 0;
};

}  // namespace Quenfold
