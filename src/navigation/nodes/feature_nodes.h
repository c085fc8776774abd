#pragma once

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/bus/announced_provider.h"
#include "core/util/logger.h"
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
class SendUsFeedbackNode : public DecliningNode {};
class BasementInventoryNode : public DecliningNode {};
class BasementInventoryPopupNode : public DecliningNode {};
class ScrapsInfoPopupNode : public DecliningNode {};
class BasementUpgradeNode : public DecliningNode {};
class BasementTransitionPopupNode : public DecliningNode {};
class BasementRewardNode : public DecliningNode {};
class PowerShopNode : public DecliningNode {};
class SecondPowerShopNode : public DecliningNode {};
class BasementTutorialPopupNode : public DecliningNode {};
// The meta-screen that plays a round without the bracket: entering it starts a new tournament.
class TournamentMetaScreenNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "tournament_meta_screen";
  static constexpr const char* kNoManagerMessage = "TournamentMetaScreenNode does not have tournamentManager";

  TournamentMetaScreenNode() { hasModal = false; }
  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {
    auto* manager = AnnouncedProvider<BaseTournamentManager>();
    if (manager == nullptr) return Logger::Error(kNoManagerMessage);
    try {
      manager->StartNewTournament();
    } catch (const std::exception& error) {
      Logger::Error(std::string("TournamentMetaScreenNode cannot start a tournament: ") + error.what());
    }
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};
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
    ignoreEnterTransition = true;
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
  bool HasTransition() const { return withTransition; }
  std::optional<NodeResources> GetResourcePaths() override {
    return NodeResources({ResourceOptions(FeatureSkinElementSlugs(kFeatureSlug, kModalResource, std::nullopt),
                                          ResourceType::Required, 1),
                          ResourceOptions(FeatureSkinElementSlugs("TopRibbon", "Ribbon", std::nullopt),
                                          ResourceType::Required, 1)});
  }
  bool withTransition = false;
};
// The first screen of the tournament sequence: while no tournament runs it starts one and shows an
// empty modal; later passes through the sequence skip it and go on to the bracket and the round.
class TournamentStartScreenNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "TreeModal";
  static constexpr const char* kModalResource = "DummyTournamentStart";
  static constexpr const char* kNoManagerMessage = "TournamentStartScreenNode does not have tournamentManager";

  // Without a manager nothing could be started, so the sequence goes on.
  bool IsValid(const std::any& /*args*/) override {
    auto* manager = AnnouncedProvider<BaseTournamentManager>();
    return manager != nullptr && !manager->tournamentStarted;
  }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    if (auto* manager = AnnouncedProvider<BaseTournamentManager>()) {
      try {
        manager->StartNewTournament();
      } catch (const std::exception& error) {
        Logger::Error(std::string("TournamentStartScreenNode cannot start a tournament: ") + error.what());
      }
    } else {
      Logger::Error(kNoManagerMessage);
    }
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};
// The won tournament's win transition: the cup and the congratulations.
class TournamentWinTransitionNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "TournamentWinModal";
  static constexpr const char* kModalResource = "TournamentWinTransitionPrefab";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};
// Stand-in: the cross-promotion client registers the interstitial's node when it is enabled.
class XPromoInterstitialNode : public DecliningNode {};

}  // namespace Quenfold::Navigation
