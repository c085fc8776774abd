#pragma once

namespace Quenfold::RAVazuruzud {

// Stand-in: the build's shop manager as the magic aid asks it; the shops grow it. Announced with
// StickyChannel::ProviderRequestAsync<IShopManager>.
class IShopManager {
 public:
  virtual ~IShopManager() = default;
  // True when the diamonds shop may turn diamonds into magic during a round.
  virtual bool CanOpenConvertShopDuringRound() = 0;
};

}  // namespace Quenfold::RAVazuruzud
