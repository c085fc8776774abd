/*
 * Turns settings into AI levels, move delays and magic chances. The methods for game results and
 * spends compute a candidate level, then hand it to UpdatePlayerRealLevel, which stores it and
 * publishes an event only when the stored level differs. The bounds are a separate step:
 * SanitizeLevel applies them to the value it is given, and the change methods here do not call it.
 * Named tables are read through Profile, so an unknown profile name costs a log line and falls
 * back to the default entry. Settings are looked up on each call, and the only state the helper
 * itself declares is the optional fixed delay.
 */
#include "round/players/player_ai_level_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/magic/magic_manager.h"
#include "round/levels/module_settings.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

namespace {

using TimingMap = std::map<std::string, float>;

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. The two move values are only a base: GetMinMaxTimingsHintStrategy overwrites them
// with the level's own pair.
const std::map<std::string, TimingMap>& DefaultParams() {
  static const std::map<std::string, TimingMap> table{
      {PlayerAILevelHelper::kDefaultProfile,
       {{"min_move", 0.37f},
        {"max_move", 0.37f},
        {"min_start", 1.0f},
        {"max_start", 1.0f},
        {"extra_fake_operations", 75.0f},
        {"min_stuck_seconds", 90.0f}}}};
  return table;
}

// The keys run from 1 to 65 without a gap, and a higher level moves faster: level 1 waits 2.59 to
// 2.92 seconds, level 65 waits 0.14 to 0.16. GetMinMaxMoveByLevel looks up exact keys and does not
// interpolate, so a gap in a new profile would make it throw.
const std::map<std::string, PlayerAILevelHelper::LevelTimings>& LevelTimingTables() {
  static const std::map<std::string, PlayerAILevelHelper::LevelTimings> table{
      {PlayerAILevelHelper::kDefaultProfile,
       {{1, {2.59f, 2.92f}},  {2, {2.47f, 2.79f}},  {3, {2.36f, 2.66f}},  {4, {2.26f, 2.54f}},
        {5, {2.15f, 2.43f}},  {6, {2.06f, 2.32f}},  {7, {1.96f, 2.22f}},  {8, {1.88f, 2.12f}},
        {9, {1.8f, 2.02f}},   {10, {1.71f, 1.93f}}, {11, {1.64f, 1.84f}}, {12, {1.56f, 1.76f}},
        {13, {1.49f, 1.69f}}, {14, {1.43f, 1.61f}}, {15, {1.36f, 1.54f}}, {16, {1.3f, 1.46f}},
        {17, {1.24f, 1.4f}},  {18, {1.18f, 1.34f}}, {19, {1.13f, 1.27f}}, {20, {1.08f, 1.22f}},
        {21, {1.03f, 1.17f}}, {22, {0.99f, 1.11f}}, {23, {0.94f, 1.06f}}, {24, {0.9f, 1.02f}},
        {25, {0.86f, 0.98f}}, {26, {0.83f, 0.93f}}, {27, {0.79f, 0.89f}}, {28, {0.75f, 0.85f}},
        {29, {0.71f, 0.81f}}, {30, {0.69f, 0.77f}}, {31, {0.66f, 0.74f}}, {32, {0.63f, 0.71f}},
        {33, {0.6f, 0.68f}},  {34, {0.57f, 0.65f}}, {35, {0.55f, 0.61f}}, {36, {0.52f, 0.58f}},
        {37, {0.5f, 0.56f}},  {38, {0.48f, 0.54f}}, {39, {0.46f, 0.52f}}, {40, {0.44f, 0.5f}},
        {41, {0.42f, 0.48f}}, {42, {0.4f, 0.46f}},  {43, {0.39f, 0.43f}}, {44, {0.37f, 0.41f}},
        {45, {0.35f, 0.39f}}, {46, {0.33f, 0.37f}}, {47, {0.31f, 0.35f}}, {48, {0.3f, 0.34f}},
        {49, {0.29f, 0.33f}}, {50, {0.28f, 0.32f}}, {51, {0.27f, 0.31f}}, {52, {0.26f, 0.3f}},
        {53, {0.25f, 0.29f}}, {54, {0.24f, 0.28f}}, {55, {0.24f, 0.27f}}, {56, {0.23f, 0.25f}},
        {57, {0.22f, 0.24f}}, {58, {0.21f, 0.23f}}, {59, {0.2f, 0.22f}},  {60, {0.19f, 0.21f}},
        {61, {0.18f, 0.2f}},  {62, {0.17f, 0.19f}}, {63, {0.16f, 0.18f}}, {64, {0.15f, 0.17f}},
        {65, {0.14f, 0.16f}}}}};
  return table;
}

// The ranges touch without overlapping, so a difference of 14 gives 15 percent, 15 gives 25 and 25
// gives 35. Below 5 no range matches, and GetChanceForScoreDifference returns 0.
const std::map<std::string, PlayerAILevelHelper::ScoreChances>& ScoreChanceTables() {
  static const std::map<std::string, PlayerAILevelHelper::ScoreChances> table{
      {PlayerAILevelHelper::kDefaultProfile,
       {{{5, 14}, 15}, {{15, 24}, 25}, {{25, std::numeric_limits<std::int32_t>::max()}, 35}}}};
  return table;
}

const std::map<std::string, PlayerAILevelHelper::LevelChances>& LevelChanceTables() {
  static const std::map<std::string, PlayerAILevelHelper::LevelChances> table{
      {PlayerAILevelHelper::kDefaultProfile, {{1, 0}, {50, 100}, {100, 140}}}};
  return table;
}

// The profile named by the setting; an unknown name logs the message and the default profile is used.
template <class Table>
const typename Table::mapped_type& Profile(const Table& table, const std::string& name, std::string_view message) {
  // The fallback is dereferenced without a second check, so each table passed here must hold a
  // kDefaultProfile entry. The result refers into the table, which must therefore outlive it; the
  // static tables above do.
  auto it = table.find(name);
  if (it == table.end()) {
    Logger::Error(std::string(message) + name);
    it = table.find(PlayerAILevelHelper::kDefaultProfile);
  }
  return it->second;
}

// A level computed in floating point, as an int without undefined conversion.
std::int32_t ToLevel(double value) {
  // NaN has to be caught first: clamp would pass it through, and converting it to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  value = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                     static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  // The conversion drops the fraction toward zero, so 3.9 becomes 3 and -3.9 becomes -3. A caller
  // that wants rounding down must floor first, as the divide rule does.
  return static_cast<std::int32_t>(value);
}

// Adding in double holds every sum of two 32-bit values exactly, and ToLevel then saturates it.
// For example, 2147483647 plus 5 stays 2147483647, where an int addition would overflow.
std::int32_t Add(std::int32_t level, std::int32_t change) {
  return ToLevel(static_cast<double>(level) + static_cast<double>(change));
}

}  // namespace

const AutoOpponentQFModule& PlayerAILevelHelper::Settings() { return ModuleSettings<AutoOpponentQFModule>(); }

// This must not depend on the minimum level, because GetMinimumLevelForPayingStatus calls it to
// check its own result.
std::int32_t PlayerAILevelHelper::maxLevel() const {
  const AutoOpponentQFModule& defaults = ModuleDefaults<AutoOpponentQFModule>();
  const std::int32_t configured = Settings().max_level.AsInt();
  // Levels above the timing table are allowed: the opponents play them with the last level's delays.
  if (configured < 1) {
    Logger::Error("max_level " + std::to_string(configured) + " is below the first level, using default value!");
    return defaults.max_level.AsInt();
  }
  return configured;
}

// The two parts add up: a magic increase of 3 on a paying-status minimum of 10 gives 13. Only the
// paying-status part is checked against maxLevel, so the sum can still pass it; SanitizeLevel
// settles that case.
std::int32_t PlayerAILevelHelper::minLevel() const {
  return GetMinimumLevelForMagic() + GetMinimumLevelForPayingStatus();
}

// The nested min and max stay defined when the minimum exceeds the maximum, which std::clamp does
// not allow. With bounds 5 and 65, a level of 80 becomes 65 and 2 becomes 5.
std::int32_t PlayerAILevelHelper::SanitizeLevel(std::int32_t newLevel) const {
  return std::min(maxLevel(), std::max(minLevel(), newLevel));
}

std::int32_t PlayerAILevelHelper::GetDefaultLevel() const { return Settings().default_level.AsInt(); }

std::int32_t PlayerAILevelHelper::GetMinimumLevelForPayingStatus() const {
  const AutoOpponentQFModule& defaults = ModuleDefaults<AutoOpponentQFModule>();
  const AutoOpponentQFModule& settings = Settings();
  // The general min_level is the starting value, so it also applies when the per-status switch is
  // off or the paying status is unknown.
  std::int32_t minimum = settings.min_level.AsInt();
  if (settings.min_level_per_paying_status.AsBool()) {
    switch (UserManager::Instance().UserPayingStatus()) {
      case PayingStatus::nonPayer: minimum = settings.min_level_non_payer.AsInt(); break;
      case PayingStatus::regular: minimum = settings.min_level_regular.AsInt(); break;
      case PayingStatus::dolphin: minimum = settings.min_level_dolphin.AsInt(); break;
      case PayingStatus::whale: minimum = settings.min_level_whale.AsInt(); break;
      default:
        Logger::Error("min_level_per_paying_status split test enabled , but unknown paying status, using default value!");
        break;
    }
  }
  // A lower bound at or above the upper one would pin every player to one level.
  if (minimum >= maxLevel()) {
    Logger::Error("minimum level " + std::to_string(minimum) + " is not below max_level, using default value!");
    return defaults.min_level.AsInt();
  }
  return minimum;
}

std::int32_t PlayerAILevelHelper::GetMinimumLevelForMagic() const {
  const AutoOpponentQFModule& settings = Settings();
  if (!settings.dynamic_level_magic_based_enabled.AsBool()) return 0;
  // The keeper answers at once when it has announced itself; nothing is kept past this call.
  MagicManager* keeper = nullptr;
  IEventBus& bus = EventBus::Instance();
  // The handler writes to a local variable by reference, so it only works for an answer given
  // before this method returns. A later answer counts as a missing manager.
  bus.AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      static_cast<const void*>(this),
      [&keeper](StickyChannel::ProviderRequestAsync<MagicManager>& e) { keeper = e.Instance(); });
  // The listener must go before the method returns, since it would otherwise keep a reference to a
  // dead local.
  bus.RemoveAllListeners<StickyChannel::ProviderRequestAsync<MagicManager>>(static_cast<const void*>(this));
  if (keeper == nullptr) {
    Logger::Warn("Missing magic manager, using default value!");
    return 0;
  }
  // The comparison is strict: with a threshold of 100, a balance of 100 adds nothing and 101 adds
  // the configured increase.
  return keeper->GetAvailableCurrency() > settings.dynamic_level_magic_based_min_value.AsInt()
             ? settings.dynamic_level_magic_based_level_increase.AsInt()
             : 0;
}

// The candidate starts from the raw _level field, and the configured change is added as it stands,
// so a negative modifier lowers the level.
void PlayerAILevelHelper::UpdatePlayerRealLevelAtWon(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().win_modifier.AsInt()));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtWon4K(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().win_4k_modifier.AsInt()));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtLose(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().lose_modifier.AsInt()));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtLose4K(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().lose_4k_modifier.AsInt()));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtLose_Divide(Player& player) {
  const AutoOpponentQFModule& defaults = ModuleDefaults<AutoOpponentQFModule>();
  float divisor = Settings().lose_modifier_divide_by.AsFloat();
  // Written as a negated comparison so that NaN is rejected along with zero and negative divisors.
  // An infinite divisor is refused too, because it would bring every level to 0.
  if (!(divisor > 0.0f) || std::isinf(divisor)) {
    Logger::Error("lose_modifier_divide_by must be positive, using default value!");
    divisor = defaults.lose_modifier_divide_by.AsFloat();
  }
  // Rounds down, not toward zero: level 7 divided by 2 gives 3, and level -7 gives -4.
  const float divided = std::floor(static_cast<float>(player._level) / divisor);
  UpdatePlayerRealLevel(player, ToLevel(divided));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtUseMagic(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().use_magic_modifier.AsInt()));
}

void PlayerAILevelHelper::UpdatePlayerRealLevelAtRestoreMultiplier(Player& player) {
  UpdatePlayerRealLevel(player, Add(player._level, Settings().keep_multiplier_modifier.AsInt()));
  // Published after the level change, so a subscriber that reads the player finds the new level
  // already set.
  EventBus::Instance().Publish(TournamentChannel::AfterMultiplierRestoredAndParamsUpdated());
}

void PlayerAILevelHelper::UpdatePlayerRealLevel(Player& player, std::int32_t newLevel) {
  const std::int32_t oldLevel = player.GetLevel(false);
  player.SetLevel(newLevel, false);
  // The level is read back instead of trusting newLevel, so both the comparison and the event use
  // what the player actually reports after the set.
  if (player.GetLevel(false) != oldLevel) {
    EventBus::Instance().Publish(PlayerPropertiesChannel::AiLevelPropertyUpdate(player.GetLevel(false)));
  }
}

std::int32_t PlayerAILevelHelper::GetModifierForRound(std::int32_t round) {
  const AutoOpponentQFModule& settings = Settings();
  switch (round) {
    case 1: return settings.ai_level_modifier_round_1.AsInt();
    case 2: return settings.ai_level_modifier_round_2.AsInt();
    case 3: return settings.ai_level_modifier_round_3.AsInt();
    // An unsupported round throws instead of returning 0, which would look like a valid modifier.
    default: throw NotImplementedException("No AI level modifier for round " + std::to_string(round));
  }
}

std::map<std::string, float> PlayerAILevelHelper::GetMinMaxTimingsHintStrategy(std::int32_t level) const {
  // The profile is copied, so the changes below never reach the shared static table.
  TimingMap timings = Profile(DefaultParams(), Settings().hint_strategy_default_params.AsString(),
                              "hint_strategy_default_params in build is not implemented ");
  // The lookup runs even when a fixed delay will replace its result, so a level outside the table
  // throws in both cases. Level 10 yields 1.71 and 1.93, while the start delays keep the profile's
  // 1.0.
  const TimingPair move = GetMinMaxMoveByLevel(level);
  timings["min_move"] = move.first;
  timings["max_move"] = move.second;
  // Zero is a valid fixed delay; a negative one counts as not set. Only the four start and move
  // entries are replaced: with 0.5 they all become 0.5, while min_stuck_seconds stays 90.
  if (fixedDelayHintStrategy && *fixedDelayHintStrategy >= 0.0f) {
    Log("overwrite timings", *fixedDelayHintStrategy);
    for (const char* name : {"max_start", "min_start", "max_move", "min_move"}) timings[name] = *fixedDelayHintStrategy;
  }
  return timings;
}

PlayerAILevelHelper::TimingPair PlayerAILevelHelper::GetMinMaxMoveByLevel(std::int32_t level) const {
  const LevelTimings& timings = GetTimingsForAllLevels();
  auto it = timings.find(level);
  if (it == timings.end()) throw Exception("Missing level move values for level " + std::to_string(level));
  return it->second;
}

const PlayerAILevelHelper::LevelTimings& PlayerAILevelHelper::GetTimingsForAllLevels() const {
  return Profile(LevelTimingTables(), Settings().hint_strategy_level_timings.AsString(),
                 "hint_strategy_level_timings in build is not implemented ");
}

std::int32_t PlayerAILevelHelper::GetPlayerMagicCount() const { return Settings().hint_strategy_magic_quantity.AsInt(); }

std::int32_t PlayerAILevelHelper::GetOperationsCountToUseMagic() const {
  return Settings().hint_strategy_magic_operations.AsInt();
}

const PlayerAILevelHelper::ScoreChances& PlayerAILevelHelper::GetChancesForScoreDifferenceToUseMagic() const {
  return Profile(ScoreChanceTables(), Settings().hint_strategy_chance_score.AsString(),
                 "hint_strategy_chance_score in build is not implemented ");
}

// Unlike the score chances, this profile name comes from SinglePlayerHelperQFModule, so the two
// tables can be switched independently.
const PlayerAILevelHelper::LevelChances& PlayerAILevelHelper::GetChancesForLevelToUseMagic() const {
  return Profile(LevelChanceTables(), ModuleSettings<SinglePlayerHelperQFModule>().level_chance.AsString(),
                 "level_chance in build is not implemented ");
}

// An empty setting gives a present but empty list, which callers must tell apart from no value,
// the sign of a malformed setting.
std::optional<std::vector<std::int32_t>> PlayerAILevelHelper::GetChancesForLevelToUseExtraMagic() const {
  return ParseIntArray(ModuleSettings<SinglePlayerHelperQFModule>().extra_magic_level_chance.AsString());
}

std::int32_t PlayerAILevelHelper::GetChanceForScoreDifference(const ScoreChances& chances, std::int64_t difference) {
  std::int32_t chance = 0;
  for (const auto& [range, value] : chances) {
    // The loop goes on after a match, so in a table with overlapping ranges the later entry wins.
    if (difference >= range.first && difference <= range.second) chance = value;
  }
  return chance;
}

std::optional<std::vector<std::int32_t>> PlayerAILevelHelper::ParseIntArray(const std::string& text) {
  std::vector<std::int32_t> out;
  std::size_t start = 0;
  // Equality is let through on purpose: for "5," the second pass starts at 2, the text's size,
  // where substr is still valid and yields an empty part. An empty text also makes one such pass
  // and returns an empty list.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Only a part of zero length is skipped, so "1,,2" gives 1 and 2. A part made of blanks still
    // goes to the parser.
    if (!part.empty()) {
      std::optional<std::int32_t> value = InvariantText::ParseInt32(part);
      if (!value) {
        Logger::Error("Could not parse {" + text + "} as int array! Input string was not in a correct format.");
        // One bad part discards the numbers already read, so a caller never gets a shortened list.
        return std::nullopt;
      }
      out.push_back(*value);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace Quenfold
