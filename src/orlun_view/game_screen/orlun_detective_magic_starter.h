#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/flows/imanager_starter.h"
#include "platform/scene/handle.h"

namespace Quenfold::BoardV2 {
class SolitaireBoardModel;
}

namespace Quenfold::Navigation {
class Manager;
}

namespace Quenfold::Orlun {

// The detective-magic test scene's starter: once the modules have loaded it starts the navigation
// straight into a debug Orlun game and attaches a large magic button and an undo button into its
// own slots, which it ties to each board the game builds.
class OrlunDetectiveMagicStarter : public QFBehaviour, public Navigation::IManagerStarter {
 public:
  static constexpr const char* kScene = "detective-magic";
  static constexpr const char* kMagicSlot = "board_magic_button";
  static constexpr const char* kUndoSlot = "board_powerup_undo";

  OrlunDetectiveMagicStarter();
  ~OrlunDetectiveMagicStarter() override;

  void StartNavigation() override;
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
  Navigation::Manager* GetManager() const { return manager.get(); }

  // Set in the scene, a button is used as it is; else it is attached at start.
  platform::Handle<platform::SceneObject> magicButton;
  platform::Handle<platform::SceneObject> undoButton;
  BoardV2::SolitaireBoardModel* boardV2 = nullptr;

  // The scene: the navigation with the two button slots along the bottom and the starter.
  static OrlunDetectiveMagicStarter* CreateScene();

 protected:
  void Start() override;
  virtual void InitPowerUps();

 private:
  std::unique_ptr<Navigation::Manager> manager;
};

}  // namespace Quenfold::Orlun
