#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the count of players online that the round start ribbon shows; the tournaments grow
// it. Announced with StickyChannel::ProviderRequestAsync<OnlineUsersManager>.
class OnlineUsersManager {
 public:
  virtual ~OnlineUsersManager() = default;
  virtual int GetOnlineUsers() const { return 0; }
};

// Stand-in: the online-users feature's settings; the ribbon shows the count only while it is on.
class OnlineUsersQFModule : public QFModule {};

}  // namespace Quenfold
