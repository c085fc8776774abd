#pragma once

namespace Quenfold {

// Stand-in: the keeper of the welcome package's offer window, as the welcome package asks it;
// the offers grow it. Announced with StickyChannel::ProviderRequestAsync<WelcomePackageManager>.
class WelcomePackageManager {
 public:
  virtual ~WelcomePackageManager() = default;
  virtual bool IsValid(bool ignoreRegisterDate) = 0;
  virtual void Claim() = 0;
  // Records, the first time only, that the package's badge was shown.
  virtual void AlertIconShown() {}
};

}  // namespace Quenfold
