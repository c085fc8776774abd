#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class IQuestProvider;
class QuestManager;

// The quests' settings; at start it makes the provider (the quest server's or the device's
// built-in list) and then the quest manager, which takes the provider from its announcement.
class QuestQFModule : public QFModule {
 public:
  QuestQFModule();
  ~QuestQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;

  IQuestProvider* GetQuestProvider() const { return questProvider.get(); }
  QuestManager* GetQuestManager() const { return questManager.get(); }

  QFModuleProperty quests_version{this, "quests_version", 1};
  QFModuleProperty max_active_quests{this, "max_active_quests", 3};
  QFModuleProperty active_quests_at_fresh_install{this, "active_quests_at_fresh_install", 2};
  QFModuleProperty quests_reset_hour{this, "quests_reset_hour", 19};
  QFModuleProperty number_of_quests_given_at_reset{this, "number_of_quests_given_at_reset", 1};
  QFModuleProperty seconds_in_background_to_update{this, "seconds_in_background_to_update", 900};
  QFModuleProperty use_local_quest_provider{this, "use_local_quest_provider", false};
  QFModuleProperty request_at_init{this, "request_at_init", true};

 private:
  // The manager goes before the provider it calls.
  std::unique_ptr<IQuestProvider> questProvider;
  std::unique_ptr<QuestManager> questManager;
};

}  // namespace Quenfold
