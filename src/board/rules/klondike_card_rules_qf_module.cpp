#include "board/rules/klondike_card_rules_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<KlondikeCardRulesQFModule> klondikeCardRulesQfModuleRegistration;
}

void KlondikeCardRulesQFModule::AtStartApp() {
  if (has_default_value_for_platform.AsBool() && one_way_foundations.IsDefaultValue()) {
    one_way_foundations.OverwriteValue(GetDefaultValueBasedOnPlatform() ? "True" : "False");
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
