/*
 * Registers the player with the leaderboard server under the cloud document's id, then sends round
 * scores and stores the ranks that come back. The bus events wired in AddListeners drive it: a
 * document triggers SendUserDataToServer, whose success opens the connection and asks for the
 * first ranks, and a round's end sends that round's score. Both fetch methods lead into
 * GetRankDataFromServer, which finishes in OnRanksReply or OnRanksFailed. These steps share the
 * list of kinds in flight, currentRank, and scoreBeforeRequest, the score still waiting to be
 * delivered. The last part builds fake players for debugging through chained requests.
 */
#include "leaderboards/manager/daily_dxl_leaderboard_manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/dxl_qf_module.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/leaderboard_manager_qf_module.h"
#include "net/persistent_connection_channel.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "round/iend_game_result.h"
#include "round/players/player.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

namespace {

// Folds a missing module and a thrown exception into one null result, so the caller needs a single
// check.
LeaderboardManagerQFModule* LeaderboardModule() {
  try {
    LeaderboardManagerQFModule* module = nullptr;
    return QFModel::TryGetQFModule(module) ? module : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// The announcement made in Init carries a raw `this`, so it has to leave the bus before the object
// goes; a later subscriber would otherwise be handed a dead manager.
DailyDXLLeaderboardManager::~DailyDXLLeaderboardManager() {
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
}

// The listeners go in before the announcement, so a component that reacts to it by asking for
// ranks is already heard.
void DailyDXLLeaderboardManager::Init() {
  ClearOldLeaderboardWinsPlayerPrefs();
  AddListeners();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(this));
}

void DailyDXLLeaderboardManager::AddListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<LeaderboardChannel::FetchRanksData>(this, [this](LeaderboardChannel::FetchRanksData& e) {
    if (e.withScore) {
      FetchRankDataFromServer(e.ldbType);
    } else {
      FetchRankDataFromServerWithoutScore(e.ldbType);
    }
  });
  // This flag and roundEnded are only read when a ranks reply arrives, to tell whether a round was
  // played before it.
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(
      this, [this](NavigationChannelTournament::TournamentRoundStart&) { roundStarted = true; });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtRoundEnd(e.result); });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this,
                                                   [this](DxlEventChannel::DocumentUpdate& e) { AtDxlUpdate(e.manager); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        // The pointer is taken even when already connected; only the registration is skipped then.
        dxl = e.Instance();
        if (!connectionEstablished) SendUserDataToServer(false);
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
}

// The result must be stored before the update, which reads the score from it. roundEnded is set
// even if no request goes out, and then waits for the next parsed reply.
void DailyDXLLeaderboardManager::AtRoundEnd(const std::shared_ptr<IEndGameResult>& gameResult) {
  roundEnded = true;
  lastGameresult = gameResult;
  UpdateLeaderboardWithCurrentScore();
}

// Throws when no provider has announced itself, so the callers in this class test ldbTypesManager
// first.
Types DailyDXLLeaderboardManager::GetLdbType() const {
  if (ldbTypesManager == nullptr) throw NullReferenceException("No leaderboard kind provider");
  return ldbTypesManager->GetCurrentLeaderboardType();
}

void DailyDXLLeaderboardManager::UpdateLeaderboardWithCurrentScore() {
  if (ldbTypesManager == nullptr) return;
  UpdateLeaderboardWithCurrentScore(GetLdbType());
}

// The score is set before the fetch because the fetch reads its points while building the request.
// If the kind is already in flight the fetch is dropped, but the score has been recorded by then.
void DailyDXLLeaderboardManager::UpdateLeaderboardWithCurrentScore(Types type) {
  if (!connectionEstablished || lastGameresult == nullptr) return;
  SetPointsAbsolute(type, lastGameresult->GetLocalUserScore());
  FetchRankDataFromServer(type);
}

// Document updates matter only until the connection stands. A manager already known is kept, and
// dxl has to be filled before the send, which gives up on a null one.
void DailyDXLLeaderboardManager::AtDxlUpdate(DXLManager* manager) {
  if (connectionEstablished) return;
  if (dxl == nullptr) dxl = manager;
  SendUserDataToServer(false);
}

// True only when the document shows no Facebook connection while the leaderboard wants Facebook
// avatars. A missing module or an exception means there is nothing to wait for.
bool DailyDXLLeaderboardManager::ShouldWaitForFacebook() {
  try {
    DXLQFModule* document = nullptr;
    LeaderboardManagerQFModule* leaderboard = nullptr;
    if (!QFModel::TryGetQFModule(document) || !QFModel::TryGetQFModule(leaderboard)) return false;
    return !document->facebook_connection.AsBool() && leaderboard->use_facebook_avatar.AsBool();
  } catch (const std::exception&) {
    return false;
  }
}

// Shared by the user-data and ranks requests, so both retry in the same way; the fake players use
// plain options with just the timeout.
WebRequest::Options DailyDXLLeaderboardManager::SocketOptions() const {
  WebRequest::Options options(requestsTimeOut);
  options.retryRequestOnFail = true;
  options.maxRetries = requestsMaxRetries;
  options.requestType = WebRequest::RequestType::WebSocket;
  return options;
}

// The tab is cleared first so that it describes one failure and never mixes in values from an
// earlier one. Absent texts are written as empty strings.
void DailyDXLLeaderboardManager::FillWebRequestTab(const WebRequest::Result& result) {
  platform::CrashReporter::ClearTab("webrequest");
  platform::CrashReporter::AddToTab("webrequest", "response", result.response.value_or(std::string()));
  platform::CrashReporter::AddToTab("webrequest", "error", result.error.value_or(std::string()));
  platform::CrashReporter::AddToTab("webrequest", "code", std::to_string(result.statusCode));
}

void DailyDXLLeaderboardManager::SendUserDataToServer(bool sendCurrentScore) {
  if (dataRequestInProgress) return;
  // This test comes before the flag is raised: returning with dataRequestInProgress set would
  // block every later attempt, since only the request's callbacks lower it.
  if (dxl == nullptr || !dxl->HasData()) {
    DebugLog::Text("Aborting update - no DXL");
    return;
  }
  dataRequestInProgress = true;
  // Read again for each request, so a changed document brings its new id. The HasData test above
  // is what allows currentDocument to be used here.
  ldbIdentifier = dxl->currentDocument->dxlID;

  StringDictionary params;
  try {
    IUserPlayer* userPlayer = UserManager::HasInstance() ? UserManager::Instance().userPlayer() : nullptr;
    // A dynamic_cast of a null pointer gives null, so having no user and having a user of another
    // class both end in an empty first name.
    auto* player = dynamic_cast<Player*>(userPlayer);
    const std::string firstName = player != nullptr ? player->GetFirstName() : std::string();
    if (userPlayer != nullptr && userPlayer->HasFacebookId()) {
      Logger::Info("SendUserDataToServer add fbid ");
      params.Set("name", firstName);
      params.Set("fbid", userPlayer->GetFacebookId());
    } else {
      Logger::Info("SendUserDataToServer - don't have FB data for user " + firstName);
    }
  } catch (const std::exception& e) {
    // Identity is optional: the request still goes out with whatever was set before the exception.
    // If reading the Facebook id throws, for instance, the name is sent alone.
    Logger::Exception(e);
  }
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent("SendUserDataToServer"));

  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [this, sendCurrentScore](const WebRequest::Result&) {
    // Must be set before the fetches below; they would otherwise see no connection and call
    // SendUserDataToServer again instead of asking for ranks.
    connectionEstablished = true;
    dataRequestInProgress = false;
    Logger::Info(std::string("SendUserDataToServer sendCurrentScore=") + (sendCurrentScore ? "True" : "False"));
    // Without a kind provider the connection still counts as made, and ranks wait for a later
    // event or round end.
    if (ldbTypesManager == nullptr) return;
    if (sendCurrentScore) {
      FetchRankDataFromServer(GetLdbType());
    } else {
      FetchRankDataFromServerWithoutScore(GetLdbType());
    }
  };
  callback.onFail = [this](const WebRequest::Result& result) {
    // Lowered before the status test, so a failure with code -1, which goes unreported, also
    // leaves the way open for another attempt.
    dataRequestInProgress = false;
    if (result.statusCode == -1) return;
    FillWebRequestTab(result);
    // Logged in every build: a raise here would only reach the request's own guard.
    Logger::Error("LeaderboardManager/UserData failed " + std::to_string(result.statusCode));
  };
  UpdateUserData(params, std::move(callback), SocketOptions());
}

bool DailyDXLLeaderboardManager::InFlight(Types type) const {
  return std::find(rankRequestInProgressTypes.begin(), rankRequestInProgressTypes.end(), type) !=
         rankRequestInProgressTypes.end();
}

// std::erase removes every entry equal to the kind and does nothing when there is none.
void DailyDXLLeaderboardManager::Release(Types type) { std::erase(rankRequestInProgressTypes, type); }

// Without a connection the call turns into a registration, whose success fetches ranks with 0
// points; the score itself stays where it is for a later call.
void DailyDXLLeaderboardManager::FetchRankDataFromServer(Types type) {
  if (!connectionEstablished) {
    Logger::Warn("Ignored FetchRankDataFromServer (connectionEstablied is false)");
    SendUserDataToServer(false);
    return;
  }
  if (InFlight(type)) {
    Logger::Warn("Ignored FetchRankDataFromServer - rankRequestInProgressTypes contains: " +
                 LeaderboardTypes::ToString(type));
    return;
  }
  // The larger of the current points and the undelivered score goes out. If a request with 300
  // failed and the next round brought 250, max(250, 300) sends 300.
  GetRankDataFromServer(std::max(GetPointsToIncrement(type), scoreBeforeRequest), type);
}

void DailyDXLLeaderboardManager::FetchRankDataFromServerWithoutScore(Types type) {
  if (!connectionEstablished) {
    Logger::Warn("Ignored FetchRankDataFromServerWithoutScore (connectionEstablied is false)");
    SendUserDataToServer(false);
    return;
  }
  if (InFlight(type)) {
    Logger::Warn("Ignored FetchRankDataFromServerWithoutScore - rankRequestInProgressTypes contains: " +
                 LeaderboardTypes::ToString(type));
    return;
  }
  // Sending 0 asks for ranks only. A waiting score of 300 survives the reply, because 0 >= 300 is
  // false in OnRanksReply.
  GetRankDataFromServer(0, type);
}

// Doesn't test for a running request itself; both fetch methods check InFlight first, and a direct
// caller has to do the same to keep one request per kind.
void DailyDXLLeaderboardManager::GetRankDataFromServer(std::int64_t currentScore, Types type, RanksCallback callback) {
  rankRequestInProgressTypes.push_back(type);
  LeaderboardManagerQFModule* module = LeaderboardModule();
  // Unless the module asks for clearing, the previous ranks stay readable until the new reply
  // replaces them.
  if (module != nullptr && module->clear_data_on_new_request.AsBool()) currentRank.erase(type);
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent("FetchRankDataFromServer"));
  lastRanksCallFailed = false;

  WebRequest::WebRequestCallback callbacks;
  // The kind, score and callback are captured by value, because they must outlast this call until
  // the reply comes.
  callbacks.onSuccess = [this, type, currentScore, callback](const WebRequest::Result& result) {
    OnRanksReply(type, currentScore, callback, result);
  };
  callbacks.onFail = [this, type, currentScore, callback](const WebRequest::Result& result) {
    OnRanksFailed(type, currentScore, callback, result);
  };
  GetRanks(type, std::move(callbacks), SocketOptions(), currentScore);
}

// An override may build another reader. Returning null or throwing a std::exception makes
// OnRanksReply treat the request as failed.
std::shared_ptr<LeaderboardRanksServerData> DailyDXLLeaderboardManager::ParseServerData(Types type,
                                                                                        const Json& serverResponse) {
  return std::make_shared<OrlunLeaderboardRanksServerData>(type, &serverResponse);
}

void DailyDXLLeaderboardManager::OnRanksReply(Types type, std::int64_t currentScore, const RanksCallback& callback,
                                              const WebRequest::Result& result) {
  const std::optional<Json> reply = result.GetResponseAsJSON();
  std::shared_ptr<LeaderboardRanksServerData> data;
  if (reply) {
    try {
      data = ParseServerData(type, *reply);
    } catch (const std::exception& e) {
      // A reply the reader refuses is a failed request: the score waits, the kind is free again.
      Logger::Exception(e);
      lastRanksCallFailed = true;
    }
  }
  if (data == nullptr) {
    // max keeps a small request from wiping out a bigger waiting score: with 300 waiting, a failed
    // fetch that carried 0 leaves 300.
    scoreBeforeRequest = std::max(scoreBeforeRequest, currentScore);
    // The kind is released before the callback runs, so the callback can start a new request for
    // it.
    Release(type);
    switchingLeaderboardType = false;
    if (callback) callback(false);
    return;
  }
  // Only a reply that carried the waiting score delivers it.
  if (currentScore >= scoreBeforeRequest) scoreBeforeRequest = 0;
  currentRank[type] = data;
  // The stored version is written after AfterRanksUpdate, so while that call runs the pref still
  // holds the value from an earlier reply. The key ends in the member name, which gives each kind
  // its own entry.
  if (data->HasLastVersionData()) {
    AfterRanksUpdate(type, data->last_version_version, data->last_version_magic_reward,
                     GetRewardCurrencyNameForRank(data->last_version_rank));
    QFPlayerPrefs::SetPref(kLastWeekVersionKey + LeaderboardTypes::ToString(type), data->last_version_version);
  }
  SetLastKnownVersion(type, data->version_payload_version);

  // With no user row both stay -1, and since -1 < -1 is false, no rank rise is reported.
  int userRankBefore = -1;
  int userRankAfter = -1;
  // The reply brings ranks without reward amounts, so these are worked out here for both ends of
  // the animation. The reward methods are virtual and return 0 in this class; a subclass supplies
  // real amounts.
  for (const auto& row : data->GetRanksRowsFromAll()) {
    row->visibleRewardAmountBeforeAnim = GetRewardAmountForRank(row->visibleRankBeforeAnim);
    row->visibleRewardAmountAfterAnim = GetRewardAmountForRank(row->visibleRankAfterAnim);
    row->visibleSecondaryRewardAmountBeforeAnim = GetSecondaryRewardAmountForRank(row->visibleRankBeforeAnim, type);
    row->visibleSecondaryRewardAmountAfterAnim = GetSecondaryRewardAmountForRank(row->visibleRankAfterAnim, type);
    // If several rows are marked as the user's, the last one decides.
    if (row->isUser) {
      userRankBefore = row->visibleRankBeforeAnim;
      userRankAfter = row->visibleRankAfterAnim;
    }
  }
  // A smaller number is a better rank: going from 8 to 5 publishes the event, while staying at 8
  // or dropping from 5 to 8 does not.
  if (roundEnded && roundStarted && userRankAfter < userRankBefore) {
    EventBus::Instance().Publish(LeaderboardChannel::FailedToShowRankUpAnimation());
  }
  // Cleared after a parsed reply so that one round is judged once. A failed request leaves both
  // flags set for the next reply.
  roundStarted = false;
  roundEnded = false;
  LogLeaderboardRanks(*data);
  // The subclass hook runs before the event, and the entry is read again for the event, so a hook
  // that replaces it determines what listeners receive.
  AfterRankUpdated(type, currentRank[type]);
  EventBus::Instance().Publish(LeaderboardChannel::RankUpdate(type, currentRank[type]));
  // Released only after the event, so a listener that asks for the same kind while handling it is
  // turned away instead of starting a loop. The callback comes after the release and may fetch
  // again.
  Release(type);
  switchingLeaderboardType = false;
  if (callback) callback(true);
}

// Keeps the score and frees the kind just as an unreadable reply does. Code -1 skips only the
// reporting; the state is still reset and the callback still gets false.
void DailyDXLLeaderboardManager::OnRanksFailed(Types type, std::int64_t currentScore, const RanksCallback& callback,
                                               const WebRequest::Result& result) {
  lastRanksCallFailed = true;
  scoreBeforeRequest = std::max(scoreBeforeRequest, currentScore);
  Release(type);
  if (result.statusCode != -1) {
    FillWebRequestTab(result);
    Logger::DebugException(Exception("LDB/Ranks failed " + std::to_string(result.statusCode)));
  }
  switchingLeaderboardType = false;
  if (callback) callback(false);
}

// Logs the rows of modalRanks3 only, each with its change, such as "LDB Rank 8=>5 Points
// 1000=>2500", plus last week's result when there is one.
void DailyDXLLeaderboardManager::LogLeaderboardRanks(const LeaderboardRanksServerData& newData) {
  if (!enabledLogging) return;
  for (const auto& row : newData.modalRanks3) {
    Logger::Info(fmt::format("LDB Rank {0}=>{1} Points {2}=>{3} Name {4}", row->visibleRankBeforeAnim,
                             row->visibleRankAfterAnim, row->visiblePointsBeforeAnim, row->visiblePointsAfterAnim,
                             row->name));
  }
  if (newData.HasLastVersionData()) {
    Logger::Info(fmt::format("LDB Last week #{0} points {1} magic reward: {2} ldb version {3}",
                             newData.last_version_rank, newData.last_version_points,
                             newData.last_version_magic_reward, newData.last_version_version));
  }
}

// ---- fake players ----

void DailyDXLLeaderboardManager::MakeFakeUsersForOrlunLdb(int numberOfUsers) {
  const std::string tag = kFakeUserTag;
  // Counting starts at 1, so zero or a negative number creates nobody. Player 3 gets the id
  // "dxl_id_fake_3_qftest" and 3000 points; the cast makes the multiplication 64-bit.
  for (int n = 1; n <= numberOfUsers; ++n) {
    MakeFakePlayer(fmt::format("dxl_id_fake_{}_{}", n, tag), fmt::format("session_fake_{}_{}_{}", n, n, tag),
                   fmt::format("user_fake_{}__{}{}", n, n, tag), "fb_id_fake_111111111_" + std::to_string(n),
                   static_cast<std::int64_t>(n) * 1000);
  }
}

// Runs three requests in a chain, DeleteUser, UserData, Ranks, each started by the success of the
// one before. Deleting first lets a repeated run with the same ids start over. A failure is logged
// and ends the chain.
void DailyDXLLeaderboardManager::MakeFakePlayer(const std::string& ldbId, const std::string& session,
                                                const std::string& name, const std::string& fbid, std::int64_t points) {
  const StringDictionary fake{{"client_session", session}, {"ldb_id", ldbId}};
  // Shared by the steps, which add to it as they go: the ranks request therefore carries game,
  // type, name, fbid and points together.
  auto params = std::make_shared<StringDictionary>(StringDictionary{
      {"game", ConfigManager::ConfigMain().Leaderboard_game()},
      {"type", ldbTypesManager != nullptr ? LeaderboardTypes::WireName(GetLdbType()) : std::string()}});
  // Read up front because the lambdas don't capture `this`, which lets the chain finish even if
  // the manager is gone.
  const int api = GetLeaderboardApiVersion();
  const WebRequest::Options options(requestsTimeOut);
  // Makes a failure handler for one step. It keeps only the pointer to the text, so pass string
  // literals, which live as long as the program.
  auto fail = [](const char* what) {
    return [what](const WebRequest::Result& result) {
      Logger::Warn(std::string(what) + " " + result.response.value_or(std::string()) + " " +
                   std::to_string(result.statusCode));
    };
  };
  auto sendRanks = [params, fake, points, api, options, fail](const WebRequest::Result&) {
    params->Set("points", std::to_string(points));
    WebRequest::WebRequestCallback ranks;
    ranks.onSuccess = [](const WebRequest::Result&) { Logger::Warn("LeaderboardMakeFakeUsers RanksUpdate with success"); };
    ranks.onFail = fail("LeaderboardMakeFakeUsers RanksUpdate failed");
    WebRequest::Create()->Execute(GetLeaderboardApiUrl(api, "Ranks"), *params, std::move(ranks), fake, options);
  };
  auto sendUserData = [params, fake, name, fbid, api, options, sendRanks, fail](const WebRequest::Result&) {
    params->Set("name", name);
    params->Set("fbid", fbid);
    WebRequest::WebRequestCallback userData;
    userData.onSuccess = sendRanks;
    userData.onFail = fail("LeaderboardMakeFakeUsers UserDataUpdate failed");
    WebRequest::Create()->Execute(GetLeaderboardApiUrl(api, "UserData"), *params, std::move(userData), fake, options);
  };
  WebRequest::WebRequestCallback deleteUser;
  deleteUser.onSuccess = sendUserData;
  deleteUser.onFail = fail("LeaderboardMakeFakeUsers DeleteUserUpdate failed");
  try {
    WebRequest::Create()->Execute(GetLeaderboardApiUrl(api, "DeleteUser"), *params, std::move(deleteUser), fake,
                                  options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
