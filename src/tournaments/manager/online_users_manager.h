#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class OnlineUsersQFModule;

// Makes up the number of players online from the local time of day and chance: a base figure drawn
// once per life from the band of the hour, and a small spread on every reading. Announced with
// StickyChannel::ProviderRequestAsync<OnlineUsersManager>; switches itself off while its module is.
class OnlineUsersManager : public QFBehaviour {
 public:
  static constexpr const char* kZeroDrawError = "currentOnlineUsers is 0 minOnlineUsers, maxOnlineUsers";
  static constexpr const char* kZeroBandError = "onlineUsers is 0 (time range)";
  static constexpr const char* kBadRangeError = "online users range is empty, using default values!";

  // The figure to show, within [min_users, max_users] and never 0.
  virtual int GetOnlineUsers();

  int nightStart = -1;
  int morningStart = -1;
  int eveningStart = -1;
  float roundModifier = -1.0f;
  bool onlineUsersManagerAlreadyInit = false;
  int numberOfUsersBasedOnLocalTime = -1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  int GetUsersBasedOnLocalTime(int minOnlineUsers, int maxOnlineUsers) const;
  // min_users and max_users, or the defaults when they leave no range to draw from.
  void ReadRange(int& minOnlineUsers, int& maxOnlineUsers) const;

  OnlineUsersQFModule* module_ = nullptr;
  bool announced_ = false;
};

}  // namespace Quenfold
