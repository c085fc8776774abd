#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class IRewardedAdProvider;

// Makes the rewarded-ad provider its setting names; development builds also get the rewarded-ad
// debug commands.
class RewardedAdProviderQFModule : public QFModule {
 public:
  static constexpr const char* kXpromo = "xpromo";

  RewardedAdProviderQFModule();
  ~RewardedAdProviderQFModule() override;

  void AtStartApp() override;

  QFModuleProperty provider_type{this, "provider_type", kXpromo};
  std::unique_ptr<IRewardedAdProvider> provider;
};

}  // namespace Quenfold
