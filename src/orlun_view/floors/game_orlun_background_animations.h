#pragma once

#include <functional>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/frame/routine.h"
#include "platform/ui/sprite.h"

namespace platform {
class RectTransform;
class SceneObject;
}

namespace Quenfold {

class DashboardEventsManager;
class OrlunManagerOffice;

// The panel the Orlun view sits in behind the board: it grows to show the climb after a round and
// shrinks back for the next one, and wears the picture and decorations of the current leaderboard.
class GameOrlunBackgroundAnimations : public QFBehaviour {
 public:
  struct LeaderboardSpecialItems {
    LeaderboardTypes::Types type = LeaderboardTypes::Types::ORLUN_DAILY;
    std::vector<platform::SceneObject*> gameObjects;
  };
  using Action = std::function<void()>;

  void SetDownSize();
  void SetDefaultSize();
  void StartDownAnimation(Action onComplete);
  void StartDefaultAnimation(Action onComplete);
  void StartUpAnimation(Action onComplete);
  void StartOrlunDownAnimation();
  platform::Routine ReleaseResourcesAtAnimationFinish(Action onComplete);
  void SwitchBackground();

  DashboardEventsManager* dashboardEventsManager = nullptr;
  ILeaderboardTypes* leaderboardTypes = nullptr;
  OrlunManagerOffice* orlunOfficeManager = nullptr;
  platform::RectTransform* rectTransform = nullptr;
  float animationDuration = 1.0f;
  float orlunDownDuration = 2.0f;
  float animationBasementDuration = 2.0f;
  float orlunBasementDownDuration = 1.0f;
  int curtainXSize = 1920;
  int curtainDownYSize = 2000;
  int curtainDefaultYSize = 1330;
  int curtainTopYSize = 1000;
  float oneFloorHeight = 468.0f;
  platform::SpriteRef defaultBackgroundImage;
  platform::SpriteRef hofBackgroundImage;
  std::vector<LeaderboardSpecialItems> leaderboardSpecialItems;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::RectTransform& Rect();
  // Resizes to the height over the time after `delay`; then, when asked, releases unused resources and acts.
  void ResizeTo(float height, float duration, float delay, bool release, Action onComplete);
  bool ElevatorEventActive() const;
};

}  // namespace Quenfold
