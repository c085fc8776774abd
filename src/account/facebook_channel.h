#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

class FacebookUserData;

// Social login.
struct FacebookChannel : GameEvent {
  FacebookChannel() : channelName("FacebookChannel") {}
  std::string channelName;

  struct Login;
  struct LoginFailed;
  struct Logout;
  struct FacebookButtonPressed;
  struct SessionExpiredAction;
};

struct FacebookChannel::Login : FacebookChannel {
  explicit Login(std::shared_ptr<const FacebookUserData> user) : user(std::move(user)) {}
  std::shared_ptr<const FacebookUserData> user;
};

struct FacebookChannel::LoginFailed : FacebookChannel {};

// `oldBusinessToken` is none when there was no user data.
struct FacebookChannel::Logout : FacebookChannel {
  explicit Logout(std::optional<std::string> oldBusinessToken) : oldBusinessToken(std::move(oldBusinessToken)) {}
  std::optional<std::string> oldBusinessToken;
};

struct FacebookChannel::FacebookButtonPressed : FacebookChannel {
  explicit FacebookButtonPressed(bool isLogout) : isLogout(isLogout) {}
  bool isLogout;
};

struct FacebookChannel::SessionExpiredAction : FacebookChannel {
  explicit SessionExpiredAction(bool userLoggedIn) : userLoggedIn(userLoggedIn) {}
  bool userLoggedIn;
};

}  // namespace Quenfold
