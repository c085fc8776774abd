/*
 * Keeps a player's unsent leaderboard points, known versions and last reward in player prefs, and
 * sends the leaderboard's web requests. Points are stored under a key made of session, type and
 * current version, so a change of version also changes which points are read. Ranks held in memory
 * take precedence over the saved version numbers. Requests go through one sender that drops
 * replies once the manager is gone and turns a thrown error into a failure reply.
 */
#include "leaderboards/base/leaderboard_base.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_mockup_server_data.h"
#include "platform/system/application.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

// These operations have no default behaviour and throw. HasRanksFor and FetchRanksIfDirty call
// into them, so a leaderboard type using those needs its own SendUserDataToServer and
// FetchRankDataFromServer.
void LeaderboardBase::SendUserDataToServer(bool) { throw NotImplementedException(kNotImplemented); }
void LeaderboardBase::FetchRankDataFromServer(Types) { throw NotImplementedException(kNotImplemented); }
void LeaderboardBase::FetchRankDataFromServerWithoutScore(Types) { throw NotImplementedException(kNotImplemented); }
int LeaderboardBase::GetRewardAmountForRank(int) { throw NotImplementedException(kNotImplemented); }
CurrencyName LeaderboardBase::GetRewardCurrencyNameForRank(int) { throw NotImplementedException(kNotImplemented); }
int LeaderboardBase::GetSecondaryRewardAmountForRank(int, Types) { throw NotImplementedException(kNotImplemented); }

// Null means either that the type has no entry or that its entry is empty; callers can't tell the
// two apart.
std::shared_ptr<LeaderboardRanksServerData> LeaderboardBase::GetLatestRank(Types type) {
  auto found = currentRank.find(type);
  return found == currentRank.end() ? nullptr : found->second;
}

bool LeaderboardBase::HasRanksFor(Types type) {
  if (!connectionEstablished) {
    Logger::Warn("Ignored HasRanksFor (connectionEstablied is false) - retry userData");
    // The retry is only started here. The answer below still comes from the ranks held at that
    // moment, connected or not.
    SendUserDataToServer(false);
  }
  return GetLatestRank(type) != nullptr;
}

// With current version 3 the key ends in "_3", and in "_0" while no version is known.
// SetLastKnownVersion and ClearOldLeaderboardWinsPlayerPrefs rely on this exact layout.
std::string LeaderboardBase::PointsKey(Types type) const {
  return std::string(kWinsKeyPrefix) + QFSessionID::Get() + "_" + LeaderboardTypes::ToString(type) + "_" +
         std::to_string(GetCurrentVersion(type));
}

std::int64_t LeaderboardBase::GetPointsToIncrement(Types type) const {
  const std::string key = PointsKey(type);
  // A non-negative integer is taken as it is; otherwise the pref is read as text, the form
  // SetPointsAbsolute writes, and parsed as 64-bit.
  const int asInt = QFPlayerPrefs::GetPref(key, -1);
  if (asInt >= 0) return asInt;
  const std::string text = QFPlayerPrefs::GetPref(key, std::string());
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number that fits: "12x", an empty string and an overflowing value
  // all count as 0. Negative values are raised to 0 below.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
  return std::max<std::int64_t>(0, value);
}

void LeaderboardBase::AddOrDeductPointsToIncrement(Types type, std::int64_t points) {
  // Deducting more than is stored leaves no debt: 3 points less 5 stores "-2", which reads back as
  // 0, so adding 4 afterwards gives 4.
  SetPointsAbsolute(type, GetPointsToIncrement(type) + points);
}

void LeaderboardBase::SetPointsAbsolute(Types type, std::int64_t points) {
  QFPlayerPrefs::SetPref(PointsKey(type), std::to_string(points));
}

void LeaderboardBase::FetchRanksIfDirty() {
  for (Types type : LeaderboardTypes::kAll) {
    // Only types with unsent points cause a request.
    if (GetPointsToIncrement(type) != 0) FetchRankDataFromServer(type);
  }
}

// The loaded ranks win over the saved number. 0 means that no version is known yet.
int LeaderboardBase::GetCurrentVersion(Types type) const {
  auto found = currentRank.find(type);
  if (found != currentRank.end() && found->second != nullptr) return found->second->GetCurrentVersion();
  return QFPlayerPrefs::GetPref(kLastKnownVersionKey + LeaderboardTypes::ToString(type), 0);
}

int LeaderboardBase::GetLastVersion(Types type) const {
  auto found = currentRank.find(type);
  if (found != currentRank.end() && found->second != nullptr) {
    // Loaded ranks without last-version data give 0 and do not fall back to the saved number.
    return found->second->HasLastVersionData() ? found->second->GetLastVersionVersion() : 0;
  }
  return QFPlayerPrefs::GetPref(kLastWeekVersionKey + LeaderboardTypes::ToString(type), 0);
}

// Moving from version 4 to 5 deletes the points kept under "_4". Moving from unknown (0) to 7
// carries the points under "_0" over to "_7". Reporting 5 again while 5 is recorded touches no
// points.
void LeaderboardBase::SetLastKnownVersion(Types type, int version) {
  const std::string name = LeaderboardTypes::ToString(type);
  const int recorded = QFPlayerPrefs::GetPref(kLastKnownVersionKey + name, 0);
  // The same version again keeps its points: offline wins and points earned during a request still go out.
  if (recorded != 0 && recorded != version) {
    const std::string key = kWinsKeyPrefix + QFSessionID::Get() + "_" + name + "_" + std::to_string(recorded);
    if (QFPlayerPrefs::HasKey(key)) {
      Logger::Info("Clearing last version wins from Player prefs " + key);
      QFPlayerPrefs::DeletePref(key);
    }
  }
  // Points earned before any version was known belong to the first one the server reports.
  const std::string unversioned = kWinsKeyPrefix + QFSessionID::Get() + "_" + name + "_0";
  // An entry in currentRank blocks the carry, because PointsKey could then use that entry's
  // version and the read below would not come from the "_0" key.
  const bool carry = recorded == 0 && version != 0 && QFPlayerPrefs::HasKey(unversioned) && !currentRank.count(type);
  // Must be read before the new version is saved: GetPointsToIncrement finds the "_0" key only
  // while the recorded version is still 0. The add at the end needs the opposite, so that the
  // points land under the new version.
  const std::int64_t carried = carry ? GetPointsToIncrement(type) : 0;
  if (carry) QFPlayerPrefs::DeletePref(unversioned);
  QFPlayerPrefs::SetPref(kLastKnownVersionKey + name, version);
  if (carried > 0) AddOrDeductPointsToIncrement(type, carried);
}

std::string LeaderboardBase::RewardKey(const char* prefix, Types type, int version) {
  return prefix + LeaderboardTypes::ToString(type) + "_" + std::to_string(version);
}

void LeaderboardBase::AfterRanksUpdate(Types type, int last_version, int last_reward, CurrencyName currencyName) {
  // A reward below 1 writes nothing and leaves an earlier saved one in place. Otherwise amount and
  // currency are saved under last_version, and the getters find them only while GetLastVersion
  // returns that same number.
  if (last_reward < 1) return;
  QFPlayerPrefs::SetPref(RewardKey(kRewardQuantityKey, type, last_version), last_reward);
  QFPlayerPrefs::SetPref(RewardKey(kRewardCurrencyKey, type, last_version), std::string(ToString(currencyName)));
  Logger::Info("LDB: SAVE reward to device " + std::to_string(last_reward) + " " + ToString(currencyName));
}

int LeaderboardBase::GetLastVersionRewardQuantity(Types type) {
  return QFPlayerPrefs::GetPref(RewardKey(kRewardQuantityKey, type, GetLastVersion(type)), 0);
}

CurrencyName LeaderboardBase::GetLastVersionRewardCurrency(Types type) {
  const std::string text = QFPlayerPrefs::GetPref(RewardKey(kRewardCurrencyKey, type, GetLastVersion(type)), std::string());
  if (text.empty()) {
    Logger::Error("No last version currency found in cache, using magic as default!");
    return CurrencyName::Magic;
  }
  return CurrenciesHelper::GetCurrencyName(text);
}

void LeaderboardBase::ClearLastVersionReward(Types type) {
  for (const char* prefix : {kRewardQuantityKey, kRewardCurrencyKey}) {
    // Only the pair for the version GetLastVersion returns now is removed, so this has to run
    // before that version moves on.
    const std::string key = RewardKey(prefix, type, GetLastVersion(type));
    if (QFPlayerPrefs::HasKey(key)) QFPlayerPrefs::DeletePref(key);
  }
}

std::string LeaderboardBase::GetLeaderboardApiUrl(int version, const std::string& requestName) {
  // Version 2 and "Ranks" give the configured base followed by "/leaderboard/v2/Ranks".
  return ConfigManager::ConfigUrls().Qfapi_base() + "/leaderboard/v" + std::to_string(version) + "/" + requestName;
}

void LeaderboardBase::Send(const std::string& requestName, StringDictionary& paramList,
                           WebRequest::WebRequestCallback callback, std::optional<WebRequest::Options> options) {
  // Replies that come after the manager went are dropped.
  platform::LivenessWatch alive = liveness_.Watch();
  auto guard = [alive](WebRequest::WebRequestCallback::OnSuccess fn) -> WebRequest::WebRequestCallback::OnSuccess {
    // An empty function stays empty instead of being wrapped, so later checks for a missing
    // callback still work.
    if (!fn) return fn;
    return [alive, fn = std::move(fn)](const WebRequest::Result& result) {
      if (platform::IsAlive(alive)) fn(result);
    };
  };
  callback.onSuccess = guard(std::move(callback.onSuccess));
  callback.onFail = guard(std::move(callback.onFail));
  // Copied before the callback is moved into Execute, because the catch block still needs it. In
  // that case the failure reply arrives before Send returns.
  WebRequest::WebRequestCallback::OnFail onFail = callback.onFail;
  try {
    WebRequest::Create()->Execute(GetLeaderboardApiUrl(GetLeaderboardApiVersion(), requestName), paramList,
                                  std::move(callback), options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    WebRequest::Result failed;
    failed.error = e.what();
    if (onFail) onFail(failed);
  }
}

// The two identifying entries are written into the caller's own list, which keeps them after the
// call.
void LeaderboardBase::UpdateUserData(StringDictionary& paramList, WebRequest::WebRequestCallback callback,
                                     std::optional<WebRequest::Options> options) {
  paramList.Set("ldb_id", ldbIdentifier);
  paramList.Set("game", ConfigManager::ConfigMain().Leaderboard_game());
  Send("UserData", paramList, std::move(callback), options);
}

void LeaderboardBase::GetRanks(Types type, WebRequest::WebRequestCallback callback,
                               std::optional<WebRequest::Options> options, std::int64_t pointsToIncrement) {
  StringDictionary paramList{{"ldb_id", ldbIdentifier},
                             {"game", ConfigManager::ConfigMain().Leaderboard_game()},
                             {"type", LeaderboardTypes::WireName(type)},
                             {"points", std::to_string(pointsToIncrement)}};
#ifdef QF_DEVELOPMENT_BUILD
  // The canned reply needs both a development build and a debug run. In other cases the flag
  // itself is cleared, so setting it has no effect there.
  if (!platform::Application::IsDebugBuild()) overrideServerData = false;
#else
  overrideServerData = false;
#endif
  if (overrideServerData) {
    // The canned reply arrives a moment later, as a real one would.
    DelayedCall(kMockReplyDelaySeconds, [onSuccess = std::move(callback.onSuccess)] {
      if (onSuccess) onSuccess(Leaderboard::Testing::LeaderboardMockupServerData::SDR1LandmarksData());
    });
    return;
  }
  Send("Ranks", paramList, std::move(callback), options);
}

// Only asks the server to delete; the points, versions and rewards in player prefs stay. The
// outcome is just logged.
void LeaderboardBase::DeleteUserData() {
  WebRequest::Options options(requestsTimeOut);
  options.requestType = WebRequest::RequestType::WebSocket;
  StringDictionary paramList{{"ldb_id", ldbIdentifier}, {"game", ConfigManager::ConfigMain().Leaderboard_game()}};
  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [](const WebRequest::Result&) { Logger::Warn("LeaderboardManagerUpdate with success"); };
  callback.onFail = [](const WebRequest::Result& result) {
    Logger::Warn("LeaderboardManagerUpdate failed" + result.response.value_or(std::string()) + " " +
                 std::to_string(result.statusCode));
  };
  Send("DeleteUser", paramList, std::move(callback), options);
}

void LeaderboardBase::ClearOldLeaderboardWinsPlayerPrefs() {
  Logger::Info("ClearOldLeaderboardWinsPlayerPrefs running!");
  std::vector<std::string> current;
  // The keys to keep are those of the present session and current versions. Other keys with the
  // prefix, such as one ending in "_4" when the version is 5, count as stale.
  for (Types type : LeaderboardTypes::kAll) current.push_back(PointsKey(type));
  std::vector<std::string> stale;
  // Stale keys are collected first and deleted afterwards, so the prefs are not changed during the
  // scan.
  for (const std::string& key : QFPlayerPrefs::GetAllKeys()) {
    if (key.rfind(kWinsKeyPrefix, 0) != 0) continue;
    if (std::find(current.begin(), current.end(), key) == current.end()) stale.push_back(key);
  }
  if (stale.empty()) {
    Logger::Info("ClearOldLeaderboardWinsPlayerPrefs no keys found!");
    return;
  }
  for (const std::string& key : stale) QFPlayerPrefs::DeletePref(key);
  Logger::Info("ClearOldLeaderboardWinsPlayerPrefs count = " + std::to_string(stale.size()));
}

}  // namespace Quenfold
