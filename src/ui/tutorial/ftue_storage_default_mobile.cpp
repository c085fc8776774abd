/*
 * Keeps a step and a finished flag for each named tutorial flow in the player prefs, caches the
 * steps in memory and announces changes on the event bus. SetUp corrects a main step that is too
 * low, asks for the play statistics, whose arrival starts the migration of an older saved step,
 * and then listens for account documents that can replace local progress. Steps change through
 * SetStepFor, which clamps and saves before it publishes; SetFinished looks after the flag. The
 * Orlun variant has its own table of flows and its own way of applying account data.
 */
#include "ui/tutorial/ftue_storage_default_mobile.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/i_play_stats.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {

const ModuleRegistration<FtueQFModule> moduleRegistration;
// Tells the module which storage to build: the id "orlun" gets its own class and any other id the
// default one.
const bool ftueStorageDefaultMobileRegistered = [] {
  FtueQFModule::Factory() = [](const std::string& id) -> std::unique_ptr<IFtueStorage> {
    if (id == "orlun") return std::make_unique<FtueStorageOrlun>();
    return std::make_unique<FtueStorageDefaultMobile>();
  };
  return true;
}();

// The document writes numbers and booleans as quoted texts; both forms are read.
int ReadInt(const Json& node) {
  if (node.is_number()) return node.get<int>();
  if (node.is_string()) return std::stoi(node.get<std::string>());
  throw ArgumentException("not a number");
}

bool ReadBool(const Json& node) {
  if (node.is_boolean()) return node.get<bool>();
  if (node.is_number()) return node.get<int>() != 0;
  if (node.is_string()) {
    std::string text = node.get<std::string>();
    // Lower-casing lets "True", the form BoolText writes, match as well. The unsigned char
    // parameter matters because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
  }
  throw ArgumentException("not a boolean");
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// An exception that comes out of a listener is logged here, so the caller still finishes its
// remaining saves and updates.
template <class Message>
void PublishSafely(Message message) {
  try {
    EventBus::Instance().Publish(message);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void PublishDebugStep(int value) {
  DebugChannel::FTUEStep step;
  step.value = value;
  EventBus::Instance().Publish(step);
}

}  // namespace

FtueStorageDefaultMobile::FtueStorageDefaultMobile() { SetUp(); }

FtueStorageDefaultMobile::~FtueStorageDefaultMobile() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void FtueStorageDefaultMobile::SetUp() {
  cache.reserve(1);
  // Runs before the statistics are requested, so this Reset lifts only the step and leaves the
  // play counts alone.
  if (GetStepFor(MAIN_PROGRESS) < GetDefaultStep(MAIN_PROGRESS)) Reset(MAIN_PROGRESS);
  GetStatsManager();
  if (platform::Application::IsDebugBuild()) PublishDebugStep(GetStepFor(MAIN_PROGRESS));
  EventBus::Instance().AddListener<DxlEventChannel::ResetDeviceFlags>(
      static_cast<ListenerOwner*>(this), [this](DxlEventChannel::ResetDeviceFlags& e) {
        const DXLDocument* document = e.newDxlDocument;
        // A failed or absent document must not count as an empty one, because a missing tutorial
        // record has a meaning of its own further down.
        if (document == nullptr || !document->success) return;
        const Json* fields = document->projectFields();
        const Json* ftue = nullptr;
        if (fields != nullptr && fields->is_object()) {
          auto it = fields->find("ftue");
          if (it != fields->end()) ftue = &*it;
        }
        // The pointer stays null when the document has no "ftue" field: the default class then
        // marks every flow finished, while Orlun changes nothing.
        OverrideFtueDataWithDXLdata(e.isFromIdentitySwitch, ftue);
      });
}

std::string FtueStorageDefaultMobile::ToString() const {
  return "[FtueStorageDefaultMobile] MainStep:" + std::to_string(GetStepFor(MAIN_PROGRESS));
}

const FtueMaxSteps& FtueStorageDefaultMobile::GetMaxSteps() const {
  // The flows this class knows, with their highest steps. Writes for a key outside the table are
  // ignored.
  static const FtueMaxSteps steps = {{"main", 2}, {"undo", 2}, {"welcome_gift", 3}};
  return steps;
}

int FtueStorageDefaultMobile::GetDefaultStep(std::string_view progressKey) const {
  return progressKey == "welcome_gift" ? 0 : defaultStep;
}

bool FtueStorageDefaultMobile::IsKnown(std::string_view progressKey) const { return MaxStepOf(progressKey) >= 0; }

int FtueStorageDefaultMobile::MaxStepOf(std::string_view progressKey) const {
  for (const auto& [flow, max] : GetMaxSteps()) {
    if (flow == progressKey) return max;
  }
  // Stands for an unknown flow; IsKnown and SetStepFor test for a negative value, so real maxima
  // must be 0 or more.
  return -1;
}

int FtueStorageDefaultMobile::GetStepFor(std::string_view progressKey) const {
  const std::string flow(progressKey);
  auto it = cache.find(flow);
  if (it != cache.end()) return it->second;
  const int value = StorageLoad(keyValue + flow, GetDefaultStep(flow));
  // After the first read the cache answers, so a step written to the prefs without SetStepFor
  // would go unnoticed.
  cache[flow] = value;
  return value;
}

void FtueStorageDefaultMobile::SetStepFor(int newValue, std::string_view progressKey, bool isFromOverwrite) {
  const int max = MaxStepOf(progressKey);
  if (max < 0) return;
  const std::string flow(progressKey);
  // std::clamp needs its lower bound not to exceed the upper one, hence the min. For
  // "welcome_gift", with default 0 and maximum 3, a 5 becomes 3 and a -1 becomes 0.
  const int value = std::clamp(newValue, std::min(GetDefaultStep(flow), max), max);
  const int old = GetStepFor(flow);
  // An unchanged step ends here, without a save, a message or a change to the finished flag.
  // Callers that need the flag set have to call SetFinished themselves.
  if (old == value) return;
  StorageSave(keyValue + flow, value);
  StorageSave(keyValueVersion + flow, kVersion);
  // Finished goes out before the step, while the cache still holds the old value.
  if (flow == MAIN_PROGRESS && value >= max) SetFinished(true, MAIN_PROGRESS);
  cache[flow] = value;
  PublishSafely(FtueChannel::FtueStepUpdated(flow, old, value, isFromOverwrite));
  if (platform::Application::IsDebugBuild()) {
    Logger::Info("FTUE " + flow + " step new:" + std::to_string(value));
    PublishDebugStep(value);
    // Going back to an earlier main step clears the flag in debug builds; in other builds it stays
    // as stored.
    if (flow == MAIN_PROGRESS && value < max) SetFinished(false, MAIN_PROGRESS);
  }
}

bool FtueStorageDefaultMobile::HasFinished(std::string_view progressKey) const {
  // Read from the prefs each time, apart from the step cache; a flow that was never stored counts
  // as unfinished.
  return StorageLoad(keyFinished + std::string(progressKey), 0) == 1;
}

void FtueStorageDefaultMobile::SetFinished(bool newValue, std::string_view progressKey) {
  if (!IsKnown(progressKey)) return;
  const std::string flow(progressKey);
  StorageSave(keyFinished + flow, newValue ? 1 : 0);
  StorageSave(keyFinishedInVersion + flow, kVersion);
  // The old value isn't compared, so setting true again publishes again and listeners must cope
  // with repeats.
  if (newValue) PublishSafely(FtueChannel::FtueFinished(flow));
}

int FtueStorageDefaultMobile::GetVersionInWhichFinished(std::string_view progressKey) const {
  return StorageLoad(keyFinishedInVersion + std::string(progressKey), -1);
}

void FtueStorageDefaultMobile::Reset(std::string_view progressKey) {
  SetStepFor(GetDefaultStep(progressKey), progressKey, false);
  // Only the main flow also clears the play counts, and only once the statistics have arrived.
  if (progressKey != MAIN_PROGRESS || statsManager == nullptr) return;
  statsManager->OverrideNumPlayedGames(0);
  statsManager->SetTournamentsPlayed(0, true);
  statsManager->SetTournamentWins(0, true);
}

IPlayStats* FtueStorageDefaultMobile::GetStatsManager() {
  // The request is made once. Until the provider answers the result is null, and the counting
  // methods below then answer false.
  if (statsManager == nullptr && !askedForStats) {
    askedForStats = true;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
        static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<IPlayStats>& e) {
          statsManager = e.Instance();
          if (statsManager != nullptr) CheckLegacySteps1To3();
        });
  }
  return statsManager;
}

// Carries over a step saved under an older, session-specific key. The key's presence marks the
// work as still to do, so later calls return at once after it has been deleted.
void FtueStorageDefaultMobile::CheckLegacySteps1To3() {
  const std::string key = QFSessionID::Get() + "_ftueStep";
  if (!StorageHas(key)) return;
  if (statsManager != nullptr && statsManager->GetNumPlayedGames() >= 1 && !HasFinished(MAIN_PROGRESS)) {
    Logger::Warn("Found and fixed previous bugged version - played games but still in ftue ");
    SetFinished(true, MAIN_PROGRESS);
    // The old key is kept on this path. The next run finds the main flow finished, passes this
    // check and converts the step.
    return;
  }
  const int old = StorageLoad(key, -1);
  try {
    if (old == 10) {
      Logger::Warn("Found Previous version ftue step 10 - upgrade to 1");
      SetStepFor(FTUE_TUTORIAL, MAIN_PROGRESS, false);
    } else if (old == 20 || old == 30) {
      Logger::Warn("Found Previous version ftue step 20/30 - upgrade to 2");
      SetStepFor(FTUE_PRACTICE_GAME_PLAYED, MAIN_PROGRESS, false);
      // Needed in addition to the step, because SetStepFor returns early when the step is already
      // there.
      SetFinished(true, MAIN_PROGRESS);
    } else {
      throw Exception("Malformed ftue step found in previous 1-3 ftue versions");
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  // Reached for a malformed value too, since the exception is caught above; the same bad key is
  // therefore not examined again.
  StorageDelete(key);
}

bool FtueStorageDefaultMobile::IsFTUEGame() {
  IPlayStats* stats = GetStatsManager();
  return stats != nullptr && stats->GetNumPlayedGames() < 6;
}

bool FtueStorageDefaultMobile::IsPracticeGame() {
  IPlayStats* stats = GetStatsManager();
  return stats != nullptr && stats->GetNumPlayedGames() == 1;
}

// True for 0 to 3 played games. IsFTUEGame uses a wider limit, 0 to 5, so the button disappears
// before that period ends.
bool FtueStorageDefaultMobile::ShoudlShowFTUEButton() {
  IPlayStats* stats = GetStatsManager();
  return stats != nullptr && stats->GetNumPlayedGames() < 4;
}

bool FtueStorageDefaultMobile::ShouldLoadFTUE() { return !HasFinished(MAIN_PROGRESS) && ShoudlShowFTUEButton(); }

// There are two kinds of failure: a missing or null field returns false, and the callers then
// finish every flow, while a value of the wrong kind throws and ends the callers' loop with the
// earlier entries kept.
bool FtueStorageDefaultMobile::ReadEntry(const Json& entry, std::string& key, int& step, bool& completed) {
  if (!entry.is_object()) return false;
  for (const char* field : {"ftue_progress_key", "current_ftue_step", "ftue_completed"}) {
    if (!entry.contains(field) || entry.at(field).is_null()) return false;
  }
  const Json& keyNode = entry.at("ftue_progress_key");
  // A key that isn't text is turned into its JSON form, so 5 becomes "5", and is then ignored
  // unless the table has such a flow.
  key = keyNode.is_string() ? keyNode.get<std::string>() : keyNode.dump();
  step = ReadInt(entry.at("current_ftue_step"));
  completed = ReadBool(entry.at("ftue_completed"));
  return true;
}

void FtueStorageDefaultMobile::SetAllToMaximum() {
  for (const auto& [flow, max] : GetMaxSteps()) {
    Logger::Info("FTUE setting from DXL, malformed setting to default " + flow + " step = " + std::to_string(max) +
                 " completed = true");
    SetStepFor(max, flow, true);
    // SetStepFor finishes only the main flow by itself, so the flag is set here for each one.
    SetFinished(true, flow);
  }
}

void FtueStorageDefaultMobile::OverrideFtueDataWithDXLdata(bool isFreshInstallThisSession, const Json* ftueData) {
  // The listener in SetUp passes the event's isFromIdentitySwitch as this flag; without it local
  // progress stays untouched.
  if (!isFreshInstallThisSession) return;
  try {
    Json entries;
    if (ftueData == nullptr || !ftueData->is_array() || ftueData->empty()) {
      // No tutorial record: the player is taken to have finished every flow.
      entries = Json::array();
      for (const auto& [flow, max] : GetMaxSteps()) {
        // Each inner pair begins with a string, so the JSON library builds an object with three
        // fields and not a nested array.
        entries.push_back({{"ftue_progress_key", flow}, {"current_ftue_step", max}, {"ftue_completed", true}});
      }
      Logger::Info("FTUE data = " + entries.dump());
    } else {
      entries = *ftueData;
    }
    for (const Json& entry : entries) {
      std::string key;
      int step = 0;
      bool completed = false;
      if (!ReadEntry(entry, key, step, completed)) {
        SetAllToMaximum();
        return;
      }
      Logger::Info("FTUE setting from DXL " + key + " step = " + std::to_string(step) + " completed = " +
                   BoolText(completed));
      SetStepFor(step, key, true);
      // Has to follow the step: reaching the main maximum sets the flag, and this call then gives
      // the record the last word. Step 2 with completed false ends as unfinished.
      SetFinished(completed, key);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void FtueStorageDefaultMobile::StorageSave(const std::string& key, int value) { QFPlayerPrefs::SetPref(key, value); }
int FtueStorageDefaultMobile::StorageLoad(const std::string& key, int defaultValue) const {
  return QFPlayerPrefs::GetPref(key, defaultValue);
}
bool FtueStorageDefaultMobile::StorageHas(const std::string& key) const { return QFPlayerPrefs::HasKey(key); }
void FtueStorageDefaultMobile::StorageDelete(const std::string& key) { QFPlayerPrefs::DeletePref(key); }

// SetUp is called here and not by the base constructor, because virtual calls made during base
// construction would use the base table, where "main" ends at 2 and not at 1.
FtueStorageOrlun::FtueStorageOrlun() : FtueStorageDefaultMobile(Deferred{}) { SetUp(); }

const FtueMaxSteps& FtueStorageOrlun::GetMaxSteps() const {
  // This table replaces the base one, it does not extend it, so "undo" is an unknown flow here.
  static const FtueMaxSteps steps = {{"main", 1},           {"achievements", 5}, {"ftue_shuffle_id", 3},
                                     {"welcome_gift", 3},   {"basement", 7},     {"detective_magic", 2},
                                     {"the_treasure_hunt", 1}};
  return steps;
}

// On a fresh start the record is applied as it stands; otherwise it is merged, so that local
// progress is never lowered.
void FtueStorageOrlun::OverrideFtueDataWithDXLdata(bool isFreshInstallThisSession, const Json* ftueData) {
  if (ftueData == nullptr || !ftueData->is_array()) return;
  try {
    for (const Json& entry : *ftueData) {
      std::string key;
      int step = 0;
      bool completed = false;
      if (!ReadEntry(entry, key, step, completed)) {
        SetAllToMaximum();
        return;
      }
      if (isFreshInstallThisSession) {
        Logger::Info("FTUE setting from DXL " + key + " step = " + std::to_string(step) + " completed = " +
                     BoolText(completed));
        SetStepFor(step, key, true);
        SetFinished(completed, key);
        continue;
      }
      const int local = GetStepFor(key);
      const int merged = std::max(step, local);
      const bool finished = HasFinished(key);
      // Skips entries that bring nothing new. With "basement" at 4 locally, a record of 2 that
      // isn't completed is skipped, a 6 raises the step, and a completed 4 goes on to set the
      // flag.
      if (merged == local && (finished || !completed)) continue;
      Logger::Info("FTUE merging with DXL " + key + " step = " + std::to_string(step) + " completed = " +
                   BoolText(completed));
      SetStepFor(merged, key, true);
      // Uses the flag read before SetStepFor, which can change it, so a flow finished on either
      // side stays finished.
      SetFinished(finished || completed, key);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
