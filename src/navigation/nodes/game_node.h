#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {
class BaseTournamentManager;
class MagicManager;
class TournamentManagerQFModule;
}  // namespace Quenfold

namespace Quenfold::Navigation {

// The round screen of the tournament flows. Attached, it shows the game modal, opens the
// game-start sequence and announces the round; when the tournament ends the round it queues
// what follows (next round, replay of a draw, win, loss), opens the game-end sequence, closes its
// screen and, with no magic left, queues the magic shop. The node transitions know it by name.
class GameNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "GameModal";
  static constexpr const char* kModalResource = "GameModal";
  static constexpr const char* kNoMagicManagerMessage = "GameNode does not have MagicManager reference";
  static constexpr const char* kZeroMagicShopMessage = "PUT ZERO MAGIC SHOP in queue";

  GameNode();

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Resume(const std::any& args) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;

  MagicManager* mm = nullptr;
  TournamentManagerQFModule* tournamentModule = nullptr;

 private:
  void AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e);
};

// The four-kings animation after a round won with every card on the foundations; skipped after
// any other result.
class FourKingsAnimationNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "4kingsAnimation";
  static constexpr const char* kModalResource = "4KingsAnimationModal";

  FourKingsAnimationNode();

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  std::optional<NodeResources> GetResourcePaths() override;

  BaseTournamentManager* tm = nullptr;
};

}  // namespace Quenfold::Navigation
