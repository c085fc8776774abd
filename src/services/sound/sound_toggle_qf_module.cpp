/*
 * Registers the module during static initialisation; at app start it creates the manager and
 * reports loaded at once, without waiting for the delayed placement.
 */
#include "services/sound/sound_toggle_qf_module.h"

#include "core/modules/module_registry.h"
#include "services/sound/sound_toggle_manager.h"

namespace Quenfold {
namespace {
const ModuleRegistration<SoundToggleQFModule> soundToggleQfModuleRegistration;
}

SoundToggleQFModule::SoundToggleQFModule() = default;
SoundToggleQFModule::~SoundToggleQFModule() = default;

void SoundToggleQFModule::AtStartApp() {
  soundToggleManager = std::make_unique<SoundToggleManager>();
  ModuleLoaded(true);
}

}  // namespace Quenfold
