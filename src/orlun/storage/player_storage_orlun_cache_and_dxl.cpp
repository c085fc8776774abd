#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/storage_path.h"
#include "core/util/bounded_json.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"
#include "economy/currencies_channel.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "orlun/base/orlun_json.h"
#include "orlun/orlun_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "platform/frame/routine.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/engine.h"
#include "round/game_channel.h"
#include "round/levels/module_settings.h"

namespace Quenfold {

namespace {

// A round of an active basement plays on the basement run's score, kept in the running score.
// The run is asked first: a storage without a basement run (a tool, a test) has no module manager
// to ask for the module.
bool BasementRoundHoldsTheRunningScore() {
  if (!BasementPlayerStorage::HasInstance() || !BasementPlayerStorage::Instance().IsActive()) return false;
  BasementQFModule* module = nullptr;
  return QFModel::TryGetQFModule(module) && module != nullptr && module->enabled.AsBool();
}

constexpr const char* kSeed = "orlun_seed";
constexpr const char* kShuffleId = "shuffle_id";
constexpr const char* kShuffleType = "shuffle_id_type";
constexpr const char* kRound = "round";
constexpr const char* kRoundStarted = "round_started";
constexpr const char* kMultiplier = "score_multiplier";
constexpr const char* kWinStreak = "current_win_streak";
constexpr const char* kLoseStreak = "current_lose_streak";
constexpr const char* kScore = "score";
constexpr const char* kVersion = "orlun_storage_version";
constexpr const char* kScoreHigh = "score_high";
constexpr const char* kScoreSum = "score_sum";
constexpr const char* kRoundHigh = "round_high";
constexpr const char* kRankHigh = "rank_high";
constexpr const char* kHallOfFame = "hall_of_fame";
constexpr const char* kMaxMultiplier = "max_score_multiplier";
constexpr const char* kTotalFloors = "total_floors";
constexpr const char* kTotalMagic = "total_magic_used";
constexpr const char* kTotalRounds = "total_rounds_played";
constexpr const char* kTotalUndo = "total_undo_used";
constexpr const char* kTotalGaveUp = "total_gave_up";
constexpr const char* kTotalUnlocked = "total_unlocked_items";
constexpr const char* kBestWinStreak = "best_win_streak";
constexpr const char* kBestLoseStreak = "best_lose_streak";
constexpr const char* kRateUs = "rate_us_seen";

constexpr int kNoRank = INT_MAX;

// The five keys that decide whether a fetched document replaces the local run.
constexpr std::array<const char*, 5> kRunKeys{kSeed, kRound, kScore, kMultiplier, kShuffleId};

const Json* CustomDataOf(const DXLDocument* document, bool mustExist) {
  if (document == nullptr) return nullptr;
  if (mustExist && !document->success) return nullptr;
  if (!document->success) return nullptr;
  return document->projectCustomDataFields();
}

bool Holds(const Json* data, const char* key) { return data != nullptr && data->is_object() && data->contains(key); }

// The run's numbers: the scores take 64 bits, the rest 32. A stored number outside its range
// means nothing once cast to its field, so it is damage, as a value of another kind is.
struct NumberField {
  const char* key;
  bool score;
};
constexpr NumberField kNumberFields[] = {
    {kSeed, false},          {kShuffleId, false},     {kShuffleType, false},   {kRound, false},
    {kRoundStarted, false},  {kMultiplier, false},    {kWinStreak, false},     {kLoseStreak, false},
    {kScore, true},          {kVersion, false},       {kScoreHigh, true},      {kScoreSum, true},
    {kRoundHigh, false},     {kRankHigh, false},      {kMaxMultiplier, false}, {kTotalFloors, false},
    {kTotalMagic, false},    {kTotalRounds, false},   {kTotalUndo, false},     {kTotalGaveUp, false},
    {kTotalUnlocked, false}, {kBestWinStreak, false}, {kBestLoseStreak, false},
};
constexpr const char* kBoolFields[] = {kHallOfFame, kRateUs};

// Raises DamagedFieldError for the first member out of its range or of the wrong kind.
void RequireSoundRun(const Json& run, bool cloudCopy) {
  for (const NumberField& field : kNumberFields) {
    const std::int64_t min = field.score ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min();
    const std::int64_t max = field.score ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
    OrlunJson::RequireWhole(run, field.key, min, max, cloudCopy);
  }
  if (cloudCopy) return;
  // The game stores floors from 1 up: a lower one was never written by it.
  OrlunJson::RequireWhole(run, kRound, 1, std::numeric_limits<std::int32_t>::max(), false);
  for (const char* key : kBoolFields) {
    auto it = run.find(key);
    if (it != run.end() && !it->is_boolean()) throw DamagedFieldError(key, std::string("is ") + it->type_name() + ", not a boolean");
  }
}

// The stored run's text as its document; none, with the damage logged, when it is no object or
// holds a damaged member.
std::optional<Json> ParseRun(const std::string& text, const char* where) {
  try {
    Json parsed = ParseBoundedJson(text);
    if (!parsed.is_object()) throw std::runtime_error(std::string("it is ") + parsed.type_name() + ", not a JSON object");
    RequireSoundRun(parsed, false);
    return parsed;
  } catch (const std::exception& e) {
    Logger::Error(std::string("The Orlun run in ") + where + " is damaged: " + e.what());
    return std::nullopt;
  }
}

// The basement's view of the run: the running score and the debug tools' seed override.
class OrlunScoresForBasement : public BasementOrlunScores {
 public:
  explicit OrlunScoresForBasement(PlayerStorageOrlunCacheAndDXL& run) : run_(run) {}
  int OverrideOrlunSeed() const override { return PlayerStorageOrlunBase::OverrideOrlunSeed(); }
  std::int64_t ScoreCurrentMemory() const override { return run_.ScoreCurrentMemory(); }

 private:
  PlayerStorageOrlunCacheAndDXL& run_;
};

}  // namespace

PlayerStorageOrlunCacheAndDXL::PlayerStorageOrlunCacheAndDXL()
    : localDocument_(Json::object()) {
  Load();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxl = e.Instance(); });
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(this));
  basementScores_ = std::make_unique<OrlunScoresForBasement>(*this);
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(basementScores_.get()));
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(
      this, [this](DxlEventChannel::ResetDeviceFlags& e) { AtResetFlags(e.oldDxlDocument, e.newDxlDocument); });
  // A quit inside the save's delay must not leave the settings a change behind.
  bus.AddListener<ApplicationChannel::ApplicationWillQuit>(this, [this](ApplicationChannel::ApplicationWillQuit&) {
    FlushSave();
    KeyValueSettings::Flush();
  });
  // A paused app may be ended without another word; a round's end is kept at once.
  bus.AddListener<ApplicationChannel::ApplicationPaused>(this, [this](ApplicationChannel::ApplicationPaused&) {
    FlushSave();
    KeyValueSettings::Flush();
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { FlushSave(); });
  bus.AddListener<LeaderboardChannel::RankUpdate>(this, [this](LeaderboardChannel::RankUpdate& e) {
    if (!LeaderboardTypes::IsORLType(e.type) || e.latest == nullptr || !e.latest->HasRanks(2) ||
        !e.latest->UserIsInLeaderboard()) {
      return;
    }
    const std::optional<int> rank = e.latest->GetCurrentVersionRank();
    if (rank && *rank < RankAllTimeHigh()) SetRankAllTimeHigh(*rank);
  });
  bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](CurrenciesChannel::UpdateCurrencyByName& e) {
    if (e.currency != CurrencyName::Multiplier) return;
    const int oldMultiplier = ScoreMultiplier();
    SetScoreMultiplier(oldMultiplier + e.quantity);
    EventBus::Instance().Publish(OrlunChannel::MultiplierUpdated(true, oldMultiplier, ScoreMultiplier()));
  });
}

PlayerStorageOrlunCacheAndDXL::~PlayerStorageOrlunCacheAndDXL() {
  // A store that goes away is no longer announced, so no late subscriber reaches it.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>();
}

void PlayerStorageOrlunCacheAndDXL::Load() {
  const bool stored = KeyValueSettings::HasKey(kStorageKey);
  // The file and the entry, so that the line says where the damage is.
  const auto where = [](const char* file) {
    return (std::filesystem::path(StoragePath::persistentDataPath()) / file).string() + " (\"" + kStorageKey + "\")";
  };
  std::optional<Json> run;
  // An entry of another type reads as the empty text, which is damaged too.
  if (stored) run = ParseRun(KeyValueSettings::GetString(kStorageKey, ""), where(KeyValueSettings::kFileName).c_str());
  if (!run) {
    // A damaged or missing run is looked for in the settings' backup before it starts over; the
    // file read holds no run, so it must not take the backup's place.
    if (std::optional<std::string> backup = KeyValueSettings::GetBackupString(kStorageKey)) {
      if (!stored) Logger::Error("The Orlun run is missing from the settings; reading their backup");
      run = ParseRun(*backup, where(KeyValueSettings::kBackupFileName).c_str());
      if (run) Logger::Warn("The Orlun run is read from the settings backup");
    }
    if (stored || run) KeyValueSettings::KeepBackup();
  }
  // Without either, the run starts over from its defaults, as a new one (nothing of an older
  // version to upgrade); the next save writes a sound one.
  const bool isNewUser = !run;
  localDocument_ = run ? std::move(*run) : Json::object();
  _scoreCurrentMemory = ScoreCurrentCache();
  Upgrade(isNewUser);
}

void PlayerStorageOrlunCacheAndDXL::Upgrade(bool isNewUser) {
  if (OrlunStorageVersion() != -1) return;
  // The version first: the save of the upgraded multiplier must hold it, or the next start would
  // upgrade that multiplier once more.
  SetOrlunStorageVersion(currentStorageVersion);
  if (!isNewUser) {
    const int oldMultiplier = ScoreMultiplier();
    const int upgraded = ModuleSettings<OrlunScoreQFModule>().GetRelativeMultiplier(RoundCurrent(), oldMultiplier);
    SetScoreMultiplier(upgraded);
    LogWithClassName("Found old score multiplier before reset", oldMultiplier, " , upgraded to ", upgraded);
  }
}

// Read many times a round: a key found is looked up without making a string of it.
std::int64_t PlayerStorageOrlunCacheAndDXL::ReadNumber(std::string_view key, std::int64_t defaultValue) {
  auto it = localDocument_.find(key);
  if (it != localDocument_.end() && it->is_number()) {
    if (std::optional<std::int64_t> whole = OrlunJson::Whole(*it)) return *whole;
  }
  localDocument_[std::string(key)] = defaultValue;
  return defaultValue;
}

bool PlayerStorageOrlunCacheAndDXL::ReadBool(std::string_view key, bool defaultValue) {
  auto it = localDocument_.find(key);
  if (it != localDocument_.end() && it->is_boolean()) return it->get<bool>();
  localDocument_[std::string(key)] = defaultValue;
  return defaultValue;
}

void PlayerStorageOrlunCacheAndDXL::Write(std::string_view key, Json value, bool save) {
  localDocument_[std::string(key)] = std::move(value);
  if (save) SaveAndSync();
}

void PlayerStorageOrlunCacheAndDXL::WriteIfLarger(std::string_view key, int value, int current) {
  if (value > current) Write(key, value);
}

int PlayerStorageOrlunCacheAndDXL::OrlunStorageVersion() { return static_cast<int>(ReadNumber(kVersion, -1)); }
void PlayerStorageOrlunCacheAndDXL::SetOrlunStorageVersion(int value) {
  if (value > OrlunStorageVersion()) Write(kVersion, value, false);
}

void PlayerStorageOrlunCacheAndDXL::SetScoreCurrentMemory(std::int64_t value) {
  _scoreCurrentMemory = value < 0 ? 0 : value;
  if (_scoreCurrentMemory > ScoreAllTimeHigh()) SetScoreAllTimeHigh(_scoreCurrentMemory);
  SaveAndSync();
}

std::int64_t PlayerStorageOrlunCacheAndDXL::ScoreCurrentCache() { return ReadNumber(kScore, 0); }
void PlayerStorageOrlunCacheAndDXL::SetScoreCurrentCache(std::int64_t value) { Write(kScore, value < 0 ? 0 : value); }

std::int64_t PlayerStorageOrlunCacheAndDXL::ScoreAllTimeHigh() { return ReadNumber(kScoreHigh, 0); }
void PlayerStorageOrlunCacheAndDXL::SetScoreAllTimeHigh(std::int64_t value) {
  EventBus::Instance().Publish(PlayerPropertiesChannel::NewScoreAllTimeHigh(value, ScoreAllTimeHigh()));
  Write(kScoreHigh, value);
}

bool PlayerStorageOrlunCacheAndDXL::HallOfFameTournament() { return ReadBool(kHallOfFame, false); }
void PlayerStorageOrlunCacheAndDXL::SetHallOfFameTournament(bool value) {
  if (value) Write(kHallOfFame, true);
}

std::int64_t PlayerStorageOrlunCacheAndDXL::ScoreLifetimeSumCache() { return ReadNumber(kScoreSum, 0); }
void PlayerStorageOrlunCacheAndDXL::SetScoreLifetimeSumCache(std::int64_t value) { Write(kScoreSum, value); }

int PlayerStorageOrlunCacheAndDXL::RankAllTimeHigh() { return static_cast<int>(ReadNumber(kRankHigh, kNoRank)); }
void PlayerStorageOrlunCacheAndDXL::SetRankAllTimeHigh(int value) {
  EventBus::Instance().Publish(PlayerPropertiesChannel::NewRankAllTimeHigh(value, RankAllTimeHigh()));
  Write(kRankHigh, value);
}

int PlayerStorageOrlunCacheAndDXL::RoundCurrent() {
  const auto round = ReadNumber(kRound, 1);
  return round < 1 ? 1 : static_cast<int>(round);
}
void PlayerStorageOrlunCacheAndDXL::SetRoundCurrent(int value) {
  if (value < 1) value = 1;
  Write(kRound, value);
  if (value > RoundAllTimeHigh()) SetRoundAllTimeHigh(value);
}

int PlayerStorageOrlunCacheAndDXL::ScoreMultiplier() { return static_cast<int>(ReadNumber(kMultiplier, 1)); }
void PlayerStorageOrlunCacheAndDXL::SetScoreMultiplier(int value) { Write(kMultiplier, value < 1 ? 1 : value); }

int PlayerStorageOrlunCacheAndDXL::RoundStarted() { return static_cast<int>(ReadNumber(kRoundStarted, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetRoundStarted(int value) { Write(kRoundStarted, value < 0 ? 0 : value); }

int PlayerStorageOrlunCacheAndDXL::OrlunSeed() {
  auto it = localDocument_.find(kSeed);
  if (it != localDocument_.end() && it->is_number_integer()) return it->get<int>();
  LogWithClassName("Generating new orlun seed (not found)");
  const int seed = GetNewOrlunSeed();
  Write(kSeed, seed);
  return seed;
}
void PlayerStorageOrlunCacheAndDXL::SetOrlunSeed(int value) { Write(kSeed, value); }

int PlayerStorageOrlunCacheAndDXL::RoundAllTimeHigh() { return static_cast<int>(ReadNumber(kRoundHigh, 1)); }
void PlayerStorageOrlunCacheAndDXL::SetRoundAllTimeHigh(int value) {
  EventBus::Instance().Publish(PlayerPropertiesChannel::NewRoundAllTimeHigh(value, RoundAllTimeHigh()));
  Write(kRoundHigh, value);
}

int PlayerStorageOrlunCacheAndDXL::MaxScoreMultiplier() { return static_cast<int>(ReadNumber(kMaxMultiplier, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetMaxScoreMultiplier(int v) { WriteIfLarger(kMaxMultiplier, v, MaxScoreMultiplier()); }
int PlayerStorageOrlunCacheAndDXL::TotalFloors() { return static_cast<int>(ReadNumber(kTotalFloors, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalFloors(int v) { WriteIfLarger(kTotalFloors, v, TotalFloors()); }
int PlayerStorageOrlunCacheAndDXL::TotalMagicUsed() { return static_cast<int>(ReadNumber(kTotalMagic, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalMagicUsed(int v) { WriteIfLarger(kTotalMagic, v, TotalMagicUsed()); }
int PlayerStorageOrlunCacheAndDXL::TotalUndoUsed() { return static_cast<int>(ReadNumber(kTotalUndo, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalUndoUsed(int v) { WriteIfLarger(kTotalUndo, v, TotalUndoUsed()); }
int PlayerStorageOrlunCacheAndDXL::TotalRoundsPlayed() { return static_cast<int>(ReadNumber(kTotalRounds, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalRoundsPlayed(int v) { WriteIfLarger(kTotalRounds, v, TotalRoundsPlayed()); }
int PlayerStorageOrlunCacheAndDXL::TotalGaveUp() { return static_cast<int>(ReadNumber(kTotalGaveUp, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalGaveUp(int v) { WriteIfLarger(kTotalGaveUp, v, TotalGaveUp()); }
int PlayerStorageOrlunCacheAndDXL::TotalUnlockedItems() { return static_cast<int>(ReadNumber(kTotalUnlocked, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetTotalUnlockedItems(int v) { WriteIfLarger(kTotalUnlocked, v, TotalUnlockedItems()); }

int PlayerStorageOrlunCacheAndDXL::ShuffleID() { return static_cast<int>(ReadNumber(kShuffleId, -1)); }
void PlayerStorageOrlunCacheAndDXL::SetShuffleID(int value) { Write(kShuffleId, value); }
ShuffleModel::ShuffleType PlayerStorageOrlunCacheAndDXL::ShuffleType() {
  const auto value = ReadNumber(kShuffleType, 0);
  // A type outside the enumeration is damaged data: the first type stands.
  if (value < 0 || value >= static_cast<std::int64_t>(ShuffleModel::kTypes.size())) return ShuffleModel::ShuffleType::FourK;
  return static_cast<ShuffleModel::ShuffleType>(value);
}
void PlayerStorageOrlunCacheAndDXL::SetShuffleType(ShuffleModel::ShuffleType value) {
  Write(kShuffleType, static_cast<int>(value));
}

int PlayerStorageOrlunCacheAndDXL::CurrentWinStreak() { return static_cast<int>(ReadNumber(kWinStreak, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetCurrentWinStreak(int value) {
  Write(kWinStreak, value);
  if (value > BestWinStreak()) SetBestWinStreak(value);
}
int PlayerStorageOrlunCacheAndDXL::BestWinStreak() { return static_cast<int>(ReadNumber(kBestWinStreak, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetBestWinStreak(int v) { WriteIfLarger(kBestWinStreak, v, BestWinStreak()); }
int PlayerStorageOrlunCacheAndDXL::CurrentLoseStreak() { return static_cast<int>(ReadNumber(kLoseStreak, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetCurrentLoseStreak(int value) {
  Write(kLoseStreak, value);
  if (value > BestLoseStreak()) SetBestLoseStreak(value);
}
int PlayerStorageOrlunCacheAndDXL::BestLoseStreak() { return static_cast<int>(ReadNumber(kBestLoseStreak, 0)); }
void PlayerStorageOrlunCacheAndDXL::SetBestLoseStreak(int v) { WriteIfLarger(kBestLoseStreak, v, BestLoseStreak()); }

bool PlayerStorageOrlunCacheAndDXL::RateUsSeenByClient() { return ReadBool(kRateUs, false); }
void PlayerStorageOrlunCacheAndDXL::SetRateUsSeenByClient(bool value) { Write(kRateUs, value); }

int PlayerStorageOrlunCacheAndDXL::GetNewOrlunSeed() {
  const int forced = OverrideOrlunSeed();
  return forced != -1 ? forced : PlayerStorageOrlunBase::GetNewOrlunSeed();
}

namespace {

// An engine that ends while the write waits (a bounded run ends without a quit) destroys the
// routine: the run goes to the disk then, beside the stores written at that moment, instead of
// staying a fraction of a second behind them.
struct WriteIfDropped {
  std::weak_ptr<int> alive;
  std::function<void()> write;
  bool due = false;
  ~WriteIfDropped() {
    if (due || alive.expired()) return;
    try {
      write();
      KeyValueSettings::Flush();
    } catch (...) {
      // The engine is ending: the write is lost, not the process.
    }
  }
};

// Wakes each frame until the disk's clock reaches `due`, then writes what changed meanwhile.
platform::Routine WriteWhenDue(std::weak_ptr<int> alive, std::shared_ptr<void> ticket, double due,
                               std::function<void()> write) {
  WriteIfDropped dropped{alive, write};
  do {
    co_await platform::NextFrame{};
  } while (platform::DiskClock::Now() < due);
  dropped.due = true;
  ticket.reset();
  if (!alive.expired()) write();
}

}  // namespace

// The document is encoded when the write is due, as it is then: a change waits for the one
// already waiting instead of putting it off, so a crash loses at most the delay's changes.
void PlayerStorageOrlunCacheAndDXL::ScheduleWrite() {
  unsavedRun_ = true;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    WriteToSettings();
  } else if (waitingWrite_.expired()) {
    auto ticket = std::make_shared<int>(0);
    waitingWrite_ = ticket;
    engine->StartRoutine(WriteWhenDue(alive_, std::move(ticket), platform::DiskClock::Now() + kSaveDelaySeconds,
                                      [this] { FlushSave(); }));
  }
}

void PlayerStorageOrlunCacheAndDXL::SaveAndSync() {
  ScheduleWrite();
  SendDataToDXL();
}

void PlayerStorageOrlunCacheAndDXL::WriteToSettings() {
  unsavedRun_ = false;
  KeyValueSettings::SetString(kStorageKey, localDocument_.dump());
  KeyValueSettings::Save();
}

void PlayerStorageOrlunCacheAndDXL::FlushSave() {
  // Follows what was changed, not the waiting write: a flush must leave the run as it stands in
  // the settings even when the engine that held the wait has gone.
  if (unsavedRun_) WriteToSettings();
}

void PlayerStorageOrlunCacheAndDXL::FillCloudCopy(Json& b) {
  b[kSeed] = OrlunSeed();
  b[kShuffleId] = ShuffleID();
  b[kShuffleType] = static_cast<int>(ShuffleType());
  b[kRound] = RoundCurrent();
  b[kMultiplier] = ScoreMultiplier();
  b[kWinStreak] = CurrentWinStreak();
  b[kLoseStreak] = CurrentLoseStreak();
  b[kScore] = ScoreCurrentCache();
  b[kVersion] = OrlunStorageVersion();
  b[kScoreHigh] = ScoreAllTimeHigh();
  b[kScoreSum] = ScoreLifetimeSumCache();
  b[kRoundHigh] = RoundAllTimeHigh();
  b[kRankHigh] = RankAllTimeHigh();
  b[kHallOfFame] = HallOfFameTournament();
  b[kMaxMultiplier] = MaxScoreMultiplier();
  b[kTotalFloors] = TotalFloors();
  b[kTotalMagic] = TotalMagicUsed();
  b[kTotalRounds] = TotalRoundsPlayed();
  b[kTotalUndo] = TotalUndoUsed();
  b[kTotalGaveUp] = TotalGaveUp();
  b[kTotalUnlocked] = TotalUnlockedItems();
  b[kBestWinStreak] = BestWinStreak();
  b[kBestLoseStreak] = BestLoseStreak();
  b[kRateUs] = RateUsSeenByClient();
}

void PlayerStorageOrlunCacheAndDXL::SendDataToDXL() {
  if (dxl == nullptr || !dxl->HasData()) return;
  const Json* found = dxl->currentDocument ? dxl->currentDocument->projectCustomDataFields() : nullptr;
  const Json a = found && found->is_object() ? *found : Json::object();
  Json b = a;
  FillCloudCopy(b);

  const auto differs = [&](const char* key) {
    return Holds(&a, key) && OrlunJson::Number(a[key], 0) != OrlunJson::Number(b[key], 0);
  };
  const auto differsOrMissing = [&](const char* key) {
    return OrlunJson::Number(a.contains(key) ? a[key] : Json(), 0) != OrlunJson::Number(b[key], 0);
  };
  PlayerPropertiesChannel::OrlunServerDataUpdated e;
  e.documentKey = dxlDocumentKey;
  e.newBestRank = differs(kRankHigh);
  e.newBestFloor = differs(kRoundHigh);
  e.newBestScore = differs(kScoreHigh);
  e.newMaxScoreMultiplier = differs(kMaxMultiplier);
  e.newTotalFloors = differs(kTotalFloors);
  e.newTotalMagicUsed = differs(kTotalMagic);
  e.newTotalRoundsPlayed = differs(kTotalRounds);
  e.newTotalUndoUsed = differs(kTotalUndo);
  e.newTotalGaveUp = differs(kTotalGaveUp);
  e.newTotalUnlockedItems = differs(kTotalUnlocked);
  e.newShuffleId = differs(kShuffleId);
  e.currentWinStreak = differs(kWinStreak);
  e.bestWinStreak = differs(kBestWinStreak);
  e.currentLoseStreak = differs(kLoseStreak);
  e.bestLoseStreak = differs(kBestLoseStreak);
  e.multiplierChanged = differsOrMissing(kMultiplier);
  const bool changed = e.HasChanged() || differsOrMissing(kSeed) || differsOrMissing(kRound) ||
                       e.multiplierChanged || differsOrMissing(kScore);
  if (!changed) return;
  e.data = std::move(b);
  EventBus::Instance().Publish(e);
}

bool PlayerStorageOrlunCacheAndDXL::ShouldResetLocalStats(const DXLDocument* localDocument, const DXLDocument* serverDocument) {
  if (localDocument == nullptr) {
    LogWithClassName("ShouldResetLocalStats true - no local data");
    return true;
  }
  const Json* local = CustomDataOf(localDocument, false);
  const Json* server = CustomDataOf(serverDocument, true);
  for (const char* key : kRunKeys) {
    if (!Holds(server, key)) {
      LogWithClassName("ShouldResetLocalStats false - nothing is changed");
      return false;
    }
  }
  for (const char* key : kRunKeys) {
    if (!Holds(local, key) || OrlunJson::Number((*local)[key], 0) != OrlunJson::Number((*server)[key], 0)) {
      LogWithClassName("ShouldResetLocalStats true - something is different");
      return true;
    }
  }
  LogWithClassName("ShouldResetLocalStats false - nothing is changed");
  return false;
}

void PlayerStorageOrlunCacheAndDXL::AtResetFlags(DXLDocument* oldDocument, DXLDocument* newDocument) {
  bool dataChanged = false;
  if (ShouldResetLocalStats(oldDocument, newDocument)) dataChanged = UpdateLocalDataFromDxlDocument(newDocument);
  if (dataChanged) {
    // The running score was the replaced run's: a round stopped now must not commit it over the
    // adopted score. In a basement round it is the basement run's, which the document leaves alone.
    if (!BasementRoundHoldsTheRunningScore()) _scoreCurrentMemory = ScoreCurrentCache();
    // The adopted run goes to the settings like any change, or the next start would read the
    // replaced one and send it over the adopted document. The document about to be adopted holds
    // these values already, so nothing is sent.
    ScheduleWrite();
  }
  EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(dataChanged, newDocument));
}

bool PlayerStorageOrlunCacheAndDXL::UpdateLocalDataFromDxlDocument(const DXLDocument* document) {
  if (document == nullptr || document->projectFields() == nullptr) return false;
  Logger::Info("PlayerStorageOrlunCacheAndDXL: UpdateLocalDataFromDxlDocument");
  const Json* found = document->projectCustomDataFields();
  const Json custom = found && found->is_object() ? *found : Json::object();
  try {
    RequireSoundRun(custom, true);
  } catch (const DamagedFieldError& e) {
    Logger::Error(std::string("The Orlun run of the cloud document is damaged; the device's is kept: ") + e.what());
    return false;
  }
  const auto number = [&](const char* key, std::int64_t defaultValue) {
    localDocument_[key] = custom.contains(key) ? OrlunJson::Number(custom[key], defaultValue) : defaultValue;
  };
  const auto boolean = [&](const char* key) {
    localDocument_[key] = custom.contains(key) ? OrlunJson::Bool(custom[key], false) : false;
  };
  number(kVersion, 1);
  number(kScoreHigh, 0);
  number(kScoreSum, 0);
  number(kRoundHigh, 1);
  number(kRankHigh, kNoRank);
  boolean(kHallOfFame);
  number(kMaxMultiplier, 0);
  for (const char* key : {kTotalFloors, kTotalMagic, kTotalRounds, kTotalUndo, kTotalGaveUp, kTotalUnlocked}) number(key, 0);
  number(kShuffleId, -1);
  number(kShuffleType, 0);
  boolean(kRateUs);
  const std::int64_t seed = custom.contains(kSeed) ? OrlunJson::Number(custom[kSeed], -1) : -1;
  localDocument_[kSeed] = seed == -1 ? static_cast<std::int64_t>(GetNewOrlunSeed()) : seed;
  number(kRound, 1);
  number(kScore, 0);
  number(kMultiplier, 1);
  for (const char* key : {kWinStreak, kBestWinStreak, kLoseStreak, kBestLoseStreak}) number(key, 0);
  Upgrade(document->isNewUser);
  return true;
}

}  // namespace Quenfold
