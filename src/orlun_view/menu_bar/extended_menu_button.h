#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "orlun_view/i_button_interactable_state.h"
#include "platform/scene/handle.h"
#include "ui/ftue_storage.h"
#include "ui/i_pool_release.h"
#include "ui/widgets/animation_helper.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class DashboardEventsManager;

// The menu bar's menu button: opens the extended menu, and draws the eye to the achievements
// tutorial (deferred until the button can be pressed) and to an active event with something unseen.
// What the input managers call on it is defined here; the rest lives with the menu bar.
class ExtendedMenuButton : public QFBehaviour, public IButtonInteractableState, public IPoolRelease {
 public:
  static constexpr const char* kAchievementsFlow = "achievements";
  static constexpr const char* kStartFTUEAnimation = "StartFTUEAnimation";
  static constexpr const char* kStopFTUEAnimation = "StopFTUEAnimation";
  static constexpr const char* kStartEventAnimation = "StartEventAnimation";
  static constexpr const char* kStopEventAnimation = "StopEventAnimation";
  static constexpr const char* kClickThrottleName = "menuButtonClick";

  // Called once by the menu bar that made the button; leaves it disabled.
  void Init();
  void OnClick();
  void Enable();
  void Disable();
  void CheckEvents();

  void InteractableStateChanged(bool value) override {
    interactable = value;
    if (value) {
      PlayAchievementFTUEAnimation();
    } else {
      StopAchievementFTUEAnimation();
    }
  }

  void ReleaseObject() override {
    if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    boardBus.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }

  void PlayAchievementFTUEAnimation() {
    const bool due = (ftueStorage != nullptr && ftueStorage->GetStepFor(kAchievementsFlow) == 3) ||
                     shouldPlayFTUEAnimation;
    if (!due) return;
    if (!interactable) {
      shouldPlayFTUEAnimation = true;
      return;
    }
    StopEventAnimation();
    shouldPlayFTUEAnimation = true;
    achievementFTUEAnimationPlaying = true;
    if (ftueStorage != nullptr) ftueStorage->SetStepFor(4, kAchievementsFlow, false);
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStartFTUEAnimation);
  }

  void StopAchievementFTUEAnimation() {
    if (!achievementFTUEAnimationPlaying) return;
    achievementFTUEAnimationPlaying = false;
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kStopFTUEAnimation);
  }

  void StopEventAnimation() {
    if (!eventAnimationPlaying) return;
    eventAnimationPlaying = false;
    if (platform::SceneObject* holder = eventNotificationIconHolder.Get()) {
      holder->SetActive(false);
      AnimationHelper::StartAllAnimationsInChildren(holder, kStopEventAnimation);
    }
  }

  platform::Handle<platform::SceneObject> eventNotificationIconHolder;
  std::weak_ptr<IEventBus> boardBus;
  IFtueStorage* ftueStorage = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  bool shouldPlayFTUEAnimation = false;
  bool achievementFTUEAnimationPlaying = false;
  bool eventAnimationPlaying = false;
  platform::Handle<platform::Button> myButton;
  std::unique_ptr<ThrottleCallback> myButtonClickThrottled;
  // The button's interactable flag as the input managers last reported it.
  bool interactable = true;

 private:
  void AddListeners();
  void StartEventAnimation();
  void OpenExtendedMenu();
  void StopAchievementAnimationForGood();
};

}  // namespace Quenfold
