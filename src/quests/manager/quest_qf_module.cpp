/*
 * Registers the quest module and ties the lifetime of the provider and the quest manager to the
 * start and close of the app.
 */
#include "quests/manager/quest_qf_module.h"

#include "core/modules/module_registry.h"
#include "quests/iquest_provider.h"
#include "quests/manager/local_quest_provider.h"
#include "quests/manager/quest_api.h"
#include "quests/manager/quest_manager.h"

namespace Quenfold {

namespace {

const ModuleRegistration<QuestQFModule> questQfModuleRegistration;

}  // namespace

QuestQFModule::QuestQFModule() = default;
// Closing again after AtCloseApp does nothing, as both pointers are already empty.
QuestQFModule::~QuestQFModule() { AtCloseApp(); }

void QuestQFModule::AtStartApp() {
  if (enabled.AsBool()) {
    // The provider first: it announces itself, and the manager takes it while it subscribes.
    if (use_local_quest_provider.AsBool()) {
      questProvider = std::make_unique<LocalQuestProvider>();
    } else {
      questProvider = std::make_unique<QuestApi>();
    }
    questManager = std::make_unique<QuestManager>(this);
  }
  // Reported even when quests are disabled, so GetQuestManager and GetQuestProvider can return
  // null after loading.
  ModuleLoaded(true);
}

void QuestQFModule::AtCloseApp() {
  questManager.reset();
  questProvider.reset();
}

}  // namespace Quenfold
