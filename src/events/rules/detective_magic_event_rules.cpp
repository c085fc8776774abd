/*
 * Decides whether the detective magic's tutorial may be shown and records how far the player got.
 * The step and the finished flag sit in the tutorial storage, while the slug of the event they
 * belong to sits in the player preferences. The maker subscribes first, which lets the sticky
 * announcements fill the manager and storage pointers, and only then compares the slugs.
 * CanShowFTUEToUser joins the read-only conditions; the Mark methods and the reset write the state
 * those conditions read.
 */
#include "events/rules/detective_magic_event_rules.h"

#include <memory>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "core/base/qf_model.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "round/game/game_klondike_base.h"
#include "ui/ftue_storage.h"

namespace Quenfold::DashboardEvents {

namespace {
// Nothing reads this flag: its initializer runs during static initialization and is there for the
// call to Register.
[[maybe_unused]] const bool detectiveMagicRulesRegistered = [] {
  DetectiveMagicEventRules::Register();
  return true;
}();
}  // namespace

void DetectiveMagicEventRules::Register() {
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, [] {
    auto made = std::make_unique<DetectiveMagicEventRules>();
    // Whole before it subscribes: the sticky announcements reach it at once.
    made->AddListeners();
    // Must follow AddListeners: until the announcements have set eventsManager and
    // orlunFtueStorage, there is no active event to compare and no step to reset.
    made->TryResetFTUEStep();
    return made;
  });
}

void DetectiveMagicEventRules::AddListeners() {
  if (listenersAdded) return;
  listenersAdded = true;
  QFModel::TryGetQFModule(module);
  Listen<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  Listen<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { orlunFtueStorage = e.Instance(); });
}

int DetectiveMagicEventRules::GetCurrentProgress() { throw NotImplementedException(); }
int DetectiveMagicEventRules::GetRequiredProgress() { throw NotImplementedException(); }

// Empty both without an events manager and without an active event, so callers can't tell the two
// apart.
std::string DetectiveMagicEventRules::GetCurrentEventSlug() const {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return active != nullptr ? active->slug : std::string();
}

int DetectiveMagicEventRules::GetCurrentFTUEStep() const {
  return orlunFtueStorage != nullptr ? orlunFtueStorage->GetStepFor(kFtueKey) : 0;
}

bool DetectiveMagicEventRules::HasSeenFTUEPopup() const { return orlunFtueStorage != nullptr && GetCurrentFTUEStep() > 0; }

// Without a storage the tutorial counts as complete, whereas HasSeenFTUEPopup answers false.
// CanShowFTUEToUser therefore stays false until progress can be recorded.
bool DetectiveMagicEventRules::IsFTUEComplete() const {
  return orlunFtueStorage == nullptr || GetCurrentFTUEStep() >= static_cast<int>(FTUESteps::UsedFTUEMagic);
}

bool DetectiveMagicEventRules::IsEventFTUEEnabled() const {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return active != nullptr && active->hasFTUE;
}

bool DetectiveMagicEventRules::Condition_ActivePopupSeeen() const {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return active != nullptr && active->activeSeen;
}

// Needs at least three face-down tableau cards: two give false, three give true. A missing game,
// board, controller or state also gives false.
bool DetectiveMagicEventRules::Condition_FaceDownCards() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  if (board == nullptr || board->boardController == nullptr || board->boardController->boardState == nullptr) return false;
  return board->boardController->boardState->TableauCardCount(BoardV2::Card::Face::Down) > 2;
}

bool DetectiveMagicEventRules::CanShowFTUEToUser() const {
  return IsEventFTUEEnabled() && !IsFTUEComplete() && Condition_ActivePopupSeeen() && Condition_FaceDownCards();
}

void DetectiveMagicEventRules::MarkPopupSeen() {
  if (orlunFtueStorage == nullptr) return;
  // The slug is stored with the step so that TryResetFTUEStep can later tell whether the step
  // belongs to the current event.
  QFPlayerPrefs::SetPref(kLastSlugKey, GetCurrentEventSlug());
  orlunFtueStorage->SetStepFor(static_cast<int>(FTUESteps::PopupSeen), kFtueKey, false);
}

void DetectiveMagicEventRules::MarkFTUEComplete() {
  if (orlunFtueStorage == nullptr) return;
  QFPlayerPrefs::SetPref(kLastSlugKey, GetCurrentEventSlug());
  orlunFtueStorage->SetStepFor(static_cast<int>(FTUESteps::UsedFTUEMagic), kFtueKey, false);
  orlunFtueStorage->SetFinished(true, kFtueKey);
}

void DetectiveMagicEventRules::TryResetFTUEStep() {
  // Read before the last line overwrites the key; otherwise the stored and current slugs would
  // always match and no reset could happen. An empty stored slug resets nothing.
  const std::string stored = QFPlayerPrefs::GetPref(kLastSlugKey, "");
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  const std::string current = GetCurrentEventSlug();
  // A new event that does not ask for a repeated tutorial starts it again.
  if (active != nullptr && !active->repeatFTUE && !stored.empty() && stored != current && orlunFtueStorage != nullptr) {
    orlunFtueStorage->SetStepFor(static_cast<int>(FTUESteps::PopupNotSeen), kFtueKey, false);
    // MarkFTUEComplete sets both the step and the finished flag, so a restart has to take back
    // both.
    orlunFtueStorage->SetFinished(false, kFtueKey);
  }
  QFPlayerPrefs::SetPref(kLastSlugKey, current);
}

}  // namespace Quenfold::DashboardEvents
