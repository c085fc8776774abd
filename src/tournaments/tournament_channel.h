#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/tournament_tree_channel.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

class ITournament;

// The tournament's start and end, its cooldown, where a start came from, the round start and
// results modals' notices and the multiplier notices, on the master bus. None is sticky.
struct TournamentChannel : GameEvent {
  std::string channelName = "TournamentChannel";

  struct CooldownStarted;
  struct CooldownFinished;
  struct GameResultsModalFinished;
  struct GameResultsModalKingBonusAnimationStarted;
  struct GameStartModalAnimationExited;
  struct GameStartModalAnimationInStarted;
  struct GameStartModalAnimationOutStarted;
  struct StartGameModalCountdownTick;
  struct StartGameModalCountdownFinished;
  struct GameResultsModalAnimationInStarted;
  struct GameResultsModalAnimationOutStarted;
  struct GameResultsModalScoreAnimationStarted;
  struct TournamentTreeCupAnimationStarted;
  struct ShopHelpBubbleClicked;
  struct TournamentMultiplierRestored;
  struct AfterMultiplierRestoredAndParamsUpdated;
  struct TournamentStarted;
  struct TournamentEnded;
  struct SetCooldownStartTime;
  struct TournamentOriginChanged;
  struct AfterPracticeOpen;
  struct AfterPracticeStartTournament;
};

// The tournament cooldown counts from this Unix time.
struct TournamentChannel::SetCooldownStartTime : TournamentChannel {
  explicit SetCooldownStartTime(std::int64_t time) : timestamp(time) {}
  std::int64_t timestamp;
};

// The lose modal shows a running cooldown; the start buttons ended it.
struct TournamentChannel::CooldownStarted : TournamentChannel {
  std::string functionName = "CooldownStarted";
};
struct TournamentChannel::CooldownFinished : TournamentChannel {
  std::string functionName = "CooldownFinished";
};

// The round results view finished all its animations.
struct TournamentChannel::GameResultsModalFinished : TournamentChannel {
  explicit GameResultsModalFinished(std::shared_ptr<IEndGameResult> gameResult = nullptr) : result(std::move(gameResult)) {}
  std::string functionName = "GameResultsModalFinished";
  std::shared_ptr<IEndGameResult> result;
};

struct TournamentChannel::GameResultsModalKingBonusAnimationStarted : TournamentChannel {};
struct TournamentChannel::GameStartModalAnimationExited : TournamentChannel {};

struct TournamentChannel::GameStartModalAnimationInStarted : TournamentChannel {};
struct TournamentChannel::GameStartModalAnimationOutStarted : TournamentChannel {};
// The countdown's ticks travel as bracket-screen notices, though they sit here.
struct TournamentChannel::StartGameModalCountdownTick : TournamentTreeChannel {};
struct TournamentChannel::StartGameModalCountdownFinished : TournamentTreeChannel {};
struct TournamentChannel::GameResultsModalAnimationInStarted : TournamentChannel {};
struct TournamentChannel::GameResultsModalAnimationOutStarted : TournamentChannel {};

// The results modal's score count-up starts.
struct TournamentChannel::GameResultsModalScoreAnimationStarted : TournamentChannel {
  explicit GameResultsModalScoreAnimationStarted(ResultType result) : resultType(result) {}
  ResultType resultType;
};

struct TournamentChannel::TournamentTreeCupAnimationStarted : TournamentChannel {};

// A currency info bubble was touched or let go.
struct TournamentChannel::ShopHelpBubbleClicked : TournamentChannel {
  ShopHelpBubbleClicked(bool open, bool playSound) : open(open), playSound(playSound) {}
  bool open;
  bool playSound;
};

// A purchase restored the tournament score multiplier.
struct TournamentChannel::TournamentMultiplierRestored : TournamentChannel {
  explicit TournamentMultiplierRestored(int multiplier = 0) : currentMultiplier(multiplier) {}
  int currentMultiplier;
};

// The AI level was recomputed for a restored multiplier.
struct TournamentChannel::AfterMultiplierRestoredAndParamsUpdated : TournamentChannel {};

// A tournament (or an Orlun run) began.
struct TournamentChannel::TournamentStarted : TournamentChannel {
  explicit TournamentStarted(TournamentType type) : tournamentType(type) {}
  TournamentType tournamentType;
};

// A tournament (or an Orlun run) ended.
struct TournamentChannel::TournamentEnded : TournamentChannel {
  explicit TournamentEnded(bool won) : userWon(won) {}
  TournamentEnded(bool won, bool quitFromTree, ITournament* tournament)
      : userWon(won), tournamentModel(tournament), quitFromTree(quitFromTree) {}
  bool userWon;
  ITournament* tournamentModel = nullptr;
  // The user gave the tournament up from its bracket.
  bool quitFromTree = false;
};

// Where the current tournament round was started from.
enum class TournamentStartOrigin : std::int32_t {
  None = 0,
  MainMenu = 1,
  TournamentWin = 2,
  TournamentCooldownAfterLoss = 3,
  TournamentCooldown = 4,
  AfterPractice = 5,
  TournamentWithoutCooldown = 6,
  GPGQuest = 7,
  Leaderboard = 8,
  TournamentLost = 9,
};
struct TournamentChannel::TournamentOriginChanged : TournamentChannel {
  explicit TournamentOriginChanged(TournamentStartOrigin from) : origin(from) {}
  std::string functionName = "TournamentStartedFrom";
  TournamentStartOrigin origin;
};

// The screen after the practice round opened, and its start button was pressed.
struct TournamentChannel::AfterPracticeOpen : TournamentChannel {};
struct TournamentChannel::AfterPracticeStartTournament : TournamentChannel {};

}  // namespace Quenfold
