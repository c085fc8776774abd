#pragma once

#include "economy/views/base_package_vm.h"

namespace Quenfold {

class FreeMagicCooldown;

// The shop cell of a daily free package; a tap claims it through the purchase flow.
class DailyFreeViewModel : public BasePackageVM {
 public:
  void AttachPackage(CurrencyPackage* model);
  void MySpecialInit() override;
  void BuyProduct() override;
  void ReleaseObject();

  platform::Text* currency_name = nullptr;
  FreeMagicCooldown* rewardDaily = nullptr;
};

}  // namespace Quenfold
