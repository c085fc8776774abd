#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

class DBHelper;
class IEndGameResult;
class ITreeProgression;
class OpponentsTable;
class Player;
class PlayerMatch;
class PracticeGameModel;
class QuestQFModule;
class ShuffleManager;
class TournamentManagerQFModule;
class TournamentModel;
class UserManager;

// Runs the knockout tournament of the user and the opponents drawn from the opponent table: a
// won round moves the user up, a draw replays the round on a new deal, anything else ends it
// and starts the cooldown. Also runs the tutorial's practice match. Made by its module (two
// steps: construction, then Init) and alive until the app quits.
class TournamentManager : public BaseTournamentManager {
 public:
  static constexpr const char* kNoModuleMessage = "No TournamentManagerQFModule found!";
  static constexpr const char* kOpenBracketCommand = "Tournament/Open bracket";
  static constexpr const char* kNoUserMessage = "Cannot StartNewTournament userModel is null";
  static constexpr const char* kNoShuffleMessage = "Cannot StartNewTournament shuffleManager is null";
  static constexpr const char* kBadResultMessage = "Tournament manager received a bad EndGameResult, maybe is for another game?";
  static constexpr int kBracketOpponents = 7;
  // The round of the running tournament, kept on the disk from its start to its end: a run that
  // dies without ending it (killed, crashed, closed) leaves it, and the next start counts that
  // tournament as lost and says so on the first screen.
  static constexpr const char* kRunningRoundKey = "ppKeyTournamentRunningRound";
  // The tournament score's flag for a tournament left without coming back: kept set beside the
  // round, as a desktop run may end without the pause that sets it on a phone.
  static constexpr const char* kLeftDuringTournamentKey = "mult_app_closed_during_game";
  // Where the player learns at start that the last run's tournament was lost.
  static constexpr const char* kFirstScreenName = "MainMenuScreen";

  TournamentManager();
  ~TournamentManager() override;

  // Takes the module (raising kNoModuleMessage without one), registers the opponent table on
  // the database, listens and announces itself.
  void Init(TournamentManagerQFModule* tournamentModule, DBHelper* database);

  std::int64_t GetCooldown() override;
  std::shared_ptr<IEndGameResult> GetGameResult() override { return gameResult; }
  void StartNewTournament() override;
  virtual void StartPracticeMatch();
  void EndTournament(bool userWon, bool quitFromTree) override;
  IRoundPlayer* GetLocalPlayer() override;
  ITournament* GetPracticeGameModel() override;

  std::int64_t GetCooldownSecondsRemained();
  std::optional<std::int64_t> CooldownSecondsRemainedBetweenTournaments() override { return GetCooldownSecondsRemained(); }
  // Leaves no cooldown: the start time moves a full cooldown back.
  virtual void ResetCooldown();
  bool IsInTournamentRound() const;
  std::optional<bool> TournamentRoundInProgress() const override { return IsInTournamentRound(); }
  int GetTotalNumberOfRounds() const;
  std::shared_ptr<PlayerMatch> GetLastPlayedMatch() const { return lastPlayedMatch; }
  // The round in which the last run left its tournament unfinished; 0 when it left none.
  int GetCutShortRound() const { return cutShortRound_; }

  TournamentManagerQFModule* module = nullptr;
  QuestQFModule* questsV2Module = nullptr;
  std::unique_ptr<ITreeProgression> progression;
  std::shared_ptr<IEndGameResult> gameResult;
  std::shared_ptr<PlayerMatch> lastPlayedMatch;
  ShuffleManager* shuffleManager = nullptr;
  UserManager* userManager = nullptr;
  std::unique_ptr<PracticeGameModel> practiceModel;
  DBHelper* dbHelper = nullptr;
  std::unique_ptr<OpponentsTable> opponentsTable;

 private:
  void AtGameFinished(const std::shared_ptr<IEndGameResult>& result);
  void GoToNextRound();
  Player* RequireStartable() const;
  // The user and `opponents` drawn players, shuffled into bracket order; empty when the table
  // cannot fill the bracket.
  std::vector<Player*> DrawBracket(Player* user, int opponents);
  std::unique_ptr<ITreeProgression> MakeProgression(std::vector<Player*>& players) const;
  void StartCooldown();
  void KeepRunningRound();
  void ForgetRunningRound();
  // At start: a tournament the last run left unfinished is lost; the first screen tells it.
  void TakeCutShortTournament();

  std::unique_ptr<TournamentModel> tournament_;
  // The drawn opponents of the current tournament and of the practice match.
  std::vector<std::unique_ptr<Player>> opponents_;
  std::vector<std::unique_ptr<Player>> practiceOpponents_;
  // A round's end is handled once per StartGame.
  bool roundFinishHandled_ = false;
  int cutShortRound_ = 0;
  bool cutShortTold_ = false;
};

}  // namespace Quenfold
