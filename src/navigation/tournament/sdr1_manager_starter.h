#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/flows/imanager_starter.h"

namespace Quenfold::Navigation {
class Manager;
}

namespace Quenfold::RAVazuruzud {

// Starts the Sedrin variant's navigation as soon as it starts, without waiting for the modules:
// the splash at the head of the start queue covers the loading.
class SDR1ManagerStarter : public QFBehaviour, public Navigation::IManagerStarter {
 public:
  SDR1ManagerStarter();
  ~SDR1ManagerStarter() override;

  void StartNavigation() override;
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
  Navigation::Manager* GetManager() const { return manager.get(); }

 protected:
  void Start() override;

 private:
  // The manager and its flow live for the rest of the app's life; the starter keeps them.
  std::unique_ptr<Navigation::Manager> manager;
};

}  // namespace Quenfold::RAVazuruzud
