#pragma once

namespace Quenfold {

// What an achievement counts; statistics report their changes under these.
enum class AchievementCondition {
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
