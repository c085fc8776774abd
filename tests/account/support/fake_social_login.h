#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/facebook_user_data.h"
#include "account/i_social_login.h"

// The social login as the document managers read it; tests log players in and out.
class FakeSocialLogin : public Quenfold::ISocialLogin {
 public:
  std::shared_ptr<const Quenfold::FacebookUserData> GetUserData() const override {
    if (!token) return nullptr;
    auto user = std::make_shared<Quenfold::FacebookUserData>();
    user->SetTokenForBusiness(*token);
    return user;
  }
  bool isLoggedInAndHasData() const override { return token.has_value(); }
  std::optional<std::string> token;
};
