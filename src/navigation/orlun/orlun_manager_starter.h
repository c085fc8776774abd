#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/flows/imanager_starter.h"

namespace Quenfold::Navigation {
class Manager;
}

namespace Quenfold::Orlun {

// Starts the Orlun variant's navigation once every module has loaded: the manager with the Orlun
// flow, then the Orlun root screen.
class OrlunManagerStarter : public QFBehaviour, public Navigation::IManagerStarter {
 public:
  OrlunManagerStarter();
  ~OrlunManagerStarter() override;

  void StartNavigation() override;
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
  Navigation::Manager* GetManager() const { return manager.get(); }

 protected:
  void Start() override;

 private:
  // The manager and its flow live for the rest of the app's life; the starter keeps them.
  std::unique_ptr<Navigation::Manager> manager;
};

}  // namespace Quenfold::Orlun
