#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class RewardedAdProviderMockup;
class XPromoRewardedAdProvider;

// The rewarded-ad commands of the debug menu, in development builds: fake ads instead of the
// cross-promotion's, and the limits reset.
class RewardedAdDebug : public QFBehaviour {
 public:
  static constexpr const char* kCreateDummy = "Rewarded ads/CreateDummyProvider";
  static constexpr const char* kCreateXpromo = "Rewarded ads/CreateXpromoProvider";
  static constexpr const char* kResetSession = "Rewarded ads/CD reset session watched";
  static constexpr const char* kResetDaily = "Rewarded ads/CD reset daily watched";
  static constexpr const char* kNoAd = "Rewarded ads/Dummy-NO ad";
  static constexpr const char* kHasAd = "Rewarded ads/Dummy-Has Ad";
  static constexpr const char* kAdFailed = "Rewarded ads/Dummy-Ad failed";

  RewardedAdDebug();
  ~RewardedAdDebug() override;

  std::unique_ptr<RewardedAdProviderMockup> fakeProvider;
  std::unique_ptr<XPromoRewardedAdProvider> xpromoProvider;

 protected:
  void Start() override;

 private:
  void AddFakeControllers();
  void RemoveFakeControllers();
  void LogLimits() const;
};

}  // namespace Quenfold
