#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/base/qf_model.h"
#include "orlun/orlun_leaderboard_run.h"
#include "round/shuffle_model.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

class DXLDocument;
class EndGameResultOrlun;
class IEndGameResult;
class OrlunScoreQFModule;
class OrlunTournamentModel;
class Player;
class PlayerStorageOrlunBase;
class ShuffleManager;

// The Orlun game's tournament manager: a fresh round model for every round, the result of each
// round applied to the run, and the score resets. Announced with
// StickyChannel::ProviderRequestAsync<BaseTournamentManager>, and to the leaderboards as
// IOrlunLeaderboardRun.
class OrlunTournamentManager : public BaseTournamentManager, public IOrlunLeaderboardRun {
 public:
  static constexpr const char* kOtherResultMessage =
      "Orlun Tournament manager received other GameResult, maybe is from another game?";

  OrlunTournamentManager();
  ~OrlunTournamentManager() override;

  void InitTournamentModels();
  void StartTournamentOrNextRound(ShuffleManager& shuffleManager);
  ShuffleModel GetCurrentShuffle() const;
  std::shared_ptr<IEndGameResult> GetGameResult() override;
  void AtGameStarted() { lastGameResult.reset(); }
  void AtGameFinished(const std::shared_ptr<IEndGameResult>& gameResult);
  void Reset();
  void ResetForHOF();
  void UpdateScoreLifetimeSum();
  void AtNewIdentity(const DXLDocument* newDocument);

  std::int64_t LeaderboardScore() override;
  bool InHallOfFame() override;
  void SetInHallOfFame(bool value) override;
  void ResetForHallOfFame() override;

  OrlunTournamentModel* modelAsOrlun() const { return modelAsOrlun_.get(); }

  // Makes the round model of a basement round, none outside the basement; the basement mode
  // installs it.
  static inline std::function<std::unique_ptr<OrlunTournamentModel>()> basementModelMaker;

  std::shared_ptr<EndGameResultOrlun> lastGameResult;
  const OrlunScoreQFModule* scoreModule = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  Player* localPlayer = nullptr;

 private:
  // The larger of the committed and running score, passed through the rule, becomes both.
  void ResetScore(std::int64_t (OrlunScoreQFModule::*rule)(std::int64_t) const);

  std::unique_ptr<OrlunTournamentModel> modelAsOrlun_;
};

}  // namespace Quenfold
