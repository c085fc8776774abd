#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "platform/frame/routine.h"
#include "round/i_player_auto_controller.h"
#include "round/player_auto_hint_strategy_options.h"
#include "round/players/player_ai_level_helper.h"

namespace Quenfold::BoardV2 {
class PlayerHelperController;
namespace Hint {
class Hint;
}
}  // namespace Quenfold::BoardV2

namespace Quenfold {

// The tuning of one opponent's engine, read when the engine is made.
struct PlayerAutoControllerBoardV2Options {
  std::map<std::string, float> minMaxTimings;
  PlayerAILevelHelper::ScoreChances magicChances;
  std::int32_t localMagic = 0;
  std::int32_t nrOfOperationsToUseMagic = 0;
  bool dynamicLevel = false;
  PlayerAILevelHelper::LevelTimings allLevelTimings;
  std::int32_t buffValue = 0;
  std::int32_t leadForApplyingBuff = 0;
  std::int32_t leadForRemovingBuff = 0;
  std::int32_t debuffValue = 0;
  std::int32_t leadForApplyingDebuff = 0;
  std::int32_t leadForRemovingDebuff = 0;
};

enum class PlayerAutoControllerBoardV2State : std::int32_t { Stopped = 0, Playing = 1, Paused = 2 };
enum class DynamicLevelState : std::int32_t { Debuffed = 0, Neutral = 1, Buffed = 2 };

// Plays a computer opponent's board of a head-to-head round like a person would: waits a time that
// depends on its level, takes the board's first hint, waits again and plays it through the move
// pipeline. Every so many operations it may use magic, likelier the further it trails the user.
// When no hint is left, or magic suggestions keep coming, it pretends for a while and then reports
// its board stuck. With the dynamic level on it plays stronger while trailing and weaker while leading.
//
// The user's board and its round data must exist when an engine is made.
class PlayerAutoControllerBoardV2 : public BoardV2::SolitaireBoardComponent,
                                    public BoardV2::IMoveCallbackListener,
                                    public IPlayerAutoController {
 public:
  static constexpr const char* kNotImplementedHintError = "AIHINT got hint type not implemented";
  static constexpr const char* kMissingLevelError = "AI level timings missing level, using max available!";
  static constexpr const char* kUnknownStateMessage = "PlayerAutoControllerBoardV2 : unknown state ";

  // Every magic attempt ignores the chance draw; debug commands set it.
  static inline bool testOverrideChangeRandomUseMagic = false;

  explicit PlayerAutoControllerBoardV2(BoardV2::SolitaireBoardModel* boardModel);
  ~PlayerAutoControllerBoardV2() override;

  void AttachListeners(BoardV2::MovePayload&) override {}

  // From Stopped only: starts the play routine.
  void Start() override;
  // The routine notices at its next step and reports the board stuck.
  void Stop() override;

  std::int32_t GetMagicUsed() const override { return magicUsed; }
  const std::vector<std::int32_t>& GetMoveMagicUsage() const override { return moveMagicUsage; }
  void AddMagicUsedAtMove(std::int32_t moveNumber) override { moveMagicUsage.push_back(moveNumber); }
  Player* GetPlayer() const override;
  std::int32_t GetCardsSentToFoundation() const override;

  // This engine plays through its board's own move pipeline: the classic board's hands, which a
  // strategy drives from outside, are not its to lend, and raise NotImplementedException.
  void Enable() override;
  void Disable() override;
  void MoveCards(const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile, Done callback) override;
  void MoveCards(std::int32_t toPileIndex, const CardList& cards, CardPileModel* fromPile, CardPileModel* toPile,
                 Done callback) override;
  void SetStuck(bool newStuckValue, Done callback) override;
  void ResetDeck(bool forceReset, Done callback) override;
  void UseMagicAtChance(std::int32_t chance, DoneWithResult callback) override;
  void DrawCard(Done callback) override;

  // The board player's real level, plus the round's and the dynamic modifier, clamped to the level
  // rules' bounds (the lower one wins when they cross).
  std::int32_t GetPlayerLevel(bool withTemporaryModifier, bool debugLogs);
  // Seconds before the next step: the level's fixed delays, or with the dynamic level those of
  // the level of this moment.
  float GetRandomMoveTime();
  MagicUsage GetPlayerMagicUsage(bool ignoreChances);
  // At every nrOfOperationsToUseMagic-th operation, with the chance of the score difference.
  bool TryToUseMagic();
  // The state after the latest score update of any board of the round.
  void GameScoresUpdated();

  void CustomRelease() override;

  std::unique_ptr<BoardV2::PlayerHelperController> playerHelperController;
  PlayerAILevelHelper aiHelper;
  PlayerAutoControllerBoardV2Options options;
  PlayerAutoControllerBoardV2State state = PlayerAutoControllerBoardV2State::Stopped;
  BoardV2::Hint::Hint* nextHintMove = nullptr;
  std::vector<std::int32_t> moveMagicUsage;
  float timeStarted = 0.0f;
  bool isGameStarted = false;
  std::int32_t operationCount = 0;
  std::int32_t magicUsed = 0;
  std::int32_t deckResetTriggeredCount = 0;
  std::int32_t deckResetMaxCount = 4;
  DynamicLevelState dynamicLevelState = DynamicLevelState::Neutral;
  std::int32_t dynamicAiLevelModifier = 0;
  BoardV2::SolitaireBoardModel* userBoard = nullptr;

 private:
  platform::Routine PlayRoutine();
  platform::Routine Exit(bool withStuck);
  // A draw of the draw pile's top card, a deck reset, or none when both piles are empty.
  BoardV2::Hint::Hint* ConvertMagicHintToDrawCardHint();
  void PlayHint(BoardV2::Hint::Hint* hint, bool& endPlay);
  BoardV2::SolitaireBoardModel* UserBoard() const;
  std::int32_t RoundModifier() const;
  bool BoardStillThere() const;
  void AtStartGame();
  void PublishLevel();

  bool listensToScores_ = false;
  platform::RoutineId routine_ = 0;
};

}  // namespace Quenfold
