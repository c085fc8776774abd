/*
 * Defines the conditions an achievement can test and the rules for judging a new value against
 * them. A constant table ties each condition to its names, ordering and list position, and the
 * other lookups go through Info() to read it. The ordering then decides the starting value, the
 * direction of comparison and whether numbers or a yes/no flag are accepted. Using the wrong kind
 * of value throws instead of being quietly ignored.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/exceptions.h"

namespace Quenfold {

// What an achievement counts; statistics report their changes under these. Each value is the one
// shared condition of its kind, so conditions compare by value.
enum class AchievementCondition {
  // The enumerators' integers are not the numbers in kTable: RoundsPlayed is 0 here and has value
  // 10 there. Go through Info() rather than casting.
  RoundsPlayed,
  TotalFloors,
  ScoreMultiplier,
  MagicUsed,
  UndoUsed,
  GaveUp,
  UnlockedItems,
  LifetimeScore,
  HighestScore,
  ReachFloor,
  RankReached,
  DaysPlayed,
  LoggedInFacebook,
  BasementFloor,
  ReshuffleUsed,
};

// How a statistic moves toward its goal: a yes/no flag, growing, or falling (a rank, 1 best).
enum class AchievementConditionOrdering : std::int32_t { None = 0, Ascending = 1, Descending = 2 };

// Supplies the ordering's name for the exception messages below; a number cast from outside the
// enum gives "Unknown".
inline const char* ToString(AchievementConditionOrdering ordering) {
  switch (ordering) {
    case AchievementConditionOrdering::None: return "None";
    case AchievementConditionOrdering::Ascending: return "Ascending";
    case AchievementConditionOrdering::Descending: return "Descending";
  }
  return "Unknown";
}

// One condition's fixed facts: its number, stored name, two-letter cloud name, ordering and
// place in the lists.
struct AchievementConditionInfo {
  AchievementCondition condition;
  int value;
  // GetEnum matches this text exactly, so changing it stops existing sheet rows from finding their
  // condition.
  const char* name;
  // Becomes the prefix of Achievement::shortId(), so it must stay unique and unchanged for ids
  // already kept to match.
  const char* shortName;
  AchievementConditionOrdering ordering;
  // Position in All(), counted from 0 without repeats; it is independent of the row order in the
  // table.
  int sourceIndex;
};

namespace AchievementConditions {

using C = AchievementCondition;
using O = AchievementConditionOrdering;

// A new condition needs an enumerator, a row here, a larger size both here and in All(), and a
// case in ToString. Without its row, Info() throws for it. BasementFloor is Ascending because
// depth is counted as a positive number; the minus sign is added only for display.
inline constexpr std::array<AchievementConditionInfo, 15> kTable{{
    {C::ReachFloor, 1, "floor_reached", "fr", O::Ascending, 8},
    {C::ScoreMultiplier, 2, "score_multiplier", "sm", O::Ascending, 2},
    {C::HighestScore, 3, "highest_score", "hs", O::Ascending, 0},
    {C::LifetimeScore, 4, "lifetime_score", "ls", O::Ascending, 1},
    {C::TotalFloors, 5, "total_floors", "tf", O::Ascending, 9},
    {C::MagicUsed, 6, "magic_used", "mu", O::Ascending, 3},
    {C::UnlockedItems, 7, "unlocked_items", "ui", O::Ascending, 13},
    {C::RankReached, 8, "rank_reached", "rr", O::Descending, 6},
    {C::UndoUsed, 9, "undo_used", "uu", O::Ascending, 4},
    {C::RoundsPlayed, 10, "rounds_played", "rp", O::Ascending, 7},
    {C::GaveUp, 11, "give_up", "gu", O::Ascending, 12},
    {C::LoggedInFacebook, 12, "facebook_log_in", "fb", O::None, 11},
    {C::DaysPlayed, 13, "days_played", "dp", O::Ascending, 10},
    {C::ReshuffleUsed, 14, "reshuffle_used", "ru", O::Ascending, 5},
    {C::BasementFloor, 15, "basement_floor", "bf", O::Ascending, 14},
}};

// The reference points into the constant table, so callers may keep it.
inline const AchievementConditionInfo& Info(AchievementCondition condition) {
  for (const AchievementConditionInfo& info : kTable) {
    if (info.condition == condition) return info;
  }
  throw ArgumentException("Unknown achievement condition");
}

// Every condition in display order.
inline std::array<AchievementCondition, 15> All() {
  // Sorts a copy, as the table itself is constant. HighestScore (0) comes first, then
  // LifetimeScore (1) and ScoreMultiplier (2).
  std::array<AchievementConditionInfo, 15> sorted = kTable;
  std::sort(sorted.begin(), sorted.end(),
            [](const AchievementConditionInfo& a, const AchievementConditionInfo& b) { return a.sourceIndex < b.sourceIndex; });
  std::array<AchievementCondition, 15> all{};
  for (std::size_t i = 0; i < sorted.size(); ++i) all[i] = sorted[i].condition;
  return all;
}

// The condition stored under that name; none for an unknown name.
inline std::optional<AchievementCondition> GetEnum(std::string_view name) {
  // The match is exact and case-sensitive: "floor_reached" finds ReachFloor, while "ReachFloor"
  // finds nothing.
  for (AchievementCondition condition : All()) {
    if (Info(condition).name == name) return condition;
  }
  return std::nullopt;
}

// What the statistic counts from before any progress: a rank starts at the largest 32-bit value.
inline std::int64_t GetDefaultValue(AchievementCondition condition) {
  switch (Info(condition).ordering) {
    case O::None:
    case O::Ascending: return 0;
    // Any real rank is lower than this, so the first one reported counts as progress: 5000
    // replaces 2147483647. Starting from 0 would reject them all.
    case O::Descending: return 2147483647;
  }
  throw InvalidOperationException(std::string("Unknown default value for ordering ") + ToString(Info(condition).ordering));
}

// Guards the numeric functions: a yes/no condition has no direction to compare in, and without
// this check it would fall into their Descending branch.
inline void RequireOrdered(AchievementCondition condition) {
  if (Info(condition).ordering == O::None) {
    throw InvalidOperationException(std::string("int Achievement condition cannot be used with current ordering ") +
                                    ToString(Info(condition).ordering));
  }
}

// Reaching the goal exactly is enough. With a goal of 10, floor 10 unlocks and floor 9 does not;
// rank 8 unlocks and rank 12 does not.
inline bool NewValueUnlocks(AchievementCondition condition, std::int64_t requiredAmount, std::int64_t newValue) {
  RequireOrdered(condition);
  return Info(condition).ordering == O::Ascending ? newValue >= requiredAmount : newValue <= requiredAmount;
}

// Whether a value is progress worth keeping; a negative one never is.
inline bool NewValueIsValid(AchievementCondition condition, std::int64_t currentValue, std::int64_t newValue) {
  RequireOrdered(condition);
  if (newValue < 0) return false;
  // Strictly better only, so repeating the current value is not progress.
  return Info(condition).ordering == O::Ascending ? newValue > currentValue : newValue < currentValue;
}

// Chosen by the argument's type: only a bool lands here, and only yes/no conditions accept it.
inline bool NewValueIsValid(AchievementCondition condition, bool newValue) {
  if (Info(condition).ordering != O::None) {
    throw InvalidOperationException(std::string("bool value Achievement condition cannot be used with current ordering ") +
                                    ToString(Info(condition).ordering));
  }
  // True is the only progress a flag can make; a later false takes nothing back.
  return newValue;
}

}  // namespace AchievementConditions

// Gives the enumerator's own name, not the stored one, so GetEnum cannot read this text back.
inline const char* ToString(AchievementCondition condition) {
  switch (condition) {
    case AchievementCondition::RoundsPlayed: return "RoundsPlayed";
    case AchievementCondition::TotalFloors: return "TotalFloors";
    case AchievementCondition::ScoreMultiplier: return "ScoreMultiplier";
    case AchievementCondition::MagicUsed: return "MagicUsed";
    case AchievementCondition::UndoUsed: return "UndoUsed";
    case AchievementCondition::GaveUp: return "GaveUp";
    case AchievementCondition::UnlockedItems: return "UnlockedItems";
    case AchievementCondition::LifetimeScore: return "LifetimeScore";
    case AchievementCondition::HighestScore: return "HighestScore";
    case AchievementCondition::ReachFloor: return "ReachFloor";
    case AchievementCondition::RankReached: return "RankReached";
    case AchievementCondition::DaysPlayed: return "DaysPlayed";
    case AchievementCondition::LoggedInFacebook: return "LoggedInFacebook";
    case AchievementCondition::BasementFloor: return "BasementFloor";
    case AchievementCondition::ReshuffleUsed: return "ReshuffleUsed";
  }
  return "Unknown";
}

}  // namespace Quenfold
