#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"

namespace platform {
class Text;
}  // namespace platform

namespace Quenfold {

class DiamondsQFModule;
class ThrottleCallback;
class TournamentManager;
class TournamentManagerQFModule;

// Starts a new tournament while the cooldown after the last one may still run: free when the
// cooldown is off or over, else for a ticket, else for one magic. A tap acts at most once a second.
class TournamentCooldownStartButton : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kNoManagerMessage = "TournamentCooldownStartButton has no tournamentManager";
  static constexpr const char* kCostsKey = "COSTS_TEXT";

  // Out of line, where ThrottleCallback is complete.
  TournamentCooldownStartButton();
  ~TournamentCooldownStartButton() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;

  TournamentManagerQFModule* tournamentModule = nullptr;
  std::unique_ptr<ThrottleCallback> eventTrigger;
  TournamentManager* tm = nullptr;
  platform::Text* costText = nullptr;

 protected:
  void Start() override;
  virtual void CostInfo();
  virtual void StartTournamentWithPrimaryCurrency();
  void SetCost(const std::string& quantity);
  // Raises kNoManagerMessage without a tournament manager.
  void Decide();
  void FinishCooldown();

 private:
  bool TryFreeTicket();
};

// The same button paying cooldownQuantity diamonds; on the screen after a lost tournament it says so.
class TournamentCooldownStartButtonDiamonds : public TournamentCooldownStartButton {
 public:
  TournamentCooldownStartButtonDiamonds();
  ~TournamentCooldownStartButtonDiamonds() override;

  bool tournamentCooldownAfterLoss = false;
  DiamondsQFModule* diamondsModule = nullptr;

 protected:
  void CostInfo() override;
  void StartTournamentWithPrimaryCurrency() override;
};

}  // namespace Quenfold
