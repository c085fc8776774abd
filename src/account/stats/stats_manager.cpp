/*
 * Keeps three player counters in memory, mirrors them to the preferences and announces changes on
 * two buses. Start loads the stored values, announces the object and then subscribes to the game
 * events that raise the counters. The setters share one step, Change, which filters out equal
 * values. A received document replaces tournament counts through those setters, but games played
 * through a silent override.
 */
#include "account/stats/stats_manager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

namespace {

// A counter of the document: a whole number, or its decimal text.
std::optional<int> DocumentCount(const Json& customData, const char* key) {
  auto found = customData.find(key);
  // No count means "leave the counter alone" to the caller, whereas a 0 in the document is a count
  // and does overwrite.
  if (found == customData.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int>();
  if (found->is_string()) return InvariantText::ParseInt32(found->get<std::string>());
  return std::nullopt;
}

}  // namespace

StatsManager::StatsManager() : myBus(EventBus::BusFactory()) {}
StatsManager::~StatsManager() = default;

// The session id is read on each call, so a load or save goes to the keys of whichever id is
// current at that moment.
std::string StatsManager::Key(const char* suffix) { return QFSessionID::Get() + suffix; }

void StatsManager::Start() {
  QFBehaviour::Start();
  // Loading comes before the announcements, so whoever receives the object finds the stored counts
  // and not the initial zeros.
  LoadData();
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<StatsManager>>(this));
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(static_cast<IPlayStats*>(this)));
  AddListeners();
}

void StatsManager::LoadData() {
  // The values come from the preferences, so they are not saved back. A missing key reads as 0,
  // which equals the initial counter, and Change then sends nothing.
  SetNumPlayedGames(QFPlayerPrefs::GetPref(Key(kNumPlayedGamesSuffix), 0), false);
  SetTournamentWins(QFPlayerPrefs::GetPref(Key(kTournamentWinsSuffix), 0), false);
  SetTournamentsPlayed(QFPlayerPrefs::GetPref(Key(kTournamentsPlayedSuffix), 0), false);
}

void StatsManager::AddListeners() {
  eventBus->AddListener<TournamentChannel::TournamentEnded>(this, [this](TournamentChannel::TournamentEnded& e) {
    if (e.userWon) SetTournamentWins(tournamentWins + 1, true);
  });
  eventBus->AddListener<NavigationChannelTournament::TournamentRoundStart>(
      this, [this](NavigationChannelTournament::TournamentRoundStart&) { SetNumPlayedGames(numPlayedGames + 1, true); });
  eventBus->AddListener<TournamentChannel::TournamentStarted>(this, [this](TournamentChannel::TournamentStarted& e) {
    if (e.tournamentType != TournamentType::Practice) SetTournamentsPlayed(numPlayedTournaments + 1, true);
  });
  eventBus->AddListener<DxlEventChannel::ResetDeviceFlags>(
      this, [this](DxlEventChannel::ResetDeviceFlags& e) { OverrideDataWithDXLdata(e.newDxlDocument); });
}

template <class DebugValue>
void StatsManager::Change(int& counter, int value, const char* name, const char* suffix, bool saveOnDisk) {
  // An equal value stops here: neither bus gets a message and nothing is written, even with
  // saveOnDisk set.
  if (value == counter) return;
  auto update = std::make_shared<PrivateChannel::PropertyUpdate<int>>();
  update->name = name;
  update->oldValue = counter;
  update->newValue = value;
  update->sender = this;
  // Assigned after oldValue is taken and before publishing, so a listener that calls the getter
  // already sees the new value.
  counter = value;
  myBus->Publish(update);
  if (saveOnDisk) QFPlayerPrefs::SetPref(Key(suffix), value);
  // The setters are public and can run while there is no master bus; myBus exists from
  // construction on.
  if (eventBus != nullptr) {
    auto debug = std::make_shared<DebugValue>();
    debug->value = value;
    eventBus->Publish(debug);
  }
}

void StatsManager::SetNumPlayedGames(int value, bool saveOnDisk) {
  Change<DebugChannel::NumPlayedGames>(numPlayedGames, value, "numPlayedGames", kNumPlayedGamesSuffix, saveOnDisk);
}

void StatsManager::SetTournamentWins(int value, bool saveOnDisk) {
  if (value < 0) throw ArgumentException(kNegativeWins);
  Change<DebugChannel::TournamentWins>(tournamentWins, value, "tournamentWins", kTournamentWinsSuffix, saveOnDisk);
}

void StatsManager::SetTournamentsPlayed(int value, bool saveOnDisk) {
  if (value < 0) throw ArgumentException(kNegativePlayed);
  Change<DebugChannel::TournamentsPlayed>(numPlayedTournaments, value, "tournamentsPlayed", kTournamentsPlayedSuffix,
                                          saveOnDisk);
}

void StatsManager::OverrideNumPlayedGames(int value) {
  // Goes around Change, so the preference is written even when the value is the same.
  numPlayedGames = value;
  QFPlayerPrefs::SetPref(Key(kNumPlayedGamesSuffix), value);
}

void StatsManager::OverrideDataWithDXLdata(const DXLDocument* fromDocument) {
  if (fromDocument == nullptr || !fromDocument->success) return;
  const Json* customData = fromDocument->projectCustomDataFields();
  if (customData == nullptr || !customData->is_object()) return;
  // Each count is applied on its own and may also lower a counter. A document holding just
  // num_won_tournaments = 4 sets the wins to 4 and leaves the other two as they are.
  if (auto games = DocumentCount(*customData, kDocumentPlayedGames)) OverrideNumPlayedGames(*games);
  if (auto played = DocumentCount(*customData, kDocumentPlayedTournaments)) SetTournamentsPlayed(*played, true);
  if (auto won = DocumentCount(*customData, kDocumentWonTournaments)) SetTournamentWins(*won, true);
}

}  // namespace Quenfold
