#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/currency.h"
#include "navigation/core/node.h"

namespace Quenfold {

// The reward of the tournament board's ended version: kept across restarts until claimed, it opens
// the first-place modal for magic and the piggy-bank modal otherwise.
class LeaderboardTournamentRewardNode : public Navigation::Node {
 public:
  static constexpr const char* kCacheKey = "ldb_tournament_reward_ppkey";
  static constexpr const char* kFeatureSlug = "LeaderboardRewardModal";
  static constexpr const char* kFirstPlaceResource = "LeaderboardRewardPrefabFirstPlace";
  static constexpr const char* kResource = "LeaderboardRewardPrefab";

  struct Cache {
    int lastRank = 0;
    std::int64_t lastPoints = 0;
    int lastReward = 0;
    CurrencyName lastRewardCurrency = CurrencyName::None;
  };
  // The stored text read strictly: an object with the four keys of their kinds and a currency the
  // game knows; anything else is damage and gives none.
  static std::optional<Cache> ReadCache(const std::string& text);
  static std::string WriteCache(const Cache& cache);

  LeaderboardTournamentRewardNode();
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  void ClearCache();

  bool isValid = false;
  int lastRank = 0;
  std::int64_t lastPoints = 0;
  int lastReward = 0;
  CurrencyName lastRewardCurrency = CurrencyName::None;

 private:
  void LoadCache();
};

}  // namespace Quenfold
