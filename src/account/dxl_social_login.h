#pragma once

#include <optional>
#include <string>

namespace Quenfold {

// What the cloud document reads of the social login: whether a player is logged in with their
// profile, and the token for business that names them to the document service. The social-login
// manager announces itself as this with StickyChannel::ProviderRequestAsync<IDXLSocialLogin>.
class IDXLSocialLogin {
 public:
  virtual ~IDXLSocialLogin() = default;
  virtual bool IsLoggedInWithData() const = 0;
  // None when nobody is logged in.
  virtual std::optional<std::string> GetTokenForBusiness() const = 0;
};

}  // namespace Quenfold
