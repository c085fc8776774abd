#pragma once

#include <memory>

namespace Quenfold {

class FacebookUserData;

// The social login as the document manager and the other account features read it, so they need
// not include its manager. FacebookManager announces itself as one with
// StickyChannel::ProviderRequestAsync<ISocialLogin>.
class ISocialLogin {
 public:
  virtual ~ISocialLogin() = default;
  // The logged-in user's record; none while logged out.
  virtual std::shared_ptr<const FacebookUserData> GetUserData() const = 0;
  // The SDK reports a login and the user's record exists.
  virtual bool isLoggedInAndHasData() const = 0;
};

}  // namespace Quenfold
