/*
 * Counts the player's tournament wins towards the GLOBAL_WEEKLY board, with the session id as
 * identity. If its module is enabled, the constructor registers the player and subscribes to the
 * events that drive the rest; otherwise it wires up nothing. Registration has to succeed before
 * ranks can be fetched, and its reply also brings the board versions. A ranks request takes the
 * collected points out of the local count, and every failure path puts them back. One flag each
 * limits user-data and ranks requests to one at a time.
 */
#include "leaderboards/manager/leaderboard_manager.h"

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "account/facebook_channel.h"
#include "account/user_manager.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/logger.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/leaderboard_manager_qf_module.h"
#include "net/persistent_connection_channel.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

namespace {

// A module that is absent, null, switched off or throws on access gives the same answer, so the
// constructor has one case to handle.
bool ModuleEnabled() {
  try {
    LeaderboardManagerQFModule* module = nullptr;
    return QFModel::TryGetQFModule(module) && module != nullptr && module->enabled.AsBool();
  } catch (const std::exception&) {
    return false;  // no module manager: no module either
  }
}

std::string ResponseText(const WebRequest::Result& result) { return result.response.value_or(std::string()); }

// The first name and social id when the user has one; reading them may fail without stopping the request.
void AddFacebookIdentity(IUserPlayer* userPlayer, StringDictionary& params) {
  // Without a social id the parameters stay untouched. The name is set before the id is read, so
  // if that read throws, the request goes out with the name alone.
  try {
    if (userPlayer == nullptr || !userPlayer->HasFacebookId()) return;
    auto* player = dynamic_cast<Player*>(userPlayer);
    params.Set("name", player != nullptr ? player->GetFirstName() : std::string());
    params.Set("fbid", userPlayer->GetFacebookId());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace

LeaderboardManager::LeaderboardManager() {
  if (!ModuleEnabled()) return;
  // Remembered for the destructor, which must withdraw the announcement only if this object made
  // one.
  active_ = true;
  ClearOldLeaderboardWinsPlayerPrefs();
  // May stay null; registration then goes out without name and social id.
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  // Set before the first request below, so that the identity is in place when it leaves.
  ldbIdentifier = QFSessionID::Get();
  // Called during construction, so this class's own version runs even if a subclass overrides it.
  SendUserDataToServer(true);

  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(this));
  // Login and logout change the name and id the server should show, so both register again even
  // when already connected.
  bus.AddListener<FacebookChannel::Login>(this, [this](FacebookChannel::Login&) { SendUserDataToServer(true); });
  bus.AddListener<FacebookChannel::Logout>(this, [this](FacebookChannel::Logout&) { SendUserDataToServer(true); });
  bus.AddListener<TournamentChannel::TournamentEnded>(this, [this](TournamentChannel::TournamentEnded& e) {
    // The win is added before the fetch so that this very request carries it. After a loss the
    // fetch merely refreshes the ranks.
    if (e.userWon) AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
    FetchRankDataFromServer(Types::GLOBAL_WEEKLY);
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    // The start of a game doubles as the retry point: a registration that failed earlier is
    // attempted again here.
    if (connectionEstablished) {
      FetchRanksIfDirty();
      return;
    }
    Logger::Warn("Retry leaderboard /userData (connectionEstablied is false)");
    SendUserDataToServer(true);
  });
}

// Removal goes by event type, and other leaderboard managers announce themselves under the same
// type. An object that never became active must not take their announcement away.
LeaderboardManager::~LeaderboardManager() {
  if (active_) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
}

// The argument is ignored: what is fetched afterwards depends on requestRanksAtInit and
// FetchRanksIfDirty, not on the caller.
void LeaderboardManager::SendUserDataToServer(bool) {
  if (dataRequestInProgress) return;
  dataRequestInProgress = true;
  StringDictionary params;
  AddFacebookIdentity(userManager != nullptr ? userManager->userPlayer() : nullptr, params);
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent("SendUserDataToServer"));

  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [this](const WebRequest::Result& result) {
    // Even a reply without a body counts as connected, so ranks can be fetched from then on.
    connectionEstablished = true;
    dataRequestInProgress = false;
    const std::optional<Json> reply = result.GetResponseAsJSON();
    // An empty body records no versions and fetches nothing.
    if (!reply) return;
    UpdateLastKnownVersions(*reply);
    // Fetches the weekly ranks once, after the first registration that returned a body. Later
    // registrations, such as one after a login, only go through FetchRanksIfDirty.
    if (requestRanksAtInit) {
      FetchRankDataFromServer(Types::GLOBAL_WEEKLY);
      requestRanksAtInit = false;
    }
    FetchRanksIfDirty();
  };
  callback.onFail = [this](const WebRequest::Result& result) {
    // Lowered before the early return, so an unreported failure doesn't block the retry at the
    // next game start.
    dataRequestInProgress = false;
    if (result.statusCode == -1 || platform::Application::IsDebugBuild()) return;
    Logger::Error("LeaderboardManager/UserData failed" + ResponseText(result) + " " + std::to_string(result.statusCode));
  };
  UpdateUserData(params, std::move(callback), WebRequest::Options(requestsTimeOut));
}

// Sets a version for every kind, with 0 for one that is missing or unreadable. If the reply's
// leaderboards_versions holds just "global_weekly": "12", GLOBAL_WEEKLY becomes 12 and the other
// five become 0.
void LeaderboardManager::UpdateLastKnownVersions(const Json& serverResponse) {
  const Json* versions = nullptr;
  // Each level is tested before it is indexed, because indexing a const Json can't create a
  // missing key.
  if (serverResponse.is_object() && serverResponse.contains("data") && serverResponse["data"].is_object() &&
      serverResponse["data"].contains("leaderboards_versions")) {
    versions = &serverResponse["data"]["leaderboards_versions"];
  }
  for (Types type : LeaderboardTypes::kAll) {
    int version = 0;
    if (versions != nullptr && versions->is_object()) {
      auto found = versions->find(LeaderboardTypes::WireName(type));
      if (found != versions->end()) {
        if (found->is_number_integer()) {
          version = found->get<int>();
        } else if (found->is_string()) {
          try {
            // Versions may come as text. stoi reads leading digits, so "12a" gives 12, while text
            // without a number or out of int range throws and ends as 0.
            version = std::stoi(found->get<std::string>());
          } catch (const std::exception&) {
            version = 0;
          }
        }
      }
    }
    SetLastKnownVersion(type, version);
  }
}

void LeaderboardManager::FetchRankDataFromServer(Types type) {
  if (!connectionEstablished) {
    Logger::Warn("Ignored FetchRankDataFromServer (connectionEstablied is false)");
    SendUserDataToServer(true);
    return;
  }
  // One flag covers all kinds here, so a request for one kind also holds back a request for
  // another.
  if (rankRequestInprogress) {
    Logger::Warn("Ignored FetchRankDataFromServer (rankRequestInprogress is true)");
    return;
  }
  rankRequestInprogress = true;
  const std::int64_t increment = GetPointsToIncrement(type);
  // Taken out before sending, so wins during the request are counted separately. With 3 points
  // sent and 1 won meanwhile, success leaves 1 and failure gives 1 + 3 = 4.
  AddOrDeductPointsToIncrement(type, -increment);
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent("FetchRankDataFromServer"));
  // The old ranks disappear at once and don't return if the request fails; readers must cope with
  // a missing entry.
  currentRank.erase(type);
  lastRanksCallFailed = false;

  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [this, type, increment](const WebRequest::Result& result) {
    OnRanksReply(type, increment, result);
  };
  callback.onFail = [this, type, increment](const WebRequest::Result& result) { OnRanksFailed(type, increment, result); };
  GetRanks(type, std::move(callback), WebRequest::Options(requestsTimeOut), increment);
}

void LeaderboardManager::OnRanksReply(Types type, std::int64_t increment, const WebRequest::Result& result) {
  const std::optional<Json> reply = result.GetResponseAsJSON();
  // Without a body nothing confirms that the points arrived, so they go back into the count.
  if (!reply) {
    rankRequestInprogress = false;
    AddOrDeductPointsToIncrement(type, increment);
    return;
  }
  std::shared_ptr<LeaderboardRanksServerData> data;
  try {
    data = std::make_shared<LeaderboardRanksServerData>(type, &*reply, true);
  } catch (const std::exception& e) {
    // A reply the reader refuses is a failed request: the points wait for the next one.
    Logger::Exception(e);
    lastRanksCallFailed = true;
    rankRequestInprogress = false;
    AddOrDeductPointsToIncrement(type, increment);
    return;
  }
  currentRank[type] = data;
  const std::string name = LeaderboardTypes::ToString(type);
  // The pref is written last, so during AfterRanksUpdate it still holds the version from an
  // earlier reply.
  if (data->HasLastVersionData()) {
    AfterRanksUpdate(type, data->last_version_version, data->last_version_magic_reward,
                     GetRewardCurrencyNameForRank(data->last_version_rank));
    QFPlayerPrefs::SetPref(kLastWeekVersionKey + name, data->last_version_version);
  }
  SetLastKnownVersion(type, data->version_payload_version);
  if (enabledLogging) {
    for (const auto& row : data->modalRanks3) {
      Logger::Info(fmt::format("LDB Rank {0}=>{1} Points {2}=>{3} Name {4}", row->visibleRankBeforeAnim,
                               row->visibleRankAfterAnim, row->visiblePointsBeforeAnim, row->visiblePointsAfterAnim,
                               row->name));
    }
    if (data->HasLastVersionData()) {
      Logger::Info(fmt::format("LDB Last week #{0} points {1} magic reward: {2} ldb version {3}",
                               data->last_version_rank, data->last_version_points, data->last_version_magic_reward,
                               data->last_version_version));
    }
  }
  // Published while the flag is still up, so a listener that asks for ranks during the event is
  // refused rather than starting a request loop.
  EventBus::Instance().Publish(LeaderboardChannel::RankUpdate(type, data));
  rankRequestInprogress = false;
}

// Creates 4 x 9 = 36 players, nine each with 1, 2, 3 and 4 points, which also gives the board tied
// scores. The loops start all 36 chains without waiting for any to finish.
void LeaderboardManager::MakeFakeUsersForWeeklyLdb() {
  const std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  auto fail = [](const char* what) {
    return [what](const WebRequest::Result& result) {
      Logger::Warn(std::string(what) + ResponseText(result) + " " + std::to_string(result.statusCode));
    };
  };
  for (int points = 1; points <= 4; ++points) {
    for (int i = 0; i < 9; ++i) {
      // A fixed tag instead of the device account's name, which is nobody else's business.
      const std::string session = fmt::format("session_fake_{}_{}_{}", i, points, kFakeUserTag);
      const std::string name = fmt::format("user_fake_{}__{}{}", i, points, kFakeUserTag);
      const StringDictionary fake{{"client_session", session}};
      // A new dictionary for each player: the steps of one chain share and extend it, and separate
      // chains must not overwrite each other's name and points.
      auto params = std::make_shared<StringDictionary>(
          StringDictionary{{"game", game}, {"type", LeaderboardTypes::WireName(Types::GLOBAL_WEEKLY)}});
      auto sendRanks = [params, fake, points, fail](const WebRequest::Result&) {
        params->Set("points", std::to_string(points));
        WebRequest::WebRequestCallback ranks;
        ranks.onSuccess = [](const WebRequest::Result&) { Logger::Warn("LeaderboardMakeFakeUsers RanksUpdate with success"); };
        ranks.onFail = fail("LeaderboardMakeFakeUsers RanksUpdate failed");
        WebRequest::Create()->Execute(GetLeaderboardApiUrl(1, "Ranks"), *params, std::move(ranks), fake, std::nullopt);
      };
      auto sendUserData = [params, fake, name, sendRanks, fail](const WebRequest::Result&) {
        params->Set("name", name);
        params->Set("fbid", kFakeUserFacebookId);
        WebRequest::WebRequestCallback userData;
        userData.onSuccess = sendRanks;
        userData.onFail = fail("LeaderboardMakeFakeUsers UserDataUpdate failed");
        WebRequest::Create()->Execute(GetLeaderboardApiUrl(1, "UserData"), *params, std::move(userData), fake,
                                      std::nullopt);
      };
      // The chain is assembled back to front, since each step needs its successor as success
      // handler. Deletion runs first, so a repeated run begins with fresh players.
      WebRequest::WebRequestCallback deleteUser;
      deleteUser.onSuccess = sendUserData;
      deleteUser.onFail = fail("LeaderboardMakeFakeUsers DeleteUserUpdate failed");
      WebRequest::Create()->Execute(GetLeaderboardApiUrl(1, "DeleteUser"), *params, std::move(deleteUser), fake,
                                    std::nullopt);
    }
  }
}

// Adds the points back rather than assigning them, so wins counted since the request left are
// kept. Code -1 is not logged but restores the points all the same.
void LeaderboardManager::OnRanksFailed(Types type, std::int64_t increment, const WebRequest::Result& result) {
  lastRanksCallFailed = true;
  rankRequestInprogress = false;
  AddOrDeductPointsToIncrement(type, increment);
  if (result.statusCode != -1) {
    Logger::Error("LDB /Ranks failed code " + std::to_string(result.statusCode) + " ,error " +
                  result.error.value_or(std::string()));
  }
}

}  // namespace Quenfold
