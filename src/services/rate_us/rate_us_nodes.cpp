#include <any>
#include <memory>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/json.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "navigation/core/node_factory.h"
#include "round/iend_game_result.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "tournaments/itournament.h"

namespace Quenfold {

bool RateHelper::WasRateModalShown(bool savedInOrlunStorage) {
  const bool onDevice = QFPlayerPrefs::GetPref(alreadyShownRateModalPrefsKey, false);
  if (!savedInOrlunStorage) return onDevice;
  if (PlayerStorageOrlunBase* storage = AnnouncedProvider<PlayerStorageOrlunBase>()) {
    if (onDevice && !storage->RateUsSeenByClient()) storage->SetRateUsSeenByClient(true);
    return storage->RateUsSeenByClient();
  }
  const DXLManager* dxl = AnnouncedProvider<DXLManager>();
  const Json* custom = dxl != nullptr && dxl->currentDocument != nullptr ? dxl->currentDocument->projectCustomDataFields() : nullptr;
  if (custom != nullptr && custom->is_object()) {
    auto field = custom->find(kCloudField);
    if (field != custom->end() && field->is_boolean()) return field->get<bool>();
  }
  return onDevice;
}

void RateHelper::SetRateModalShown(bool wasShown, bool saveInDxl) {
  QFPlayerPrefs::SetPref(alreadyShownRateModalPrefsKey, wasShown);
  if (!saveInDxl) return;
  if (PlayerStorageOrlunBase* storage = AnnouncedProvider<PlayerStorageOrlunBase>()) storage->SetRateUsSeenByClient(wasShown);
}

}  // namespace Quenfold

namespace Quenfold::Navigation {

namespace {

// Under its own name: the Orlun flows' rate-us node holds the screen's name.
const NodeRegistration<RateUsNode> rateUsNodesRegistration{"RateUsNode"};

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
