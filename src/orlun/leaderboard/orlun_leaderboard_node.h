#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class ILeaderboardTypes;
class RuntimeFeatureBundle;
class LeaderboardBase;
class OrlunTournamentManager;
class PlayerStorageOrlunBase;

// The Orlun leaderboard after a round: shown after a loss once ranks are known, after a win only
// when the player's row moves up on a score the ranks have not seen yet, and never while the
// player is moving to a new leaderboard. Its providers are kept from their announcements, so a
// test reads them afresh and subscribes to nothing.
class OrlunLeaderboardNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "OrlunLeaderboard";
  static constexpr const char* kModalResource = "Modal";
  static constexpr const char* kAvatarFeature = "Avatar";
  static constexpr const char* kAvatarResource = "Avatar";

  OrlunLeaderboardNode();
  // Its modal's template, which the build's bundle has from start-up.
  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  // A boolean argument decides and keeps the modal until it is closed, without its rank-up
  // animation (the menu's leaderboard button).
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  OrlunTournamentManager* tournamentManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  LeaderboardBase* ldbManager = nullptr;
  PlayerStorageOrlunBase* playerStorage = nullptr;
  bool hasRankUpdate = false;
  bool autoHide = true;
  bool forceDisableRankUpAnimation = false;
  // Marked by every reset that moves the player, until the next test clears it.
  bool movingToNewLeaderboard = false;

 private:
  bool ValidAfterRound();
};

}  // namespace Quenfold
