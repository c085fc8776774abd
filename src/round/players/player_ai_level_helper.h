#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

class AutoOpponentQFModule;
class Player;

// The AI level rules: bounds and default of a level, its changes after a round or a magic spend,
// the knockout rounds' modifiers, and the built-in timing and magic tables that remote settings pick
// by profile name. Values come from AutoOpponentQFModule (its defaults when the build lacks it).
class PlayerAILevelHelper : public QFModel {
 public:
  using TimingPair = std::pair<float, float>;  // [min, max] seconds between two moves
  using LevelTimings = std::map<std::int32_t, TimingPair>;
  // Inclusive score-difference range [low, high] and its chance in percent, in insertion order.
  using ScoreChances = std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>>;
  // Operation number and its base chance in percent.
  using LevelChances = std::vector<std::pair<std::int32_t, std::int32_t>>;

  static constexpr const char* kDefaultProfile = "default_mobile";

  // Replaces every delay of the timing map when present and not negative.
  std::optional<float> fixedDelayHintStrategy;

  std::int32_t maxLevel() const;
  std::int32_t minLevel() const;
  // Clamped to [minLevel, maxLevel]; the upper bound wins when the bounds cross.
  std::int32_t SanitizeLevel(std::int32_t newLevel) const;
  std::int32_t GetDefaultLevel() const;
  std::int32_t GetMinimumLevelForPayingStatus() const;
  std::int32_t GetMinimumLevelForMagic() const;

  static void UpdatePlayerRealLevelAtWon(Player& player);
  static void UpdatePlayerRealLevelAtWon4K(Player& player);
  static void UpdatePlayerRealLevelAtLose(Player& player);
  static void UpdatePlayerRealLevelAtLose4K(Player& player);
  static void UpdatePlayerRealLevelAtLose_Divide(Player& player);
  static void UpdatePlayerRealLevelAtUseMagic(Player& player);
  // Also publishes TournamentChannel.AfterMultiplierRestoredAndParamsUpdated, changed or not.
  static void UpdatePlayerRealLevelAtRestoreMultiplier(Player& player);
  // Sets the level and announces a change as PlayerPropertiesChannel.AiLevelPropertyUpdate.
  static void UpdatePlayerRealLevel(Player& player, std::int32_t newLevel);
  // The modifier of knockout round 1, 2 or 3; raises NotImplementedException for any other.
  static std::int32_t GetModifierForRound(std::int32_t round);

  // A new map from the default_params profile with this level's move delays.
  std::map<std::string, float> GetMinMaxTimingsHintStrategy(std::int32_t level) const;
  // Raises "Missing level move values for level <level>" for a level outside the table.
  TimingPair GetMinMaxMoveByLevel(std::int32_t level) const;
  const LevelTimings& GetTimingsForAllLevels() const;
  std::int32_t GetPlayerMagicCount() const;
  std::int32_t GetOperationsCountToUseMagic() const;
  const ScoreChances& GetChancesForScoreDifferenceToUseMagic() const;
  const LevelChances& GetChancesForLevelToUseMagic() const;
  // The parsed extra_magic_level_chance; none, with an error logged, when a part is no number.
  std::optional<std::vector<std::int32_t>> GetChancesForLevelToUseExtraMagic() const;

  // The chance of the last range holding the difference; 0 when none does.
  static std::int32_t GetChanceForScoreDifference(const ScoreChances& chances, std::int64_t difference);
  // Parses "100, 50" style lists: empty parts skipped, blanks around numbers allowed.
  static std::optional<std::vector<std::int32_t>> ParseIntArray(const std::string& text);

  // The build's module, or one holding the defaults when the build lacks it.
  static const AutoOpponentQFModule& Settings();
};

}  // namespace Quenfold
