#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/qf_model.h"
#include "core/modules/qf_module.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The tunable settings of the Orlun floors and items. At start it creates the floor generator, the
// item storage and the unlock history (through the start-up that the floor generator registers).
class OrlunLevelQFModuleMaster : public QFModule {
 public:
  static constexpr const char* kUnknownOfficeMessage = "Unknwon OrlunManagerOffice type!";
  // The generator that knows every variant (hall of fame, basement, cross-promotion, trick-or-treat).
  static constexpr const char* kEventsOfficeType = "basement";

  OrlunLevelQFModuleMaster() = default;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;
  // A development build showing the floor generator's debug scene: its options panel is in the
  // scene. There every collection the panel leaves a weight draws, unlocked or not.
  bool IsInFloorGeneratorScene() const;
  // The options panel of the floor generator's scene tells the module it is there as it wakes; it
  // counts for as long as it lives.
  static void SetCollectionSelector(platform::SceneObject* panel);
  // The setting, except in the floor generator's scene, which shows every variant of the generator.
  std::string OfficeType() const;

  QFModuleProperty locked_item_collections{this, "locked_item_collections", ""};
  QFModuleProperty unlocked_item_collections{this, "unlocked_item_collections", ""};
  QFModuleProperty orlun_manager_office_type{this, "orlun_manager_office_type", "default"};
  QFModuleProperty item_info_popup_enabled{this, "item_info_popup_enabled", true};
  QFModuleProperty unlock_items_during_round{this, "unlock_items_during_round", true};

  // Creates the objects in order (office, item storage, unlock history); set by the floor generator.
  static std::function<void(OrlunLevelQFModuleMaster&)>& CreateObjects();

  std::unique_ptr<QFModel> orlunManager;
  std::unique_ptr<QFModel> orlunItemStorage;
  std::unique_ptr<QFModel> orlunUnlockingHistoryManager;

 private:
  static platform::Handle<platform::SceneObject>& CollectionSelector();
};

// Three settings of the animation-modal item that nothing else reads.
class OrlunAnimationModalQFModule : public QFModule {
 public:
  OrlunAnimationModalQFModule() = default;
  QFModuleProperty minimum_win_streak_count{this, "minimum_win_streak_count", 5};
  QFModuleProperty minimum_floor{this, "minimum_floor", 10};
  QFModuleProperty not_appeared_in_last_floors{this, "not_appeared_in_last_floors", 5};
};

}  // namespace Quenfold
