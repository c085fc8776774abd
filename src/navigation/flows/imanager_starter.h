#pragma once

#include <cstdint>

namespace platform {
class SceneObject;
}

namespace Quenfold::Navigation {

// What starts a variant's navigation once every module has loaded.
class IManagerStarter {
 public:
  virtual ~IManagerStarter() = default;
  // Builds or fetches the manager with the variant's flow, sets it up and opens the first screen.
  virtual void StartNavigation() = 0;
  // The starter's own object: the root of the navigation interface.
  virtual platform::SceneObject* GetGameObject() = 0;
};

enum class MainScreen : std::int32_t {
  Tournament = 0,
  ZeroMagicShopModal = 1,
  TournamentCooldownModal = 2,
  TournamentWinModal = 3,
  GameResultsModal = 4,
  FacebookExampleModal = 5,
  TournamentNoTree = 6,
  PracticeGame = 7,
};

}  // namespace Quenfold::Navigation
