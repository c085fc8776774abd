/*
 * Keeps a label in step with the stored score multiplier and, in the derived view, switches two
 * backgrounds with an event. The storage and the events manager come through asynchronous provider
 * requests, so the update methods may run before either is there and have to cope with that. The
 * triggers lead to UpdateMultiplierNumber or CheckEvent, which read the current state afresh
 * instead of taking it from the message.
 */
#include "orlun_view/game_screen/orlun_multiplier_view.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

std::string OrlunMultiplierView::MultiplierText(int multiplier, bool hasMultiplierIcon) {
  return (hasMultiplierIcon ? "" : "x") + std::to_string(multiplier);
}

void OrlunMultiplierView::Start() {
  QFBehaviour::Start();
  module = GetQFModule<OrlunScoreQFModule>();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) {
        storage = e.Instance();
        UpdateMultiplierNumber();
      });
  // The call is virtual: the derived view's listeners are added from this same Start, after the
  // module has been looked up.
  AddListeners();
}

void OrlunMultiplierView::AddListeners() {
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { UpdateMultiplierNumber(); });
  eventBus->AddListener<OrlunChannel::MultiplierUpdated>(this, [this](OrlunChannel::MultiplierUpdated& e) {
    if (e.forceUpdateAnimation) UpdateMultiplierNumber();
  });
}

// Enabling can come before Start has found the module or the storage has arrived; the update then
// returns without touching the label.
void OrlunMultiplierView::OnEnable() { UpdateMultiplierNumber(); }

void OrlunMultiplierView::OnDestroy() {
  if (eventBus) eventBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void OrlunMultiplierView::UpdateMultiplierNumber() {
  if (!storage || !module || !roundNumberText) return;
  const std::string text = MultiplierText(storage->ScoreMultiplier(), hasMultiplierIcon);
  // The label's own text is the record of what was last shown. With "x3" on it, a stored 3 ends
  // here without animation, while a stored 4 writes "x4" and plays it.
  if (text == roundNumberText->GetText()) return;
  roundNumberText->SetText(text);
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kUpdateAnimation);
}

void OrlunMultiplierViewWithEvents::AddListeners() {
  // The base call must stay, or the number would no longer follow round starts and forced updates.
  OrlunMultiplierView::AddListeners();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        eventsManager = e.Instance();
        CheckEvent();
      });
  eventBus->AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](auto&) { CheckEvent(); });
  eventBus->AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(this, [this](auto&) { CheckEvent(); });
}

bool OrlunMultiplierViewWithEvents::CheckEvent() {
  const DashboardEvent* active = eventsManager ? eventsManager->GetActiveEvent() : nullptr;
  // A non-null active event implies a non-null manager, so the status call behind it can't go
  // through a null pointer. Another event's bundle, or this one in a status other than Active,
  // counts as off.
  const bool on = active && active->functionalityBundle == kMultiplierEventBundle &&
                  eventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active;
  if (noEventBackground) noEventBackground->SetActive(!on);
  if (activeEventBackground) activeEventBackground->SetActive(on);
  return on;
}

}  // namespace Quenfold
