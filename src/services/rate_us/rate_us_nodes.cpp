#include <any>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "round/iend_game_result.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "tournaments/itournament.h"

namespace Quenfold::Navigation {

namespace {

// The prompt's module when the build has it switched on.
RateUsScreenQFModule* EnabledModule() {
  RateUsScreenQFModule* module = nullptr;
  QFModel::TryGetQFModule(module);
  return module != nullptr && module->enabled.AsBool() ? module : nullptr;
}

}  // namespace

bool RateUsNode::IsValid(const std::any& args) {
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  return EnabledModule() != nullptr && !RateHelper::WasRateModalShown(false);
}

void RateUsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  ignoreEnterTransition = true;
  ignoreExitTransition = true;
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

RateUsAfterWinNode::RateUsAfterWinNode() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
}

bool RateUsAfterWinNode::IsValid(const std::any& args) {
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  RateUsScreenQFModule* module = EnabledModule();
  if (module == nullptr) return false;
  bool valid = true;
  if (tournamentManager != nullptr) {
    if (std::shared_ptr<IEndGameResult> result = tournamentManager->GetGameResult()) valid = result->IsAnyWin();
    // Without a running tournament there is no round number to pass.
    const ITournament* tournament = tournamentManager->tournamentModel;
    if (valid) valid = tournament != nullptr && module->show_after_round.AsInt() < tournament->GetRoundNumber();
  }
  if (valid) valid = !RateHelper::WasRateModalShown(true);
  return valid;
}

}  // namespace Quenfold::Navigation
