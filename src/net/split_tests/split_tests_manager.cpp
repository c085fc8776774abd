/*
 * Keeps one set of request parameters current from bus messages and uses it to fetch two payloads,
 * split tests and configuration. Services arrive in any order; each arrival leads to
 * AfterProviderReceived, which goes on only once IsReady holds, then fills the parameters,
 * requests split tests and announces the manager. Both kinds go through Fetch and share one
 * in-progress flag, so only one request started here runs at a time. A good answer is held, cached
 * and announced; a failed one falls back to the cache if nothing of that kind is held, and split
 * tests are also retried on a timer.
 */
#include "net/split_tests/split_tests_manager.h"

#include <utility>

#include "account/dxl_manager.h"
#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "account/i_social_login.h"
#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "core/base/qf_services.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/modules/iqf_module_manager.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "net/split_test_channel.h"
#include "net/web/web_request.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold::SplitTests {

namespace {

// "any" is no player's status; it is sent as a non-payer.
int PayingStatusForApi(PayingStatus status) {
  return status == PayingStatus::any ? 0 : PayingStatusHelper::GetPayingStatusAsIntForApi(status);
}

std::string Text(int value) { return std::to_string(value); }

// Whole seconds on the engine's clock, or 0 when no engine exists.
int SecondsSinceStart() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? static_cast<int>(engine->GetTime().RealtimeSinceStartupPrecise()) : 0;
}

}  // namespace

// A lookup that throws counts as a module that is not in the build, so IsReady does not wait for a
// service that may never come.
bool SplitTestsManager::InBuild(const char* moduleSlug) {
  try {
    return ModuleManager().TryFindModuleBySlug(moduleSlug) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

// With the feature off nothing is subscribed, so no arrival, round end or resume message reaches
// the manager from here.
void SplitTestsManager::Start() {
  QFBehaviour::Start();
  if (!featureEnabled) return;
  IEventBus& bus = *eventBus;
  bus.AddListener<PlayerPropertiesChannel::FacebookIdPropertyUpdate>(
      this, [this](PlayerPropertiesChannel::FacebookIdPropertyUpdate& e) {
        // "0" is what the request carries when there is no id, the same value SetDefaultParams
        // starts from.
        serverParams.Set("fbid", e.facebookId.empty() ? "0" : e.facebookId);
      });
  bus.AddListener<FacebookChannel::Logout>(this, [this](FacebookChannel::Logout&) { serverParams.Set("fbid", "0"); });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd&) { AtRoundEnd(); });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this,
                                                          [this](ApplicationChannel::ApplicationResumed&) { OnResumed(); });
  // The multiplier is itself a request parameter, so the parameters are rewritten before the
  // configuration is asked for again.
  bus.AddListener<TournamentChannel::AfterMultiplierRestoredAndParamsUpdated>(
      this, [this](TournamentChannel::AfterMultiplierRestoredAndParamsUpdated&) {
        SetDefaultParams();
        UpdateConfigDataFromServer();
      });
  requestInprogress_ = false;
  if (userPlayerBus != nullptr) WatchPropertyUpdates(*userPlayerBus);
  if (attachServices) attachServices(*this);
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        // The pointer is kept in either case, but readiness is checked again only when the manager
        // was told to wait for it.
        dxlManager_ = e.Instance();
        if (waitForDXL) AfterProviderReceived();
      });
  bus.AddListener<FtueChannel::FtueStepUpdated>(
      this, [this](FtueChannel::FtueStepUpdated& e) { serverParams.Set("ftue_step", Text(e.newValue)); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [this](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        serverParams.Set("magic_qty", Text(e.newValue));
      });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      this, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
        serverParams.Set("paying_status", Text(PayingStatusForApi(e.newValue)));
      });
  // A login made before we started is read once; later ones come as id updates.
  bus.AddListener<StickyChannel::ProviderRequestAsync<ISocialLogin>>(
      this, [this](StickyChannel::ProviderRequestAsync<ISocialLogin>& e) {
        ISocialLogin* social = e.Instance();
        if (social == nullptr || !social->isLoggedInAndHasData()) return;
        if (std::shared_ptr<const FacebookUserData> user = social->GetUserData(); user != nullptr && !user->FbId().empty()) {
          serverParams.Set("fbid", user->FbId());
        }
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
        ftueManager_ = e.Instance();
        AfterProviderReceived();
      });
}

// Maps the int properties of a bus onto request parameters; note that "numPlayedGames" is sent as
// "played_games". It serves both the player's bus and the statistics' bus, and names other than
// these three are ignored.
void SplitTestsManager::WatchPropertyUpdates(IEventBus& bus) {
  bus.AddListener<PrivateChannel::PropertyUpdate<int>>(this, [this](PrivateChannel::PropertyUpdate<int>& e) {
    if (e.name == "level") serverParams.Set("level", Text(e.newValue));
    if (e.name == "numPlayedGames") serverParams.Set("played_games", Text(e.newValue));
    if (e.name == "tourney_wins") serverParams.Set("tourney_wins", Text(e.newValue));
  });
}

void SplitTestsManager::StatsArrived(Stats stats) {
  stats_ = std::move(stats);
  // Set before AfterProviderReceived, because IsReady and SetDefaultParams both look at this flag.
  hasStats_ = true;
  AfterProviderReceived();
  if (stats_.bus != nullptr) WatchPropertyUpdates(*stats_.bus);
}

void SplitTestsManager::MagicArrived(std::function<int()> availableMagic) {
  magic_ = std::move(availableMagic);
  AfterProviderReceived();
}

void SplitTestsManager::OrlunStorageArrived(std::function<int()> scoreMultiplier) {
  orlunMultiplier_ = std::move(scoreMultiplier);
  AfterProviderReceived();
}

void SplitTestsManager::TournamentScoreArrived(std::function<int()> scoreMultiplier) {
  tournamentMultiplier_ = std::move(scoreMultiplier);
  AfterProviderReceived();
}

// A service is waited for only if its module is in the build; the statistics are always required.
// With both tournament modules present, one multiplier source is enough: if only the tournament
// score has arrived, the manager is ready without the Orlun storage.
bool SplitTestsManager::IsReady() const {
  if (!hasStats_) return false;
  if (InBuild("MagicQFModule") && !magic_) return false;
  // The social login never holds readiness back: its id arrives later by its own message.
  if (InBuild("FtueQFModule") && ftueManager_ == nullptr) return false;
  const bool tournaments = InBuild("LeaderboardTournamentScoreQFModule") || InBuild("OrlunTournamentManagerQFModule");
  if (tournaments && !orlunMultiplier_ && !tournamentMultiplier_) return false;
  return true;
}

// Runs on every arrival, including those after readiness. Each later one refreshes the parameters,
// asks for split tests again (Fetch drops this while a request is running) and publishes the
// announcement again.
void SplitTestsManager::AfterProviderReceived() {
  Log("SplitTestsManager", "Split test AfterProviderReceived");
  if (!IsReady()) return;
  if (waitForDXL && dxlManager_ == nullptr) {
    Log("SplitTestsManager", "Split test AfterProviderReceived NO DXL");
    return;
  }
  // Must come before the request, which sends serverParams as they stand.
  SetDefaultParams();
  if (requestAtInit) UpdateDataFromServer();
  Log("SplitTestsManager", "Split test AfterProviderReceived READY");
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SplitTestsManager>>(this));
}

// The Orlun multiplier wins when both sources are available, because it is read last. -1 means no
// source, and SetDefaultParams then sends no new value.
int SplitTestsManager::GetMultiplier() const {
  int multiplier = -1;
  if (InBuild("LeaderboardTournamentScoreQFModule") && tournamentMultiplier_) multiplier = tournamentMultiplier_();
  if (InBuild("OrlunTournamentManagerQFModule") && orlunMultiplier_) multiplier = orlunMultiplier_();
  return multiplier;
}

void SplitTestsManager::SetDefaultParams() {
  // The id is the one parameter not read from a service here: a value already set by a login
  // message is kept, and "0" fills in only when there is none.
  std::string fbid = "0";
  if (const std::string* held = serverParams.Find("fbid")) fbid = *held;
  serverParams.Set("fbid", fbid);
  serverParams.Set("magic_qty", Text(magic_ ? magic_() : 0));
  // Without a user, or before the level is known, level 0 is sent.
  std::optional<int> level = userLevel ? userLevel() : std::nullopt;
  serverParams.Set("level", Text(level.value_or(0)));
  const PayingStatus paying = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  serverParams.Set("paying_status", Text(PayingStatusForApi(paying)));
  serverParams.Set("device_type", Text(static_cast<int>(DeviceUtils::GetDeviceType())));
  serverParams.Set("lifetime", Text(QFSessionID::GetUserLifetime()));
  serverParams.Set("played_games", Text(hasStats_ && stats_.numPlayedGames ? stats_.numPlayedGames() : 0));
  serverParams.Set("tourney_wins", Text(hasStats_ && stats_.tournamentWins ? stats_.tournamentWins() : 0));
  serverParams.Set("ftue_step", Text(ftueManager_ != nullptr ? ftueManager_->GetStepFor("main") : 0));
  serverParams.Set("sdk_version", featureVersion);
  // When there is no source, a multiplier written earlier stays in the parameters.
  if (const int multiplier = GetMultiplier(); multiplier != -1) serverParams.Set("multiplier", Text(multiplier));
}

std::shared_ptr<SplitTestServerData> SplitTestsManager::GetCurrentData() const {
  return SplitTestServerData::Merge(abTestData, configurationData);
}

std::optional<std::string> SplitTestsManager::GetCurrentActiveSplitTestVersion() const {
  if (!HasData()) return std::nullopt;
  SplitTest chosen;
  if (abTestData) chosen = abTestData->GetFirstOpenedSplitTest();
  // The configuration is consulted only when the split tests are absent or their first opened test
  // has no slug. A test with slug "shop" and version 2 gives "shop_v2".
  if ((!abTestData || chosen.slug.empty()) && configurationData) chosen = configurationData->GetFirstOpenedSplitTest();
  if (chosen.slug.empty()) return std::nullopt;
  return chosen.slug + "_v" + Text(chosen.version);
}

std::string SplitTestsManager::GetIdentifier() const {
  // The debug identifier counts in debug builds only. It changes the cache keys as well as the
  // request, so a debug device does not read another device's cached payloads.
  if (platform::Application::IsDebugBuild() && !debugClientDevice.empty()) return debugClientDevice;
  return QFDeviceID::deviceUniqueIdentifier();
}

// The feature version is part of the key, so changing it leaves older cache entries unread. Device
// "abc" with version "3" gives "abc_splittest_3" here and "abc_splittest_config_3" for the
// configuration.
std::string SplitTestsManager::SplitTestCacheKey() const { return GetIdentifier() + "_splittest_" + featureVersion; }
std::string SplitTestsManager::ConfigurationCacheKey() const {
  return GetIdentifier() + "_splittest_config_" + featureVersion;
}

void SplitTestsManager::UpdateDataFromServer() { Fetch(Kind::SplitTests); }
void SplitTestsManager::UpdateConfigDataFromServer() { Fetch(Kind::Configuration); }

void SplitTestsManager::Fetch(Kind kind) {
  // A call made while either kind is running is dropped, not queued. Only the split-test retry
  // timer tries again by itself.
  if (requestInprogress_) return;
  requestInprogress_ = true;
  // This request takes the place of the pending retry; if it fails, OnFetchFailed arms a new one.
  // A configuration request leaves the retry running.
  if (kind == Kind::SplitTests) retryTimer_.Kill();
  const std::string project = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
  std::string url;
  try {
    url = ConfigManager::ConfigUrls().Qfapi_base() + "/" + project + (kind == Kind::SplitTests ? kAbTestsPath : kConfigurationsPath);
  } catch (const std::exception& error) {
    // No callback will come on this path, so the flag is released here; otherwise every later
    // fetch would be dropped.
    requestInprogress_ = false;
    Logger::Exception(error);
    return;
  }
  WebRequest::Options options(timeOutDuration);
  options.requestType = WebRequest::RequestType::WebSocket;
  WebRequest::WebRequestCallback callbacks;
  // The answer can come after the manager is gone, so the callbacks hold a handle and do nothing
  // when it yields null.
  platform::Handle<SplitTestsManager> self(this);
  callbacks.onSuccess = [self, kind](const WebRequest::Result& result) {
    if (SplitTestsManager* manager = self.Get()) manager->OnFetched(kind, result.response);
  };
  callbacks.onFail = [self, kind](const WebRequest::Result& result) {
    if (SplitTestsManager* manager = self.Get()) manager->OnFetchFailed(kind, result.statusCode, result.response, result.error);
  };
  WebRequest::Create()->Execute(url, serverParams, std::move(callbacks), StringDictionary{{"client_device", GetIdentifier()}},
                                options);
}

std::shared_ptr<SplitTestServerData> SplitTestsManager::ParsePayload(const std::string& text) {
  return std::make_shared<SplitTestServerData>(Json::parse(text));
}

void SplitTestsManager::OnFetched(Kind kind, const std::optional<std::string>& response) {
  // Cleared before the announcement, so a listener that reacts to it can start the next fetch.
  requestInprogress_ = false;
  std::shared_ptr<SplitTestServerData> data;
  try {
    // An answer without a body is parsed as empty text, which is not valid JSON, and so ends in
    // the failure path.
    data = ParsePayload(response.value_or(""));
  } catch (const std::exception& error) {
    // A malformed payload counts as a failed fetch.
    Logger::Error(std::string("SplitM/malformed payload ") + error.what());
    OnFetchFailed(kind, 200, response, std::string(error.what()));
    return;
  }
  if (kind == Kind::SplitTests) {
    // Reached only after parsing succeeded, so a malformed answer leaves the payload held before
    // in place.
    abTestData = data;
    QFPlayerPrefs::SetPref(kReferencesKey, data->allReferences());
  } else {
    configurationData = data;
  }
  StoreCache(kind, *data);
  Announce(data);
}

void SplitTestsManager::OnFetchFailed(Kind kind, int statusCode, const std::optional<std::string>& response,
                                      const std::optional<std::string>& error) {
  requestInprogress_ = false;
  // A status of -1 skips the crash-report tab and the error log, but the retry and cache steps
  // below still run.
  if (statusCode != -1) {
    platform::CrashReporter::ClearTab(kWebRequestTab);
    platform::CrashReporter::AddToTab(kWebRequestTab, "response", response.value_or(""));
    platform::CrashReporter::AddToTab(kWebRequestTab, "error", error.value_or(""));
    platform::CrashReporter::AddToTab(kWebRequestTab, "code", Text(statusCode));
    Logger::Error("SplitM/request failed " + Text(statusCode));
  }
  if (kind == Kind::SplitTests) {
    ArmRetry();
    // The cache is a fallback for a start without data: a payload already in memory is not
    // replaced by a stored one.
    if (!abTestData) LoadCache(kind);
  } else if (!configurationData) {
    LoadCache(kind);
  }
}

void SplitTestsManager::ArmRetry() {
  retryTimer_.Kill();
  // The setting is in minutes and the delay in seconds: the default 3 gives 180. Killing the old
  // timer first keeps a single retry pending, however many failures arrive.
  retryTimer_ = DelayedCall(minutesRetryAfterFail * 60.0f, [this] {
    // A retry that meets another request out comes back later, so split tests still arrive.
    if (requestInprogress_) {
      ArmRetry();
      return;
    }
    UpdateDataFromServer();
  });
}

// A failure to write is only logged, so OnFetched still goes on to announce the payload.
void SplitTestsManager::StoreCache(Kind kind, const SplitTestServerData& data) {
  try {
    QFPlayerPrefs::SetPref(kind == Kind::SplitTests ? SplitTestCacheKey() : ConfigurationCacheKey(),
                           data.rawServerResponse().dump());
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void SplitTestsManager::LoadCache(Kind kind) {
  const std::string key = kind == Kind::SplitTests ? SplitTestCacheKey() : ConfigurationCacheKey();
  try {
    if (!QFPlayerPrefs::HasKey(key)) return;
    // A damaged entry throws here, before the assignment, so nothing is held or announced from it.
    auto data = ParsePayload(QFPlayerPrefs::GetPref(key, std::string()));
    (kind == Kind::SplitTests ? abTestData : configurationData) = data;
    Announce(data);
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void SplitTestsManager::Announce(std::shared_ptr<SplitTestServerData> data) {
  eventBus->Publish(std::make_shared<SplitTestChannel::SplitTestDataUpdate>(this, std::move(data)));
}

void SplitTestsManager::OnResumed() {
  if (!HasData()) return;
  const int age = SecondsSinceStart() - GetCurrentData()->secondsTimeWhenFecthed;
  // Integer division drops the started minute: with the default 15, an age of 959 seconds still
  // counts as 15 and does nothing, while 960 counts as 16 and refreshes. Only the split tests are
  // fetched.
  if (age / 60 > minMinutesBetweenRefresh) UpdateDataFromServer();
}

void SplitTestsManager::AtRoundEnd() {
  // Restarting the timer merges round ends that come within the delay into one configuration
  // request. The parameters are read when the timer fires, so they include what changed in the
  // meantime.
  configurationTimer_.Kill();
  configurationTimer_ = DelayedCall(kConfigurationDelayAfterRound, [this] {
    SetDefaultParams();
    UpdateConfigDataFromServer();
  });
}

}  // namespace Quenfold::SplitTests
