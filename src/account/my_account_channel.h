#pragma once

#include <cstdint>

#include "core/bus/game_event.h"

namespace Quenfold {

// The step of an identity switch that the account modal is in.
enum class MyAccountActionType : std::int32_t { Login = 0, LoginConfirm = 1, Logout = 2, LogoutConfirm = 3 };

enum class MyAccountInputType : std::int32_t {
  Open = 0,
  Close = 1,
  Confirm = 2,
  Cancel = 3,
  NewAccount = 4,
  OldAccount = 5,
  SilentLogin = 6,
};

// What the player did in the account modal; the tracking turns these into events.
struct MyAccountChannel : GameEvent {
  struct MyAccountUserAction;
};

struct MyAccountChannel::MyAccountUserAction : MyAccountChannel {
  MyAccountUserAction(MyAccountActionType action, MyAccountInputType input) : actionType(action), inputType(input) {}
  MyAccountActionType actionType;
  MyAccountInputType inputType;
};

}  // namespace Quenfold
