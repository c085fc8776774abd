#pragma once

#include <memory>

#include "core/util/exceptions.h"
#include "economy/paying_status.h"

namespace Quenfold {

class Player;

// Stand-in: the user's own player and paying class, as the AI level rules read them; the player account
// grows the user manager.
class UserManager {
 public:
  static constexpr const char* kNotReadyMessage = "Wait for instance init!";

  virtual ~UserManager() {
    if (instance_ == this) instance_ = nullptr;
  }
  // Raises before a user manager exists.
  static UserManager& Instance() {
    if (instance_ == nullptr) throw InvalidOperationException(kNotReadyMessage);
    return *instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(UserManager* manager) { instance_ = manager; }

  virtual PayingStatus UserPayingStatus() const { return PayingStatus::nonPayer; }
  // Where the user's own player is kept; the round makes it on first use (UserPlayerOf).
  std::shared_ptr<Player>& userPlayerSlot() { return userPlayer_; }

 private:
  std::shared_ptr<Player> userPlayer_;
  static inline UserManager* instance_ = nullptr;
};

}  // namespace Quenfold
