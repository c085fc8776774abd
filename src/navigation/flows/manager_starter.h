#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/flows/imanager_starter.h"

namespace Quenfold {
class QFScreen;
}

namespace Quenfold::Navigation {

// The plain tournament variant's starter, which can start on one of eight screens for testing.
class ManagerStarter : public QFBehaviour, public IManagerStarter {
 public:
  void StartNavigation() override;
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
  // The first screen for a start value; none for a value outside the enumeration.
  static std::shared_ptr<QFScreen> FirstScreenFor(MainScreen value);

  MainScreen screenToStart = MainScreen::Tournament;

 protected:
  void Start() override;

 private:
  void AttachListeners();
  bool listenersAttached = false;
};

}  // namespace Quenfold::Navigation
