#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "core/modules/split_test_server_data.h"
#include "core/util/string_dictionary.h"
#include "platform/tween/tween.h"

namespace Quenfold {
class DXLManager;
class IEventBus;
class IFtueStorage;
}  // namespace Quenfold

namespace Quenfold::SplitTests {

// Fetches the player's split tests and the game's remote configuration from the game API, keeps
// the last good copy of each in the settings for offline starts, and announces every payload with
// SplitTestChannel::SplitTestDataUpdate. Once its services are known it announces itself with
// StickyChannel::ProviderRequestAsync<SplitTestsManager>.
//
// The services of later layers (statistics, magic, the Orlun storage, the tournament score, the
// user's player) reach it through the Arrived calls, made by whoever set `attachServices`.
class SplitTestsManager : public QFBehaviour {
 public:
  static constexpr const char* kAbTestsPath = "/v1/AbTests";
  static constexpr const char* kConfigurationsPath = "/v1/Configurations";
  static constexpr const char* kReferencesKey = "split_tests_refs";
  static constexpr const char* kWebRequestTab = "webrequest";
  static constexpr float kConfigurationDelayAfterRound = 0.2f;

  // The statistics' counters and their own bus.
  struct Stats {
    std::function<int()> numPlayedGames;
    std::function<int()> tournamentWins;
    IEventBus* bus = nullptr;
  };

  // Settings of the component (the object template may set others).
  bool featureEnabled = true;
  std::string featureVersion = "3";
  std::uint8_t minMinutesBetweenRefresh = 15;
  std::uint8_t minutesRetryAfterFail = 3;
  std::string debugClientDevice;
  bool requestAtInit = true;
  bool waitForDXL = false;
  int timeOutDuration = 30000;

  std::shared_ptr<SplitTestServerData> configurationData;
  std::shared_ptr<SplitTestServerData> abTestData;
  StringDictionary serverParams;

  // Called in Start where the service announcements are subscribed to.
  std::function<void(SplitTestsManager&)> attachServices;
  // The user's level and the bus its player announces changes on; none without a user.
  std::function<std::optional<int>()> userLevel;
  IEventBus* userPlayerBus = nullptr;

  void StatsArrived(Stats stats);
  void MagicArrived(std::function<int()> availableMagic);
  void OrlunStorageArrived(std::function<int()> scoreMultiplier);
  void TournamentScoreArrived(std::function<int()> scoreMultiplier);

  bool HasData() const { return abTestData != nullptr || configurationData != nullptr; }
  // The split tests completed by the configuration: split-test values win. A new object each
  // call while both are held.
  std::shared_ptr<SplitTestServerData> GetCurrentData() const;
  // slug + "_v" + version of the first opened test; none without a payload or slug.
  std::optional<std::string> GetCurrentActiveSplitTestVersion() const;
  void UpdateDataFromServer();
  void UpdateConfigDataFromServer();
  bool requestInprogress() const { return requestInprogress_; }
  void SetRequestInprogress(bool value) { requestInprogress_ = value; }

  // The device identifier the requests and the cache keys use.
  std::string GetIdentifier() const;
  std::string SplitTestCacheKey() const;
  std::string ConfigurationCacheKey() const;
  // Writes every request parameter from the current state.
  void SetDefaultParams();
  int GetMultiplier() const;
  bool IsReady() const;
  // A payload as the manager reads an answer or a cache entry; throws on bad JSON or a malformed
  // payload.
  static std::shared_ptr<SplitTestServerData> ParsePayload(const std::string& text);

 protected:
  void Start() override;

 private:
  enum class Kind { SplitTests, Configuration };
  void AfterProviderReceived();
  void Fetch(Kind kind);
  void OnFetched(Kind kind, const std::optional<std::string>& response);
  void OnFetchFailed(Kind kind, int statusCode, const std::optional<std::string>& response,
                     const std::optional<std::string>& error);
  void ArmRetry();
  void LoadCache(Kind kind);
  void StoreCache(Kind kind, const SplitTestServerData& data);
  void Announce(std::shared_ptr<SplitTestServerData> data);
  void OnResumed();
  void AtRoundEnd();
  void WatchPropertyUpdates(IEventBus& bus);
  static bool InBuild(const char* moduleSlug);

  bool requestInprogress_ = false;
  Stats stats_;
  bool hasStats_ = false;
  std::function<int()> magic_;
  std::function<int()> orlunMultiplier_;
  std::function<int()> tournamentMultiplier_;
  IFtueStorage* ftueManager_ = nullptr;
  DXLManager* dxlManager_ = nullptr;
  platform::Tween retryTimer_;
  platform::Tween configurationTimer_;
};

}  // namespace Quenfold::SplitTests
