/*
 * Counts round wins towards the two cross-promotion challenges, records how far the player has
 * come through them, and opens the promoted app. Each direction registers a maker during static
 * initialization; the made rules first listen on the bus, then compare the stored slug with the
 * active event. At the end of a round AtRoundEnd adds a win, publishes completion when the goal is
 * reached and moves the seen flags on. Wins, slug and flags live in the player prefs under keys
 * that each direction supplies, and the slug ties them to one event, so a different event starts
 * from zero.
 */
#include "events/rules/cross_promo_dashboard_event_managers.h"

#include "account/dxl_event_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "platform/system/package_manager.h"
#include "platform/system/url_opener.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"

namespace Quenfold::DashboardEvents {

namespace {

// Runs both registrations during static initialization; the bool is there only to give the lambda
// a place to run.
[[maybe_unused]] const bool crossPromoRulesRegistered = [] {
  CrossPromoDashboardEventManagerCRV::Register();
  CrossPromoDashboardEventManagerORL::Register();
  return true;
}();

// Gives null while the module is not available; the goal and reward getters then fall back to
// fixed numbers.
DashboardEventsManagerQFModule* CrossPromoModule() {
  DashboardEventsManagerQFModule* module = nullptr;
  QFModel::TryGetQFModule(module);
  return module;
}

// Every byte but ASCII letters, digits and "-_.~" as %XX, as a URI's data.
std::string EscapeCrossPromoReferral(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The cast matters for bytes above 127: as a signed char they would be negative, and the shift
    // below would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      // High half first, then low: '=' is 0x3D and becomes "%3D", '&' is 0x26 and becomes "%26".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace

// These strings end up in the referral as the campaign, so renaming one changes what the outgoing
// link reports.
const char* CrossPromoDashboardEventManagerBase::PlacementName(Placement placement) {
  switch (placement) {
    case Placement::XPROMO_EVENT_MENU_WIN: return "XPROMO_EVENT_MENU_WIN";
    case Placement::XPROMO_EVENT_POPUP_WIN: return "XPROMO_EVENT_POPUP_WIN";
    case Placement::XPROMO_EVENT_MENU_LOSE: return "XPROMO_EVENT_MENU_LOSE";
    case Placement::XPROMO_EVENT_POPUP_LOSE: return "XPROMO_EVENT_POPUP_LOSE";
    case Placement::XPROMO_EVENT_LAYOUT: return "XPROMO_EVENT_LAYOUT";
  }
  // Reached only by a value cast from outside the enum.
  return "";
}

// Gives null without a manager, without an active event, for a bundle that is not cross-promotion,
// and for rules of another class, so callers need just one check.
CrossPromoDashboardEventManagerBase* CrossPromoDashboardEventManagerBase::OfActiveEvent(DashboardEventsManager* eventsManager) {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (active == nullptr || !DashboardEventsBundles::IsXpromoEvent(active->functionalityBundle)) return nullptr;
  return dynamic_cast<CrossPromoDashboardEventManagerBase*>(
      eventsManager->GetEventInternalManager(active->functionalityBundle));
}

void CrossPromoDashboardEventManagerBase::AddListeners() {
  // A second call would add every listener twice, and each win would then count double.
  if (listenersAdded) return;
  listenersAdded = true;
  // The key comes from a virtual method, so this cannot move into the constructor, where the base
  // version would run and throw. The loaded count may belong to an earlier event until
  // CheckIfDifferentSlugToResetValues has run.
  numberOfWins = QFPlayerPrefs::GetPref(GetCrossPromoEventWinsKey(), 0);
  Listen<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  Listen<GameChannel::BeforeStopGame>([this](GameChannel::BeforeStopGame& e) { AtRoundEnd(e.gameResult.get()); });
  // Only a switch of identity clears the progress; other resets of the device flags leave it
  // alone.
  Listen<DxlEventChannel::ResetDeviceFlags>([this](DxlEventChannel::ResetDeviceFlags& e) {
    if (e.isFromIdentitySwitch) ResetValues();
  });
}

void CrossPromoDashboardEventManagerBase::RemoveListeners() {
  // Clearing the flag lets AddListeners run again, which also reloads the win count from the
  // prefs.
  listenersAdded = false;
  DashboardEventInternalManagerBase::RemoveListeners();
}

// These throw so that a direction lacking an override fails at its first use instead of sharing
// keys or numbers with the other one.
int CrossPromoDashboardEventManagerBase::GetRequiredProgress() { throw NotImplementedException(); }
int CrossPromoDashboardEventManagerBase::GetRewardAmount() { throw NotImplementedException(); }
std::string CrossPromoDashboardEventManagerBase::GetCrossPromoEventWinsKey() { throw NotImplementedException(); }
std::string CrossPromoDashboardEventManagerBase::GetCrossPromoEventSlugKey() { throw NotImplementedException(); }
std::string CrossPromoDashboardEventManagerBase::GetTransitionToEventKey() { throw NotImplementedException(); }
std::string CrossPromoDashboardEventManagerBase::GetTransitionFromEventKey() { throw NotImplementedException(); }
std::string CrossPromoDashboardEventManagerBase::GetPreTransitionFromEventKey() { throw NotImplementedException(); }
void CrossPromoDashboardEventManagerBase::OpenApp(Placement) { throw NotImplementedException(); }

// A flag that was never stored reads as not seen.
bool CrossPromoDashboardEventManagerBase::GetHasSeenTransitionToEvent() {
  return QFPlayerPrefs::GetPref(GetTransitionToEventKey(), false);
}
bool CrossPromoDashboardEventManagerBase::GetHasSeenTransitionFromEvent() {
  return QFPlayerPrefs::GetPref(GetTransitionFromEventKey(), false);
}
bool CrossPromoDashboardEventManagerBase::GetHasSeenPreTransitionFromEvent() {
  return QFPlayerPrefs::GetPref(GetPreTransitionFromEventKey(), false);
}
void CrossPromoDashboardEventManagerBase::SetHasSeenTransitionToEvent(bool seen) { SetFlag(GetTransitionToEventKey(), seen); }
void CrossPromoDashboardEventManagerBase::SetHasSeenTransitionFromEvent(bool seen) {
  SetFlag(GetTransitionFromEventKey(), seen);
}
void CrossPromoDashboardEventManagerBase::SetHasSeenPreTransitionFromEvent(bool seen) {
  SetFlag(GetPreTransitionFromEventKey(), seen);
}

void CrossPromoDashboardEventManagerBase::SetFlag(const std::string& key, bool seen) {
  QFPlayerPrefs::SetPref(key, seen);
  // The flags belong to this event's slug: rules made again in its post window keep them.
  StoreActiveSlug();
}

void CrossPromoDashboardEventManagerBase::StoreActiveSlug() {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // The active event can be of another bundle, even the opposite direction; its slug must not be
  // stored under this direction's key.
  if (active != nullptr && active->functionalityBundle == GetManagerEventBundle()) {
    QFPlayerPrefs::SetPref(GetCrossPromoEventSlugKey(), active->slug);
  }
}

void CrossPromoDashboardEventManagerBase::CheckIfDifferentSlugToResetValues() {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // With no manager announced or no active event there is nothing to compare with, so the stored
  // values stay.
  if (active == nullptr) return;
  // With "a" stored and "b" active, the values are cleared and "b" is stored, so the next check
  // finds them equal. The reset also empties the slug, which is why storing comes after it.
  if (active->slug != QFPlayerPrefs::GetPref(GetCrossPromoEventSlugKey(), "")) ResetValues();
  StoreActiveSlug();
}

// The argument has no effect: both values clear the same things. The count in memory and the
// stored one are zeroed together so that they agree.
void CrossPromoDashboardEventManagerBase::ResetValues(bool /*fullReset*/) {
  numberOfWins = 0;
  QFPlayerPrefs::SetPref(GetCrossPromoEventWinsKey(), 0);
  QFPlayerPrefs::SetPref(GetCrossPromoEventSlugKey(), "");
  QFPlayerPrefs::SetPref(GetTransitionToEventKey(), false);
  QFPlayerPrefs::SetPref(GetTransitionFromEventKey(), false);
  QFPlayerPrefs::SetPref(GetPreTransitionFromEventKey(), false);
}

std::string CrossPromoDashboardEventManagerBase::GetRefferal(Placement placement) {
  // The separators are escaped too, so the whole text stays one value of the store link's referrer
  // parameter: "utm_campaign=XPROMO_EVENT_LAYOUT&" becomes
  // "utm_campaign%3DXPROMO_EVENT_LAYOUT%26".
  return EscapeCrossPromoReferral(std::string("utm_campaign=") + PlacementName(placement) +
                                  "&utm_source=" + ConfigManager::ConfigMain().Bundle_identifier());
}

void CrossPromoDashboardEventManagerBase::OpenAppInternal(const std::string& packageId, const std::string& /*iosStoreId*/,
                                                          const std::string& storeLink, const std::string& refferal) {
  // An installed app is started without the referral. If the start fails, that is logged and the
  // store is not opened instead.
  if (platform::PackageManager::HasLaunchIntent(packageId)) {
    if (!platform::PackageManager::StartApplication(packageId)) Logger::Warn("Could not open app " + packageId + " on device!");
    return;
  }
  // The store page of the package with the referral, as the banners open it; the link only names
  // an app without a package id.
  if (!packageId.empty()) {
    // The package id is appended directly and "&referrer=" follows, so the configured base must
    // end where the id begins. The referral has to arrive already escaped.
    platform::UrlOpener::Open(ConfigManager::ConfigStore().Store_url_base() + packageId + "&referrer=" + refferal);
  } else if (!storeLink.empty()) {
    platform::UrlOpener::Open(storeLink);
  }
}

void CrossPromoDashboardEventManagerBase::DebugDoPoogress(int wins) {
  // The goal is not checked here. If this takes the count to the goal or past it, the next counted
  // win publishes the completion.
  numberOfWins += wins;
  QFPlayerPrefs::SetPref(GetCrossPromoEventWinsKey(), numberOfWins);
}

void CrossPromoDashboardEventManagerBase::DebugCompleteEventByUser() {
  // Resetting first clears count, slug and flags, so the completed event begins with its leaving
  // flags unset.
  ResetValues();
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (active != nullptr && DashboardEventsBundles::IsXpromoEvent(active->functionalityBundle) &&
      !active->eventCompletedByUser) {
    EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(active->slug, true));
  }
}

void CrossPromoDashboardEventManagerBase::AtRoundEnd(const IEndGameResult* result) {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // This lets either direction's event through; whether it is the one these rules serve is settled
  // by the checks on bundle below.
  if (active == nullptr || !DashboardEventsBundles::IsXpromoEvent(active->functionalityBundle)) return;
  const std::string bundle = GetManagerEventBundle();
  // The slug is copied because publishing the completion can change the event list, after which
  // active may no longer be valid.
  const std::string slug = active->slug;
  // The round that completes the event is not yet a round after it: the leaving flags start with
  // the next one.
  const bool completedBefore = active->eventCompletedByUser;
  const bool running = eventsManager->IsEventActive(bundle);
  // A missing result, a loss, a win after completion and a win outside the active period all leave
  // the count unchanged.
  if (result != nullptr && result->IsAnyWin() && !completedBefore && running) {
    ++numberOfWins;
    // With a goal of 20, the 19th win is stored together with the slug, while the 20th publishes
    // the completion instead.
    if (numberOfWins < GetRequiredProgress()) {
      QFPlayerPrefs::SetPref(GetCrossPromoEventWinsKey(), numberOfWins);
      QFPlayerPrefs::SetPref(GetCrossPromoEventSlugKey(), slug);
    } else {
      EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(slug, true));
      Logger::Info("Event complete - show toast and pay reward!");
    }
  }

  if (running) {
    // The completion above may have changed the list: read the event again.
    DashboardEvent* event = const_cast<DashboardEvent*>(eventsManager->FindEvent(slug));
    // One step a round: the first round marks the event as started, and a later one marks the
    // transition into it as seen.
    if (event != nullptr && !event->eventStartedByUser) {
      event->SetUserStartedEvent(true);
    } else if (!GetHasSeenTransitionToEvent()) {
      SetHasSeenTransitionToEvent(true);
    }
    // While the event runs uncompleted the leaving flags wait; only rounds after completion go on
    // to them.
    if (!completedBefore) return;
  } else if (eventsManager->IsEventInPost(bundle)) {
    // A player who never saw the way in has it marked now, and the same round still goes on to the
    // first leaving flag.
    if (!GetHasSeenTransitionToEvent()) SetHasSeenTransitionToEvent(true);
  } else {
    return;
  }
  // Again one step a round: if round 5 completes the event, round 6 sets the pre-transition flag,
  // round 7 the transition flag, and later rounds change nothing.
  if (!GetHasSeenPreTransitionFromEvent()) {
    SetHasSeenPreTransitionFromEvent(true);
  } else if (!GetHasSeenTransitionFromEvent()) {
    SetHasSeenTransitionFromEvent(true);
  }
}

void CrossPromoDashboardEventManagerCRV::Register() {
  // Make adds the listeners before it checks the slug, because the check needs the eventsManager
  // that the sticky announcement supplies.
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, [] { return Make<CrossPromoDashboardEventManagerCRV>(); });
}

int CrossPromoDashboardEventManagerCRV::GetRequiredProgress() {
  DashboardEventsManagerQFModule* module = CrossPromoModule();
  // The setting is read on each call, so a changed goal applies at the next round; 20 stands in
  // without the module.
  return module != nullptr ? module->xpromo_rounds_to_win_crv_to_orl.AsInt() : 20;
}

int CrossPromoDashboardEventManagerCRV::GetRewardAmount() {
  DashboardEventsManagerQFModule* module = CrossPromoModule();
  return module != nullptr ? module->xpromo_reward_crv_to_orl.AsInt() : 10;
}

void CrossPromoDashboardEventManagerCRV::OpenApp(Placement placement) {
  // The iOS store id is passed along, but OpenAppInternal does not use it.
  OpenAppInternal(kPackageId, kIosStoreId, kStoreLink, GetRefferal(placement));
}

void CrossPromoDashboardEventManagerORL::Register() {
  // kFunctionalityBundle here is this class's own constant, so the two makers are registered under
  // different bundles.
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, [] { return Make<CrossPromoDashboardEventManagerORL>(); });
}

int CrossPromoDashboardEventManagerORL::GetRequiredProgress() {
  DashboardEventsManagerQFModule* module = CrossPromoModule();
  // Reads the setting of the opposite direction from the class above, with the same fallback of
  // 20.
  return module != nullptr ? module->xpromo_rounds_to_win_orl_to_crv.AsInt() : 20;
}

int CrossPromoDashboardEventManagerORL::GetRewardAmount() {
  DashboardEventsManagerQFModule* module = CrossPromoModule();
  return module != nullptr ? module->xpromo_reward_orl_to_crv.AsInt() : 10;
}

void CrossPromoDashboardEventManagerORL::OpenApp(Placement placement) {
  // The same steps with this class's constants, so the link leads to the sibling game.
  OpenAppInternal(kPackageId, kIosStoreId, kStoreLink, GetRefferal(placement));
}

}  // namespace Quenfold::DashboardEvents
