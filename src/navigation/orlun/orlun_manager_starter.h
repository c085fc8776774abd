#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/flows/imanager_starter.h"

namespace Quenfold::Navigation {
class IScreenFlow;
class Manager;
}  // namespace Quenfold::Navigation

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
  // The variant's flow; the Cravel variant starts the same way with its own.
  virtual std::shared_ptr<Navigation::IScreenFlow> MakeFlow();

 private:
  // The manager and its flow live for the rest of the app's life; the starter keeps them.
  std::unique_ptr<Navigation::Manager> manager;
};

}  // namespace Quenfold::Orlun
