#include "economy/reshuffle/reshuffle_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ReshuffleQFModule> registration;
}  // namespace

ReshuffleQFModule::ReshuffleQFModule() = default;
ReshuffleQFModule::~ReshuffleQFModule() = default;

std::vector<ModuleClass> ReshuffleQFModule::GetDependencies() const { return {ModuleClassOf<TimestampQFModule>()}; }

}  // namespace Quenfold
