/*
 * Keeps the state of a basement run in one JSON document, saves it to the player prefs and
 * exchanges it with the DXL data. Getters read the document and fill in a default where a key is
 * missing or has the wrong type; setters change it in memory, and SaveAndSync then schedules the
 * save and publishes a copy. Construction loads the saved text, while Start makes the instance
 * reachable and subscribes to the managers it depends on. The event type, skin and upgrade style
 * come from the active event's bundle once and are then stored, and the power and upgrade rules
 * build on them. The timestamp decides whether incoming data may replace the local run.
 */
#include "basement/storage/basement_player_storage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <exception>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/storage/basement_upgrade.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/qf_random.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/debounce_callback.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"

namespace Quenfold {

namespace {

constexpr const char* kStorageTimestamp = "timestamp";

// The tunable values when the storage was made without its module.
const BasementQFModule& DefaultBasementModule() {
  // Made on first use and kept until the program ends, so the reference that Module returns stays
  // valid.
  static const BasementQFModule module;
  return module;
}

// Null stands for a failed document, absent custom fields or a basement entry that is not an
// object. The result points into the document, so it must not outlive it.
const Json* BasementDataOf(const DXLDocument* document) {
  if (document == nullptr || !document->success) return nullptr;
  const Json* custom = document->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return nullptr;
  auto found = custom->find(BasementPlayerStorage::kSettingsKey);
  if (found == custom->end() || !found->is_object()) return nullptr;
  return &*found;
}

// Types other than bool and string need a JSON integer. A stored 3.0 therefore fails for an int,
// and Read replaces it with the fallback.
template <class T>
bool BasementJsonHolds(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
  else return value.is_number_integer();
}

}  // namespace

// The module is kept as a plain pointer and not owned, so it has to outlive the storage. Loading
// here makes the getters usable before Start, though Instance still raises until then.
BasementPlayerStorage::BasementPlayerStorage(BasementQFModule* module) : module_(module) {
  // The document is dumped when the debounce fires, not when it is triggered, so changes made in
  // between are part of the same save.
  saveDebounce_ = std::make_unique<DebounceCallback>(
      [this] { QFPlayerPrefs::SetPref(kSettingsKey, document_.dump()); }, 0.2f, "SaveAndSync");
  Load();
}

BasementPlayerStorage::~BasementPlayerStorage() {
  // If another storage has been started since, instance_ points to that one and must stay.
  if (instance_ == this) instance_ = nullptr;
}

BasementPlayerStorage& BasementPlayerStorage::Instance() {
  if (!instance_) throw Exception("Wait for instance init!");
  return *instance_;
}

const BasementQFModule& BasementPlayerStorage::Module() const {
  return module_ != nullptr ? *module_ : DefaultBasementModule();
}

// Returns whether a saved entry exists, even when its text cannot be parsed. Broken text or JSON
// that is not an object leaves an empty document, from which the getters build a new run.
bool BasementPlayerStorage::Load() {
  const bool stored = QFPlayerPrefs::HasKey(kSettingsKey);
  try {
    Json parsed = Json::parse(QFPlayerPrefs::GetPref(kSettingsKey, "{}"));
    document_ = parsed.is_object() ? std::move(parsed) : Json::object();
  } catch (const std::exception& error) {
    Logger::Exception(error);
    document_ = Json::object();
  }
  return stored;
}

void BasementPlayerStorage::Start() {
  instance_ = this;
  // The hook goes through Instance instead of capturing this, so it follows the current storage.
  // It raises when no storage is set or the basement is not active.
  BasementQFModule::runSpeed = [] { return Instance().GetEventType(); };
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      &listeners_, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxlManager_ = e.Instance();
        InitTournamentModel();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      &listeners_, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        eventsManager_ = e.Instance();
        // The upgrade rules depend on the active bundle, which can be read once the events manager
        // is known.
        SetBasementUpgradeManager();
        InitTournamentModel();
      });
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(&listeners_,
                                                                   [this](DashboardEventsChannel::UpdatedEventsFromServer&) {
                                                                     SetBasementUpgradeManager();
                                                                     InitTournamentModel();
                                                                     tournamentModelInitialized = true;
                                                                   });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(
      &listeners_, [this](StickyChannel::ProviderRequestAsync<BasementOrlunScores>& e) { orlunScores_ = e.Instance(); });
  bus.AddListener<BasementChannel::StartBasementTransition>(&listeners_, [this](BasementChannel::StartBasementTransition&) {
    // Outside the trick-or-treat skin an active run reports floor 1 as reached when the transition
    // starts. The sync request after it goes out in either case.
    if (IsActive() && !IsTrickOrTreatSkinKnown()) {
      EventBus::Instance().Publish(std::make_shared<BasementChannel::NewBestFloorReached>(1));
    }
    EventBus::Instance().Publish(std::make_shared<DxlEventChannel::SyncDXLNow>());
  });
  // Announced last, when instance_ and the listeners are in place, so a receiver can use the
  // storage at once.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BasementPlayerStorage>>(this));
}

// The round model is built by the Orlun's tournament manager once the basement is known active.
void BasementPlayerStorage::InitTournamentModel() {
  // The two managers may arrive in either order, so both listeners call this and it passes only
  // when both are present. The flag keeps later calls from repeating the step.
  if (dxlManager_ == nullptr || eventsManager_ == nullptr || tournamentModelInitialized || !IsActive()) return;
  tournamentModelInitialized = true;
}

// Const for callers, yet a missing or mistyped key is written back with the fallback, so a read
// can change the document. With stamp false that write does not make the local data look newer to
// UpdateLocalDataFromDxlDocument.
template <class T>
T BasementPlayerStorage::Read(const char* key, T fallback, bool stamp) const {
  auto found = document_.find(key);
  if (found != document_.end() && BasementJsonHolds<T>(*found)) return found->template get<T>();
  document_[key] = fallback;
  if (stamp) const_cast<BasementPlayerStorage*>(this)->UpdateTimestamp();
  return fallback;
}

// Changes memory only. A caller that wants the value kept must follow with SaveAndSync, which
// covers several writes at once.
template <class T>
void BasementPlayerStorage::Write(const char* key, T value, bool stamp) {
  document_[key] = std::move(value);
  if (stamp) UpdateTimestamp();
}

// The stamp is weighed against the incoming one in UpdateLocalDataFromDxlDocument. A change left
// without a new stamp can be overwritten by data that counts as more recent.
void BasementPlayerStorage::UpdateTimestamp() {
  // Without a time source (a tool or a test without one) the stamp stays as it was.
  if (TimestampManager::HasInstance()) document_[kStorageTimestamp] = TimestampManager::Instance().GetServerTimestamp();
}

// A missing stamp reads as 0 and, unlike in Read, is not stored. With 0 on either side the age
// check on incoming data is skipped.
std::int64_t BasementPlayerStorage::GetTimestamp() const {
  auto found = document_.find(kStorageTimestamp);
  return found != document_.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

std::string BasementPlayerStorage::GetEventSlug() const { return Read<std::string>("events_slug", "", false); }
void BasementPlayerStorage::SetEventSlug(std::string value) { Write("events_slug", std::move(value), false); }
// Looks the key up first because the fallback argument would otherwise draw a new seed on each
// read. The first draw is stored and stamped, so later reads return the same seed.
int BasementPlayerStorage::GetOrlunSeed() const {
  auto found = document_.find("seed");
  if (found != document_.end() && found->is_number_integer()) return found->get<int>();
  return Read<int>("seed", GetNewOrlunSeed(), true);
}
void BasementPlayerStorage::SetOrlunSeed(int value) { Write("seed", value, true); }
int BasementPlayerStorage::GetShuffleId() const { return Read<int>("shuffle_id", -1, true); }
void BasementPlayerStorage::SetShuffleId(int value) { Write("shuffle_id", value, true); }
std::string BasementPlayerStorage::GetShuffleScenario() const { return Read<std::string>("shuffle_scenario", "", true); }
void BasementPlayerStorage::SetShuffleScenario(std::string value) { Write("shuffle_scenario", std::move(value), true); }
std::string BasementPlayerStorage::GetShuffleType() const { return Read<std::string>("shuffle_type", "", true); }
void BasementPlayerStorage::SetShuffleType(std::string value) { Write("shuffle_type", std::move(value), true); }

int BasementPlayerStorage::GetRound() const { return Read<int>("floor", 1, false); }
// SetRound(0) stores floor 1. SetBestRound writes the stamp itself, so the other branch has to do
// it here; a lower floor leaves the best one as it was.
void BasementPlayerStorage::SetRound(int value) {
  // The best floor follows the floor as stored, never a floor below 1.
  const int floor = std::max(1, value);
  Write("floor", floor, false);
  if (floor > GetBestRound()) {
    SetBestRound(floor);
  } else {
    UpdateTimestamp();
  }
}
int BasementPlayerStorage::GetRoundStarted() const { return Read<int>("floor_started", 0, false); }
// Stays on this device: SendDataToDXL leaves it out, and UpdateLocalDataFromDxlDocument carries it
// over from the old document. It is not stamped for the same reason.
void BasementPlayerStorage::SetRoundStarted(int value) { Write("floor_started", std::max(0, value), false); }
std::int64_t BasementPlayerStorage::GetScore() const { return Read<std::int64_t>("score", 0, false); }
void BasementPlayerStorage::SetScore(std::int64_t value) { Write("score", value, true); }
int BasementPlayerStorage::GetMultiplier() const { return Read<int>("multiplier", 1, false); }
void BasementPlayerStorage::SetMultiplier(int value) { Write("multiplier", value, true); }
int BasementPlayerStorage::GetBestRound() const { return Read<int>("best_floor", kNoBestFloor, false); }
// Stores the value as given, even a lower one; the rule that the best floor only rises is kept by
// SetRound. Setting the same value again sends no message but still renews the stamp.
void BasementPlayerStorage::SetBestRound(int value) {
  const int before = GetBestRound();
  Write("best_floor", value, false);
  if (value != before && !IsTrickOrTreatSkinKnown()) {
    EventBus::Instance().Publish(std::make_shared<BasementChannel::NewBestFloorReached>(value));
  }
  UpdateTimestamp();
}
int BasementPlayerStorage::GetTotalRounds() const { return Read<int>("total_floors", 0, false); }
// The total never goes down: with 12 stored, a value of 9 changes nothing but the stamp.
void BasementPlayerStorage::SetTotalRounds(int value) {
  if (std::max(0, value) > GetTotalRounds()) Write("total_floors", std::max(0, value), false);
  UpdateTimestamp();
}
bool BasementPlayerStorage::GetTransitionComplete() const { return Read<bool>("transition_complete", false, false); }
void BasementPlayerStorage::SetTransitionComplete(bool value) { Write("transition_complete", value, true); }

// -1 means the power has not been set yet, which differs from 0, an empty battery.
int BasementPlayerStorage::GetHealthPoints() const { return Read<int>("hp", -1, false); }
// Needs an active basement, since the maximum depends on the event type. With a maximum of 30, 45
// is stored as 30 and -1 as 0, so the unset state cannot be reached from here. The message goes
// out after the write, so a listener reads the new power, and its old value may be -1.
void BasementPlayerStorage::SetHealthPoints(int value) {
  const int before = GetHealthPoints();
  const int stored = std::clamp(value, 0, std::max(0, GetMaxHealthPoints()));
  Write("hp", stored, true);
  if (stored != before) {
    EventBus::Instance().Publish(BasementChannel::PowerValueUpdated(before, stored));
  }
}
int BasementPlayerStorage::GetMaxHealthPointsTier() const { return Read<int>("max_hp", 0, false); }
void BasementPlayerStorage::SetMaxHealthPointsTier(int value) { Write("max_hp", value, true); }
int BasementPlayerStorage::GetHealthPointRegenerationTier() const { return Read<int>("hp_regen", 0, false); }
void BasementPlayerStorage::SetHealthPointRegenerationTier(int value) { Write("hp_regen", value, true); }
int BasementPlayerStorage::GetHealthPointsFromItemTier() const { return Read<int>("hp_from_item", 0, false); }
void BasementPlayerStorage::SetHealthPointsFromItemTier(int value) { Write("hp_from_item", value, true); }
bool BasementPlayerStorage::GetUpgradeToken() const { return Read<bool>("upgrade_token", false, false); }
void BasementPlayerStorage::SetUpgradeToken(bool value) { Write("upgrade_token", value, true); }
int BasementPlayerStorage::GetGeneratorParts() const { return Read<int>("gen_parts", 0, false); }
// The inner max keeps the upper bound from falling below 0, which std::clamp requires. Parts
// beyond the module's maximum are dropped.
void BasementPlayerStorage::SetGeneratorParts(int value) {
  Write("gen_parts", std::clamp(value, 0, std::max(0, GetMaxGeneratorParts())), true);
}
bool BasementPlayerStorage::GetPassedCheckpoint() const { return Read<bool>("checkpoint", false, false); }
// Passing the checkpoint also completes the dashboard event for the player. Clearing the flag does
// not undo that.
void BasementPlayerStorage::SetPassedCheckpoint(bool value) {
  Write("checkpoint", value, false);
  if (value) SetDashboardEventComplete();
  UpdateTimestamp();
}
bool BasementPlayerStorage::GetChargerUnlocked() const { return Read<bool>("charger_unlocked", false, false); }
void BasementPlayerStorage::SetChargerUnlocked(bool value) { Write("charger_unlocked", value, true); }
int BasementPlayerStorage::GetLastPurchasedPowerPackageValue() const {
  return Read<int>("last_power_package_value", 0, false);
}
void BasementPlayerStorage::SetLastPurchasedPowerPackageValue(int value) {
  Write("last_power_package_value", value, true);
}
int BasementPlayerStorage::GetScraps() const { return Read<int>("scraps", 0, false); }
// Negative amounts become 0, and the message compares stored values. Going from 0 to -5 is
// therefore no change and sends nothing.
void BasementPlayerStorage::SetScraps(int value) {
  const int before = GetScraps();
  const int stored = std::max(0, value);
  Write("scraps", stored, true);
  if (stored != before) EventBus::Instance().Publish(std::make_shared<BasementChannel::ScrapsValueUpdated>(before, stored));
}
bool BasementPlayerStorage::GetScrapsPayedOut() const { return Read<bool>("scraps_payed_out", false, false); }
void BasementPlayerStorage::SetScrapsPayedOut(bool value) { Write("scraps_payed_out", value, true); }

// Empty when the events manager has not been announced or there is no active event.
std::string BasementPlayerStorage::ActiveBundle() const {
  const DashboardEvent* event = eventsManager_ != nullptr ? eventsManager_->GetActiveEvent() : nullptr;
  return event != nullptr ? event->functionalityBundle : std::string();
}

// A stored type wins over the active bundle, so a run keeps its type once it has been read. The
// derived value is stored without a stamp, because nothing about the run has changed. Raises while
// the basement is not active, and for a bundle that is not in the list.
BasementPlayerStorage::EventType BasementPlayerStorage::GetEventType() const {
  if (!IsActive()) throw Exception("Always check if basement is active before checking type!");
  auto found = document_.find("event_type");
  if (found != document_.end() && found->is_number_integer()) return static_cast<EventType>(found->get<int>());
  const EventType type = GetEventType(ActiveBundle());
  document_["event_type"] = static_cast<int>(type);
  return type;
}
void BasementPlayerStorage::SetEventType(EventType value) { Write("event_type", static_cast<int>(value), true); }

// Works like GetEventType but is also allowed after the event has ended, in its post phase. The
// skin stored by Clear is what it returns then.
BasementPlayerStorage::EventSkin BasementPlayerStorage::GetEventSkin() const {
  if (!IsActiveOrInPost()) throw Exception("Always check if basement is active before checking skin!");
  auto found = document_.find("event_skin");
  if (found != document_.end() && found->is_number_integer()) return static_cast<EventSkin>(found->get<int>());
  const EventSkin skin = GetEventSkin(ActiveBundle());
  document_["event_skin"] = static_cast<int>(skin);
  return skin;
}
void BasementPlayerStorage::SetEventSkin(EventSkin value) { Write("event_skin", static_cast<int>(value), true); }

// Same pattern as GetEventType, with the same need for an active basement.
BasementPlayerStorage::UpgradeStyle BasementPlayerStorage::GetEventUpgradeStyle() const {
  if (!IsActive()) throw Exception("Always check if basement is active before checking upgrade style!");
  auto found = document_.find("upgrade_style");
  if (found != document_.end() && found->is_number_integer()) return static_cast<UpgradeStyle>(found->get<int>());
  const UpgradeStyle style = GetUpgradeStyle(ActiveBundle());
  document_["upgrade_style"] = static_cast<int>(style);
  return style;
}
void BasementPlayerStorage::SetEventUpgradeStyle(UpgradeStyle value) {
  Write("upgrade_style", static_cast<int>(value), true);
}

// Messages that only skip the trick-or-treat skin must not raise where the skin cannot be read yet.
bool BasementPlayerStorage::IsTrickOrTreatSkinKnown() const {
  auto found = document_.find("event_skin");
  if (found != document_.end() && found->is_number_integer()) {
    return found->get<int>() == static_cast<int>(EventSkin::TrickOrTreat);
  }
  return DashboardEventsBundles::IsTrickOrTreatEvent(ActiveBundle());
}

// The tier counts lamp upgrades, not power. With a base of 30, an upgrade worth 5 and tier 2 the
// maximum is 30 + 2 * 5 = 40. Both numbers depend on the event type, so this raises while the
// basement is not active.
int BasementPlayerStorage::GetMaxHealthPoints() const {
  const EventType type = GetEventType();
  return BasementQFModule::Parameter(type, "base_max_power") +
         GetMaxHealthPointsTier() * BasementQFModule::Parameter(type, "lamp_upgrade");
}
// Power gained from a battery: a base plus the same amount for each tier, so 10 + 3 * 2 = 16 for a
// base of 10, a step of 2 and tier 3.
int BasementPlayerStorage::GetHealthPointsFromItem() const {
  const EventType type = GetEventType();
  return BasementQFModule::Parameter(type, "base_battery_power_bonus") +
         GetHealthPointsFromItemTier() * BasementQFModule::Parameter(type, "battery_upgrade");
}
int BasementPlayerStorage::GetHealthPointRegeneration() const {
  const EventType type = GetEventType();
  return BasementQFModule::Parameter(type, "base_charger_power_bonus") +
         GetHealthPointRegenerationTier() * BasementQFModule::Parameter(type, "charger_upgrade");
}
// Unset power shows as full. The division rounds down, so 7 of 30 gives 23, and a maximum of 0
// gives 0 instead of dividing by it.
int BasementPlayerStorage::GetPowerPercentage() const {
  const int power = GetHealthPoints();
  if (power < 0) return 100;
  const int maximum = GetMaxHealthPoints();
  return maximum > 0 ? power * 100 / maximum : 0;
}
int BasementPlayerStorage::GetMaxGeneratorParts() const { return Module().max_generator_parts.AsInt(); }
int BasementPlayerStorage::GetFloorDropWhenLosing() const { return Module().floor_drop_when_losing.AsInt(); }

// True once the transition into the basement is complete, which is a separate question from
// whether an event is running.
bool BasementPlayerStorage::IsActive() const {
  return BasementTransitionManager::HasInstance() && BasementTransitionManager::Instance()->IsTransitionToBasementComplete();
}

bool BasementPlayerStorage::IsActiveOrInPost() const {
  if (IsActive()) return true;
  // The post phase is not covered by the transition, so the event itself is asked for its kind and
  // status.
  const DashboardEvent* event = eventsManager_ != nullptr ? eventsManager_->GetActiveEvent() : nullptr;
  return event != nullptr && DashboardEventsBundles::IsBasementEvent(event->functionalityBundle) &&
         eventsManager_->GetActiveEventStatus() == DashboardEvent::Status::PostEvent;
}

// Compares the bundle with each known name exactly. A new bundle has to be added to one of the
// four speeds, or reading the type of its run raises.
BasementPlayerStorage::EventType BasementPlayerStorage::GetEventType(std::string_view bundle) {
  using B = DashboardEventsBundles;
  if (bundle == B::BASEMENT_1_FLASH || bundle == B::BASEMENT_2_FLASH || bundle == B::TRICK_OR_TREAT_FLASH) {
    return EventType::Flash;
  }
  if (bundle == B::BASEMENT_1_QUICK || bundle == B::BASEMENT_2_QUICK || bundle == B::TRICK_OR_TREAT_QUICK) {
    return EventType::Quick;
  }
  if (bundle == B::BASEMENT_1_REGULAR || bundle == B::BASEMENT_2_REGULAR || bundle == B::TRICK_OR_TREAT_REGULAR) {
    return EventType::Regular;
  }
  if (bundle == B::BASEMENT_1_SLOW || bundle == B::BASEMENT_2_SLOW || bundle == B::TRICK_OR_TREAT_SLOW) {
    return EventType::Slow;
  }
  throw NotImplementedException(std::string(bundle) + " is not a Basement event!");
}

BasementPlayerStorage::EventSkin BasementPlayerStorage::GetEventSkin(std::string_view bundle) {
  // Tested first, so a bundle that passes both tests gets the trick-or-treat skin.
  if (DashboardEventsBundles::IsTrickOrTreatEvent(bundle)) return EventSkin::TrickOrTreat;
  if (DashboardEventsBundles::IsBasementEvent(bundle)) return EventSkin::Basement;
  throw Exception("Trying to get EventSkin for non-basement event!");
}

BasementPlayerStorage::UpgradeStyle BasementPlayerStorage::GetUpgradeStyle(std::string_view bundle) {
  // Scraps is the narrower test and has to come first, since a bundle that also passes the general
  // one would end up with generator parts.
  if (DashboardEventsBundles::IsBasementWithScrapsEvent(bundle)) return UpgradeStyle::Scraps;
  if (DashboardEventsBundles::IsBasementEvent(bundle)) return UpgradeStyle::GeneratorParts;
  throw Exception("Trying to get UpgradeStyle for non-basement event!");
}

// The local save waits for the debounce, while the copy for DXL is published right away from the
// current document.
void BasementPlayerStorage::SaveAndSync() {
  saveDebounce_->Trigger();
  SendDataToDXL();
}

void BasementPlayerStorage::SendDataToDXL() {
  // After Clear the flag stops this, so an ended run is not sent again after its data was removed.
  if (dxlManager_ == nullptr || !dxlManager_->HasData() || cleared) return;
  // Built through the getters instead of copying document_, so missing keys go out with their
  // defaults. A new key has to be added here and in UpdateLocalDataFromDxlDocument, or it is lost
  // when incoming data replaces the document.
  Json copy = Json::object();
  copy["timestamp"] = GetTimestamp();
  copy["events_slug"] = GetEventSlug();
  copy["seed"] = GetOrlunSeed();
  copy["shuffle_id"] = GetShuffleId();
  copy["shuffle_scenario"] = GetShuffleScenario();
  copy["shuffle_type"] = GetShuffleType();
  copy["floor"] = GetRound();
  copy["score"] = GetScore();
  copy["multiplier"] = GetMultiplier();
  copy["best_floor"] = GetBestRound();
  copy["transition_complete"] = GetTransitionComplete();
  copy["hp"] = GetHealthPoints();
  copy["max_hp"] = GetMaxHealthPointsTier();
  copy["hp_regen"] = GetHealthPointRegenerationTier();
  copy["hp_from_item"] = GetHealthPointsFromItemTier();
  copy["upgrade_token"] = GetUpgradeToken();
  copy["gen_parts"] = GetGeneratorParts();
  copy["checkpoint"] = GetPassedCheckpoint();
  copy["charger_unlocked"] = GetChargerUnlocked();
  copy["last_power_package_value"] = GetLastPurchasedPowerPackageValue();
  copy["total_floors"] = GetTotalRounds();
  copy["scraps"] = GetScraps();
  copy["scraps_payed_out"] = GetScrapsPayedOut();
  // The getters for type and upgrade style raise while the basement is not active, so a sync needs
  // an active run once DXL has data.
  copy["event_type"] = static_cast<int>(GetEventType());
  copy["event_skin"] = static_cast<int>(GetEventSkin());
  copy["upgrade_style"] = static_cast<int>(GetEventUpgradeStyle());
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::CustomDataUpdated>(kSettingsKey, std::move(copy), false));
}

// Decides whether the local run differs from the server's. Nothing on either side gives false, no
// server data gives true, and a server entry lacking one of the compared keys gives false because
// it cannot be judged. If the server has a complete entry and the local side none, the first key
// already differs and the answer is true.
bool BasementPlayerStorage::ShouldResetLocalStats(const DXLDocument* localDocument, const DXLDocument* serverDocument) {
  const Json* local = BasementDataOf(localDocument);
  const Json* server = BasementDataOf(serverDocument);
  if (local == nullptr && server == nullptr) return false;
  if (server == nullptr) return true;
  static constexpr const char* kCompared[] = {"seed",     "floor",   "score", "multiplier", "shuffle_id", "shuffle_scenario",
                                              "transition_complete"};
  for (const char* key : kCompared) {
    if (!server->contains(key)) return false;
  }
  const Json empty = Json::object();
  const Json& mine = local != nullptr ? *local : empty;
  for (const char* key : kCompared) {
    auto found = mine.find(key);
    // Compared as the types the run stores, so 3 and 3.0 agree and a text differs from a number.
    const bool same = found != mine.end() && *found == server->at(key);
    if (!same) {
      Logger::Info("ShouldResetLocalStats true - something is different");
      return true;
    }
  }
  return false;
}

// Replaces the whole run with the document's values, each checked for type and range on the way
// in. A document without basement data but with project fields resets the run to defaults, unless
// the method returns early.
void BasementPlayerStorage::UpdateLocalDataFromDxlDocument(const DXLDocument* document, bool fromIdentitySwitch) {
  if (document == nullptr || document->projectFields() == nullptr) return;
  const Json* found = BasementDataOf(document);
  const Json source = found != nullptr ? *found : Json::object();

  auto integer = [&](const char* key, std::int64_t fallback) -> std::int64_t {
    auto it = source.find(key);
    return it != source.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
  };
  auto flag = [&](const char* key) {
    auto it = source.find(key);
    return it != source.end() && it->is_boolean() && it->get<bool>();
  };
  auto text = [&](const char* key) {
    auto it = source.find(key);
    return it != source.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto atLeast = [&](const char* key, std::int64_t fallback, std::int64_t lowest) {
    return std::max(lowest, integer(key, fallback));
  };

  const std::int64_t sourceStamp = integer("timestamp", 0);
  const std::int64_t localStamp = GetTimestamp();
  // Local data wins only if both stamps are set and the incoming one is older: 100 against a local
  // 200 is ignored, 200 against 200 is taken. After an identity switch the local run may belong to
  // another player, so age does not count.
  if (sourceStamp != 0 && localStamp != 0 && sourceStamp < localStamp && !fromIdentitySwitch) return;

  // Built apart from document_, which is still the old run until the assignment near the end.
  // Getters that read document_ would mix old values in here.
  Json next = Json::object();
  next["timestamp"] = sourceStamp;
  if (auto slug = source.find("events_slug"); slug != source.end()) next["events_slug"] = *slug;
  const std::int64_t seed = integer("seed", -1);
  // -1 marks a missing seed, so a new one is drawn.
  next["seed"] = seed == -1 ? GetNewOrlunSeed() : static_cast<int>(seed);
  next["shuffle_id"] = static_cast<int>(integer("shuffle_id", -1));
  next["shuffle_scenario"] = text("shuffle_scenario");
  next["shuffle_type"] = text("shuffle_type");
  next["floor"] = static_cast<int>(atLeast("floor", 1, 1));
  next["best_floor"] = static_cast<int>(integer("best_floor", 1));
  next["score"] = atLeast("score", 0, 0);
  next["multiplier"] = static_cast<int>(atLeast("multiplier", 1, 1));
  const int lampTier = static_cast<int>(atLeast("max_hp", 0, 0));
  next["max_hp"] = lampTier;
  next["hp_regen"] = static_cast<int>(atLeast("hp_regen", 0, 0));
  next["hp_from_item"] = static_cast<int>(atLeast("hp_from_item", 0, 0));
  next["upgrade_token"] = flag("upgrade_token");
  next["gen_parts"] = static_cast<int>(std::clamp<std::int64_t>(integer("gen_parts", 0), 0, GetMaxGeneratorParts()));
  next["checkpoint"] = flag("checkpoint");
  next["charger_unlocked"] = flag("charger_unlocked");
  next["last_power_package_value"] = static_cast<int>(atLeast("last_power_package_value", 0, 0));
  next["total_floors"] = static_cast<int>(atLeast("total_floors", 0, 0));
  next["transition_complete"] = flag("transition_complete");
  next["scraps"] = static_cast<int>(atLeast("scraps", 0, 0));
  next["scraps_payed_out"] = flag("scraps_payed_out");
  // A number outside its list is dropped, so the getter derives the value from the event.
  auto enumeration = [&](const char* key, int count) {
    const std::int64_t value = integer(key, 0);
    if (value >= 0 && value < count) next[key] = static_cast<int>(value);
  };
  enumeration("event_type", 4);
  enumeration("event_skin", 2);
  enumeration("upgrade_style", 2);
  // Power is -1 (not set) or within the lamp's maximum for the run's speed.
  std::int64_t power = integer("hp", -1);
  if (power != -1) {
    // The maximum is worked out from the incoming type and lamp tier, because GetMaxHealthPoints
    // would read the old document and raise while the basement is not active. With a maximum of
    // 40, 55 becomes 40 and -5 becomes 0. Without a type in the new data there is no upper limit.
    power = std::max<std::int64_t>(0, power);
    if (next.contains("event_type")) {
      const auto type = static_cast<EventType>(next["event_type"].get<int>());
      const int maximum = BasementQFModule::Parameter(type, "base_max_power") +
                          lampTier * BasementQFModule::Parameter(type, "lamp_upgrade");
      power = std::min<std::int64_t>(power, maximum);
    }
  }
  next["hp"] = static_cast<int>(power);
  // Not part of the synced data, so it has to be taken from the old document before that is
  // replaced.
  if (auto started = document_.find("floor_started"); started != document_.end()) next["floor_started"] = *started;
  document_ = std::move(next);
  // Saves locally without SaveAndSync, so the data just received is not sent straight back.
  saveDebounce_->Trigger();
}

// Ends the run but keeps the best floor and the skin, which can still be needed when the event is
// over. Both are read before document_ is replaced, since afterwards the old values are gone.
void BasementPlayerStorage::Clear() {
  cleared = true;
  const int best = GetBestRound();
  Json kept = Json::object();
  kept["best_floor"] = best;
  if (auto skin = document_.find("event_skin"); skin != document_.end()) {
    kept["event_skin"] = *skin;
  } else if (IsActiveOrInPost()) {
    kept["event_skin"] = static_cast<int>(GetEventSkin());
  }
  document_ = std::move(kept);
  UpdateTimestamp();
  saveDebounce_->Trigger();
  // Removal is requested only if DXL's current document really holds basement data.
  if (dxlManager_ != nullptr && BasementDataOf(dxlManager_->currentDocument) != nullptr) {
    EventBus::Instance().Publish(std::make_shared<DxlEventChannel::RemoveCustomData>(kSettingsKey, false));
  }
}

// Starts a new run after a loss. The order matters: the new floor is worked out from the old one
// and stored first, then generator parts, multiplier, power and charger follow from it. The
// checkpoint flag, upgrade tiers and scraps are left as they are.
void BasementPlayerStorage::Reset() {
  SetOrlunSeed(GetNewOrlunSeed());
  SetRound(GetNewFloorAfterLoss());
  SetScore(GetScoreAfterLoss());
  const int floor = GetRound();
  SetGeneratorParts(GetGeneratorPartsAfterLoss(floor));
  ResetHealthAfterLoss();
  SetMultiplier(floor);
  SetUpgradeToken(false);
  SetScrapsPayedOut(false);
  SetChargerUnlocked(false);
  SetLastPurchasedPowerPackageValue(0);
  // Starting above floor 1 skips the floors where the lamp and charger appear, so power is filled
  // and, from floor 3, the charger is unlocked. On floor 1 the power stays unset at -1.
  if (floor > 1) {
    SetHealthPoints(GetMaxHealthPoints());
    if (floor > 2) SetChargerUnlocked(true);
  }
  SaveAndSync();
}

// Written directly, so no best-floor message is sent and the stamp stays.
void BasementPlayerStorage::ResetBestRound() { document_["best_floor"] = kNoBestFloor; }
// SetHealthPoints would turn -1 into 0 and send a message, so the unset state is written directly.
void BasementPlayerStorage::ResetHealthAfterLoss() { document_["hp"] = -1; }

void BasementPlayerStorage::SetDashboardEventComplete() {
  if (eventsManager_ == nullptr) return;
  const DashboardEvent* active = eventsManager_->GetActiveEvent();
  // The slug must match the one stored with the run, so a checkpoint from an earlier event cannot
  // complete the one active now. An event already completed is not marked twice.
  if (active == nullptr || active->slug != GetEventSlug() || active->IsEventCompletedByUser()) return;
  // The manager hands its events out read-only; the completion flags are the player's, kept on the event.
  auto* event = const_cast<DashboardEvent*>(active);
  event->SetUserHasSeenComplete(true);
  event->SetEventComplete(true, true);
}

// An override other than -1 wins. The drawn range starts at 1, clear of the -1 that marks a
// missing seed in incoming data.
int BasementPlayerStorage::GetNewOrlunSeed() const {
  if (orlunScores_ != nullptr && orlunScores_->OverrideOrlunSeed() != -1) return orlunScores_->OverrideOrlunSeed();
  return QFRandom(0).Range(1, 499999);
}

// A run whose skin cannot be read yet is no trick-or-treat run.
bool BasementPlayerStorage::ShouldSendAchievements() const { return !IsTrickOrTreatSkinKnown(); }

int BasementPlayerStorage::GetScrapsForScore(std::int64_t value) const { return Module().GetScrapsFromScore(value); }

// How many of each item the current floor holds. The lamp appears on floor 1 and the charger on
// floor 2, while batteries begin at floor 3 and rise in steps to 6 from floor 18.
int BasementPlayerStorage::GetNumberOfTypesForRound(LightType lightType) const {
  const int floor = GetRound();
  switch (lightType) {
    case LightType::Lamp: return floor == 1 ? 1 : 0;
    case LightType::Charger: return floor == 2 ? 1 : 0;
    case LightType::Battery:
      if (floor < 3) return 0;
      if (floor <= 4) return 1;
      if (floor <= 8) return 2;
      if (floor <= 10) return 3;
      if (floor <= 13) return 4;
      if (floor <= 17) return 5;
      return 6;
    case LightType::Generator:
      // One generator on each fourth floor, up to four times the maximum number of parts. With a
      // maximum of 5, floor 20 still has one and floor 24 has none.
      return floor % 4 == 0 && static_cast<float>(GetMaxGeneratorParts()) >= static_cast<float>(floor) / 4.0f ? 1 : 0;
  }
  throw NotImplementedException();
}

// The next floor with more batteries than the current one, or 0 from floor 18 on. Its limits
// repeat the battery steps of GetNumberOfTypesForRound and must change together with them: floors
// 5 to 8 hold 2, so floor 6 returns 9.
int BasementPlayerStorage::GetFloorForAditionalBattery() const {
  const int floor = GetRound();
  if (floor < 3) return 3;
  if (floor <= 4) return 5;
  if (floor <= 8) return 9;
  if (floor <= 10) return 11;
  if (floor <= 13) return 14;
  if (floor <= 17) return 18;
  return 0;
}

// The first floor on which each item matters. Lamp, charger, battery and generator have to agree
// with GetNumberOfTypesForRound.
int BasementPlayerStorage::GetFloorUnlockForItem(InventoryItem item) {
  switch (item) {
    case InventoryItem::Lamp: return 1;
    case InventoryItem::Battery: return 3;
    case InventoryItem::Generator: return 4;
    case InventoryItem::Charger: return 2;
    case InventoryItem::PowerLoss: return 2;
    case InventoryItem::Checkpoint: return 20;
  }
  throw Exception("Unknown inventory item " + std::to_string(static_cast<int>(item)) + "!");
}

int BasementPlayerStorage::powerLoss() const { return BasementQFModule::GetPowerLostWhenFlippingACard(GetRound()); }

// Without the checkpoint a loss goes back to floor 1. With it, floor 22 and a drop of 5 give 17,
// and the result never falls below 1.
int BasementPlayerStorage::GetNewFloorAfterLoss() const {
  if (!GetPassedCheckpoint()) return 1;
  return std::max(1, GetRound() - GetFloorDropWhenLosing());
}

// The running score may be ahead of the saved one, so the larger counts. A saved 900 and a running
// 1001 leave 500, as the half is rounded down.
std::int64_t BasementPlayerStorage::GetScoreAfterLoss() const {
  if (!GetPassedCheckpoint()) return 0;
  const std::int64_t running = orlunScores_ != nullptr ? orlunScores_->ScoreCurrentMemory() : 0;
  return std::max(GetScore(), running) / 2;
}

// Counts the generator floors below the new floor, as if one part had been found on each. Floor 9
// gives 8 * 0.25 = 2 parts, and floor 8 gives 1.75, rounded down to 1.
int BasementPlayerStorage::GetGeneratorPartsAfterLoss(int newFloor) const {
  const int parts = static_cast<int>(std::floor(static_cast<float>(newFloor - 1) * 0.25f));
  return std::clamp(parts, 0, std::max(0, GetMaxGeneratorParts()));
}

bool BasementPlayerStorage::HasValidUpgrade() const {
  int next = 0;
  InventoryItem item = InventoryItem::Lamp;
  return HasValidUpgrade(next, item);
}

// Returns true for the first item, in the order lamp, charger, battery, whose floor cap has been
// reached, and sets the floor to the current one. Otherwise it returns false with the nearest cap
// ahead: at floor 5 with caps 6, 8 and 10 that is 6 and the lamp. On a tie the earlier item stays.
// Callers should set the item beforehand, as it is left untouched if no cap is below INT_MAX.
bool BasementPlayerStorage::HasValidUpgrade(int& nextFloorUpgrade, InventoryItem& upgradableItem) const {
  const int floor = GetRound();
  const IBasementUpgrade& rules = Upgrades();
  nextFloorUpgrade = INT_MAX;
  for (InventoryItem item : {InventoryItem::Lamp, InventoryItem::Charger, InventoryItem::Battery}) {
    const int cap = rules.GetFloorCap(item);
    if (floor >= cap) {
      nextFloorUpgrade = floor;
      upgradableItem = item;
      return true;
    }
    if (cap < nextFloorUpgrade) {
      nextFloorUpgrade = cap;
      upgradableItem = item;
    }
  }
  return false;
}

// Floor 4 is a generator floor, and here its generator is still unfound. The charger can be
// upgraded but the lamp cannot.
bool BasementPlayerStorage::IsSecondPowerShopScenarioOne(bool foundGeneratorThisRound) const {
  const int floor = GetRound();
  const IBasementUpgrade& rules = Upgrades();
  return floor == 4 && !foundGeneratorThisRound && !rules.CanUpgrade(InventoryItem::Lamp, floor) &&
         rules.CanUpgrade(InventoryItem::Charger, floor);
}

// The same situation on floor 8, the next generator floor, with the battery as the one item of the
// three that can be upgraded.
bool BasementPlayerStorage::IsSecondPowerShopScenarioTwo(bool foundGeneratorThisRound) const {
  const int floor = GetRound();
  const IBasementUpgrade& rules = Upgrades();
  return floor == 8 && !foundGeneratorThisRound && !rules.CanUpgrade(InventoryItem::Lamp, floor) &&
         !rules.CanUpgrade(InventoryItem::Charger, floor) && rules.CanUpgrade(InventoryItem::Battery, floor);
}

// The second offer is shown in either scenario, or when no item has reached its floor cap. A found
// generator rules out the two scenarios but not the last case.
bool BasementPlayerStorage::IsSecondPowerShopvalid(bool foundGeneratorThisRound) const {
  return IsSecondPowerShopScenarioOne(foundGeneratorThisRound) || IsSecondPowerShopScenarioTwo(foundGeneratorThisRound) ||
         !HasValidUpgrade();
}

int BasementPlayerStorage::GetScoreBonusForNoUpgrades(int floor) const {
  return floor * Module().points_for_no_upgrade.AsInt();
}

// The rules object holds a reference to this storage and can be replaced by
// SetBasementUpgradeManager. Use the result at once and do not keep it across an event update.
IBasementUpgrade& BasementPlayerStorage::Upgrades() const {
  // Until the events manager is announced the generator-parts rules hold, so callers never meet none.
  if (!upgrades_) upgrades_ = std::make_unique<BasementUpgradeWithGeneratorParts>(*this);
  return *upgrades_;
}

// Swaps the rules only when their kind no longer fits the bundle, so repeated event updates keep
// the same object. The cast of an empty pointer gives null, so the first call creates the rules.
// Without a bundle the generator-parts rules apply.
void BasementPlayerStorage::SetBasementUpgradeManager() {
  const std::string bundle = ActiveBundle();
  if (!bundle.empty() && DashboardEventsBundles::IsBasementWithScrapsEvent(bundle)) {
    if (!dynamic_cast<BasementUpgradeWithScraps*>(upgrades_.get())) upgrades_ = std::make_unique<BasementUpgradeWithScraps>(*this);
  } else if (!dynamic_cast<BasementUpgradeWithGeneratorParts*>(upgrades_.get())) {
    upgrades_ = std::make_unique<BasementUpgradeWithGeneratorParts>(*this);
  }
}

}  // namespace Quenfold
