/*
 * Decides after a round whether the leaderboard modal opens, and prepares the modal when it does.
 * Listeners set up in the constructor fill the manager pointers and the moving flag as events
 * arrive, and IsValid reads those fields without asking the bus again. A boolean argument settles
 * the matter alone; otherwise ValidAfterRound weighs the last round against the latest ranks, and
 * a move to a new leaderboard overrules it. IsValid also leaves the two display flags that
 * CustomModalSetup applies, so it has to run before the modal is set up.
 */
#include "orlun/leaderboard/orlun_leaderboard_node.h"

#include <cstdint>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/notice_modal.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<OrlunLeaderboardNode> orlunLeaderboardNodeRegistration{"OrlunLeaderboardScreen"};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A notice for programs without the leaderboard screens (the game's build has the real modal).
platform::SceneObject* BuildModal(platform::SceneObject* parent) {
  return NoticeModal::Build("OrlunLeaderboardModal", parent, "Leaderboard",
                            "No ranks yet.\nYour points join the ranks\nonce the leaderboard is online.", "OK");
}

}  // namespace

void OrlunLeaderboardNode::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kModalResource, BuildModal);
}

OrlunLeaderboardNode::OrlunLeaderboardNode() {
  IEventBus& bus = *eventBus;
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // The cast gives null when some other tournament manager announces itself, and IsValid
        // then refuses the after-round modal.
        tournamentManager = dynamic_cast<OrlunTournamentManager*>(e.Instance());
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldbManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { playerStorage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  bus.AddListener<LeaderboardChannel::LeaderboardReset>(this, [this](LeaderboardChannel::LeaderboardReset& e) {
    // The flag is only raised here. A later reset that moves nobody must not wipe out a move that
    // IsValid has not yet seen.
    if (e.movingToNewLeaderboard) movingToNewLeaderboard = true;
  });
}

bool OrlunLeaderboardNode::IsValid(const std::any& args) {
  // Both display flags start from their defaults on each call, so a forced opening does not carry
  // over into the next after-round one.
  autoHide = true;
  forceDisableRankUpAnimation = false;
  // The pointer form of any_cast yields null instead of throwing, so an empty argument or one of
  // another type falls through to the round test. A forced call returns before the moving flag is
  // read and leaves it for the next round.
  if (const bool* forced = std::any_cast<bool>(&args)) {
    autoHide = false;
    forceDisableRankUpAnimation = true;
    return *forced;
  }
  if (tournamentManager == nullptr) return false;

  bool valid = ValidAfterRound();
  auto* orlunLeaderboard = dynamic_cast<OrlunLeaderboardManager*>(ldbManager);
  const bool alreadyMoving = orlunLeaderboard != nullptr && orlunLeaderboard->alreadyMovingUserToNewLdb;
  Log(std::string("alreadyMoving=") + TrueFalse(alreadyMoving) + " movingToNewLeaderboard=" +
      TrueFalse(movingToNewLeaderboard));
  // One reset vetoes one test, because the flag is used up here, while alreadyMoving vetoes for as
  // long as the manager reports it. The veto comes after ValidAfterRound, so hasRankUpdate is
  // fresh even when the answer is no.
  if (alreadyMoving || movingToNewLeaderboard) {
    valid = false;
    movingToNewLeaderboard = false;
  }
  Log(std::string("Isvalid = ") + TrueFalse(valid));
  return valid;
}

// Relies on IsValid having checked tournamentManager, which is used here without a test.
bool OrlunLeaderboardNode::ValidAfterRound() {
  hasRankUpdate = false;
  // Without either manager there is no current kind and so no ranks to show.
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return false;
  const std::int64_t currentScore = playerStorage != nullptr ? playerStorage->ScoreCurrentMemory() : 0;
  const LeaderboardTypes::Types kind = ldbTypesManager->GetCurrentLeaderboardType();
  std::shared_ptr<LeaderboardRanksServerData> serverData = ldbManager->GetLatestRank(kind);
  std::int64_t leaderboardScore = 0;
  // Ranks that hold no points for the current version count as a score of zero.
  if (serverData != nullptr) leaderboardScore = serverData->GetCurrentVersionPoints().value_or(0);
  hasRankUpdate = ldbManager->HasRanksFor(kind) && serverData != nullptr &&
                  serverData->UserIsInLeaderboardAndHasRankUpAnimation();
  if (serverData == nullptr) return false;

  // A round of another game, or none yet, counts as not won.
  auto result = std::dynamic_pointer_cast<EndGameResultOrlun>(tournamentManager->GetGameResult());
  const bool won = result != nullptr && result->IsAnyWin();
  Log(std::string("isAnyWin=") + TrueFalse(won));
  // After a loss, known ranks are enough, and neither the score nor a rank change matters.
  if (!won) return true;
  // With 500 points in the ranks, a current score of 500 or 620 passes and 480 does not. A current
  // score of zero is refused below even when the ranks also hold zero.
  const bool validScore = currentScore >= leaderboardScore;
  Log(std::string("hasRankUpdate=") + TrueFalse(hasRankUpdate) + " validScore=" + TrueFalse(validScore));
  return currentScore != 0 && validScore && hasRankUpdate;
}

void OrlunLeaderboardNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void OrlunLeaderboardNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) { autoHide = true; }

void OrlunLeaderboardNode::CustomModalSetup(platform::SceneObject* content) {
  auto* modal = content != nullptr ? content->GetComponent<ILeaderboardModalSetup>() : nullptr;
  // Content without the setup component is left as it was built.
  if (modal == nullptr) return;
  if (autoHide) modal->EnableAutoHide();
  if (forceDisableRankUpAnimation) modal->ForceDisableRankUpAnimation();
}

std::optional<NodeResources> OrlunLeaderboardNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true),
                        ResourceOptions(FeatureSkinElementSlugs(kAvatarFeature, kAvatarResource, std::nullopt),
                                        ResourceType::Pooled, 4, true)});
}

}  // namespace Quenfold
