#pragma once

#include "economy/shop_channel.h"

namespace Quenfold {

// Stand-in: the one-time welcome gift's manager, as its nodes and badge ask it; the offers grow
// it. Announced with StickyChannel::ProviderRequestAsync<WelcomeGiftManager>.
class WelcomeGiftManager {
 public:
  virtual ~WelcomeGiftManager() = default;
  // The gift may be offered now.
  virtual bool IsValid() = 0;
  // The gift's modal opened: grants the gift once, while the "welcome_gift" step is at most 1.
  virtual void WelcomeGiftModalOpened(ShopChannel::WelcomeGiftModalOpened::Source source) = 0;
  // Its badge was shown.
  virtual void AlertIconShown() = 0;
};

}  // namespace Quenfold
