#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/dxl_event_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/quit_screen_channel.h"
#include "platform/system/application.h"
#include "round/iend_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

class DXLManager;
class LeaderboardTournamentScore;

// The tournament score's settings. The round's header views and the keep-multiplier shop, which
// build before the leaderboards, read it, so everything here stays inline.
class LeaderboardTournamentScoreQFModule : public QFModule {
 public:
  QFModuleProperty multiplier_base{this, "multiplier_base", "1"};
  QFModuleProperty multiplier_round_win{this, "multiplier_round_win", "1"};
  QFModuleProperty multiplier_round_lose{this, "multiplier_round_lose", "1"};
  QFModuleProperty min_multiplier_for_iap{this, "min_multiplier_for_iap", "6"};

  ~LeaderboardTournamentScoreQFModule() override { AtCloseApp(); }
  inline void AtStartApp() override;
  void AtCloseApp() override {
    ldbTournamentScore = nullptr;
    owned_.reset();
  }
  LeaderboardTournamentScore* GetLdbTournamentScore() const { return ldbTournamentScore; }

  // None while the module is disabled or has not started.
  LeaderboardTournamentScore* ldbTournamentScore = nullptr;

 private:
  std::unique_ptr<LeaderboardTournamentScore> owned_;
};

// The weekly tournament's score: the sum of the won and drawn rounds' scores, each times the
// multiplier of its round. The multiplier grows with every won round and carries over to the next
// tournament; a lost round, a quit from the bracket or an app left during a tournament sets it
// back and remembers the lost one, which the keep-multiplier shop sells back and a lost
// tournament credits to the leaderboard. Both are mirrored into the cloud document's custom data.
// Announced with StickyChannel::ProviderRequestAsync<LeaderboardTournamentScore>.
class LeaderboardTournamentScore : public QFModel {
 public:
  static constexpr const char* kScoreMultiplierKey = "score_mutiplier";
  static constexpr const char* kLastScoreMultiplierKey = "last_score_mutiplier";
  static constexpr const char* kAppClosedDuringGameKey = "mult_app_closed_during_game";
  static constexpr const char* kUnknownResult = "LeaderboardTournamentScore received unknown ResultType!";

  // What the score needs of the layers after it: a custom-data value of the manager's current
  // document (empty when there is none), and the crediting of points to the current leaderboard.
  // The leaderboards install both; until then the document holds nothing and points wait.
  struct Links {
    std::function<std::string(DXLManager*, const std::string& key)> customDataText;
    std::function<void(LeaderboardTournamentScore& owner, std::int64_t points)> creditPoints;
  };
  static Links& links() {
    static Links value;
    return value;
  }

  explicit LeaderboardTournamentScore(LeaderboardTournamentScoreQFModule* module = nullptr) : module(module) {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
    bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
          dxl = e.Instance();
          if (scoreMultiplier == 0) LoadFromDXL();
        });
    bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
      if (e.manager != nullptr) dxl = e.manager;
      if (e.updateFromServer && scoreMultiplier == 0) LoadFromDXL();
    });
    bus.AddListener<DxlEventChannel::NewIdentity>(this, [this](DxlEventChannel::NewIdentity& e) {
      if (e.dxlManager != nullptr) dxl = e.dxlManager;
      QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
      scoreMultiplier = GetMultiplierFromDXL();
      latestScoreMultiplier = GetLastMultiplierFromDXL();
    });
    bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
        this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { AtTournamentRoundEnd(e); });
    bus.AddListener<TournamentChannel::TournamentStarted>(
        this, [this](TournamentChannel::TournamentStarted&) { tournamentScore = 0; });
    bus.AddListener<ApplicationChannel::ApplicationPaused>(this, [this](ApplicationChannel::ApplicationPaused&) {
      if (tournamentManager != nullptr && tournamentManager->tournamentStarted) {
        QFPlayerPrefs::SetPref(kAppClosedDuringGameKey, 1);
      }
    });
    bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](ApplicationChannel::ApplicationResumed&) {
      if (tournamentManager != nullptr && tournamentManager->tournamentStarted) {
        QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
      }
    });
    bus.AddListener<QuitScreenChannel::Quit>(this, [this](QuitScreenChannel::Quit& e) {
      if (e.isInTree) ResetAfterLoss();
    });
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardTournamentScore>>(this));
  }
  ~LeaderboardTournamentScore() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardTournamentScore>>();
  }
  LeaderboardTournamentScore(const LeaderboardTournamentScore&) = delete;
  LeaderboardTournamentScore& operator=(const LeaderboardTournamentScore&) = delete;

  std::int64_t GetTournamentScore() const { return tournamentScore; }
  int GetScoreMultiplier() const { return scoreMultiplier; }
  int GetLatestScoreMultiplier() const { return latestScoreMultiplier; }
  virtual int GetMultiplierValueForRoundWin() const { return Setting(&LeaderboardTournamentScoreQFModule::multiplier_round_win, 1); }
  int GetMultiplierBase() const { return Setting(&LeaderboardTournamentScoreQFModule::multiplier_base, 1); }
  int GetMultiplierRoundLose() const { return Setting(&LeaderboardTournamentScoreQFModule::multiplier_round_lose, 1); }
  int GetMinMultiplierForIap() const { return Setting(&LeaderboardTournamentScoreQFModule::min_multiplier_for_iap, 6); }
  static std::int64_t GetLocalUserScore(const IEndGameResult& result) { return result.GetLocalUserScore(); }
  // 0 before the tournament manager is known; 1 between tournaments.
  virtual int GetCurrentRound() const {
    if (tournamentManager == nullptr) return 0;
    ITournament* model = tournamentManager->tournamentModel;
    if (model != nullptr && model->GetRoundNumber() > 0) return model->GetRoundNumber();
    return 1;
  }

  void ResetTournamentScore() { tournamentScore = 0; }

  // A keep-multiplier purchase: the lost multiplier is back.
  void RestoreMultiplier() {
    scoreMultiplier = latestScoreMultiplier;
    latestScoreMultiplier = 0;
    UpdateMultiplierInDXL(scoreMultiplier, latestScoreMultiplier);
    EventBus::Instance().Publish(TournamentChannel::TournamentMultiplierRestored(scoreMultiplier));
  }
  // The keep-multiplier shop closed without a purchase.
  virtual void ResetLatestScoreMultiplier() {
    latestScoreMultiplier = 0;
    UpdateMultiplierInDXL(scoreMultiplier, latestScoreMultiplier);
  }

  // Development builds only; not mirrored.
  void AddDebugScore(std::int64_t points) {
    if (platform::Application::IsDebugBuild()) tournamentScore += points;
  }
  void AddDebugMultiplier(int n) {
    if (platform::Application::IsDebugBuild()) scoreMultiplier += n;
  }

  void UpdateMultiplierInDXL(int multiplier, int lastMultiplier) {
    IEventBus& bus = EventBus::Instance();
    bus.Publish(DxlEventChannel::CustomDataUpdated(kScoreMultiplierKey, std::to_string(multiplier), false));
    bus.Publish(DxlEventChannel::CustomDataUpdated(kLastScoreMultiplierKey, std::to_string(lastMultiplier), false));
  }

  DXLManager* dxl = nullptr;
  LeaderboardTournamentScoreQFModule* module = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  // 0: not loaded yet, so the next document loads it.
  int scoreMultiplier = 0;
  // The multiplier lost at the last reset; 0 when none waits to be restored.
  int latestScoreMultiplier = 0;
  std::int64_t tournamentScore = 0;

 private:
  int Setting(QFModuleProperty LeaderboardTournamentScoreQFModule::*property, int fallback) const {
    return module != nullptr ? (module->*property).AsInt() : fallback;
  }

  std::string CustomDataText(const char* key) const {
    if (dxl == nullptr || !links().customDataText) return {};
    return links().customDataText(dxl, key);
  }
  static bool ParseInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
  }

  // The lost one first, so an app left during a tournament may replace it.
  void LoadFromDXL() {
    latestScoreMultiplier = GetLastMultiplierFromDXL();
    scoreMultiplier = GetMultiplierFromDXL();
  }
  int GetMultiplierFromDXL() {
    int value = GetMultiplierBase();
    const std::string text = CustomDataText(kScoreMultiplierKey);
    int stored = 0;
    // A multiplier below 1 was never written: it is damage, and the base stands.
    if (!text.empty()) {
      if (ParseInt(text, stored) && stored >= 1) {
        value = stored;
      } else {
        Logger::Error("Unreadable " + std::string(kScoreMultiplierKey) + ": " + text);
      }
    }
    return CheckAppClosedDuringGame(value);
  }
  int GetLastMultiplierFromDXL() const {
    int stored = 0;
    return ParseInt(CustomDataText(kLastScoreMultiplierKey), stored) && stored > 0 ? stored : 0;
  }
  int CheckAppClosedDuringGame(int value) {
    if (QFPlayerPrefs::GetPref(kAppClosedDuringGameKey, 0) < 1) return value;
    Logger::Info("App closed during game and not returned, resetting multiplier!");
    latestScoreMultiplier = value;
    AddOldMultiplierToLeaderboard(value);
    QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
    const int base = GetMultiplierBase();
    // Mirrored at once: a restart before the next change must not bring the lost one back.
    UpdateMultiplierInDXL(base, latestScoreMultiplier);
    return base;
  }
  void AddOldMultiplierToLeaderboard(int old) {
    Logger::Info("Adding old multiplier " + std::to_string(old) + " to leaderboard!");
    if (links().creditPoints) links().creditPoints(*this, old);
  }

  void AtTournamentRoundEnd(const NavigationChannelTournament::TournamentRoundEnd& e) {
    if (e.WasPractice()) return;
    const IEndGameResult* result = e.result.get();
    if (result != nullptr && result->IsAnyWin()) {
      tournamentScore += GetLocalUserScore(*result) * scoreMultiplier;
      scoreMultiplier += GetMultiplierValueForRoundWin();
      UpdateMultiplierInDXL(scoreMultiplier, latestScoreMultiplier);
      QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
      return;
    }
    if (result != nullptr && !result->IsAnyLose()) {
      if (result->GetResult() != ResultType::Draw) throw InvalidOperationException(kUnknownResult);
      tournamentScore += GetLocalUserScore(*result) * scoreMultiplier;
      QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
      return;
    }
    ResetAfterLoss();
  }
  void ResetAfterLoss() {
    latestScoreMultiplier = scoreMultiplier;
    scoreMultiplier = GetMultiplierRoundLose();
    UpdateMultiplierInDXL(scoreMultiplier, latestScoreMultiplier);
    QFPlayerPrefs::DeletePref(kAppClosedDuringGameKey);
  }
};

inline void LeaderboardTournamentScoreQFModule::AtStartApp() {
  owned_.reset();
  ldbTournamentScore = nullptr;
  if (enabled.AsBool()) {
    owned_ = std::make_unique<LeaderboardTournamentScore>(this);
    ldbTournamentScore = owned_.get();
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
