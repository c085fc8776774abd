/*
 * Registers the points module with the module registry during static initialization.
 */
#include "tournaments/sdr1_score_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<SDR1ScoreQFModule> registration;
}

}  // namespace Quenfold
