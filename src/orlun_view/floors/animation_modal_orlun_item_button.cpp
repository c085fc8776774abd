/*
 * Drives the button from two game events: StartGame schedules switching it on through DelayedCall,
 * and BeforeStopGame cancels that call and switches it off, with enableLater_ as the state both
 * share.
 */
#include "orlun_view/floors/animation_modal_orlun_item_button.h"

#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"

namespace Quenfold {

void AnimationModalOrlunItemButton::Start() {
  QFBehaviour::Start();
  itemButton = GetSceneObject()->GetComponent<platform::Button>();
  SetButtonEnabled(false);
  if (itemButton) itemButton->OnClick().AddListener([this] { OnButtonPressed(); });
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    // A repeated StartGame replaces the waiting call, so at most one is pending and the delay of
    // 0.1 counts from the latest start.
    enableLater_.Kill();
    enableLater_ = DelayedCall(kEnableDelay, [this] { SetButtonEnabled(true); });
  });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) {
    // A round stopped within the delay must not leave the button on.
    enableLater_.Kill();
    SetButtonEnabled(false);
  });
}

void AnimationModalOrlunItemButton::SetButtonEnabled(bool enabled) {
  if (itemButton) itemButton->SetEnabled(enabled);
}

void AnimationModalOrlunItemButton::OnButtonPressed() { Log(kPressedMessage); }

}  // namespace Quenfold
