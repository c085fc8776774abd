#pragma once

#include "core/base/qf_model.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// A provider of the variant's main leaderboard kind; each announces itself as ILeaderboardTypes
// when built and withdraws the announcement when it goes.
class FixedLeaderboardTypes : public QFModel, public ILeaderboardTypes {
 public:
  ~FixedLeaderboardTypes() override;
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return type_; }

 protected:
  explicit FixedLeaderboardTypes(LeaderboardTypes::Types type);

 private:
  LeaderboardTypes::Types type_;
};

// The global weekly board (setting "default").
class LeaderboardTypesManager : public FixedLeaderboardTypes {
 public:
  LeaderboardTypesManager() : FixedLeaderboardTypes(LeaderboardTypes::Types::GLOBAL_WEEKLY) {}
};

// The weekly board of tournament scores (setting "tournament").
class LeaderboardTypesManagerTournament : public FixedLeaderboardTypes {
 public:
  LeaderboardTypesManagerTournament() : FixedLeaderboardTypes(LeaderboardTypes::Types::TOURNAMENT_WEEKLY) {}
};

// The Orlun daily board; no setting creates it.
class DailyDXLLeaderboardTypeManager : public FixedLeaderboardTypes {
 public:
  DailyDXLLeaderboardTypeManager() : FixedLeaderboardTypes(LeaderboardTypes::Types::ORLUN_DAILY) {}
};

}  // namespace Quenfold
