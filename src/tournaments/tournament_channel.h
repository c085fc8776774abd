#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/bus/game_event.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

// Stand-in: the notices of the round start and results modals and of the bracket screen, and the
// multiplier notices the AI level rules hear and send, on the master bus; the tournaments grow the
// channel.
struct TournamentChannel : GameEvent {
  struct GameStartModalAnimationInStarted;
  struct GameStartModalAnimationOutStarted;
  struct StartGameModalCountdownTick;
  struct StartGameModalCountdownFinished;
  struct GameResultsModalAnimationInStarted;
  struct GameResultsModalAnimationOutStarted;
  struct GameResultsModalScoreAnimationStarted;
  struct GameStartModalAnimationExited;
  struct GameResultsModalKingBonusAnimationStarted;
  struct GameResultsModalFinished;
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

struct TournamentChannel::GameStartModalAnimationInStarted : TournamentChannel {};
struct TournamentChannel::GameStartModalAnimationOutStarted : TournamentChannel {};
struct TournamentChannel::StartGameModalCountdownTick : TournamentChannel {};
struct TournamentChannel::StartGameModalCountdownFinished : TournamentChannel {};
struct TournamentChannel::GameResultsModalAnimationInStarted : TournamentChannel {};
struct TournamentChannel::GameResultsModalAnimationOutStarted : TournamentChannel {};

// The results modal's score count-up starts.
struct TournamentChannel::GameResultsModalScoreAnimationStarted : TournamentChannel {
  explicit GameResultsModalScoreAnimationStarted(ResultType result) : resultType(result) {}
  ResultType resultType;
};

// The round start ribbon went away; the results modal's count-up reached the user's kings bonus.
struct TournamentChannel::GameStartModalAnimationExited : TournamentChannel {};
struct TournamentChannel::GameResultsModalKingBonusAnimationStarted : TournamentChannel {};

// The results modal's out-animation ended.
struct TournamentChannel::GameResultsModalFinished : TournamentChannel {
  explicit GameResultsModalFinished(std::shared_ptr<IEndGameResult> result) : gameResult(std::move(result)) {}
  std::shared_ptr<IEndGameResult> gameResult;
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
  bool userWon;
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
  TournamentStartOrigin origin;
};

// The screen after the practice round opened, and its start button was pressed.
struct TournamentChannel::AfterPracticeOpen : TournamentChannel {};
struct TournamentChannel::AfterPracticeStartTournament : TournamentChannel {};

}  // namespace Quenfold
