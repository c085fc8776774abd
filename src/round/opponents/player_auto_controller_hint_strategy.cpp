/*
 * Plays the opponent's hints in a coroutine while the public calls only steer it. Start launches
 * Play, which fetches a hint, waits a delay and hands the hint to the controller. Stop, Pause and
 * Resume just write state, and the loop reads it at the top of each pass, so a change takes effect
 * once the current wait or move is over. Controller calls take WaitCallback, directly or inside a
 * lambda; it raises isDoneWithCurrentCallback, the flag WaitForController polls. That flag has to
 * be cleared before the controller is called, or a callback made during the call would be lost.
 */
#include "round/opponents/player_auto_controller_hint_strategy.h"

#include <fmt/format.h>

#include "account/user_manager.h"
#include "classic_board/hints/hint_strategy.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/scene/engine.h"
#include "round/players/player.h"

namespace Quenfold {

using StrategyState = PlayerAutoControllerStrategyState;
using HintPowerUp::HintType;

namespace {
constexpr const char* kTimingNames[] = {"min_move", "max_move", "extra_fake_operations",
                                        "min_stuck_seconds", "min_start", "max_start"};
}  // namespace

PlayerAutoControllerHintStrategy::PlayerAutoControllerHintStrategy(
    IPlayerAutoController* controller, std::map<std::string, float> timings, HintPowerUp::HintStrategy* hints,
    std::int32_t magicCount, PlayerAILevelHelper::ScoreChances chancesForMagic, std::int32_t operationsCount)
    : minMaxTimings(std::move(timings)) {
  playerAutoController = controller;
  hintStrategy = hints;
  localMagic = magicCount;
  magicChances = std::move(chancesForMagic);
  nrOfOperationsToUseMagic = operationsCount;
  // Checking the six names here means Timing, which reads with at(), cannot throw for them in the
  // middle of a round.
  for (const char* name : kTimingNames)
    if (minMaxTimings.count(name) == 0) throw Exception(kMissingTimings);
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  // The lambda captures this, so whoever keeps a copy of WaitCallback may call it only while the
  // strategy exists.
  WaitCallback = [this] { isDoneWithCurrentCallback = true; };
}

PlayerAutoControllerHintStrategy::~PlayerAutoControllerHintStrategy() = default;

void PlayerAutoControllerHintStrategy::WrongState(const char* what) const {
  Logger::Info(std::string("PlayerAutoControllerHintStrategy ") + what + " but current state is " +
               PlayerAutoControllerStrategyStateName(state));
}

void PlayerAutoControllerHintStrategy::Start() {
  if (state != StrategyState::Stopped) return WrongState("Start");
  state = StrategyState::Playing;
  if (playRoutine_ != 0) StopRoutine(playRoutine_);
  playRoutine_ = StartRoutine(Play());
}

// The routine is not cut off here: Play sees Stopped on its next pass and still reports to the
// controller through Exit(true).
void PlayerAutoControllerHintStrategy::Stop() {
  if (state == StrategyState::Stopped) return WrongState("Stop");
  state = StrategyState::Stopped;
}

void PlayerAutoControllerHintStrategy::Pause() {
  if (state != StrategyState::Playing) return WrongState("Pause");
  state = StrategyState::Paused;
}

void PlayerAutoControllerHintStrategy::Resume() {
  if (state != StrategyState::Paused) return WrongState("Resume");
  state = StrategyState::Playing;
}

float PlayerAutoControllerHintStrategy::Now() const {
  return static_cast<float>(platform::Engine::Current().GetTime().TimeSinceStartPrecise());
}

float PlayerAutoControllerHintStrategy::MoveDelay() const {
  return platform::Random::Range(Timing("min_move"), Timing("max_move"));
}

// The lead is the user's score minus the opponent's: 500 against 300 gives 200, and the range
// holding 200 supplies the chance. Missing score data counts as 0. The loop has no break, so the
// last matching range wins, and a lead outside the ranges leaves the chance at 0.
MagicUsage PlayerAutoControllerHintStrategy::GetPlayerMagicUsage(bool ignoreChances) const {
  if (localMagic == 0) return {false, 0};
  std::int64_t userScore = 0;
  if (userManager != nullptr) {
    const Player* user = UserPlayerOf(*userManager);
    if (user->gameData) userScore = user->gameData->GetPlayerScore();
  }
  const Player* controlled = playerAutoController->GetPlayer();
  const std::int64_t own = controlled && controlled->gameData ? controlled->gameData->GetPlayerScore() : 0;
  const std::int64_t difference = userScore - own;
  std::int32_t chance = 0;
  for (const auto& [range, rangeChance] : magicChances)
    if (IntIsInRange(difference, range.first, range.second)) chance = rangeChance;
  if (ignoreChances) {
    Logger::Info("Ignoring Chance random - use magic - set to true forced.");
    return {true, chance};
  }
  const std::int32_t r = platform::Random::Range(0, 100);
  // With a chance of 30, a roll of 30 passes and 31 fails. The test for 0 is needed because a roll
  // of 0 would otherwise pass a chance of 0.
  return {r <= chance && chance != 0, chance};
}

// Returns normally on a timeout too, so callers go on without knowing whether the controller
// answered.
platform::Routine PlayerAutoControllerHintStrategy::WaitForController() {
  const float began = Now();
  while (!isDoneWithCurrentCallback) {
    if (Now() - began >= kCallbackTimeoutSeconds) {
      Logger::Error("AIHINT controller did not call back in time, going on");
      co_return;
    }
    Logger::Info("Waiting callback");
    co_await platform::NextFrame();
  }
}

// A played hint takes two operations, one for the fetch and one for the move. Counting from 0, the
// start makes it 1, the first fetch 2, the move 3 and the next fetch 4, so the magic test below
// sees 2, 4, 6 and so on. An interval of 10 is then first met at the fifth hint.
platform::Routine PlayerAutoControllerHintStrategy::Play() {
  timeStarted = Now();
  ++operationCount;
  co_await platform::Seconds(platform::Random::Range(Timing("min_start"), Timing("max_start")));
  for (;;) {
    if (state == StrategyState::Stopped) {
      co_await Exit(true);
      co_return;
    }
    // A hint already fetched is kept through the pause and played after Resume, which is noticed
    // when the running delay ends.
    if (state == StrategyState::Paused) {
      co_await platform::Seconds(MoveDelay());
      continue;
    }
    if (state != StrategyState::Playing)
      throw Exception(std::string("PlayerAutoControllerHintStrategy : unknown state ") +
                      PlayerAutoControllerStrategyStateName(state));
    if (!nextHintMove) {
      ++operationCount;
      nextHintMove = hintStrategy != nullptr ? hintStrategy->getAvailableHint() : nullptr;
      co_await platform::Seconds(MoveDelay());
      // Going back to the top rechecks state, so a stop or pause made during the delay holds back
      // the fetched move.
      if (nextHintMove) continue;
      co_await Exit(true);
      co_return;
    }
    if (nrOfOperationsToUseMagic != 0 && operationCount % nrOfOperationsToUseMagic == 0) {
      const MagicUsage usage = GetPlayerMagicUsage(testOverrideChangeRandomUseMagic);
      if (usage.CanUse) {
        --localMagic;
        Logger::Info("AI is using magic " + std::to_string(localMagic));
        isDoneWithCurrentCallback = false;
        // The count is copied because the callback may arrive after a timeout, when operationCount
        // has moved on. The charge is already spent by then, whether or not the magic succeeds.
        const std::int32_t at = operationCount;
        playerAutoController->UseMagicAtChance(usage.Probability, [this, at](bool success) {
          if (success) playerAutoController->AddMagicUsedAtMove(at);
          WaitCallback();
        });
        co_await WaitForController();
      } else {
        Logger::Info("AI will not use magic!");
      }
    }
    const HintPowerUp::Hint& hint = *nextHintMove;
    isDoneWithCurrentCallback = false;
    bool waits = true;
    switch (hint.GetHintType()) {
      case HintType::CardMove:
        oneCard_.assign(1, hint.cardToMove);
        playerAutoController->MoveCards(oneCard_, hint.pileSource, hint.pileDestination, WaitCallback);
        break;
      case HintType::DrawCard: playerAutoController->DrawCard(WaitCallback); break;
      case HintType::ResetDeck: playerAutoController->ResetDeck(false, WaitCallback); break;
      case HintType::Magic:
        // With a limit of 4, the first three such hints draw a card instead and the fourth ends
        // the play as stuck.
        if (++deckResetTriggeredCount >= deckResetMaxCount) {
          co_await Exit(true);
          co_return;
        }
        playerAutoController->DrawCard(WaitCallback);
        break;
      default:
        Logger::Error("AIHINT got hint type not implemented");
        // No controller call was made, so no callback will come and waiting would use up the whole
        // timeout.
        waits = false;
    }
    if (waits) co_await WaitForController();
    nextHintMove.reset();
    ++operationCount;
    co_await platform::Seconds(MoveDelay());
  }
}

// Unless stopped, the opponent lingers before giving up. A delay of 2 seconds with 3 extra
// operations waits 6; if 20 seconds have then passed and the minimum is 30, it waits 10 more. A
// stopped one reports at once. Exit does not write state itself, and Start is refused until state
// is Stopped.
platform::Routine PlayerAutoControllerHintStrategy::Exit(bool withStuck) {
  ++operationCount;
  if (state != StrategyState::Stopped) {
    co_await platform::Seconds(MoveDelay() * Timing("extra_fake_operations"));
    const float elapsed = Now() - timeStarted;
    if (elapsed < Timing("min_stuck_seconds")) co_await platform::Seconds(Timing("min_stuck_seconds") - elapsed);
  }
  Logger::Info(fmt::format("AIHINT Exit with stuck {} {} seconds {} operations {} cardsSentToFoundation",
                           withStuck ? "True" : "False", Now() - timeStarted, operationCount,
                           playerAutoController->GetCardsSentToFoundation()));
  isDoneWithCurrentCallback = false;
  playerAutoController->SetStuck(withStuck, WaitCallback);
  co_await WaitForController();
}

}  // namespace Quenfold
