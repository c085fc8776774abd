/*
 * Watches a player's session for early heavy play and supplies the user extras for tracking
 * events. Listeners count the magic spent and the rounds finished, and each change runs
 * CheckIfPotentialWhale, which may publish a label for the cloud document. The getters do not use
 * these counts: they read the label and the budget status back from the current document through
 * the DXLManager last announced.
 */
#include "analytics/common/user_extra_info.h"

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "round/iend_game_result.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

namespace {

// A non-empty text of this game's custom data, or none.
std::string UserExtraCustomText(const DXLManager* manager, const char* key) {
  // A missing manager, document, key or a value that is not text all come back as empty, which
  // callers treat as not set.
  if (manager == nullptr || manager->currentDocument == nullptr) return "";
  const Json* custom = manager->currentDocument->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object() || !custom->contains(key)) return "";
  const Json& value = (*custom)[key];
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

UserExtraInfo::UserExtraInfo() { AddListeners(); }

UserExtraInfo::~UserExtraInfo() { EventBus::Instance().RemoveAllListeners(this); }

void UserExtraInfo::AddListeners() {
  // The method is public and the constructor already calls it; a second registration would count
  // each round and each spend twice.
  if (listenersAdded) return;
  listenersAdded = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [this](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        // Only decreases count as spending: 35 to 30 adds 5, while a later gain takes nothing off.
        if (e.newValue >= e.oldValue) return;
        magicUsedThisSession += e.oldValue - e.newValue;
        CheckIfPotentialWhale();
      });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) {
        // An end without a result, or with neither a win nor a loss, is not a played round.
        if (!e.result || (!e.result->IsAnyWin() && !e.result->IsAnyLose())) return;
        ++roundsPlayedThisSession;
        CheckIfPotentialWhale();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxlManager = e.Instance();
        // The flag is only ever raised here, so a later document of a known user does not clear
        // it.
        if (dxlManager != nullptr && dxlManager->currentDocument != nullptr && dxlManager->currentDocument->isNewUser) {
          newUserThisSession = true;
        }
      });
}

bool UserExtraInfo::IsUserPotentialWhale() const { return !UserExtraCustomText(dxlManager, userLabelKey).empty(); }

std::string UserExtraInfo::GetBudgetStatus() const {
  const std::string status = UserExtraCustomText(dxlManager, "budget_status");
  return status.empty() ? std::string("zero") : status;
}

TrackingBase::ExtrasList UserExtraInfo::GetUserExtras() const {
  TrackingBase::ExtrasList extras;
  if (IsUserPotentialWhale()) extras.emplace_back(&TrackingBase::Extras::USER_LABEL, potentialWhaleKey);
  extras.emplace_back(&TrackingBase::Extras::BUDGET_STATUS, GetBudgetStatus());
  return extras;
}

void UserExtraInfo::AddUserExtras(TrackingChannel::LogEvent& e) const {
  if (IsUserPotentialWhale()) e.AddExtras(TrackingBase::Extras::USER_LABEL, std::string(potentialWhaleKey));
  e.AddExtras(TrackingBase::Extras::BUDGET_STATUS, GetBudgetStatus());
}

void UserExtraInfo::CheckIfPotentialWhale() {
  if (IsUserPotentialWhale() || !newUserThisSession) return;
  const int r = roundsPlayedThisSession;
  const int m = magicUsedThisSession;
  // Ten rounds with 2 magic spent are enough, as are fifteen with exactly 1. Fourteen rounds with
  // 1 do not qualify, and without spending no number of rounds does.
  if (!((r >= 10 && m >= 2) || (r >= 15 && m == 1))) return;
  Logger::Info("Set user status: potential_whale");
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(userLabelKey, std::string(potentialWhaleKey), false));
}

}  // namespace Quenfold
