#pragma once

namespace Quenfold {

// Stand-in: the keeper of the one-time welcome gift, as its badge asks it; the offers grow it.
// Announced with StickyChannel::ProviderRequestAsync<WelcomeGiftManager>.
class WelcomeGiftManager {
 public:
  virtual ~WelcomeGiftManager() = default;
  // The gift may be offered now.
  virtual bool IsValid() = 0;
  // Records, the first time only, that the gift's badge was shown.
  virtual void AlertIconShown() = 0;
};

}  // namespace Quenfold
