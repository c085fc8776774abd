#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class LeaderboardBase;
class RuntimeFeatureBundle;
class BaseTournamentManager;

// The leaderboard modals these nodes attach, as framed notices; the build's bundle has those of the
// modals the leaderboard screens do not build yet, the others only when asked.
void RegisterLeaderboardNotices(RuntimeFeatureBundle& bundle, bool withRealModals = true);

// The reward of the weekly leaderboard's ended version. The leaderboard manager is kept from its
// announcement, so tests and attaches add no subscriptions.
class LeaderboardRewardNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "LeaderboardRewardModal";
  static constexpr const char* kModalResource = "LeaderboardRewardPrefab";

  LeaderboardRewardNode();
  // A boolean argument decides; otherwise valid while a reward of the ended version is kept.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  // The ended version's reward is forgotten once its modal closes.
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  // The reward modal is handed the weekly reward, paid in magic.
  void CustomModalSetup(platform::SceneObject* content) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

 private:
  LeaderboardBase* ldbManager = nullptr;
};

// The cooldown after a lost tournament.
class LeaderboardLoseNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "LeaderboardLoseModal";
  static constexpr const char* kModalResource = "LeaderboardLose";
  static constexpr const char* kNoManagerMessage = "TournamentCooldownNode ProviderRequest did not returned tournamentManager";

  LeaderboardLoseNode();
  // A boolean argument decides; otherwise valid while the cooldown runs. Raises without the
  // classic tournament manager.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // The announced tournament manager when it is the classic one.
  BaseTournamentManager* tournamentManager = nullptr;
};

// The tournament leaderboard; a boolean argument decides and makes it skip its rank-up animation.
class LeaderboardTournamentNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "LeaderboardTournament";
  static constexpr const char* kModalResource = "LeaderboardModal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  // The modal is preloaded only in builds with the tournament score multiplier.
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  bool forceDisableRankUpAnimation = false;
};

// The leaderboard after a won tournament.
class LeaderboardWinNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "LeaderboardWinModal";
  static constexpr const char* kModalResource = "LeaderboardWin";

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The move to a new leaderboard: after a reset that moves the player, or while the leaderboard
// manager's stored move is pending.
class NewLeaderboardMenuNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "NewLeaderboardMenu";
  static constexpr const char* kModalResource = "NewLeaderboardMenuModal";

  NewLeaderboardMenuNode();
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  // The stored move stays as the leaderboard manager left it.
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  bool shouldShow = false;
};

}  // namespace Quenfold
