/*
 * Binds a card to one event at a time and keeps its timer line and buttons working.
 * InitModalWithEvent first releases the previous event, then prepares the buttons, starts the
 * timer line and subscribes to language changes. From then on countdown steps rewrite the timer
 * line, while clicks pass through throttles and come out as messages on the event bus. The event
 * and manager are borrowed pointers, and ReleaseEvent must run before they are replaced or the
 * card is destroyed.
 */
#include "events/cards/dashboard_event_modal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/time/smarter_countdown.h"
#include "core/time/throttle_callback.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_texts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {
// The key's text in the player's language with its "##name##" places filled; the key itself
// while no language is loaded.
std::string CardText(const std::string& key, const std::vector<std::pair<std::string, std::string>>& replacements) {
  std::string text = CurrencyTexts::Get(key, key);
  for (const auto& [name, value] : replacements) {
    const std::string place = "##" + name + "##";
    // The search resumes behind the inserted value, so a value holding its own place cannot loop
    // forever. In "Ends ##countdown##" the place at 5 becomes "2d 5h" and the search goes on at
    // 10. Later pairs do scan values inserted earlier.
    for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size())) {
      text.replace(at, place.size(), value);
    }
  }
  return text;
}

// The countdown's parts as the card writes them ("2d 5h").
struct CardCountdownText {
  std::string text;
  static CardCountdownText Get(const std::string& key, const TimeCounter::Replacements& replacements) {
    return {CardText(key, replacements)};
  }
  static CardCountdownText Join(const char* separator, const std::vector<CardCountdownText>& parts) {
    CardCountdownText joined;
    for (const CardCountdownText& part : parts) {
      // The separator waits until there is text, so empty leading parts leave no gap: "" and "5h"
      // join to "5h".
      if (!joined.text.empty()) joined.text += separator;
      joined.text += part.text;
    }
    return joined;
  }
};

std::int64_t CardServerTime() {
  // Without a timestamp manager the status checks still run, judged at time 0.
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}
}  // namespace

// Known by its owner, so the card can take its own listener out of the countdown's list again.
struct DashboardEventModal::CountdownListener {
  // Serves only as an identity to compare with and is never dereferenced; the handle beside it
  // tells whether the card still lives.
  const DashboardEventModal* owner;
  platform::Handle<DashboardEventModal> card;
  void operator()(SmarterCountdown& countdown) const {
    // A card that has moved on to another event no longer shows this countdown.
    DashboardEventModal* live = card.Get();
    if (live != nullptr && live->dashboardEvent != nullptr && live->dashboardEvent->countdown.get() == &countdown) {
      live->UpdateTimerCountdown(countdown);
    }
  }
};

DashboardEventModal::DashboardEventModal() = default;
DashboardEventModal::~DashboardEventModal() = default;

void DashboardEventModal::InitModalWithEvent(DashboardEvent* event, DashboardEventsManager* manager) {
  // Has to come before the new pointers are stored, since it needs the old event to find this
  // card's countdown listener. Without it a reused card would be subscribed twice.
  ReleaseEvent();
  dashboardEvent = event;
  dashboardEventsManager = manager;
  SetUIContent();
  SetEventTimer();
  AddListeners();
}

void DashboardEventModal::AddListeners() {
  // Registered under this card as owner, which is how ReleaseEvent removes it. The lambda holds a
  // raw pointer, so it must not outlive the card.
  EventBus::Instance().AddListener<GameChannel::LanguageUpdated>(this, [this](GameChannel::LanguageUpdated&) {
    AtLanguageUpdated();
  });
}

void DashboardEventModal::AtLanguageUpdated() {}

void DashboardEventModal::SetUIContent() {
  // The throttles are made once and kept across events, because the button listeners wired below
  // reach them through the card on each click.
  if (!actionButtonClick) {
    actionButtonClick = std::make_unique<ThrottleCallback>([this] { ExecuteActionButtonClick(); }, "EventActionButtonClick");
  }
  if (!popupActionButtonClick) {
    popupActionButtonClick =
        std::make_unique<ThrottleCallback>([this] { ExecutePopupActionButtonClick(); }, "EventPopupActionButtonClick");
  }
  if (!expandButtonClick) {
    expandButtonClick = std::make_unique<ThrottleCallback>([this] { ToggleExpand(); }, "dashboardEventExpandClick");
    expandButtonClick->throttleTime = kExpandThrottleSeconds;
  }
  // A pooled card comes back for another event: its buttons keep the listeners of its first use.
  if (!buttonsWired_) {
    buttonsWired_ = true;
    platform::Handle<DashboardEventModal> self(this);
    // Wiring happens only at the first event, so the builder must have set the button handles
    // before then; a button assigned later would get no listener.
    if (platform::Button* button = actionButton.Get()) {
      button->OnClick().AddListener([self] {
        if (DashboardEventModal* card = self.Get()) card->actionButtonClick->Trigger();
      });
    }
    if (platform::Button* button = popupActionButton.Get()) {
      button->OnClick().AddListener([self] {
        if (DashboardEventModal* card = self.Get()) card->popupActionButtonClick->Trigger();
      });
    }
    if (platform::Button* button = expandButton.Get()) {
      button->OnClick().AddListener([self] {
        if (DashboardEventModal* card = self.Get()) card->expandButtonClick->Trigger();
      });
    }
  }
  if (platform::SceneObject* content = expandContent.Get()) content->SetActive(expandableContent);
  if (platform::Button* button = expandButton.Get()) {
    eventExpanded = false;
    button->GetSceneObject()->SetActive(expandableContent);
  }
}

std::string DashboardEventModal::TimeFormatKeyFor(const DashboardEvent& event) {
  // The status is asked of a copy, so the caller's const event stays untouched.
  DashboardEvent probe(event);
  switch (probe.GetCurrentStatus(CardServerTime())) {
    case DashboardEvent::Status::PreEvent: return kPreCountdownKey;
    case DashboardEvent::Status::Active: return kActiveCountdownKey;
    default: return {};
  }
}

void DashboardEventModal::SetEventTimer() {
  platform::Text* line = eventTimer.Get();
  // Cleared first, so the early exits leave it empty and UpdateTimerCountdown then writes nothing.
  timeFormatKey.clear();
  if (dashboardEventsManager == nullptr || dashboardEvent == nullptr || dashboardEvent->countdown == nullptr ||
      line == nullptr) {
    if (line != nullptr) line->GetSceneObject()->SetActive(false);
    return;
  }
  switch (dashboardEvent->GetCurrentStatus(CardServerTime())) {
    case DashboardEvent::Status::PreEvent: timeFormatKey = kPreCountdownKey; break;
    case DashboardEvent::Status::Active: timeFormatKey = kActiveCountdownKey; break;
    default: line->GetSceneObject()->SetActive(false); return;
  }
  line->GetSceneObject()->SetActive(true);
  dashboardEvent->countdown->StepChanged.push_back(CountdownListener{this, platform::Handle<DashboardEventModal>(this)});
  // Fills the line at once instead of leaving the old text until the next step.
  UpdateTimerCountdown(*dashboardEvent->countdown);
}

void DashboardEventModal::UpdateTimerCountdown(SmarterCountdown& countdown) {
  if (timeFormatKey.empty()) return;
  platform::Text* line = eventTimer.Get();
  if (line == nullptr) return;
  const std::string name = eventNameKey.empty() ? std::string() : CardText(eventNameKey, {});
  // Both texts are looked up again at each step, so a language change reaches this line with the
  // next one.
  line->SetText(CardText(timeFormatKey, {{"event_name", name}, {"countdown", CountdownText(countdown)}}));
}

std::string DashboardEventModal::CountdownText(const SmarterCountdown& countdown) {
  return countdown.GetCurrentStepAsText<CardCountdownText>(true).text;
}

std::string DashboardEventModal::LocalizedText(const std::string& key,
                                              const std::vector<std::pair<std::string, std::string>>& replacements) {
  return CardText(key, replacements);
}

void DashboardEventModal::WriteText(platform::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void DashboardEventModal::ExecuteActionButtonClick() {
  if (dashboardEvent == nullptr || dashboardEventsManager == nullptr) return;
  // Checked at the click, because the event may have ended while its card was still on screen.
  if (dashboardEvent->GetCurrentStatus(CardServerTime()) != DashboardEvent::Status::Active) return;
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardActiveEventAction(dashboardEvent, true));
}

void DashboardEventModal::ExecutePopupActionButtonClick() {
  // No status check here: a popup can be confirmed in any state of its event.
  if (dashboardEvent == nullptr) return;
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventPopupButtonAction(dashboardEvent, true));
}

void DashboardEventModal::ToggleExpand() {
  platform::SceneObject* icon = expandButtonIcon.Get();
  if (eventExpanded) {
    eventExpanded = false;
    if (icon != nullptr) icon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    if (platform::SceneObject* content = expandContent.Get()) {
      AnimationHelper::StartAllAnimationsInChildren(content, "CONTENT_FADE_OUT");
    }
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "RETRACT_EVENT");
    return;
  }
  // The flag flips when the animation starts, not when it ends, so the next accepted click
  // reverses the direction. Only the scaling starts here; the text fades in from
  // ExpandAnimationComplete.
  eventExpanded = true;
  if (icon != nullptr) icon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "EXPAND_EVENT");
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventDetailsOpened(dashboardEvent));
}

void DashboardEventModal::ExpandAnimationComplete() {
  if (platform::SceneObject* content = expandContent.Get()) {
    AnimationHelper::StartAllAnimationsInChildren(content, "CONTENT_FADE_IN");
  }
}

void DashboardEventModal::DropCountdownListener() {
  if (dashboardEvent == nullptr) return;
  // A refreshed list frees the events it replaced before it is announced: an event the manager
  // no longer shows is not touched, and its countdown's listener of this card stays silent.
  if (dashboardEventsManager != nullptr && dashboardEventsManager->GetActiveEvent() != dashboardEvent) return;
  if (dashboardEvent->countdown == nullptr) return;
  auto& listeners = dashboardEvent->countdown->StepChanged;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [this](const std::function<void(SmarterCountdown&)>& listener) {
                                   // target gives null for a callable of another type, so
                                   // listeners added by others stay. This works only while the
                                   // struct itself is stored, not a lambda around it.
                                   const auto* mine = listener.target<CountdownListener>();
                                   return mine != nullptr && mine->owner == this;
                                 }),
                  listeners.end());
}

void DashboardEventModal::ReleaseEvent() {
  // Runs while both pointers are still set, as it needs them. Once they are null, a second release
  // finds no event and does no harm.
  DropCountdownListener();
  EventBus::Instance().RemoveAllListeners(this);
  dashboardEvent = nullptr;
  dashboardEventsManager = nullptr;
}

void DashboardEventModal::OnDestroy() {
  ReleaseEvent();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
