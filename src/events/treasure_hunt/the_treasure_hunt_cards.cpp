/*
 * Builds the two dashboard cards of the treasure hunt, one for a running hunt and one for a
 * completed hunt, and keeps their texts and timers current. The builders are registered at
 * start-up and attach a modal to the card's root object. Neither modal owns a countdown: both
 * borrow the one that the hunt's rules hold and add a listener to its StepChanged list. The
 * listener must come off before the card goes, and the borrowed pointer may be read only while the
 * rules still hand out that same countdown.
 */
#include "events/treasure_hunt/the_treasure_hunt_cards.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "events/cards/dashboard_event_card_scripts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

// The completed card runs its timer only when countToSeconds is above this value: 3 hides the
// line, 4 starts it.
constexpr int kHuntRestartMinimumSeconds = 3;

DashboardEventsManagerQFModule* HuntCardsModule() {
  DashboardEventsManagerQFModule* module = nullptr;
  QFModel::TryGetQFModule(module);
  return module;
}

// Gives null without an events manager, and also when the manager registered under the hunt's
// bundle is of another type, so callers have a single null check for both cases.
TheTreasureHuntEventRules* HuntRulesOf(DashboardEventsManager* events) {
  if (events == nullptr) return nullptr;
  return dynamic_cast<TheTreasureHuntEventRules*>(events->GetEventInternalManager(TheTreasureHuntEventRules::kFunctionalityBundle));
}

std::int64_t HuntCardsServerNow() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

// A line the card's layout lacks arrives as null and is skipped.
void ShowHuntLine(platform::Text* line, bool shown) {
  if (line != nullptr) line->GetSceneObject()->SetActive(shown);
}

// Takes this owner's listener off the hunt's countdown when the hunt still runs it; a stopped
// countdown has dropped its listeners already.
template <class Listener>
void DropHuntListener(DashboardEventsManager* events, SmarterCountdown* countdown, const void* owner) {
  // The countdown pointer is only compared here, not followed, until it proves to be the one the
  // rules hold now. A card can outlive the countdown it borrowed, and reading StepChanged through
  // such a pointer would touch freed memory.
  TheTreasureHuntEventRules* rules = HuntRulesOf(events);
  if (countdown == nullptr || rules == nullptr || rules->GetCustomTimer() != countdown) return;
  auto& listeners = countdown->StepChanged;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [owner](const std::function<void(SmarterCountdown&)>& listener) {
                                   // std::function has no equality, so the stored callable is
                                   // recovered by its exact type and matched by owner. This is why
                                   // the listeners are named structs and not lambdas, and why
                                   // another card's listener of the same type stays in the list.
                                   const auto* mine = listener.template target<Listener>();
                                   return mine != nullptr && mine->owner == owner;
                                 }),
                  listeners.end());
}

DashboardEventModal* RunningHuntCard(platform::SceneObject* root, const DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<TheTreasureHuntDashboardEventModal>();
  card->eventInfoText = lines.stateLine;
  return card;
}

// The restart texts are extra lines made for this card. The info line is checked for null before
// its text is set, while the timer line gets its text later, from WriteCountdown.
DashboardEventModal* CompletedHuntCard(platform::SceneObject* root, const DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<TheTreasureHuntDashboardEventCompleteModal>();
  CurrencyTexts::SetLocalizedText(lines.stateLine, "EVENT_CARD_COMPLETED", "EVENT_CARD_COMPLETED");
  card->eventExtraInfoText = lines.extra("RestartInfo", -58.0f);
  if (platform::Text* info = card->eventExtraInfoText.Get()) {
    CurrencyTexts::SetLocalizedText(info, "CHALLENGE_COMPLETE_RESTART_INFO", "Play again after the next leaderboard reset!");
  }
  card->eventTimerStartText = lines.extra("RestartTimer", -96.0f);
  return card;
}

// The initializer of this constant does the registering, before any card is asked for by its
// "active_" or "completed_" key. The value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool treasureHuntCardsRegistered = [] {
  DashboardEventCardScripts::Register(DashboardEventsBundles::THE_TREASURE_HUNT, "active_", RunningHuntCard);
  DashboardEventCardScripts::Register(DashboardEventsBundles::THE_TREASURE_HUNT, "completed_", CompletedHuntCard);
  return true;
}();

}  // namespace

// Holds the raw owner only as an identity for DropHuntListener, and reaches the card through the
// handle. The second test ignores a step from a countdown that the card no longer follows.
struct TheTreasureHuntDashboardEventModal::ChallengeListener {
  const void* owner;
  platform::Handle<TheTreasureHuntDashboardEventModal> card;
  void operator()(SmarterCountdown& countdown) const {
    if (TheTreasureHuntDashboardEventModal* live = card.Get(); live != nullptr && live->challengeTimer == &countdown) {
      live->UpdateTimerCountdown(countdown);
    }
  }
};

TheTreasureHuntDashboardEventModal::~TheTreasureHuntDashboardEventModal() = default;

void TheTreasureHuntDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  UpdateTexts();
}

void TheTreasureHuntDashboardEventModal::AtLanguageUpdated() { UpdateTexts(); }

// Runs on first show and again on a language change, so nothing here may depend on being called
// once. Without module, manager or event both lines are emptied, which keeps old text from staying
// on the card. A reward of 50 reads as "50", a space and the localized currency label.
void TheTreasureHuntDashboardEventModal::UpdateTexts() {
  DashboardEventsManagerQFModule* module = HuntCardsModule();
  if (module == nullptr || dashboardEventsManager == nullptr || dashboardEvent == nullptr) {
    WriteText(eventInfoText.Get(), "");
    WriteText(eventRewardText.Get(), "");
    return;
  }
  const std::string reward = std::to_string(module->GetRewardForEvent(*dashboardEvent));
  const std::string currency = LocalizedText(Currency::GetCurrencyLabel(module->GetRewardTypeForEvent(*dashboardEvent), false));
  WriteText(eventInfoText.Get(), LocalizedText("ACTIVE_THE_TREASURE_HUNT_INFO", {{"number", reward}, {"currency", currency}}));
  WriteText(eventRewardText.Get(), reward + " " + currency);
}

// Can be called repeatedly: the old listener is dropped first, so a card has one listener on the
// countdown at most. With no running hunt countdown the timer line is hidden.
void TheTreasureHuntDashboardEventModal::SetEventTimer() {
  DropChallengeListener();
  TheTreasureHuntEventRules* rules = HuntRulesOf(dashboardEventsManager);
  challengeTimer = rules != nullptr ? rules->GetCustomTimer() : nullptr;
  timeFormatKey.clear();
  if (dashboardEventsManager == nullptr || challengeTimer == nullptr || dashboardEvent == nullptr) {
    challengeTimer = nullptr;
    if (platform::Text* line = eventTimer.Get()) line->GetSceneObject()->SetActive(false);
    return;
  }
  timeFormatKey = TimeFormatKeyFor(*dashboardEvent);
  // Without a time format there is nothing to write, so no listener is added; challengeTimer stays
  // set, and a later drop simply finds no entry to remove.
  if (timeFormatKey.empty()) return;
  challengeTimer->StepChanged.push_back(ChallengeListener{this, platform::Handle<TheTreasureHuntDashboardEventModal>(this)});
  // Writes the first value at once; otherwise the line would keep its old text until the next
  // step.
  UpdateTimerCountdown(*challengeTimer);
}

void TheTreasureHuntDashboardEventModal::DropChallengeListener() {
  DropHuntListener<ChallengeListener>(dashboardEventsManager, challengeTimer, this);
  challengeTimer = nullptr;
}

// The countdown listener goes first, while dashboardEventsManager can still lead to the rules; the
// base class cleans up last.
void TheTreasureHuntDashboardEventModal::OnDestroy() {
  DropChallengeListener();
  EventBus::Instance().RemoveAllListeners(this);
  DashboardEventModal::OnDestroy();
}

struct TheTreasureHuntDashboardEventCompleteModal::RestartListener {
  const void* owner;
  platform::Handle<TheTreasureHuntDashboardEventCompleteModal> card;
  void operator()(SmarterCountdown& running) const {
    if (TheTreasureHuntDashboardEventCompleteModal* live = card.Get(); live != nullptr && live->countdown == &running) {
      live->WriteCountdown(running);
    }
  }
};

TheTreasureHuntDashboardEventCompleteModal::~TheTreasureHuntDashboardEventCompleteModal() = default;

// Decides which lines are visible and then starts the countdown. The restart lines show only when
// the active event has at least one day left by ConvertSecondsToDays; with no active event they
// are hidden.
void TheTreasureHuntDashboardEventCompleteModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldb = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  if (HuntCardsModule() == nullptr || dashboardEventsManager == nullptr) return;
  const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
  const bool countUntilRestart =
      active != nullptr && DateTimeUtil::ConvertSecondsToDays(active->GetSecondsUntilNextChange(HuntCardsServerNow())) > 0;
  ShowHuntLine(eventExtraInfoText.Get(), countUntilRestart);
  ShowHuntLine(eventTimerStartText.Get(), countUntilRestart);
  InitCountdown(countUntilRestart);
}

// Can hide the timer line but does not show it; visibility is set by SetUIContent just before. The
// flag picks the sentence around the time: the restart text when true, the ordinary active
// countdown text when false.
void TheTreasureHuntDashboardEventCompleteModal::InitCountdown(bool countUntilRestart) {
  DropRestartListener();
  TheTreasureHuntEventRules* rules = HuntRulesOf(dashboardEventsManager);
  SmarterCountdown* running = rules != nullptr ? rules->GetCustomTimer() : nullptr;
  if (running == nullptr || running->countToSeconds <= kHuntRestartMinimumSeconds) {
    ShowHuntLine(eventTimerStartText.Get(), false);
    return;
  }
  countdown = running;
  countdownKey = countUntilRestart ? kRestartKey : kActiveCountdownKey;
  countdown->StepChanged.push_back(RestartListener{this, platform::Handle<TheTreasureHuntDashboardEventCompleteModal>(this)});
  WriteCountdown(*countdown);
}

// The localized sentence is rebuilt on each step, since the remaining time is one of its
// parameters. An empty event name key gives an empty name instead of a lookup.
void TheTreasureHuntDashboardEventCompleteModal::WriteCountdown(SmarterCountdown& running) {
  if (eventTimerStartText.Get() == nullptr) return;
  const std::string name = eventNameKey.empty() ? std::string() : LocalizedText(eventNameKey);
  WriteText(eventTimerStartText.Get(), LocalizedText(countdownKey, {{"event_name", name}, {"countdown", CountdownText(running)}}));
}

// Clearing the pointer also makes the listener's own countdown test fail, should a copy of it
// still be called.
void TheTreasureHuntDashboardEventCompleteModal::DropRestartListener() {
  DropHuntListener<RestartListener>(dashboardEventsManager, countdown, this);
  countdown = nullptr;
}

void TheTreasureHuntDashboardEventCompleteModal::OnDestroy() {
  DropRestartListener();
  EventBus::Instance().RemoveAllListeners(this);
  DashboardEventModal::OnDestroy();
}

}  // namespace Quenfold::DashboardEvents
