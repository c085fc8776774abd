/*
 * Starts cross-promotion: AtStartApp makes the manager, then the referral tracker, and reports the
 * module loaded only once both exist.
 */
#include "crosspromo/manager/cross_promo_qf_module.h"

#include "account/dxl_qf_module.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "crosspromo/manager/qf_cross_promo_manager.h"
#include "crosspromo/manager/referral_tracker.h"
#include "net/web/web_request_qf_module.h"

namespace Quenfold {

namespace {
// Constructed during static initialization, with no call needed elsewhere.
const ModuleRegistration<CrossPromoQFModule> crossPromoQfModuleRegistration;
}

CrossPromoQFModule::CrossPromoQFModule() = default;
// Defined here because deleting the two owned objects needs their complete types, which the header
// only declares.
CrossPromoQFModule::~CrossPromoQFModule() = default;

std::vector<ModuleClass> CrossPromoQFModule::GetDependencies() const { return {ModuleClassOf<DXLQFModule>()}; }

std::vector<ModuleClass> CrossPromoQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<WebRequestQFModule>()};
}

void CrossPromoQFModule::AtStartApp() {
  xPromoManager = std::make_unique<QFCrossPromoManager>();
  if (xPromoManager == nullptr) throw Exception(kNoManager);
  referralTracker = std::make_unique<ReferralTracker>();
  if (referralTracker == nullptr) throw Exception(kNoTracker);
  ModuleLoaded(true);
}

}  // namespace Quenfold
