/*
 * Declares the module that owns the cross-promotion manager and the referral tracker for as long
 * as it lives.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class QFCrossPromoManager;
class ReferralTracker;

// Cross-promotion: its manager and the install-referral tracker, made at start.
class CrossPromoQFModule : public QFModule {
 public:
  static constexpr const char* kNoManager = "Could not create QFCrossPromoManager!";
  static constexpr const char* kNoTracker = "Could not create ReferralTracker!";

  CrossPromoQFModule();
  ~CrossPromoQFModule() override;
  void AtStartApp() override;
  std::vector<ModuleClass> GetDependencies() const override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;

  // Null until AtStartApp. Members are destroyed in reverse order, so the tracker goes before the
  // manager.
  std::unique_ptr<QFCrossPromoManager> xPromoManager;
  std::unique_ptr<ReferralTracker> referralTracker;
};

}  // namespace Quenfold
