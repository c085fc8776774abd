#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/bus/announced_provider.h"
#include "core/util/type_name.h"
#include "navigation/core/node.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_type.h"

namespace Quenfold::Navigation {

// A screen whose feature is not in the game yet: it never opens, so the queues that offer it
// go on to their next screen.
class DecliningNode : public Node {
 public:
  DecliningNode() { hasModal = false; }
  bool IsValid(const std::any& /*args*/) override { return false; }
  void Attach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return ShortTypeName(typeid(*this)); }
};

// Stand-in: the feature nodes of the Orlun flows, each grown into its feature's node.
class MyAccountNode : public DecliningNode {};
class LostConnectionNode : public DecliningNode {};
class UniqueActiveSessionNode : public DecliningNode {};
class MyStatsNode : public DecliningNode {};
class SendUsFeedbackNode : public DecliningNode {};
class WelcomePackageNode : public DecliningNode {};
class BasementInventoryNode : public DecliningNode {};
class BasementInventoryPopupNode : public DecliningNode {};
class ScrapsInfoPopupNode : public DecliningNode {};
class BasementUpgradeNode : public DecliningNode {};
class BasementTransitionPopupNode : public DecliningNode {};
class BasementRewardNode : public DecliningNode {};
class PowerShopNode : public DecliningNode {};
class SecondPowerShopNode : public DecliningNode {};
class BasementTutorialPopupNode : public DecliningNode {};
// Stand-in: the tournament screens' nodes, each grown into its feature's node.
class TournamentMetaScreenNode : public DecliningNode {};
// The bracket: its modal is the tournament tree's template; created withTransition it is the
// first screen after a won tournament.
class TournamentTreeNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "TreeModal";
  static constexpr const char* kModalResource = "TournamentTreePrefab";

  TournamentTreeNode() = default;
  explicit TournamentTreeNode(bool withTransition) : withTransition(withTransition) {}
  // Only a classic tournament has a bracket; without one the queue goes on instead of waiting.
  bool IsValid(const std::any& /*args*/) override {
    auto* manager = AnnouncedProvider<BaseTournamentManager>();
    ITournament* tournament = manager ? manager->GetCurrentTournamentModel() : nullptr;
    return tournament != nullptr && tournament->GetTournamentType() == TournamentType::Normal;
  }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  bool withTransition = false;
};
class TournamentStartScreenNode : public DecliningNode {};
class TournamentWinTransitionNode : public DecliningNode {};
// Stand-in: the cross-promotion client registers the interstitial's node when it is enabled.
class XPromoInterstitialNode : public DecliningNode {};

}  // namespace Quenfold::Navigation
