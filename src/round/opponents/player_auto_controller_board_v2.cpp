/*
 * Plays an opponent's board as a coroutine that fetches a hint, waits, plays it and repeats until
 * no hint is left, magic hints reach their limit or the engine is stopped. Round events just
 * change state, which the routine reads at the head of its loop, so a pause or stop takes effect
 * between steps. Score updates feed a level modifier that GetPlayerLevel adds and
 * GetRandomMoveTime turns into delays. operationCount paces the magic attempts. CustomRelease has
 * to end the routine before it takes apart what the routine uses.
 */
#include "round/opponents/player_auto_controller_board_v2.h"

#include <algorithm>
#include <string>

#include "board/aids/magic_manager_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/player_helper/player_helper_controller.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/scene/engine.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/players/player_managers.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/players_score_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"

namespace Quenfold {

using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PlayerGameDataBoardV2;
using BoardV2::SolitaireBoardModel;
using BoardV2::Hint::Hint;
using HintType = HintPowerUp::HintType;
using State = PlayerAutoControllerBoardV2State;

namespace {

float Now() { return platform::Engine::Current().GetTime().TimeSinceStart(); }

// A name missing from the table reads as 0, which means no delay, or no pretended thinking time in
// Exit.
float Timing(const std::map<std::string, float>& timings, const char* name) {
  auto at = timings.find(name);
  return at == timings.end() ? 0.0f : at->second;
}

// Null if the board, its managers or the component is gone; BoardStillThere relies on this to
// notice a board that was taken down during a wait.
PlayerGameDataBoardV2* RoundData(const SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<PlayerGameDataBoardV2>() : nullptr;
}

std::int64_t ScoreOf(const SolitaireBoardModel* board) {
  auto* scorer = board && board->managers ? board->managers->GetComponent<PlayerScoreSDR1>() : nullptr;
  return scorer ? scorer->GetScore() : 0;
}

// A level the table lacks plays with the pair whose key is the table's size (its last level).
const PlayerAILevelHelper::TimingPair* TimingsAt(const PlayerAILevelHelper::LevelTimings& table, std::int32_t level) {
  auto at = table.find(level);
  if (at == table.end()) {
    Logger::Error(PlayerAutoControllerBoardV2::kMissingLevelError);
    at = table.find(static_cast<std::int32_t>(table.size()));
    // An empty table has size 0 and no key 0 either, so the result is null and GetRandomMoveTime
    // falls back to a delay of 0.
    if (at == table.end()) return nullptr;
  }
  return &at->second;
}

// Null when the board shares managers of another type; the dynamic level then gets no score
// updates and its modifier stays 0.
PlayersScoreManager* ScoresOf(const SolitaireBoardModel* board) {
  auto* shared = board ? dynamic_cast<BoardV2::MultipleSolitaireBoardManagers*>(board->sharedManagers) : nullptr;
  return shared ? shared->scoresManager.get() : nullptr;
}

const char* StateName(State state) {
  switch (state) {
    case State::Stopped: return "Stopped";
    case State::Playing: return "Playing";
    case State::Paused: return "Paused";
  }
  return "unknown";
}

}  // namespace

PlayerAutoControllerBoardV2::PlayerAutoControllerBoardV2(SolitaireBoardModel* boardModel)
    : SolitaireBoardComponent(boardModel) {
  playerHelperController = std::make_unique<BoardV2::PlayerHelperController>(boardModel);
  // options.dynamicLevel is still false at this point, so the starting level is the player's level
  // plus the round's modifier, clamped.
  std::int32_t level = GetPlayerLevel(true, true);
  // A raised max_level may reach past the timing table; such a level starts with the last level's delays.
  if (const auto& table = aiHelper.GetTimingsForAllLevels(); !table.contains(level)) {
    Logger::Error(kMissingLevelError);
    level = static_cast<std::int32_t>(table.size());
  }
  // This set also holds the start, stuck and pretended-thinking timings. They stay those of the
  // starting level even when the dynamic level changes the move delays later.
  options.minMaxTimings = aiHelper.GetMinMaxTimingsHintStrategy(level);
  options.magicChances = aiHelper.GetChancesForScoreDifferenceToUseMagic();
  options.localMagic = aiHelper.GetPlayerMagicCount();
  options.nrOfOperationsToUseMagic = aiHelper.GetOperationsCountToUseMagic();
  state = State::Stopped;
  const AutoOpponentQFModule& settings = PlayerAILevelHelper::Settings();
  options.dynamicLevel = settings.dynamic_ai_level.AsBool();
  Log("Dynamic level enabled = ", options.dynamicLevel ? "True" : "False");
  options.buffValue = settings.ai_level_buff.AsInt();
  options.leadForApplyingBuff = settings.lead_for_buff.AsInt();
  options.leadForRemovingBuff = settings.lead_for_remove_buff.AsInt();
  options.debuffValue = settings.ai_level_debuff.AsInt();
  options.leadForApplyingDebuff = settings.lead_for_debuff.AsInt();
  options.leadForRemovingDebuff = settings.lead_for_remove_debuff.AsInt();
  options.allLevelTimings = aiHelper.GetTimingsForAllLevels();

  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) {
    // Only a playing engine can be paused, and only a paused one resumed, so a pause and resume
    // after a stop cannot bring it back to Playing.
    if (isGameStarted && state == State::Playing) state = State::Paused;
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) {
    if (isGameStarted && state == State::Paused) state = State::Playing;
  });
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) {
    // The running routine sees Stopped at its next pass and leaves through Exit. The bus listeners
    // stay, so a later StartGame still reaches this engine.
    state = State::Stopped;
    isGameStarted = false;
  });
  // The debug tools and shops reach an opponent's engine through its player.
  if (auto* player = boardModel ? dynamic_cast<Player*>(boardModel->player) : nullptr; player && player->managers) {
    player->managers->playerAutoController = this;
  }
}

PlayerAutoControllerBoardV2::~PlayerAutoControllerBoardV2() = default;

void PlayerAutoControllerBoardV2::AtStartGame() {
  isGameStarted = true;
  // The flag prevents a second registration when StartGame comes again. If no score manager is
  // found it stays false, and the next StartGame tries once more.
  if (options.dynamicLevel && !listensToScores_) {
    if (PlayersScoreManager* scores = ScoresOf(myBoard)) {
      scores->AddOnScoreUpdated(this, [this] { GameScoresUpdated(); });
      listensToScores_ = true;
    }
  }
  Start();
}

void PlayerAutoControllerBoardV2::Start() {
  // A call while playing or paused is ignored, so a repeated StartGame does not put a second
  // routine on the same board.
  if (state != State::Stopped || !myBoard) return;
  state = State::Playing;
  // The id is kept so that CustomRelease can cancel the routine in the middle of a wait.
  routine_ = StartRoutine(PlayRoutine());
}

void PlayerAutoControllerBoardV2::Stop() { state = State::Stopped; }

// The running board is a fallback for when there is no game object; a game that has no user board
// gives null.
SolitaireBoardModel* PlayerAutoControllerBoardV2::UserBoard() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  return game ? game->GetUserBoard() : SolitaireBoardModel::RunningUserBoard();
}

// The modifier comes from the user's round data, not from this opponent's own.
std::int32_t PlayerAutoControllerBoardV2::RoundModifier() const {
  const PlayerGameDataBoardV2* data = RoundData(UserBoard());
  return data ? data->TemporaryModifier : 0;
}

std::int32_t PlayerAutoControllerBoardV2::GetPlayerLevel(bool withTemporaryModifier, bool debugLogs) {
  const std::int32_t base = myBoard && myBoard->player ? myBoard->player->GetLevel(false) : 0;
  std::int32_t value = base;
  const std::int32_t temporary = withTemporaryModifier ? RoundModifier() : 0;
  value += temporary;
  if (options.dynamicLevel) value += dynamicAiLevelModifier;
  const std::int32_t low = aiHelper.minLevel();
  const std::int32_t high = aiHelper.maxLevel();
  // The sum is clamped afresh on each call and not stored. With bounds 1 to 10, a base of 9 plus 2
  // gives 10, and once the modifier is gone the level is 9 again.
  value = std::max(low, std::min(value, high));
  if (debugLogs) {
    std::string line = "AI playerLevel: " + std::to_string(base);
    if (withTemporaryModifier) line += " temporaryModifier: " + std::to_string(temporary);
    if (options.dynamicLevel) line += " dynamicModifier: " + std::to_string(dynamicAiLevelModifier);
    line += " min: " + std::to_string(low) + " max: " + std::to_string(high) + " final value: " + std::to_string(value);
    Log(line);
    // Asking for the debug line also announces the level on the global bus, so frequent callers
    // such as GetRandomMoveTime pass false.
    PublishLevel();
  }
  return value;
}

// Sends the three parts separately and before clamping, so their sum can lie outside the level
// bounds.
void PlayerAutoControllerBoardV2::PublishLevel() {
  const std::int32_t base = myBoard && myBoard->player ? myBoard->player->GetLevel(false) : 0;
  DebugChannel::AILevel level(base, RoundModifier(), dynamicAiLevelModifier);
  EventBus::Instance().Publish(level);
}

float PlayerAutoControllerBoardV2::GetRandomMoveTime() {
  if (!options.dynamicLevel) {
    return platform::Random::Range(Timing(options.minMaxTimings, "min_move"), Timing(options.minMaxTimings, "max_move"));
  }
  // The level is looked up for each wait, so a modifier changed by a score update shows in the
  // next delay without restarting the routine.
  const PlayerAILevelHelper::TimingPair* pair = TimingsAt(options.allLevelTimings, GetPlayerLevel(true, false));
  return pair ? platform::Random::Range(pair->first, pair->second) : 0.0f;
}

platform::Routine PlayerAutoControllerBoardV2::PlayRoutine() {
  timeStarted = Now();
  ++operationCount;
  co_await platform::Seconds(platform::Random::Range(Timing(options.minMaxTimings, "min_start"),
                                                     Timing(options.minMaxTimings, "max_start")));
  for (;;) {
    // Each wait inside the loop leads back to this test before a hint is played, so a stop or
    // pause that arrives during a wait holds back the pending move.
    switch (state) {
      case State::Stopped:
        co_await Exit(true);
        co_return;
      case State::Paused:
        // A pause is polled: the routine sleeps one move time and looks again, so play can resume
        // up to one delay late. A hint already fetched is kept and played afterwards, and
        // operationCount stands still.
        co_await platform::Seconds(GetRandomMoveTime());
        continue;
      case State::Playing:
        break;
      default:
        throw Exception(std::string(kUnknownStateMessage) + StateName(state));
    }
    // Fetching and playing are separate passes. This one fetches and waits, then goes back to the
    // state test; the next one plays the hint.
    if (nextHintMove == nullptr) {
      ++operationCount;
      auto* hints = myBoard && myBoard->managers ? myBoard->managers->GetComponent<BoardV2::Hint::HintManager>() : nullptr;
      nextHintMove = hints && hints->strategy ? hints->strategy->GetAvailableHint() : nullptr;
      if (nextHintMove) nextHintMove->releaseAfterProcessing = true;
      // The wait also runs when no hint was found, so the opponent appears to think before it
      // gives up.
      co_await platform::Seconds(GetRandomMoveTime());
      if (nextHintMove) continue;
      co_await Exit(true);
      co_return;
    }
    // The result is not needed: the fetched hint is played whether or not magic was used.
    TryToUseMagic();
    bool endPlay = false;
    Hint* hint = nextHintMove;
    // Played or handed back: either way the pool has it again.
    nextHintMove = nullptr;
    PlayHint(hint, endPlay);
    if (endPlay) {
      co_await Exit(true);
      co_return;
    }
    // Keeps two moves out of the same frame even when the timings give a delay of 0.
    co_await platform::NextFrame();
    ++operationCount;
    co_await platform::Seconds(GetRandomMoveTime());
  }
}

// A hint handed to DoMove is not released here; the paths that do not hand it on release it
// themselves, so that it returns to its pool. endPlay is set only when magic hints reach their
// limit.
void PlayerAutoControllerBoardV2::PlayHint(Hint* hint, bool& endPlay) {
  switch (hint->type) {
    case HintType::CardMove:
    case HintType::DrawCard:
      playerHelperController->DoMove(hint, MovePayload::Source::PlayerInput);
      return;
    case HintType::ResetDeck:
      playerHelperController->ResetDeck(MovePayload::Source::PlayerInput, MovePayload::Type::DrawDeckReset);
      // The reset is played from the board itself; the hint would be lost to its pool otherwise.
      if (hint->releaseAfterProcessing) hint->ReleaseNow();
      return;
    case HintType::Magic: {
      ++deckResetTriggeredCount;
      // The count covers the whole life of the engine and ordinary moves do not set it back. With
      // the limit at 4, the first three magic hints become draws or resets and the fourth ends
      // play.
      if (deckResetTriggeredCount >= deckResetMaxCount) {
        if (hint->releaseAfterProcessing) hint->ReleaseNow();
        endPlay = true;
        return;
      }
      Hint* converted = ConvertMagicHintToDrawCardHint();
      if (hint->releaseAfterProcessing) hint->ReleaseNow();
      // With both piles empty nothing is played, yet the loop goes on and asks for a new hint. The
      // count has already risen, so repeated magic hints still reach the limit.
      if (converted) {
        converted->releaseAfterProcessing = true;
        playerHelperController->DoMove(converted, MovePayload::Source::PlayerInput);
      }
      return;
    }
  }
  Logger::Error(kNotImplementedHintError);
  if (hint->releaseAfterProcessing) hint->ReleaseNow();
}

Hint* PlayerAutoControllerBoardV2::ConvertMagicHintToDrawCardHint() {
  BoardV2::BoardState& boardState = *myBoard->boardController->boardState;
  if (boardState.GetDrawPileCardsCount() > 0) {
    return Hint::DrawHint(boardState.GetDrawPile().GetLastCard(), boardState.GetPile(Pile::Type::DeckDraw, 0),
                          boardState.GetPile(Pile::Type::DeckDiscard, 0));
  }
  if (boardState.GetDiscardPileCardsCount() > 0) return Hint::DeckResetHint();
  return nullptr;
}

bool PlayerAutoControllerBoardV2::BoardStillThere() const { return RoundData(myBoard) != nullptr; }

// A stopped engine skips both waits and marks the board at once. Otherwise it first pretends to
// think: a move time of 1.5 s with extra_fake_operations at 4 gives 6 s.
platform::Routine PlayerAutoControllerBoardV2::Exit(bool withStuck) {
  ++operationCount;
  if (state != State::Stopped) {
    co_await platform::Seconds(GetRandomMoveTime() * Timing(options.minMaxTimings, "extra_fake_operations"));
    // The board may be released while the routine sleeps, so this is checked after each wait
    // before going on.
    if (!BoardStillThere()) co_return;
    const float elapsed = Now() - timeStarted;
    const float minStuck = Timing(options.minMaxTimings, "min_stuck_seconds");
    // Keeps a quick failure from showing too early. If 20 s have passed since the routine started
    // and min_stuck_seconds is 30, it waits another 10 s.
    if (elapsed < minStuck) {
      co_await platform::Seconds(minStuck - elapsed);
      if (!BoardStillThere()) co_return;
    }
  }
  PlayerGameDataBoardV2* data = RoundData(myBoard);
  if (withStuck && data && !data->IsStuck()) {
    data->SetIsStuck(true);
    Log(std::to_string(operationCount) + " -> AI is stuck!");
  }
}

bool PlayerAutoControllerBoardV2::TryToUseMagic() {
  const std::int32_t every = options.nrOfOperationsToUseMagic;
  // Zero turns magic off and also avoids a division by zero. In the first run the count is even
  // here, since fetching and playing each add one: 2 at the first move, 4 at the second. A setting
  // of 10 therefore matches at the fifth move, a setting of 3 at counts 6 and 12.
  if (every == 0 || operationCount % every != 0) return false;
  const MagicUsage usage = GetPlayerMagicUsage(testOverrideChangeRandomUseMagic);
  if (Logging()) {
    Log(std::to_string(operationCount) + " -> AI TryToUseMagic canUse: " + (usage.CanUse ? "True" : "False") +
        " probability: " + std::to_string(usage.Probability));
  }
  auto* magic = myBoard && myBoard->managers ? myBoard->managers->GetComponent<BoardV2::MagicManagerBoardV2>() : nullptr;
  // The chance, the opponent's own supply and the board's magic manager must all agree; a refusal
  // leaves the counters untouched.
  if (!magic || !usage.CanUse || !magic->CanUseMagic()) return false;
  myBoard->ProcessMovePayload(*MovePayload::Magic());
  ++magicUsed;
  // This supply belongs to the engine; once it reaches 0, GetPlayerMagicUsage refuses further
  // magic, even with the chance override on.
  --options.localMagic;
  moveMagicUsage.push_back(operationCount);
  BoardChannel::MagicAtChanceActionEvent used(usage.Probability);
  EventBus::Instance().Publish(used);
  return true;
}

MagicUsage PlayerAutoControllerBoardV2::GetPlayerMagicUsage(bool ignoreChances) {
  if (options.localMagic == 0) return {false, 0};
  // Positive when the user is ahead, the opposite direction to the lead in GameScoresUpdated.
  const std::int64_t difference = ScoreOf(UserBoard()) - ScoreOf(myBoard);
  const std::int32_t chance = PlayerAILevelHelper::GetChanceForScoreDifference(options.magicChances, difference);
  if (ignoreChances) {
    Log("AI ignoring chance random - use magic - set to true forced.");
    return {true, chance};
  }
  const std::int32_t roll = platform::Random::Range(0, 100);
  // The comparison includes equality, so a chance of 30 accepts a roll of 30. Without the second
  // test a chance of 0 would still succeed on a roll of 0.
  return {roll <= chance && chance != 0, chance};
}

// Separate thresholds for entering and leaving a state keep the level from flickering around one
// score. Each update moves at most one step, so going from Buffed to Debuffed passes through
// Neutral and takes two updates.
void PlayerAutoControllerBoardV2::GameScoresUpdated() {
  if (!userBoard) userBoard = UserBoard();
  PlayersScoreManager* scores = ScoresOf(myBoard);
  if (!scores) return;
  const int lead = scores->GetScoreDifference(myBoard, userBoard);
  DynamicLevelState next = dynamicLevelState;
  switch (dynamicLevelState) {
    case DynamicLevelState::Neutral:
      if (lead >= options.leadForApplyingDebuff) {
        // With 500 to apply and 100 to remove, a lead of 500 debuffs the opponent, 300 keeps it
        // so, and 100 returns it to Neutral.
        next = DynamicLevelState::Debuffed;
      } else if (lead <= -options.leadForApplyingBuff) {
        // The applying threshold is negated here, while the removing one is compared as it stands.
        // With 500 and -100, a lead of -500 buffs, -300 keeps the buff and -100 ends it.
        next = DynamicLevelState::Buffed;
      }
      break;
    case DynamicLevelState::Buffed:
      if (lead >= options.leadForRemovingBuff) next = DynamicLevelState::Neutral;
      break;
    case DynamicLevelState::Debuffed:
      if (lead <= options.leadForRemovingDebuff) next = DynamicLevelState::Neutral;
      break;
  }
  if (next == dynamicLevelState) return;
  dynamicLevelState = next;
  // The modifier is replaced, not added to, so repeated changes do not pile up. debuffValue is
  // used with its own sign and lowers the level only if it is negative.
  dynamicAiLevelModifier = next == DynamicLevelState::Buffed     ? options.buffValue
                           : next == DynamicLevelState::Debuffed ? options.debuffValue
                                                                 : 0;
  Log("Dynamic ai level=" + std::to_string(dynamicAiLevelModifier) + " score diff=" + std::to_string(lead));
  PublishLevel();
}

// The score listener goes first, since finding its manager needs the board. The routine is stopped
// before the helper is destroyed, because PlayHint uses the helper. myBoard must still be valid
// during this call.
void PlayerAutoControllerBoardV2::CustomRelease() {
  if (listensToScores_) {
    if (PlayersScoreManager* scores = ScoresOf(myBoard)) scores->RemoveOnScoreUpdated(this);
    listensToScores_ = false;
  }
  // No step of a released board's engine may run.
  if (routine_ != 0) StopRoutine(routine_);
  routine_ = 0;
  state = State::Stopped;
  if (playerHelperController) playerHelperController->Release();
  playerHelperController.reset();
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  // The player's pointer is cleared only if it still names this engine, so another one registered
  // since then stays reachable.
  if (auto* player = myBoard ? dynamic_cast<Player*>(myBoard->player) : nullptr;
      player && player->managers && player->managers->playerAutoController == this) {
    player->managers->playerAutoController = nullptr;
  }
  // A hint that was fetched but not yet played is still held here and has to go back to its pool.
  if (nextHintMove && nextHintMove->releaseAfterProcessing) nextHintMove->ReleaseNow();
  nextHintMove = nullptr;
}

Player* PlayerAutoControllerBoardV2::GetPlayer() const {
  return myBoard ? dynamic_cast<Player*>(myBoard->player) : nullptr;
}

// Counts the cards lying on the foundations now, so a card taken back lowers the result, unlike
// the running counter of PlayerAutoController.
std::int32_t PlayerAutoControllerBoardV2::GetCardsSentToFoundation() const {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return 0;
  std::int32_t sent = 0;
  for (const BoardV2::PilePtr& foundation : myBoard->boardController->boardState->GetFoundations()) sent += foundation->Count();
  return sent;
}

void PlayerAutoControllerBoardV2::Enable() { throw NotImplementedException(); }
void PlayerAutoControllerBoardV2::Disable() { throw NotImplementedException(); }
void PlayerAutoControllerBoardV2::MoveCards(const CardList&, CardPileModel*, CardPileModel*, Done) {
  throw NotImplementedException();
}
void PlayerAutoControllerBoardV2::MoveCards(std::int32_t, const CardList&, CardPileModel*, CardPileModel*, Done) {
  throw NotImplementedException();
}
void PlayerAutoControllerBoardV2::SetStuck(bool, Done) { throw NotImplementedException(); }
void PlayerAutoControllerBoardV2::ResetDeck(bool, Done) { throw NotImplementedException(); }
void PlayerAutoControllerBoardV2::UseMagicAtChance(std::int32_t, DoneWithResult) { throw NotImplementedException(); }
void PlayerAutoControllerBoardV2::DrawCard(Done) { throw NotImplementedException(); }

}  // namespace Quenfold
