#pragma once

#include <string>

#include "events/detective_magic_event_manager.h"

namespace Quenfold {
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class IFtueStorage;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The detective magic's tutorial state while its event runs: the Orlun tutorial storage's flow
// "detective_magic", which a new event without a repeated tutorial starts again.
class DetectiveMagicEventRules final : public DetectiveMagicEventManager {
 public:
  static constexpr const char* kFtueKey = "detective_magic";
  static constexpr const char* kLastSlugKey = "last_detective_magic_slug";
  enum class FTUESteps { PopupNotSeen = 0, PopupSeen = 1, UsedFTUEMagic = 2 };

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();

  void AddListeners() override;
  void RemoveListeners() override { DashboardEventInternalManagerBase::RemoveListeners(); }
  // Nothing asks this bundle for progress: both raise NotImplementedException.
  int GetCurrentProgress() override;
  int GetRequiredProgress() override;

  std::string GetCurrentEventSlug() const;
  int GetCurrentFTUEStep() const;
  bool HasSeenFTUEPopup() const override;
  bool IsFTUEComplete() const override;
  bool IsEventFTUEEnabled() const override;
  bool Condition_ActivePopupSeeen() const;
  static bool Condition_FaceDownCards();
  bool CanShowFTUEToUser() const override;
  void MarkPopupSeen();
  void MarkFTUEComplete() override;
  void TryResetFTUEStep();

  IFtueStorage* orlunFtueStorage = nullptr;
  DashboardEventsManagerQFModule* module = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  bool listenersAdded = false;
};

}  // namespace Quenfold::DashboardEvents
