/*
 * Decides when the basement's teaching popups and the generator reward are due, and runs the
 * waiting callback when their screen closes. Progress has two tracks: a flow step in the tutorial
 * storage that light cards move on, and a power step in the player preferences that follows
 * falling power. A card is examined before it is consumed, and the show methods then store a
 * callback and open the screen. The power popup also pauses the game and decides on closing
 * whether the round resumes or ends.
 */
#include "basement/board/basement_tutorial.h"

#include <any>
#include <exception>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "round/game_channel.h"
#include "round/result_type.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using LightKind = BoardV2::LightCard::LightType;
using Steps = BasementPlayerStorage::FTUESteps;

constexpr int TutorialStepOf(Steps step) { return static_cast<int>(step); }

}  // namespace

BasementTutorial::BasementTutorial() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  bus.AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    QFScreen* closed = e.sender.get();
    // Points at the callback belonging to the type of screen that closed. It stays null for other
    // screens, and their closing is ignored.
    std::function<void()>* waiting = nullptr;
    if (dynamic_cast<BasementNavigationChannel::RewardScreen*>(closed)) waiting = &rewardScreenCallback;
    if (dynamic_cast<BasementNavigationChannel::TutorialPopup*>(closed)) waiting = &tutorialCallback;
    if (waiting == nullptr || !*waiting) return;
    // Run once: the callback may open the next popup and keep a new one.
    std::function<void()> callback = std::move(*waiting);
    *waiting = nullptr;
    callback();
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    // A popup or reward still due from the last round must not appear in the new one.
    shouldShowRewardScreen = shouldShowTutorialScreen = isPowerTutorial = false;
    gameStarted = true;
    boardBus = e.boardBus;
    localPlayer = e.players.empty() ? nullptr : e.GetLocalPlayer();
  });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { gameStarted = false; });
  // Either event can be the moment when a power popup falls due, and the check may both open it
  // and move the steps on.
  bus.AddListener<BasementChannel::UpdatePowerVisually>(this, [this](auto&) { UpdateShouldShowPowerTutorial(); });
  bus.AddListener<BasementChannel::LightCardObjectAnimationEnd>(this, [this](auto&) { UpdateShouldShowPowerTutorial(); });
  SetInstance(this);
}

BasementTutorial::~BasementTutorial() {
  // A newer instance must stay registered when an older one is destroyed.
  if (Instance() == this) SetInstance(nullptr);
}

bool BasementTutorial::IsEventFTUEEnabled() const {
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return event != nullptr && event->hasFTUE;
}

// Without a storage the step reads 0, the same as an untouched flow, so code that must tell them
// apart tests the pointer.
int BasementTutorial::FlowStep() const { return ftueStorage != nullptr ? ftueStorage->GetStepFor(kFlow) : 0; }

void BasementTutorial::SetFlowStep(int step) {
  if (ftueStorage != nullptr) ftueStorage->SetStepFor(step, kFlow, false);
}

void BasementTutorial::BeforeConsumeCard(BoardV2::LightCard& card) {
  if (card.lightType == LightKind::Generator && BasementPlayerStorage::HasInstance()) {
    // Has to run before BasementPower adds the part. With a maximum of 4 and 3 held, 3 + 1
    // matches; after the card is consumed, 4 + 1 would not.
    const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
    // This card fixes the generator.
    if (storage.GetGeneratorParts() + 1 == storage.GetMaxGeneratorParts() && !storage.GetPassedCheckpoint()) {
      shouldShowRewardScreen = true;
    }
  }
  // The reward was settled above, so it does not depend on the tutorial storage.
  if (ftueStorage == nullptr) return;
  const int step = FlowStep();
  // Marks the popup as due and moves the flow on, but opens no screen. Whether the event teaches
  // at all is tested later, in ShouldShowTutorialModal.
  auto open = [this](LightKind type, Steps next) {
    shouldShowTutorialScreen = true;
    tutorialCardType = type;
    SetFlowStep(TutorialStepOf(next));
  };
  // Each case sets a limit on the step read above, so a flow already past it gets no popup.
  // Earlier steps may be jumped: a battery found before any charger still opens its own popup.
  switch (card.lightType) {
    case LightKind::Battery:
      if (step <= TutorialStepOf(Steps::ChargerUnlocked)) open(LightKind::Battery, Steps::BatteryUnlocked);
      break;
    case LightKind::Charger:
      if (step <= TutorialStepOf(Steps::PowerLossUnlocked)) open(LightKind::Charger, Steps::ChargerUnlocked);
      break;
    case LightKind::Lamp:
      if (step < TutorialStepOf(Steps::LampUnlocked)) open(LightKind::Lamp, Steps::LampUnlocked);
      break;
    case LightKind::Generator:
      if (step <= TutorialStepOf(Steps::BatteryUnlocked)) open(LightKind::Generator, Steps::GeneratorPartFound);
      break;
  }
}

bool BasementTutorial::ShouldShowTutorialModal(const BoardV2::LightCard&) const {
  return IsEventFTUEEnabled() && shouldShowTutorialScreen;
}

bool BasementTutorial::ShouldShowRewardModal(const BoardV2::LightCard&) const { return shouldShowRewardScreen; }

void BasementTutorial::ShowTutorialModal(std::function<void()> callback) {
  // Stored before the screen opens, so it is in place however soon the screen closes. It replaces
  // a callback still waiting.
  tutorialCallback = std::move(callback);
  EventBus::Instance().Publish(std::make_shared<NavigationChannel::Open>(
      std::make_shared<BasementNavigationChannel::TutorialPopup>(QFScreen::ScreenType::Modal),
      std::any(shouldShowTutorialScreen)));
}

void BasementTutorial::ShowRewardModal(std::function<void()> callback) {
  rewardScreenCallback = std::move(callback);
  EventBus::Instance().Publish(std::make_shared<NavigationChannel::Open>(
      std::make_shared<BasementNavigationChannel::RewardScreen>(QFScreen::ScreenType::Modal)));
}

// Returns the power step now due, or 0 for none. Step 0 at 45 percent gives 1, step 1 at 12 gives
// 2, and step 2 at 0 gives 3. The steps go in order: a drop from 45 straight to 0 leaves step 1,
// and no popup is due.
int BasementTutorial::NextPowerStep(int p) const {
  const int step = GetPowerFTUEStep();
  if (p >= 30 && p < 100 && step == 0) return 1;
  if (p > 0 && p < 30 && step == 1) return 2;
  if (p == 0 && step == 2) return 3;
  return 0;
}

void BasementTutorial::UpdateShouldShowPowerTutorial() {
  if (PowerFTUEComplete() || !BasementPlayerStorage::HasInstance() || !IsEventFTUEEnabled() ||
      FlowStep() < TutorialStepOf(Steps::LampUnlocked)) {
    return;
  }
  const int p = BasementPlayerStorage::Instance().GetPowerPercentage();
  if (const int next = NextPowerStep(p); next != 0) {
    // Saved before the popup opens, so another power event in the meantime does not find the same
    // step due again.
    SavePowerFTUEStep(next);
    ShowPowerTutorial(p);
  }
  // The guard above lets through LampUnlocked or later, so this moves the flow on just once,
  // whether or not a popup was due.
  if (FlowStep() <= TutorialStepOf(Steps::LampUnlocked)) SetFlowStep(TutorialStepOf(Steps::PowerLossUnlocked));
}

// The same test without side effects, which BasementPower asks before it opens the refill shop.
// PowerFTUEComplete is not part of it and the caller tests that separately.
bool BasementTutorial::ShouldShowPowerTutorial() const {
  if (!IsEventFTUEEnabled() || FlowStep() < TutorialStepOf(Steps::LampUnlocked) || !BasementPlayerStorage::HasInstance()) {
    return false;
  }
  return NextPowerStep(BasementPlayerStorage::Instance().GetPowerPercentage()) != 0;
}

void BasementTutorial::ShowPowerTutorial(int p) {
  if (!gameStarted) return;
  // Set before ShowTutorialModal, which passes this flag to the popup as its argument.
  shouldShowTutorialScreen = true;
  isPowerTutorial = true;
  EventBus::Instance().Publish(std::make_shared<GameChannel::PauseGame>());
  // The percentage is captured when the popup opens, so power gained meanwhile does not change the
  // outcome. Above 0 the game resumes; at 0 the round ends as lost for power, provided there is a
  // board bus.
  ShowTutorialModal([this, p] {
    shouldShowTutorialScreen = false;
    isPowerTutorial = false;
    EventBus::Instance().Publish(std::make_shared<BasementChannel::PowerTutorialFinished>());
    if (p > 0) {
      EventBus::Instance().Publish(std::make_shared<GameChannel::ResumeGame>());
    } else if (boardBus) {
      boardBus->Publish(std::make_shared<BoardChannel::UserFinishedGame>(localPlayer, false, true, ResultType::LosePower));
    }
  });
}

int BasementTutorial::GetPowerFTUEStep() const { return QFPlayerPrefs::GetPref(kPowerStepKey, 0); }

void BasementTutorial::SavePowerFTUEStep(int step) {
  // The saved step only grows: saving 1 after 2 changes nothing.
  if (step > GetPowerFTUEStep()) QFPlayerPrefs::SetPref(kPowerStepKey, step);
}

void BasementTutorial::ClearPowerFTUEStep() {
  // With the key gone the step reads as its default of 0, and the power popups start over.
  if (QFPlayerPrefs::HasKey(kPowerStepKey)) QFPlayerPrefs::DeletePref(kPowerStepKey);
}

}  // namespace Quenfold
