/*
 * Sets the panel's size, at once or through a linear tween, and swaps its picture and decorations
 * to suit the current leaderboard. The animation methods choose a target height and duration, some
 * of them from the Orlun type, its place on screen and the elevator event, then hand over to
 * ResizeTo, which builds the sequence and ends it with the caller's callback. The three managers
 * they consult arrive through listeners set up in Awake, and each may still be null when a method
 * runs.
 */
#include "orlun_view/floors/game_orlun_background_animations.h"

#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/resource_loader.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun_view/floors/orlun_vm.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"

namespace Quenfold {

void GameOrlunBackgroundAnimations::Awake() {
  auto& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { leaderboardTypes = e.Instance(); });
  SwitchBackground();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { orlunOfficeManager = e.Instance(); });
}

void GameOrlunBackgroundAnimations::Start() { QFBehaviour::Start(); }

// Looks the transform up on first use and keeps it, so the size methods need no setup call; the
// object must carry a RectTransform, as the result is dereferenced.
platform::RectTransform& GameOrlunBackgroundAnimations::Rect() {
  if (rectTransform == nullptr) rectTransform = platform::RectTransform::Of(GetSceneObject());
  return *rectTransform;
}

void GameOrlunBackgroundAnimations::SwitchBackground() {
  ILeaderboardTypes* types = leaderboardTypes;
  auto* image = GetSceneObject()->GetComponent<platform::Image>();
  if (types == nullptr || image == nullptr) return;
  const LeaderboardTypes::Types type = types->GetCurrentLeaderboardType();
  const platform::SpriteRef& picture = LeaderboardTypes::IsHOFType(type) ? hofBackgroundImage : defaultBackgroundImage;
  // An unset picture leaves the current sprite in place, but the decorations below are still
  // switched.
  if (picture) image->SetSprite(picture);
  for (const LeaderboardSpecialItems& items : leaderboardSpecialItems) {
    // Groups of other types are turned off in the same pass, so an object listed in two groups
    // ends up with the state of the later one.
    for (platform::SceneObject* o : items.gameObjects) o->SetActive(items.type == type);
  }
}

bool GameOrlunBackgroundAnimations::ElevatorEventActive() const {
  return dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(OrlunVM::kElevatorEvent);
}

void GameOrlunBackgroundAnimations::SetDownSize() {
  Rect().SetSizeDelta({static_cast<float>(curtainXSize), static_cast<float>(curtainDownYSize)});
}

void GameOrlunBackgroundAnimations::SetDefaultSize() {
  Rect().SetSizeDelta({static_cast<float>(curtainXSize), static_cast<float>(curtainDefaultYSize)});
}

void GameOrlunBackgroundAnimations::ResizeTo(float height, float duration, float delay, bool release, Action onComplete) {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  if (delay > 0.0f) sequence.AppendInterval(delay);
  sequence.Append(platform::SizeDeltaTo(Rect(), {static_cast<float>(curtainXSize), height}, duration).SetEase(platform::Ease::Linear));
  // With release set, onComplete waits until the unload has finished; without it, onComplete runs
  // as soon as the tween ends.
  sequence.AppendCallback([this, release, onComplete = std::move(onComplete)] {
    if (release) {
      StartRoutine(ReleaseResourcesAtAnimationFinish(onComplete));
    } else if (onComplete) {
      onComplete();
    }
  });
  sequence.SetTarget(this);
  sequence.Play();
}

void GameOrlunBackgroundAnimations::StartDownAnimation(Action onComplete) {
  ResizeTo(static_cast<float>(curtainDownYSize), animationDuration, 0.0f, true, std::move(onComplete));
}

void GameOrlunBackgroundAnimations::StartDefaultAnimation(Action onComplete) {
  ResizeTo(static_cast<float>(curtainDefaultYSize), animationDuration, 0.0f, false, std::move(onComplete));
}

void GameOrlunBackgroundAnimations::StartUpAnimation(Action onComplete) {
  float top = static_cast<float>(curtainTopYSize);
  // With the elevator event on, the panel ends one floor shorter: 1000 - 468 = 532 by default.
  if (ElevatorEventActive()) top -= oneFloorHeight;
  const OrlunType type = orlunOfficeManager ? orlunOfficeManager->currentOrlunType : OrlunType::Default;
  const bool atTop = orlunOfficeManager != nullptr &&
                     orlunOfficeManager->orlunPositionOnScreen == OrlunManagerOffice::OrlunPositionOnScreen::Top;
  switch (type) {
    case OrlunType::Default: return ResizeTo(top, atTop ? animationBasementDuration : animationDuration, 0.0f, true, std::move(onComplete));
    case OrlunType::Basement: return ResizeTo(top, animationBasementDuration, 0.0f, true, std::move(onComplete));
    case OrlunType::TrickOrTreat:
      // One floor short of the top, 532 by default, whether or not the elevator event is active.
      return ResizeTo(static_cast<float>(curtainTopYSize) - oneFloorHeight, animationBasementDuration, 0.0f, true, std::move(onComplete));
  }
  // Reached only when the type matches no case: nothing is resized, yet the release and onComplete
  // still happen.
  StartRoutine(ReleaseResourcesAtAnimationFinish(std::move(onComplete)));
}

void GameOrlunBackgroundAnimations::StartOrlunDownAnimation() {
  const OrlunType type = orlunOfficeManager ? orlunOfficeManager->currentOrlunType : OrlunType::Default;
  const bool atTop = orlunOfficeManager != nullptr &&
                     orlunOfficeManager->orlunPositionOnScreen == OrlunManagerOffice::OrlunPositionOnScreen::Top;
  const float height = static_cast<float>(curtainDefaultYSize);
  switch (type) {
    // Being at the top shortens this move, 1 second instead of 2 by default, while it lengthens
    // the one in StartUpAnimation from 1 to 2.
    case OrlunType::Default: return ResizeTo(height, atTop ? orlunBasementDownDuration : orlunDownDuration, 0.0f, false, nullptr);
    case OrlunType::Basement: return ResizeTo(height, orlunBasementDownDuration, 0.0f, false, nullptr);
    // Waits 2 seconds first, so with the default duration of 2 the panel reaches its height after
    // 4.
    case OrlunType::TrickOrTreat: return ResizeTo(height, orlunDownDuration, 2.0f, false, nullptr);
  }
}

// Takes onComplete by value so that the coroutine holds its own copy across the co_await, when the
// calling lambda may already be gone.
platform::Routine GameOrlunBackgroundAnimations::ReleaseResourcesAtAnimationFinish(Action onComplete) {
  co_await ResourceLoader::UnloadUnusedAssetsAsync();
  if (onComplete) onComplete();
}

}  // namespace Quenfold
