/*
 * Picks the difficulty of a deal by finding the configured band that holds a value.
 */
#include "orlun/run/orlun_shuffles_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OrlunShufflesQFModule> orlunShufflesQfModuleRegistration;
}  // namespace

ShuffleModel::ShuffleType OrlunShufflesQFModule::TypeForValue(int value) const {
  using Type = ShuffleModel::ShuffleType;
  // Holds references to the properties, and their numbers are read on every call.
  const struct {
    const QFModuleProperty& min;
    const QFModuleProperty& max;
    Type type;
  } bands[] = {{easy_min_value, easy_max_value, Type::Solvable_Easy},
               {medium_min_value, medium_max_value, Type::Solvable_Medium},
               {hard_min_value, hard_max_value, Type::Solvable_Hard},
               {veryhard_min_value, veryhard_max_value, Type::Solvable_Very_Hard}};
  for (const auto& band : bands) {
    // Both ends are included and the first match wins if bands overlap. With the defaults 70 is
    // easy, 71 is medium, and 1 or 151 fits no band.
    if (value >= band.min.AsInt() && value <= band.max.AsInt()) return band.type;
  }
  Logger::Error(kNoBandMessage);
  return Type::Solvable_Easy;
}

}  // namespace Quenfold
