/*
 * Decides whether the rate-us prompt may open and remembers that it was shown. Both nodes first
 * obey a boolean argument, then need the module switched on and the shown flag unset. RateUsNode
 * asks for the device's flag alone, while RateUsAfterWinNode asks with the copies and also tests
 * the round's result and number.
 */
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "navigation/core/node_factory.h"
#include "round/iend_game_result.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "tournaments/itournament.h"

namespace Quenfold {

namespace {

const ModuleRegistration<RateUsScreenQFModule> rateUsScreenQfModuleRegistration;

// The cloud document's flag: the texts "True" and "False" as written (a JSON bool is taken as
// well); anything else counts as absent.
std::optional<bool> CloudRateFlag(const Json& field) {
  if (field.is_boolean()) return field.get<bool>();
  if (field.is_string()) {
    const std::string text = field.get<std::string>();
    if (text == "True") return true;
    if (text == "False") return false;
  }
  Logger::Warn(std::string("RateHelper: the cloud document's ") + RateHelper::kCloudField + " is neither True nor False: " +
               field.dump());
  // Absent differs from false here: it lets WasRateModalShown fall back to the device's flag.
  return std::nullopt;
}

// Null covers both a missing manager and a manager without a document, so callers need one test.
const DXLDocument* CurrentDocument() {
  const DXLManager* dxl = AnnouncedProvider<DXLManager>();
  return dxl != nullptr ? dxl->currentDocument : nullptr;
}

}  // namespace

bool RateHelper::WasRateModalShown(bool savedInOrlunStorage) {
  const bool onDevice = QFPlayerPrefs::GetPref(alreadyShownRateModalPrefsKey, false);
  if (!savedInOrlunStorage) return onDevice;
  if (PlayerStorageOrlunBase* storage = AnnouncedProvider<PlayerStorageOrlunBase>()) {
    // The copy goes one way. A flag set on the device is pushed into the storage, but a flag set
    // only in the storage is returned without being written to the device.
    if (onDevice && !storage->RateUsSeenByClient()) storage->SetRateUsSeenByClient(true);
    return storage->RateUsSeenByClient();
  }
  const DXLDocument* document = CurrentDocument();
  const Json* custom = document != nullptr ? document->projectCustomDataFields() : nullptr;
  if (custom != nullptr && custom->is_object()) {
    auto field = custom->find(kCloudField);
    if (field != custom->end()) {
      // A readable cloud value wins even over the device: "False" gives false although the device
      // says shown.
      if (std::optional<bool> seen = CloudRateFlag(*field)) return *seen;
    }
  }
  return onDevice;
}

void RateHelper::SetRateModalShown(bool wasShown, bool saveInDxl) {
  if (saveInDxl) {
    if (PlayerStorageOrlunBase* storage = AnnouncedProvider<PlayerStorageOrlunBase>()) {
      // With a storage present the cloud document is not updated, matching the order in which
      // WasRateModalShown reads them.
      storage->SetRateUsSeenByClient(wasShown);
    } else if (CurrentDocument() != nullptr) {
      EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(kCloudField, std::string(wasShown ? "True" : "False"), true));
    }
  }
  // Written in every case, since RateUsNode looks at nothing else.
  QFPlayerPrefs::SetPref(alreadyShownRateModalPrefsKey, wasShown);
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
  // The pointer form of any_cast gives null for an empty or differently typed argument, which then
  // falls through to the normal rule. A forced true skips both the switch and the shown flag.
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  return EnabledModule() != nullptr && !RateHelper::WasRateModalShown(false);
}

void RateUsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  ignoreEnterTransition = true;
  ignoreExitTransition = true;
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

RateUsAfterWinNode::RateUsAfterWinNode() {
  // The pointer stays null until a manager is announced; IsValid allows for that.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
}

bool RateUsAfterWinNode::IsValid(const std::any& args) {
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  RateUsScreenQFModule* module = EnabledModule();
  if (module == nullptr) return false;
  // Without a manager the win and round tests are skipped; with one but no result yet, only the
  // win test is.
  bool valid = true;
  if (tournamentManager != nullptr) {
    if (std::shared_ptr<IEndGameResult> result = tournamentManager->GetGameResult()) valid = result->IsAnyWin();
    // Without a running tournament there is no round number to pass.
    const ITournament* tournament = tournamentManager->tournamentModel;
    // The comparison is strict: with a setting of 3, round 3 is refused and round 4 passes.
    if (valid) valid = tournament != nullptr && module->show_after_round.AsInt() < tournament->GetRoundNumber();
  }
  // Asked last because this call can write the device's flag into the Orlun storage; a prompt
  // already ruled out causes no such write.
  if (valid) valid = !RateHelper::WasRateModalShown(true);
  return valid;
}

}  // namespace Quenfold::Navigation
