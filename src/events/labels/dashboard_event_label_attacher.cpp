/*
 * Decides when a round shows an event label and which one, and moves it in and out. Bus messages
 * lead to UpdateLabel, which refreshes the attached label, starts its removal, or passes to
 * CheckActiveEvent when the slot is empty. CheckActiveEvent attaches a label, initialises it and
 * starts the IN animation. Removal ends in AtOutAnimationFinished, which releases the label and,
 * if checkForNewEvent is set, looks for the next one, so a swap runs out, release, attach, in.
 * gameRunning and lastActiveEventFuntionalityBundle carry the state between these steps.
 */
#include "events/labels/dashboard_event_label_attacher.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/labels/dashboard_event_label.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "navigation/core/insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::DashboardEvents {

namespace {

using Status = DashboardEvent::Status;
// Leaves a small margin around the 420 by 90 title labels: 10 on the left and right, 5 above and
// below.
constexpr platform::Vector2 kLabelHolderSize{440.0f, 100.0f};

// Without a timestamp manager the event's status is judged at time 0.
std::int64_t LabelServerTime() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

// The holder's fade, its end reported to the attacher as an animation event.
void AddLabelFade(platform::SceneObject* holder, platform::CanvasGroup* group, const char* id, float to, float seconds,
                  platform::Handle<DashboardEventLabelAttacher> attacher, bool in) {
  auto* tween = holder->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = platform::TweenAnimation::Kind::Float;
  tween->endFloat = to;
  tween->duration = seconds;
  tween->autoGenerate = false;
  // `group` is held as a plain pointer because it sits on the same holder as the tween; the
  // attacher lives on another object and is reached through a handle.
  tween->SetFloatAccessor([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); });
  tween->onComplete.push_back([attacher, in] {
    DashboardEventLabelAttacher* owner = attacher.Get();
    if (owner == nullptr) return;
    if (in) {
      owner->AtInAnimationFinished();
    } else {
      owner->AtOutAnimationFinished();
    }
  });
}

}  // namespace

// The holder starts at alpha 0, so nothing shows before the first IN animation. The attacher is
// created before the fades because they report their end to it.
DashboardEventLabelAttacher* DashboardEventLabelAttacher::BuildHolder(platform::SceneObject* parent) {
  platform::SceneObject* holder = platform::CreateUiObject("EventTitleHolder", parent);
  auto* rect = platform::RectTransform::Of(holder);
  rect->SetSizeDelta(kLabelHolderSize);
  auto* group = holder->AddComponent<platform::CanvasGroup>();
  group->SetAlpha(0.0f);
  platform::Stretched(kDefaultSlot, holder)->AddComponent<Slot>(std::vector<std::string>{kDefaultSlot});
  auto* attacher = parent->AddComponent<DashboardEventLabelAttacher>();
  attacher->eventLabelContainerSlot = holder;
  const platform::Handle<DashboardEventLabelAttacher> handle(attacher);
  AddLabelFade(holder, group, kInAnimation, 1.0f, 0.3f, handle, true);
  AddLabelFade(holder, group, kOutAnimation, 0.0f, 0.25f, handle, false);
  // Shares the IN id with the fade, so one start call covers both. With isFrom set, 0.6 is the
  // scale it grows from. It reports no end of its own; the fade does that.
  auto* grow = holder->AddComponent<platform::TweenAnimation>();
  grow->id = kInAnimation;
  grow->kind = platform::TweenAnimation::Kind::Scale;
  grow->endFloat = 0.6f;
  grow->isFrom = true;
  grow->duration = 0.35f;
  grow->ease = platform::Ease::OutBack;
  grow->autoGenerate = false;
  return attacher;
}

// Each message is reduced to one of two moves: look again at what should be shown, or take the
// label out without a successor.
void DashboardEventLabelAttacher::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    gameRunning = true;
    UpdateLabel();
  });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) {
    // Cleared first, so that a CheckActiveEvent from here on returns early and attaches nothing
    // after the round.
    gameRunning = false;
    StartOutAnimation(false);
  });
  eventBus->AddListener<DashboardEventsChannel::EventStatusChanged>(
      this, [this](DashboardEventsChannel::EventStatusChanged&) { UpdateLabel(); });
  eventBus->AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(
      this, [this](DashboardEventsChannel::UpdatedEventsFromServer&) { UpdateLabel(); });
  eventBus->AddListener<DashboardEventsChannel::DashboardEventTryShowLabel>(
      this, [this](DashboardEventsChannel::DashboardEventTryShowLabel&) { UpdateLabel(); });
  eventBus->AddListener<DashboardEventsChannel::DashboardEventHideLabel>(
      this, [this](DashboardEventsChannel::DashboardEventHideLabel&) { StartOutAnimation(false); });
  eventBus->AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    // Other screens that close don't concern the label; a null sender fails the cast as well.
    if (dynamic_cast<Orlun::OrlunNavigationChannel::ExtendedMenuScreen*>(e.sender.get()) != nullptr) UpdateLabel();
  });
}

// Null both when nothing is attached and when the attached object carries no label component.
DashboardEventLabel* DashboardEventLabelAttacher::AttachedLabel() const {
  platform::SceneObject* label = eventLabelContainer.Get();
  return label != nullptr ? label->GetComponent<DashboardEventLabel>() : nullptr;
}

// With a label in place there are two outcomes. If the active event still deserves it, Init runs
// again to refresh the texts; otherwise the label leaves, and the true passed on makes the end of
// the animation look for a successor.
void DashboardEventLabelAttacher::UpdateLabel() {
  if (eventsManager == nullptr) return;
  auto* active = const_cast<DashboardEvent*>(eventsManager->GetActiveEvent());
  DashboardEventLabel* label = AttachedLabel();
  if (label == nullptr) {
    CheckActiveEvent();
    return;
  }
  // The null test must stay first, as the other tests read `active`. The last one catches a change
  // of event: a label attached for one bundle goes when another bundle becomes active, even if
  // that event is fit to be shown.
  const bool takeDown = active == nullptr || !active->titleLabel ||
                        active->GetCurrentStatus(LabelServerTime()) != Status::Active ||
                        (active->isChallenge && active->eventCompletedByUser) ||
                        active->functionalityBundle != lastActiveEventFuntionalityBundle;
  if (takeDown) {
    // Its event may be gone with a refreshed list: a label on its way out takes no press.
    label->canClick = false;
    StartOutAnimation(true);
    return;
  }
  try {
    label->Init(active);
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// Expects an empty slot, which both callers ensure. Outside a round, or before the manager is
// known, it does nothing; a later message brings it here again.
void DashboardEventLabelAttacher::CheckActiveEvent() {
  if (!gameRunning || eventsManager == nullptr) return;
  auto* active = const_cast<DashboardEvent*>(eventsManager->GetActiveEvent());
  if (active == nullptr || !IsActiveEventValid(active) || !active->titleLabel) return;
  if (active->isChallenge && active->eventCompletedByUser) return;
  // The event must also have been seen by the player; until activeSeen is set no label is
  // attached.
  if (active->GetCurrentStatus(LabelServerTime()) == Status::Active && active->activeSeen) {
    // The callback may find the attacher gone, so it holds a handle instead of `this`.
    const platform::Handle<DashboardEventLabelAttacher> self(this);
    eventBus->Publish(SlotChannel::AttachPrefab(
        kFeatureSlug, active->isChallenge ? kChallengeLabel : kDefaultLabel, eventLabelSlot,
        [self](platform::SceneObject* made) {
          if (DashboardEventLabelAttacher* attacher = self.Get()) attacher->AttachPrefabCallback(made);
        },
        GetSceneObject(), true));
  }
  // Read straight after Publish, so the label is brought in only if the callback has already
  // stored it; a failed attachment ends here.
  DashboardEventLabel* label = AttachedLabel();
  if (label == nullptr) return;
  // UpdateLabel compares later events with this bundle to notice a swap.
  lastActiveEventFuntionalityBundle = active->functionalityBundle;
  try {
    label->Init(active);
  } catch (const std::exception& error) {
    // Stays at alpha 0, not brought in.
    Logger::Exception(error);
    return;
  }
  StartInAnimation();
}

// Extra conditions for two bundles: a speed climber needs its set timer running, and a treasure
// hunt must not be completed. A null event or missing climber rules count as valid, so
// CheckActiveEvent tests for null itself.
bool DashboardEventLabelAttacher::IsActiveEventValid(const DashboardEvent* event) const {
  if (event == nullptr) return true;
  if (event->functionalityBundle == DashboardEventsBundles::SPEED_CLIMBER) {
    auto* climber = eventsManager != nullptr ? dynamic_cast<SpeedClimberDashboardEventManager*>(
                                                   eventsManager->GetEventInternalManager(event->functionalityBundle))
                                             : nullptr;
    return climber == nullptr || climber->IsCustomTimerRunning();
  }
  if (event->functionalityBundle == DashboardEventsBundles::THE_TREASURE_HUNT) return !event->eventCompletedByUser;
  return true;
}

void DashboardEventLabelAttacher::StartInAnimation() {
  if (eventLabelContainer.Get() == nullptr) return;
  AnimationHelper::StartAllAnimationsInChildren(eventLabelContainerSlot.Get(), kInAnimation);
}

void DashboardEventLabelAttacher::StartOutAnimation(bool checkActiveEventWhenFinished) {
  // Written even when nothing is attached, and the last call wins: if a swap is under way and the
  // round stops, false replaces true and no new label follows.
  checkForNewEvent = checkActiveEventWhenFinished;
  if (eventLabelContainer.Get() == nullptr) return;
  AnimationHelper::StartAllAnimationsInChildren(eventLabelContainerSlot.Get(), kOutAnimation);
}

// The holder is made invisible before the label can be seen. A label from the pool may still carry
// the scale of an earlier pulse, so position, scale and rotation are set to neutral.
void DashboardEventLabelAttacher::AttachPrefabCallback(platform::SceneObject* label) {
  if (label == nullptr) return;
  eventLabelContainer = label;
  SetHolderAlpha(0.0f);
  platform::Transform& transform = label->GetTransform();
  transform.SetLocalPosition({});
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  transform.SetLocalEulerAngles({});
}

void DashboardEventLabelAttacher::AtOutAnimationFinished() {
  SetHolderAlpha(0.0f);
  if (DashboardEventLabel* label = AttachedLabel()) label->ReleaseObject();
  // The container is emptied before the next check, since CheckActiveEvent may fill it with a new
  // label that a later Reset would lose.
  eventLabelContainer.Reset();
  if (checkForNewEvent) CheckActiveEvent();
}

void DashboardEventLabelAttacher::SetHolderAlpha(float alpha) {
  platform::SceneObject* holder = eventLabelContainerSlot.Get();
  auto* group = holder != nullptr ? holder->GetComponent<platform::CanvasGroup>() : nullptr;
  if (group != nullptr) group->SetAlpha(alpha);
}

}  // namespace Quenfold::DashboardEvents
