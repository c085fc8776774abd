/*
 * Drives what is on screen around an Orlun round: the game, its debug variant, the results and the
 * start ribbon. Each Attach shows one modal, whose resource is also named in that node's
 * GetResourcePaths. The game node then waits on the bus for TournamentRoundEnd, asks for the
 * game-end queue and for its own screen to close; Deattach ends the waiting. The results node
 * consults the announced tournament manager to decide whether it is shown.
 */
#include "navigation/nodes/game_orlun_node.h"

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::Navigation {

namespace {

using RAVazuruzud::QFNavigationChannel;

// Takes the feature explicitly, because a node's list draws on several features, such as
// PlayerBoard, Card and Pile.
ResourceOptions OrlunEntry(const std::string& feature, const std::string& resource, ResourceType type, int count) {
  return ResourceOptions(FeatureSkinElementSlugs(feature, resource, std::nullopt), type, count);
}

}  // namespace

void GameOrlunNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  destroyModalImmediatelyAtDetach = true;
  ignoreExitTransition = true;
  // GetGameModal is virtual, so the debug node inherits this whole method and still shows
  // DebugGameModal.
  AttachModalWithCallback(GetResourceSlug(GetGameModal()), screen);
  // Registered under this, the key Deattach uses to remove it; the lambda holds a bare this and
  // must not outlive the node.
  eventBus->AddListener<NavigationChannelTournament::TournamentRoundEnd>(this, [this](auto&) {
    eventBus->Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::GameEndMetaScreen>()));
    // The parameter screen hides the member function of that name, hence this->; the member is
    // read when the round ends, not at attach.
    eventBus->Publish(NavigationChannel::Close(this->screen()));
  });
}

void GameOrlunNode::Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  // Without this a later round end would still reach the lambda, and a second Attach would make
  // one event publish the open and close twice.
  eventBus->RemoveAllListeners(this);
}

std::optional<NodeResources> GameOrlunNode::GetResourcePaths() {
  using enum ResourceType;
  return NodeResources({
      OrlunEntry("GameModal", GetGameModal(), Required, 1),
      OrlunEntry("PlayerBoard", "SolitaireBoard", Required, 1),
      OrlunEntry("PlayerBoard", "PlayerFoundation", Pooled, 1),
      OrlunEntry("PlayerBoard", "GameboardPiles", Pooled, 1),
      OrlunEntry("PlayerBoard", "PlayerDiscard", Pooled, 1),
      OrlunEntry("PlayerBoard", "PlayerDraw", Pooled, 1),
      OrlunEntry("Card", "Card", Pooled, 60),
      OrlunEntry("Pile", "Pile", Pooled, 15),
      OrlunEntry("Card", "LightCard", Pooled, 10),
      OrlunEntry("Card", "TreasureHuntCard", Pooled, 2),
      OrlunEntry("ScoreText", "ScoreTextContainer", Required, 1),
      OrlunEntry("FloatingScores", "ScoreAnimationGenerator", Required, 1),
      OrlunEntry("FloatingScores", "ScoreAnimationNumber", Pooled, 15),
      OrlunEntry("DashboardEventPopup", "DefaultEventTitleLabel", Pooled, 1),
      OrlunEntry("DashboardEventPopup", "ChallengeEventTitleLabel", Pooled, 1),
  });
}

// Replaces the inherited list whole, so a change there does not reach the debug round. It differs
// in three places: DebugGameModal, DebugCard instead of Card, and no TreasureHuntCard, which makes
// 14 entries against 15.
std::optional<NodeResources> DebugGameOrlunNode::GetResourcePaths() {
  using enum ResourceType;
  return NodeResources({
      OrlunEntry("GameModal", kGameModal, Required, 1),
      OrlunEntry("PlayerBoard", "SolitaireBoard", Required, 1),
      OrlunEntry("PlayerBoard", "PlayerFoundation", Pooled, 1),
      OrlunEntry("PlayerBoard", "GameboardPiles", Pooled, 1),
      OrlunEntry("PlayerBoard", "PlayerDiscard", Pooled, 1),
      OrlunEntry("PlayerBoard", "PlayerDraw", Pooled, 1),
      OrlunEntry("Card", "DebugCard", Pooled, 60),
      OrlunEntry("Pile", "Pile", Pooled, 15),
      OrlunEntry("Card", "LightCard", Pooled, 10),
      OrlunEntry("ScoreText", "ScoreTextContainer", Required, 1),
      OrlunEntry("FloatingScores", "ScoreAnimationGenerator", Required, 1),
      OrlunEntry("FloatingScores", "ScoreAnimationNumber", Pooled, 15),
      OrlunEntry("DashboardEventPopup", "DefaultEventTitleLabel", Pooled, 1),
      OrlunEntry("DashboardEventPopup", "ChallengeEventTitleLabel", Pooled, 1),
  });
}

bool GameResultsNode::IsValid(const std::any& /*args*/) {
  BaseTournamentManager* manager = AnnouncedProvider<BaseTournamentManager>();
  // With no manager there is no result to ask for, so the screen is allowed; a null result passes
  // below in the same way.
  if (manager == nullptr) return true;
  std::shared_ptr<IEndGameResult> result = manager->GetGameResult();
  return result == nullptr || result->GetResult() != ResultType::Forfeit;
}

void GameResultsNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug("GameResults"), screen);
}

std::optional<NodeResources> GameResultsNode::GetResourcePaths() {
  return NodeResources({OrlunEntry(kFeatureSlug, "GameResults", ResourceType::Required, 1)});
}

void GameStartNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

std::optional<NodeResources> GameStartNode::GetResourcePaths() {
  return NodeResources({OrlunEntry(kFeatureSlug, kModalResource, ResourceType::Required, 1)});
}

}  // namespace Quenfold::Navigation
