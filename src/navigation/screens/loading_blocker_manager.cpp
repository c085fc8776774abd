/*
 * Keeps one loading overlay, made at the first request and switched on and off afterwards.
 * ShowLoading cancels a pending hide and HideLoading starts the delayed one, both by driving the
 * single hideSequence that Start builds before it adds the listeners.
 */
#include "navigation/screens/loading_blocker_manager.h"

#include "core/bus/event_bus.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/screens/loading_blocker_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"

namespace Quenfold {

void LoadingBlockerManager::Start() {
  hideSequence = platform::TweenSystem::Current().CreateSequence();
  hideSequence.AppendInterval(minimumOnScreeenTime).AppendCallback([this] {
    if (platform::SceneObject* blocker = loadingBlocker.Get()) blocker->SetActive(false);
  });
  // The sequence is played again for each hide, so it must survive its own end. It is paused below
  // so that it does not run before the first hide request.
  hideSequence.SetAutoKill(false);
  hideSequence.SetTarget(this);
  hideSequence.Pause();
  QFBehaviour::Start();
  eventBus->AddListener<LoadingBlockerChannel::ShowLoadingBlocker>(this, [this](auto&) { ShowLoading(); });
  eventBus->AddListener<LoadingBlockerChannel::HideLoadingBlocker>(this, [this](auto&) { HideLoading(); });
}

void LoadingBlockerManager::ShowLoading() {
  // Takes back a hide that is still waiting: with the default 0.5 seconds, a show 0.3 seconds
  // after a hide keeps the overlay up.
  hideSequence.Rewind();
  if (platform::SceneObject* blocker = loadingBlocker.Get()) {
    blocker->SetActive(true);
    return;
  }
  eventBus->Publish(SlotChannel::ForceAttachGameObject(kSlotName, Navigation::ScreenType::Popup, kFeatureSlug,
                                                       kResourceSlug, [this](platform::SceneObject* made) {
                                                         ScreenTemplates::ResetPlacement(made);
                                                         loadingBlocker = made;
                                                       }));
}

// The delay counts from this call, not from when the overlay appeared, and another hide request
// starts it afresh.
void LoadingBlockerManager::HideLoading() {
  if (loadingBlocker.Get() == nullptr) return;
  hideSequence.Restart();
}

}  // namespace Quenfold
