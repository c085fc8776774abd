/*
 * Registers the module through a static object and, at application start, creates one of two
 * language services by a configured flag before reporting itself loaded.
 */
#include "services/localization/language_selector_qf_module.h"

#include "core/modules/module_registry.h"
#include "services/localization/language.h"
#include "services/localization/language_selector.h"

namespace Quenfold {
namespace {
const ModuleRegistration<LanguageSelectorQFModule> languageSelectorQfModuleRegistration;
}

void LanguageSelectorQFModule::AtStartApp() {
  if (language_selection_available.AsBool()) {
    Language::Create<LanguageSelector>();
  } else {
    Language::Create<Language>();
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
