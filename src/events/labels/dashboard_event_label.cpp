/*
 * Drives the banner of the active event: it writes the title or the challenge texts, routes a
 * press to a screen and pulses when a light card lands. Init binds an event and may run again on a
 * shown label to refresh it; ReleaseObject undoes the binding before the pool hands the label out
 * again. The challenge variant also leaves a listener on a countdown it does not own, so
 * SetTimerText and DropTimerListener keep eventCounter and that countdown's listener list in step.
 * Event rules are reached through eventsManager, which may still be null; the texts that need them
 * then fall back to the event's name or stay empty.
 */
#include "events/labels/dashboard_event_label.h"

#include <algorithm>
#include <memory>

#include "basement/basement_channel.h"
#include "board/cards/light_card.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_texts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_event_internal_manager.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

using ManagerAnnouncement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

// The countdown's parts as the label writes them ("4m 12s").
struct LabelCountdownText {
  std::string text;
  static LabelCountdownText Get(const std::string& key, const TimeCounter::Replacements& replacements) {
    return {DashboardEventLabel::LabelText(key, {replacements.begin(), replacements.end()})};
  }
  // The separator goes in once something has been written: "4m" and "12s" joined by " " give "4m
  // 12s", while an empty first part leaves no leading space.
  static LabelCountdownText Join(const char* separator, const std::vector<LabelCountdownText>& parts) {
    LabelCountdownText joined;
    for (const LabelCountdownText& part : parts) {
      if (!joined.text.empty()) joined.text += separator;
      joined.text += part.text;
    }
    return joined;
  }
};

// The step listener a challenge label leaves on a countdown, found again by its owner.
struct LabelTimerListener {
  // Compared as an identity in DropTimerListener and not followed; calls go through `alive`, which
  // yields null once the label is gone.
  DashboardEventChallengeLabel* owner;
  platform::Handle<DashboardEventChallengeLabel> alive;
  void operator()(SmarterCountdown& countdown) const {
    DashboardEventChallengeLabel* label = alive.Get();
    // A listener that stayed behind on an earlier countdown fails this comparison, so it can't
    // write a stale time over the current one.
    if (label != nullptr && label->eventCounter == &countdown) label->AtTimerUpdate(countdown);
  }
};

// Gives the screens opened from the label the modal type; the magic shop in DoEventAction is built
// without it.
template <class Screen>
std::shared_ptr<QFScreen> LabelModal() {
  return std::make_shared<Screen>(QFScreen::ScreenType::Modal);
}

}  // namespace

// Pairs are applied in the order given, and each one fills every occurrence of its place. With
// {"floor", "12"}, "##floor##" becomes "12"; a place that has no pair stays in the text as it is.
std::string DashboardEventLabel::LabelText(const std::string& key, const Replacements& replacements) {
  std::string out = CurrencyTexts::Get(key, key);
  for (const auto& [name, value] : replacements) {
    const std::string place = "##" + name + "##";
    // The search resumes behind the inserted value, so a value that contains its own place name
    // can't loop forever.
    for (std::size_t at = out.find(place); at != std::string::npos; at = out.find(place, at + value.size())) {
      out.replace(at, place.size(), value);
    }
  }
  return out;
}

DashboardEventLabel::~DashboardEventLabel() {
  // The pulse works on this label's transform, so it must not run on after the label.
  if (animationSequence) animationSequence->Kill();
  LeaveBus();
}

// Removes what was registered under the label itself. The manager listener is registered under
// managerListener_, a separate owner, and so stays.
void DashboardEventLabel::LeaveBus() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void DashboardEventLabel::ListenForManagerWhenNeeded() {
  if (eventsManager != nullptr) return;
  // Kept between uses in the pool, as the manager is.
  EventBus::Instance().AddListener<ManagerAnnouncement>(static_cast<ListenerOwner*>(&managerListener_),
                                                        [this](ManagerAnnouncement& e) { eventsManager = e.Instance(); });
}

// The manager is asked for before SetText, because the treasure hunt's goal can be written only
// when eventsManager is known; otherwise the event's name is shown.
void DashboardEventLabel::Init(DashboardEvent* e) {
  currentEvent = e;
  canClick = true;
  ListenForManagerWhenNeeded();
  SetText();
  AddListeners();
}

void DashboardEventLabel::AddListeners() {
  // Init runs again on each refresh of a shown label. Without this guard every refresh would add
  // another listener, and one card would start several pulses.
  if (listenersAttached) return;
  listenersAttached = true;
  EventBus::Instance().AddListener<BasementChannel::LightCardObjectAnimationEnd>(
      static_cast<ListenerOwner*>(this), [this](BasementChannel::LightCardObjectAnimationEnd& e) {
        // Battery cards don't pulse the label, nor does a message without a card.
        if (e.card != nullptr && e.card->lightType != BoardV2::LightCard::LightType::Battery) DoLabelAnimation();
      });
}

// Picks the title by case: the inventory text for basement events, the current goal for a treasure
// hunt whose challenge has started, and the event's name for the rest. A hunt with target floor 7
// passes "7" for "##floor##", unless that floor is the current one, when the find-the-key text is
// used.
void DashboardEventLabel::SetText() {
  platform::Text* line = text.Get();
  if (line == nullptr || currentEvent == nullptr) return;
  const std::string& bundle = currentEvent->functionalityBundle;
  std::string title;
  if (DashboardEventsBundles::IsBasementEvent(bundle)) {
    title = LabelText("INVENTORY");
  } else if (bundle == DashboardEventsBundles::THE_TREASURE_HUNT && eventsManager != nullptr) {
    auto* hunt = dynamic_cast<TheTreasureHuntEventManager*>(eventsManager->GetEventInternalManager(bundle));
    if (hunt != nullptr && hunt->IsChallengeStarted()) {
      title = hunt->IsChallengeFloorEqualToCurrent()
                  ? LabelText("TREASURE_HUNT_FIND_KEY_TEXT")
                  : LabelText("REACH_FLOOR_TEXT", {{"floor", std::to_string(hunt->GetChallengeFloorTarget())}});
    }
  }
  // Also catches a hunt that has no manager, no matching rules or no started challenge, since
  // `title` is still empty then.
  if (title.empty()) title = LabelText(DashboardEventsBundles::GetNameLocalizationKey(bundle));
  line->SetText(std::move(title));
}

// The press is announced first, whatever it opens. An action button then takes precedence over the
// event's popup, and the extended menu is what remains for events with neither.
void DashboardEventLabel::OnClick() {
  if (!canClick || currentEvent == nullptr) return;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(DashboardEventsChannel::EventLabelPressed(currentEvent));
  if (eventsManager != nullptr && eventsManager->HasActionButton(currentEvent->functionalityBundle)) {
    DoEventAction();
  } else if (currentEvent->activeEventPopup) {
    bus.Publish(NavigationChannel::Open(LabelModal<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>(), true,
                                        [](bool opened) {
                                          if (!opened) Logger::Error(kPopupFailedMessage);
                                        }));
  } else {
    bus.Publish(NavigationChannel::Open(LabelModal<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>()));
  }
}

// An event that is neither a sale nor a basement event opens nothing here, even if the manager
// reports an action button for it.
void DashboardEventLabel::DoEventAction() {
  if (currentEvent == nullptr) return;
  IEventBus& bus = EventBus::Instance();
  if (currentEvent->IsSaleEvent()) {
    bus.Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
  } else if (DashboardEventsBundles::IsBasementEvent(currentEvent->functionalityBundle)) {
    bus.Publish(NavigationChannel::Open(LabelModal<BasementNavigationChannel::InventoryScreen>()));
  }
}

void DashboardEventLabel::DoLabelAnimation() {
  // Cards may land faster than a pulse lasts; the running one is ended first so that two sequences
  // don't drive the same scale and alpha.
  if (animationSequence) animationSequence->Kill(true);
  const float half = animationDuration / 2.0f;
  platform::Sequence sequence = platform::CreateSequence();
  platform::Transform& transform = GetSceneObject()->GetTransform();
  // The tween's callbacks copy this handle rather than use the label, so an image that is gone
  // reads as alpha 0 and is not written.
  const platform::Handle<platform::Image> shine = glow;
  const auto fadeGlow = [shine](float alpha, float duration) {
    return platform::To<float>(
        [shine] { return shine.Get() != nullptr ? shine.Get()->GetColor().a : 0.0f; },
        [shine](float a) {
          if (platform::Image* image = shine.Get()) {
            platform::Color color = image->GetColor();
            color.a = a;
            image->SetColor(color);
          }
        },
        alpha, duration);
  };
  sequence.Insert(0.0f, fadeGlow(1.0f, half));
  sequence.Insert(0.0f, platform::ScaleTo(transform, 1.2f, half));
  sequence.Insert(half, fadeGlow(0.0f, half));
  sequence.Insert(half, platform::ScaleTo(transform, 1.0f, half));
  sequence.Play();
  animationSequence = sequence;
}

// Clearing listenersAttached lets the next Init register again, and clearing canClick and
// currentEvent makes OnClick ignore a press on a pooled label.
void DashboardEventLabel::ReleaseObject() {
  if (listenersAttached) {
    LeaveBus();
    listenersAttached = false;
  }
  platform::ObjectPool::Instance().Release(GetSceneObject());
  CustomRelease();
  currentEvent = nullptr;
  canClick = false;
}

// Its step listener falls silent with it; the countdown and the manager may be gone already.
DashboardEventChallengeLabel::~DashboardEventChallengeLabel() = default;

// Replaces the base Init without calling it. An event without a countdown hides the object and
// binds nothing, and this holds for the speed climber too, although its time comes from its rules.
void DashboardEventChallengeLabel::Init(DashboardEvent* e) {
  if (e == nullptr || e->countdown == nullptr) {
    GetSceneObject()->SetActive(false);
    return;
  }
  ListenForManagerWhenNeeded();
  AddListeners();
  currentEvent = e;
  SetText();
  // Set last, since SetText can throw for a bundle without progress text: a label fresh from the
  // pool then stays unpressable, and the attacher logs the error.
  canClick = true;
}

// Runs on each refresh. The first call after a release binds the countdown; later calls bind again
// only if the event now follows another one, and otherwise just rewrite the time.
void DashboardEventChallengeLabel::SetText() {
  if (platform::Text* line = progressText.Get()) line->SetText(GetProgressText());
  if (!timerTextSet) {
    SetTimerText();
    timerTextSet = true;
  } else if (CounterFor(currentEvent) != eventCounter) {
    // A refreshed list or a new set brings a new countdown.
    SetTimerText();
  } else if (eventCounter != nullptr) {
    AtTimerUpdate(*eventCounter);
  }
}

// Null means there is no time to show: an unlisted bundle, or a speed climber whose rules or set
// timer can't be had. DropTimerListener also uses it to tell whether a countdown still belongs to
// the active event.
SmarterCountdown* DashboardEventChallengeLabel::CounterFor(const DashboardEvent* event) const {
  if (event == nullptr) return nullptr;
  const std::string& bundle = event->functionalityBundle;
  if (bundle == DashboardEventsBundles::SPEED_CLIMBER) {
    auto* climber = eventsManager != nullptr ? dynamic_cast<SpeedClimberDashboardEventManager*>(
                                                   eventsManager->GetEventInternalManager(bundle))
                                             : nullptr;
    return climber != nullptr ? climber->GetCustomTimer() : nullptr;
  }
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN || bundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED ||
      bundle == DashboardEventsBundles::WIN_STREAK || bundle == DashboardEventsBundles::WINTER_HOLIDAYS ||
      DashboardEventsBundles::IsXpromoEvent(bundle)) {
    return event->countdown.get();
  }
  return nullptr;
}

// Gives just the unit word. Winter holidays have no entry because GetProgressText writes their
// percentage as a whole sentence.
std::string DashboardEventChallengeLabel::GetProgressLabel(const std::string& bundle) {
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN || DashboardEventsBundles::IsXpromoEvent(bundle)) {
    return LabelText("FLOORS_TEXT");
  }
  if (bundle == DashboardEventsBundles::SPEED_CLIMBER || bundle == DashboardEventsBundles::WIN_STREAK) {
    return LabelText("ROUNDS_TEXT");
  }
  if (bundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED) return LabelText("PACKAGES_TEXT");
  throw NotImplementedException("Progress label not implemented for " + bundle + "!");
}

// Some bundles count on the event itself, others in their rules; the latter give an empty text
// while the rules can't be reached. With 3 of 10 reached, the first kind reads "3/10" and the
// second "3 / 10", each followed by the unit.
std::string DashboardEventChallengeLabel::GetProgressText() {
  if (currentEvent == nullptr) return {};
  const std::string& bundle = currentEvent->functionalityBundle;
  IDashboardEventInternalManager* rules =
      eventsManager != nullptr ? eventsManager->GetEventInternalManager(bundle) : nullptr;
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN) {
    return std::to_string(currentEvent->currentLimitedItems) + "/" + std::to_string(currentEvent->endingLimitedItems) + " " +
           GetProgressLabel(bundle);
  }
  if (bundle == DashboardEventsBundles::SPEED_CLIMBER || bundle == DashboardEventsBundles::WIN_STREAK ||
      DashboardEventsBundles::IsXpromoEvent(bundle)) {
    if (rules == nullptr) return {};
    return std::to_string(rules->GetCurrentProgress()) + " / " + std::to_string(rules->GetRequiredProgress()) + " " +
           GetProgressLabel(bundle);
  }
  if (bundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED) {
    return std::to_string(currentEvent->currentLimitedItems) + " " + GetProgressLabel(bundle);
  }
  if (bundle == DashboardEventsBundles::WINTER_HOLIDAYS) {
    if (rules == nullptr) return {};
    return LabelText("WINTER_HOLIDAY_EVENT_PROGRESS", {{"percent", std::to_string(rules->GetCurrentProgress())}});
  }
  throw NotImplementedException("Progress label not implemented for " + bundle + "!");
}

// The old listener goes before the new one is added, so the label has at most one on the countdown
// it follows. The time is written at once instead of waiting for the next step.
void DashboardEventChallengeLabel::SetTimerText() {
  DropTimerListener();
  eventCounter = CounterFor(currentEvent);
  if (eventCounter == nullptr) return;
  eventCounter->StepChanged.push_back(LabelTimerListener{this, platform::Handle<DashboardEventChallengeLabel>(this)});
  AtTimerUpdate(*eventCounter);
}

// Called on each step and on a refresh; a countdown text of "4m 12s" is followed by a space and
// the localized "left" text.
void DashboardEventChallengeLabel::AtTimerUpdate(SmarterCountdown& countdown) {
  platform::Text* line = timerText.Get();
  if (line == nullptr) return;
  line->SetText(countdown.GetCurrentStepAsText<LabelCountdownText>(true).text + " " + LabelText("LEFT_TEXT"));
}

void DashboardEventChallengeLabel::DropTimerListener() {
  SmarterCountdown* bound = eventCounter;
  // Cleared before the early return below, so a listener that can't be removed is already silenced
  // by the check in LabelTimerListener.
  eventCounter = nullptr;
  // Only a countdown the running event still has is touched: the one of a refreshed list or an
  // ended set is gone, and its listeners with it.
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (bound == nullptr || bound != CounterFor(active)) return;
  auto& listeners = bound->StepChanged;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [this](const std::function<void(SmarterCountdown&)>& listener) {
                                   // target() finds the listener by its concrete type, which is
                                   // why it is a named struct and not a lambda; the owner check
                                   // spares other labels' listeners on the same countdown.
                                   const auto* mine = listener.target<LabelTimerListener>();
                                   return mine != nullptr && mine->owner == this;
                                 }),
                  listeners.end());
}

void DashboardEventChallengeLabel::CustomRelease() {
  // Makes the next SetText bind a countdown afresh, even if the pooled label gets the same event
  // again.
  timerTextSet = false;
  DropTimerListener();
}

}  // namespace Quenfold::DashboardEvents
