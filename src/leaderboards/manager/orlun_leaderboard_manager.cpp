#include "leaderboards/manager/orlun_leaderboard_manager.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "account/dxl_event_channel.h"
#include "basement/basement_channel.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/smarter_countdown.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/base/leaderboard_mockup_server_data.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/orlun_leaderboard_dxl_data.h"
#include "leaderboards/manager/orlun_leaderboard_rewards_qf_module.h"
#include "leaderboards/manager/orlun_leaderboard_type_manager.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/persistent_connection_channel.h"
#include "orlun/orlun_leaderboard_run.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

namespace {

template <class M>
M* OptionalModule() {
  try {
    M* module = nullptr;
    return QFModel::TryGetQFModule(module) ? module : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string HofResetTag(Types type, int version) { return LeaderboardTypes::ToString(type) + ":" + std::to_string(version); }

}  // namespace

OrlunLeaderboardManager::OrlunLeaderboardManager() {
  orlunLeaderboardDXLData = std::make_unique<OrlunLeaderboardDXLData>();
  const std::string stored = QFPlayerPrefs::GetPref(kLastDataKey, std::string());
  if (!stored.empty()) {
    try {
      lastLeaderboardData = LastDataFromJson(stored);
    } catch (const std::exception& e) {
      lastLeaderboardData.clear();
      Logger::Warn(std::string("Could not parse lastLeaderboardData from cache! ") + e.what());
    }
  }
}

OrlunLeaderboardManager::~OrlunLeaderboardManager() = default;

void OrlunLeaderboardManager::AddListeners() {
  DailyDXLLeaderboardManager::AddListeners();
  dashboardEventModule = OptionalModule<DashboardEventsManagerQFModule>();
  orlRewardsQFModule = OptionalModule<OrlunLeaderboardRewardsQFModule>();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<LeaderboardChannel::LeaderboardUpdateWithCurrentScore>(
      this, [this](LeaderboardChannel::LeaderboardUpdateWithCurrentScore&) { UpdateLeaderboardWithCurrentScore(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>(
      this, [this](StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>& e) { storage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        dashboardEventsManager = e.Instance();
      });
  bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      this, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished&) { ResetUserDataIfInHallOfFame(); });
  bus.AddListener<LeaderboardChannel::NewLeaderboardModalShown>(
      this, [this](LeaderboardChannel::NewLeaderboardModalShown&) { AtNewLeaderboardModalShown(); });
  bus.AddListener<LeaderboardChannel::PayedOutLeaderboardRewards>(
      this, [this](LeaderboardChannel::PayedOutLeaderboardRewards& e) {
        AtPayedOutLeaderboardRewards(e.lastRank, e.updateSource);
      });
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(
      this, [this](DxlEventChannel::IdentitySwitchFinished& e) { SendUserDataToServer(e.silentIdentitySwitch); });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(
      this, [this](ApplicationChannel::ApplicationResumed& e) { AtApplicationResumed(e.secondsPaused()); });
  bus.AddListener<LeaderboardChannel::LeaderboardCountdownReachZero>(
      this, [this](LeaderboardChannel::LeaderboardCountdownReachZero& e) {
        AtLeaderboardCountdownReachZero(e.fromLeaderboardModal);
      });
  bus.AddListener<BasementChannel::StartBasementTransition>(
      this, [this](BasementChannel::StartBasementTransition&) {
        if (ldbTypesManager != nullptr) FetchRankDataFromServer(CurrentType());
      });
}

Types OrlunLeaderboardManager::CurrentType() const { return GetLdbType(); }

// ---- score of a round ----

void OrlunLeaderboardManager::AtRoundEnd(const std::shared_ptr<IEndGameResult>& gameResult) {
  roundEnded = true;
  if (gameResult == nullptr || ShouldMigrateUserToEventLdb()) return;
  auto* types = dynamic_cast<OrlunLeaderboardTypeManager*>(ldbTypesManager);
  if (types != nullptr) {
    UpdateLeaderboardWithCurrentScore(types->GetLeaderboardTypeForCurrentGame());
  } else if (ldbTypesManager != nullptr) {
    UpdateLeaderboardWithCurrentScore(CurrentType());
  }
}

bool OrlunLeaderboardManager::ShouldMigrateUserToEventLdb() const {
  if (dashboardEventsManager == nullptr || ldbTypesManager == nullptr) return false;
  const DashboardEvent* event = dashboardEventsManager->GetActiveEvent();
  if (event == nullptr || !event->separateLeaderboard ||
      dashboardEventsManager->GetActiveEventStatus() != DashboardEvent::Status::Active) {
    return false;
  }
  return !LeaderboardTypes::IsEventType(CurrentType());
}

void OrlunLeaderboardManager::UpdateLeaderboardWithCurrentScore(Types type) {
  if (!connectionEstablished) return;
  SetPointsAbsolute(type, storage != nullptr ? storage->LeaderboardScore() : 0);
  FetchRankDataFromServer(type);
}

// ---- fetching the group ----

void OrlunLeaderboardManager::FetchRankDataFromServerWithoutScore(Types) {
  if (!connectionEstablished) {
    Logger::Warn("Ignored FetchRankDataFromServerWithoutScore (connectionEstablied is false)");
    SendUserDataToServer(false);
    return;
  }
  // A connection is the moment to finish a promotion the server never took.
  if (ResendPendingMove()) return;
  GetRankDataFromServerForLdbTypes(LeaderboardTypes::GetTypes(storage != nullptr && storage->InHallOfFame()));
}

void OrlunLeaderboardManager::GetRankDataFromServerForLdbTypes(std::vector<Types> types) {
  while (!types.empty()) {
    const Types first = types.front();
    if (std::find(rankRequestInProgressTypes.begin(), rankRequestInProgressTypes.end(), first) !=
        rankRequestInProgressTypes.end()) {
      Logger::Warn("Ignored FetchRankDataFromServerWithoutScore - rankRequestInProgressTypes contains: " +
                   LeaderboardTypes::ToString(first));
      types.erase(types.begin());
      continue;
    }
    types.erase(types.begin());
    GetRankDataFromServer(0, first, [this, alive = liveness_.Token(), rest = std::move(types)](bool) {
      if (platform::IsAlive(alive)) GetRankDataFromServerForLdbTypes(rest);
    });
    return;
  }
}

std::shared_ptr<LeaderboardRanksServerData> OrlunLeaderboardManager::ParseServerData(Types type,
                                                                                    const Json& serverResponse) {
  return std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(type, &serverResponse);
}

// ---- rewards ----

int OrlunLeaderboardManager::GetRewardAmountForRank(int rank) {
  if (orlRewardsQFModule == nullptr) {
    Logger::Error(kNoRewardsModule);
    return 0;
  }
  return orlRewardsQFModule->GetRewardAmountForRank(rank, ldbTypesManager != nullptr ? CurrentType() : Types::ORLUN_DAILY);
}

int OrlunLeaderboardManager::GetSecondaryRewardAmountForRank(int rank, Types type) {
  if (orlRewardsQFModule == nullptr) {
    Logger::Error(kNoRewardsModule);
    return 0;
  }
  const std::string bundle = orlunLeaderboardDXLData->GetLastActiveEventBundleFromDXL(type);
  if (bundle.empty()) return 0;
  return orlRewardsQFModule->GetSecondaryRewardAmountForRank(rank, bundle);
}

// ---- end of a version ----

void OrlunLeaderboardManager::AfterRankUpdated(Types type, const std::shared_ptr<LeaderboardRanksServerData>& data) {
  if (data == nullptr) return;
  // Viewed per reply kind: the two replies of a group fetch never hide or repeat each other's end.
  const int viewed = orlunLeaderboardDXLData->GetLdbLastRewardVersionViewed(type);
  const int version = data->last_version_version;
  LastLeaderboardData& record = SetLastLeaderboardData(type, data->last_version_rank, data->last_version_magic_reward,
                                                       data->last_version_points, version);
  Logger::Info(fmt::format(
      "Checking last result : lastRewardVersionViewed={0} , currentRewardVersion={1} , lastScore={2} , lastRank={3} , "
      "lastReward={4}",
      viewed, version, record.lastLeaderboardScore, record.lastLeaderboardRank, record.lastLeaderboardReward));
  if (viewed != version && record.lastLeaderboardReward > 0) {
    if (LeaderboardTypes::IsHOFType(type)) ResetOrlunForHOFLeaderboardReset(record.lastLeaderboardRank, type, version);
    orlunLeaderboardDXLData->SetLdbLastRewardVersionViewed(type, version);
    TryToMoveUserToHOF(record);
    PublishLeaderboardResetEvent(type, record);
  }
  orlunLeaderboardDXLData->SaveCurrentDataInDXL(data->leaderboardType, version, switchingLeaderboardType);
  InitTimer(*data);
}

void OrlunLeaderboardManager::TryToMoveUserToHOF(const LastLeaderboardData& record) {
  if (ldbTypesManager == nullptr || LeaderboardTypes::IsHOFType(CurrentType())) return;
  bool promote = !alreadyMovingUserToNewLdb && record.lastLeaderboardRank == 1;
  const std::string bundle = orlunLeaderboardDXLData->GetLastActiveEventBundleFromDXL(CurrentType());
  if (!alreadyMovingUserToNewLdb && bundle == kMakeYourFameBundle && dashboardEventModule != nullptr &&
      record.lastLeaderboardRank >= 1) {
    promote = promote || dashboardEventModule->make_your_fame_top_players.AsInt() >= record.lastLeaderboardRank;
  }
  if (!promote) return;
  Logger::Info("UpgradeLeaderboardForPlayer - Hall of Fame");
  QFPlayerPrefs::SetPref(kMoveToNewLeaderboardRewardPPKey, record.lastLeaderboardReward);
  StartPromotion();
}

void OrlunLeaderboardManager::StartPromotion() {
  alreadyMovingUserToNewLdb = true;
  QFPlayerPrefs::SetPref(kMoveToNewLeaderboardPPKey, true);
  MoveToHallOfFame();
}

void OrlunLeaderboardManager::MoveToHallOfFame() {
  const Types type = CurrentType();
  orlunLeaderboardDXLData->SetLdbLastRewardVersionViewed(type, 0);
  if (storage != nullptr) storage->SetInHallOfFame(true);
  const Types target = LeaderboardTypes::GetHOFVariant(type);
  if (target != type) MoveUserToNewLeaderboard(target);
}

void OrlunLeaderboardManager::MoveUserToNewLeaderboard(Types type) {
  StringDictionary params{{"game", ConfigManager::ConfigMain().Leaderboard_game()},
                          {"ldb", LeaderboardTypes::WireName(type)},
                          {"ldb_id", ldbIdentifier}};
  if (overrideServerData) {
    DelayedCall(kMockReplyDelaySeconds, [this, alive = liveness_.Token()] {
      if (!platform::IsAlive(alive)) return;
      Leaderboard::Testing::LeaderboardMockupServerData::IsInHof = true;
      alreadyMovingUserToNewLdb = false;
    });
    return;
  }
  // Kept until the server takes the move, so a failure or a quit cannot lose it.
  QFPlayerPrefs::SetPref(kPendingMoveKey, static_cast<int>(type));
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent("MoveUserToNewLeaderboard"));
  WebRequest::Options options(requestsTimeOut);
  options.retryRequestOnFail = false;
  options.maxRetries = 1;
  options.requestType = WebRequest::RequestType::WebSocket;
  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [this, type](const WebRequest::Result&) {
    alreadyMovingUserToNewLdb = false;
    QFPlayerPrefs::DeletePref(kPendingMoveKey);
    FetchRankDataFromServerWithoutScore(type);
  };
  callback.onFail = [this](const WebRequest::Result& result) {
    alreadyMovingUserToNewLdb = false;
    Logger::Error("MoveUserToNewLeaderboard Move failed" + result.response.value_or(std::string()) + " " +
                  std::to_string(result.statusCode));
  };
  Send(kMoveToLdbRequest, params, std::move(callback), options);
}

bool OrlunLeaderboardManager::ResendPendingMove() {
  if (!connectionEstablished || alreadyMovingUserToNewLdb || !QFPlayerPrefs::HasKey(kPendingMoveKey)) return false;
  const int stored = QFPlayerPrefs::GetPref(kPendingMoveKey, -1);
  if (stored != static_cast<int>(Types::ORLUN_HOF) && stored != static_cast<int>(Types::ORLUN_EVENT_HOF)) {
    QFPlayerPrefs::DeletePref(kPendingMoveKey);
    return false;
  }
  alreadyMovingUserToNewLdb = true;
  MoveUserToNewLeaderboard(static_cast<Types>(stored));
  return true;
}

void OrlunLeaderboardManager::AtNewLeaderboardModalShown() {
  if (ldbTypesManager == nullptr || LeaderboardTypes::IsHOFType(CurrentType()) || alreadyMovingUserToNewLdb) return;
  StartPromotion();
}

void OrlunLeaderboardManager::PublishLeaderboardResetEvent(Types type, LastLeaderboardData& record) {
  const std::string bundle = orlunLeaderboardDXLData->GetLastActiveEventBundleFromDXL(type);
  const std::string secondaryType = bundle == kMultiboostBundle ? kMultiplierRewardType : "";
  const int secondary = GetSecondaryRewardAmountForRank(record.lastLeaderboardRank, type);
  if (dashboardEventModule != nullptr && !secondaryType.empty() && secondary > 0) {
    record.lastLeaderboardSecondaryReward = secondary;
    record.lastLeaderboardSecondaryRewardType = secondaryType;
    StoreLastData();
  }
  lastResetLeaderboardData = record;
  if (dashboardEventModule != nullptr && !secondaryType.empty() && secondary > 0) {
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(
        alreadyMovingUserToNewLdb, record.lastLeaderboardScore, record.lastLeaderboardRank, record.lastLeaderboardReward,
        secondary, secondaryType, record));
  } else {
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(alreadyMovingUserToNewLdb,
                                                                      record.lastLeaderboardScore,
                                                                      record.lastLeaderboardRank,
                                                                      record.lastLeaderboardReward, record));
  }
}

// ---- hall-of-fame reset ----

void OrlunLeaderboardManager::ResetOrlunForHOFLeaderboardReset(int lastRank, Types type, int version) {
  if (lastRank < 1 || lastRank > 3 || storage == nullptr) return;
  // Three triggers meet one finished version: the score is cut once.
  const std::string tag = HofResetTag(type, version);
  if (QFPlayerPrefs::GetPref(kHofResetDoneKey, std::string()) == tag) return;
  QFPlayerPrefs::SetPref(kHofResetDoneKey, tag);
  storage->ResetForHallOfFame();
}

void OrlunLeaderboardManager::AtPayedOutLeaderboardRewards(int lastRank, CurrencyUpdateSource source) {
  if (source != CurrencyUpdateSource::LeaderboardReward || ldbTypesManager == nullptr) return;
  const Types type = CurrentType();
  if (!LeaderboardTypes::IsHOFType(type)) return;
  const LastLeaderboardData* record = Find(type);
  const int version = lastResetLeaderboardData ? lastResetLeaderboardData->lastVersion
                                               : (record != nullptr ? record->lastVersion : -1);
  ResetOrlunForHOFLeaderboardReset(lastRank, type, version);
}

void OrlunLeaderboardManager::ResetUserDataIfInHallOfFame() {
  if (ldbTypesManager == nullptr) return;
  const Types type = CurrentType();
  const auto found = currentRank.find(type);
  if (found == currentRank.end() || found->second == nullptr || !LeaderboardTypes::IsHOFType(type)) return;
  const LeaderboardRanksServerData& data = *found->second;
  if (orlunLeaderboardDXLData->GetLdbLastRewardVersionViewed(type) < data.last_version_version &&
      data.last_version_magic_reward > 0) {
    ResetOrlunForHOFLeaderboardReset(data.last_version_rank, type, data.last_version_version);
  }
}

// ---- countdown and resume ----

void OrlunLeaderboardManager::InitTimer(const LeaderboardRanksServerData& data) {
  if (resetCountdown != nullptr) {
    resetCountdown->StatusChanged.clear();
    resetCountdown->StopCount();
    resetCountdown.reset();
  }
  resetCountdown = std::make_unique<SmarterCountdown>("LeaderboardResetTimerManager", std::nullopt);
  resetCountdown->countToSeconds = data.GetSecondsUntilReset();
  resetCountdown->StatusChanged.push_back([this, alive = liveness_.Token()](SmarterCountdown::Status status) {
    if (!platform::IsAlive(alive) || status != SmarterCountdown::Status::Finished) return;
    // Dropped after the handlers ran: this very countdown is raising the change.
    DelayedCall(0.0f, [this, alive] {
      if (platform::IsAlive(alive) && resetCountdown != nullptr &&
          resetCountdown->CurrentStatus() == SmarterCountdown::Status::Finished) {
        resetCountdown.reset();
      }
    });
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardCountdownReachZero(false));
  });
  resetCountdown->StartCount();
}

void OrlunLeaderboardManager::AtLeaderboardCountdownReachZero(bool fromLeaderboardModal) {
  if (ldbTypesManager == nullptr) return;
  const Types type = CurrentType();
  if (LeaderboardTypes::IsHOFType(type) ? !fromLeaderboardModal : fromLeaderboardModal) {
    FetchRankDataFromServerWithoutScore(type);
  }
}

void OrlunLeaderboardManager::AtApplicationResumed(int secondsPaused) {
  if (secondsPaused > timeInBackgroundForUpdate && ldbTypesManager != nullptr) {
    Logger::Info("App in background for more than " + std::to_string(timeInBackgroundForUpdate) +
                 " seconds. Send data to server!");
    FetchRankDataFromServerWithoutScore(CurrentType());
    return;
  }
  ResendPendingMove();
}

// ---- fake players ----

void OrlunLeaderboardManager::CreateFakeUnbeatablePlayer() {
  const std::string tag = kFakeUserTag;
  MakeFakePlayer("dxl_id_fake_pro_" + tag, "session_fake_pro_" + tag, "user_fake_pro_" + tag, "fb_id_fake_222222222",
                 100000);
}

// ---- last data ----

const LastLeaderboardData* OrlunLeaderboardManager::Find(Types type) const {
  const auto found = lastLeaderboardData.find(type);
  return found == lastLeaderboardData.end() ? nullptr : &found->second;
}

bool OrlunLeaderboardManager::HasLastLeaderboardData(Types type) const { return Find(type) != nullptr; }
int OrlunLeaderboardManager::GetLastLeaderboardRank(Types type) const {
  const auto* r = Find(type);
  return r ? r->lastLeaderboardRank : -1;
}
int OrlunLeaderboardManager::GetLastLeaderboardReward(Types type) const {
  const auto* r = Find(type);
  return r ? r->lastLeaderboardReward : -1;
}
int OrlunLeaderboardManager::GetLastLeaderboardSecondaryReward(Types type) const {
  const auto* r = Find(type);
  return r ? r->lastLeaderboardSecondaryReward : -1;
}
std::int64_t OrlunLeaderboardManager::GetLastLeaderboardScore(Types type) const {
  const auto* r = Find(type);
  return r ? r->lastLeaderboardScore : -1;
}
std::string OrlunLeaderboardManager::GetLastLeaderboardSecondaryRewardType(Types type) const {
  const auto* r = Find(type);
  return r ? r->lastLeaderboardSecondaryRewardType : std::string();
}

LastLeaderboardData& OrlunLeaderboardManager::SetLastLeaderboardData(Types type, int lastRank, int lastReward,
                                                                     std::int64_t lastScore, int lastVersion) {
  LastLeaderboardData& record = lastLeaderboardData[type];
  record.lastLeaderboardScore = lastScore;
  record.lastLeaderboardRank = lastRank;
  record.lastLeaderboardReward = lastReward;
  record.lastVersion = lastVersion;
  StoreLastData();
  return record;
}

void OrlunLeaderboardManager::StoreLastData() const { QFPlayerPrefs::SetPref(kLastDataKey, LastDataToJson(lastLeaderboardData)); }

void OrlunLeaderboardManager::ClearLastLeaderboardData() {
  lastLeaderboardData.clear();
  QFPlayerPrefs::DeletePref(kLastDataKey);
  QFPlayerPrefs::SetPref(kMoveToNewLeaderboardPPKey, false);
  QFPlayerPrefs::SetPref(kMoveToNewLeaderboardRewardPPKey, 0);
}

std::string OrlunLeaderboardManager::LastDataToJson(const LastLeaderboardDataDictionary& data) {
  Json keys = Json::array();
  Json values = Json::array();
  for (const auto& [type, record] : data) {
    keys.push_back(static_cast<std::int32_t>(type));
    values.push_back(record);
  }
  return Json{{"keys", std::move(keys)}, {"values", std::move(values)}}.dump();
}

LastLeaderboardDataDictionary OrlunLeaderboardManager::LastDataFromJson(const std::string& text) {
  const Json json = Json::parse(text);
  if (!json.is_object()) throw std::invalid_argument("the last data is not an object");
  const auto keys = json.find("keys");
  const auto values = json.find("values");
  if (keys == json.end() || !keys->is_array()) throw std::invalid_argument("keys must be an array");
  if (values == json.end() || !values->is_array()) throw std::invalid_argument("values must be an array");
  LastLeaderboardDataDictionary data;
  if (keys->size() != values->size()) return data;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    const Json& key = (*keys)[i];
    if (!key.is_number_integer() || !LeaderboardTypes::IsORLType(static_cast<Types>(key.get<std::int64_t>()))) {
      throw std::invalid_argument("keys" + at + " is not an Orlun leaderboard");
    }
    try {
      data[static_cast<Types>(key.get<int>())] = (*values)[i].get<LastLeaderboardData>();
    } catch (const Json::exception& e) {
      throw std::invalid_argument("values" + at + ": " + e.what());
    }
  }
  return data;
}

bool OrlunLeaderboardManager::HasReset(LastLeaderboardData& out) const {
  if (!lastResetLeaderboardData) return false;
  out = *lastResetLeaderboardData;
  return true;
}

LeaderboardResultText OrlunLeaderboardManager::GetLastResultText(std::int64_t points, int rank, int magic,
                                                                 int secondaryReward,
                                                                 const std::string& secondaryRewardType) {
  if (secondaryReward > 0 && secondaryRewardType != kMultiplierRewardType) return {};
  const bool multiplier = secondaryReward > 0;
  LeaderboardResultText text;
  const std::pair<std::string, std::string> number{"number", std::to_string(magic)};
  const std::pair<std::string, std::string> currency{"currency", Currency::GetCurrencyLabel(CurrencyName::Magic, false)};
  if (points < 1 || rank < 1) {
    text.key = multiplier ? kResultNoRankMultiplierKey : kResultNoRankKey;
    text.replacements = {number, currency};
  } else {
    const bool hof = ldbTypesManager != nullptr && LeaderboardTypes::IsHOFType(CurrentType());
    if (rank == 1 && !hof) {
      text.key = multiplier ? kResultHofMultiplierKey : kResultHofKey;
    } else {
      text.key = multiplier ? kResultMultiplierKey : kResultKey;
    }
    text.replacements = {{"points", FormattingUtils::GetFormattedNumberLocalized(points)},
                         {"rank", std::to_string(rank)},
                         number,
                         currency};
  }
  if (multiplier) text.replacements.emplace_back("multiplier", std::to_string(secondaryReward));
  return text;
}

void OrlunLeaderboardManager::LogLeaderboardRanks(const LeaderboardRanksServerData& newData) {
  const auto* orlun = dynamic_cast<const OrlunLeaderboardRanksServerData*>(&newData);
  if (orlun == nullptr) {
    DailyDXLLeaderboardManager::LogLeaderboardRanks(newData);
    return;
  }
  if (!enabledLogging) return;
  for (const auto& row : orlun->modalRanks4()) {
    Logger::Info(fmt::format("LDB Rank {0}=>{1} Points {2}=>{3} Name {4}", row->visibleRankBeforeAnim,
                             row->visibleRankAfterAnim, row->visiblePointsBeforeAnim, row->visiblePointsAfterAnim,
                             row->name));
  }
  if (const auto& first = orlun->leaderboardFirstPlace()) {
    Logger::Info(fmt::format("LDB First place Rank {0}=>{1} Points {2}=>{3} Name {4}", first->visibleRankBeforeAnim,
                             first->visibleRankAfterAnim, first->visiblePointsBeforeAnim,
                             first->visiblePointsAfterAnim, first->name));
  }
  if (newData.last_version_rank >= 1 && newData.last_version_points >= 1) {
    Logger::Info(fmt::format("LDB Last week #{0} points {1} magic reward: {2} ldb version {3}",
                             newData.last_version_rank, newData.last_version_points,
                             newData.last_version_magic_reward, newData.last_version_version));
  }
}

}  // namespace Quenfold
