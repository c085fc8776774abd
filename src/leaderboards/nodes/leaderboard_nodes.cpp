/*
 * Navigation nodes that decide whether a leaderboard modal may show and then attach it: the weekly
 * reward, the cooldown after a loss, the tournament board, the win and the move to a new board.
 * IsValid gives the decision, Attach passes the modal's resource to the shared attach call, and
 * CustomModalSetup adjusts the content where a node needs it. State noted by IsValid or by bus
 * listeners is what the later steps read, and managers can be null until announced. A table of
 * plain notices can supply templates under the same resource names.
 */
#include "leaderboards/nodes/leaderboard_nodes.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/notice_modal.h"
#include "platform/scene/scene_object.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

using Navigation::NodeRegistration;

// The screens that the flows fill with these nodes (the head-to-head flow puts the tournament
// reward's own node under the reward screen).
const NodeRegistration<LeaderboardRewardNode> rewardRegistration{"LeaderboardRewardScreen"};
const NodeRegistration<LeaderboardLoseNode> loseRegistration{"LeaderboardLoseScreen"};
const NodeRegistration<LeaderboardTournamentNode> tournamentRegistration{"LeaderboardTournamentScreen"};
const NodeRegistration<LeaderboardWinNode> winRegistration{"LeaderboardWinScreen"};
const NodeRegistration<NewLeaderboardMenuNode> newLeaderboardRegistration{"NewLeaderboardMenuScreen"};

// The pointer form of any_cast gives null for an empty argument or another type instead of
// throwing, so an int 1 is no forced answer. The result points into args and must not outlive it.
const bool* ForcedAnswer(const std::any& args) { return std::any_cast<bool>(&args); }

struct Notice {
  const char* feature;
  const char* resource;
  const char* title;
  const char* message;
  // The game's build has the real modal, from the leaderboard screens.
  bool realModalInBuild = false;
};

// A row's feature and resource must match its node's constants, since the template is registered
// under that pair.
constexpr Notice kNotices[] = {
    {LeaderboardRewardNode::kFeatureSlug, LeaderboardRewardNode::kModalResource, "Leaderboard reward",
     "Last week's leaderboard\nhas ended.", true},
    {LeaderboardLoseNode::kFeatureSlug, LeaderboardLoseNode::kModalResource, "Tournament lost",
     "The next tournament opens\nonce the cooldown is over.", true},
    {LeaderboardTournamentNode::kFeatureSlug, LeaderboardTournamentNode::kModalResource, "Leaderboard",
     "No ranks yet.\nYour points join the ranks\nonce the leaderboard is online.", true},
    {LeaderboardWinNode::kFeatureSlug, LeaderboardWinNode::kModalResource, "Tournament won",
     "Your win counts on the leaderboard\nonce it is online.", true},
    {NewLeaderboardMenuNode::kFeatureSlug, NewLeaderboardMenuNode::kModalResource, "New leaderboard",
     "You move up to\na new leaderboard.", true},
};

// Runs during static initialization; the table is constexpr, so it is ready by then. Rows marked
// as having a real modal are skipped by this call, which at present covers the whole table.
[[maybe_unused]] const bool noticesRegistered = [] {
  RegisterLeaderboardNotices(*RuntimeFeatureBundle::InBuild(), false);
  return true;
}();

}  // namespace

void RegisterLeaderboardNotices(RuntimeFeatureBundle& bundle, bool withRealModals) {
  for (const Notice& notice : kNotices) {
    if (notice.realModalInBuild && !withRealModals) continue;
    // The row is captured by value, so the builder can run long after this loop. Its pointers
    // refer to static text and stay valid.
    bundle.AddTemplate(notice.feature, "default", notice.resource, [notice](platform::SceneObject* parent) {
      return NoticeModal::Build(std::string(notice.feature) + "Notice", parent, notice.title, notice.message, "OK");
    });
  }
}

// --- Reward ---

LeaderboardRewardNode::LeaderboardRewardNode() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldbManager = e.Instance(); });
}

// The forced answer comes first, so true is returned even with no manager or no kept reward;
// CustomModalSetup has to cope with both.
bool LeaderboardRewardNode::IsValid(const std::any& args) {
  if (const bool* forced = ForcedAnswer(args)) return *forced;
  return ldbManager != nullptr && ldbManager->GetLastVersionRewardQuantity(LeaderboardTypes::Types::GLOBAL_WEEKLY) > 0;
}

void LeaderboardRewardNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void LeaderboardRewardNode::CustomModalSetup(platform::SceneObject* content) {
  auto* modal = content != nullptr ? content->GetComponent<ILeaderboardRewardModalSetup>() : nullptr;
  // Content without the setup interface, such as a plain notice, is left as built.
  if (modal == nullptr) return;
  const int reward = ldbManager != nullptr ? ldbManager->GetLastVersionRewardQuantity(LeaderboardTypes::Types::GLOBAL_WEEKLY) : 0;
  // The weekly reward modal pays 5 magic when the version kept no amount of its own.
  std::shared_ptr<LeaderboardRanksServerData> ranks =
      ldbManager != nullptr ? ldbManager->GetLatestRank(LeaderboardTypes::Types::GLOBAL_WEEKLY) : nullptr;
  const int rank = ranks ? ranks->GetLastVersionRank() : 0;
  const std::int64_t points = ranks ? ranks->GetLastVersionPoints() : 0;
  // A kept reward of 12 is passed as 12, while 0, possible after a forced answer, becomes 5.
  // Without rank data, rank and points are 0. The callback captures this node, so the node must
  // live as long as the modal may call it.
  modal->SetReward(rank, points, reward > 0 ? reward : 5, CurrencyName::Magic, [this] {
    if (ldbManager != nullptr) ldbManager->ClearLastVersionReward(LeaderboardTypes::Types::GLOBAL_WEEKLY);
  });
}

void LeaderboardRewardNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) {
  // Repeats the clearing done by the modal's callback, so a modal that closes without calling it
  // still leaves no reward behind.
  if (ldbManager != nullptr) ldbManager->ClearLastVersionReward(LeaderboardTypes::Types::GLOBAL_WEEKLY);
}

// --- Lose ---

LeaderboardLoseNode::LeaderboardLoseNode() {
  ignoreExitTransition = true;
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        tournamentManager = e.Instance();
      });
}

bool LeaderboardLoseNode::IsValid(const std::any& args) {
  // A forced answer returns before the manager is needed, so it cannot raise.
  if (const bool* forced = ForcedAnswer(args)) return *forced;
  // Empty means the remaining time is unknown, which differs from 0: unknown raises, while 0 means
  // the cooldown is over and the node is not valid.
  const std::optional<std::int64_t> left =
      tournamentManager ? tournamentManager->CooldownSecondsRemainedBetweenTournaments() : std::nullopt;
  if (!left) throw Exception(kNoManagerMessage);
  return *left > 0;
}

void LeaderboardLoseNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

// --- Tournament ---

bool LeaderboardTournamentNode::IsValid(const std::any& args) {
  // Cleared at each question so that an earlier forced opening does not suppress the animation of
  // the next ordinary one. The latest IsValid call before the modal's setup therefore decides; a
  // forced false sets the flag as well.
  forceDisableRankUpAnimation = false;
  const bool* forced = ForcedAnswer(args);
  if (forced == nullptr) return true;
  forceDisableRankUpAnimation = true;
  return *forced;
}

void LeaderboardTournamentNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

void LeaderboardTournamentNode::CustomModalSetup(platform::SceneObject* content) {
  // Relies on the flag left by IsValid; an ordinary opening leaves the modal's animation alone.
  if (!forceDisableRankUpAnimation || content == nullptr) return;
  if (auto* modal = content->GetComponent<ILeaderboardModalSetup>()) modal->ForceDisableRankUpAnimation();
}

std::optional<NodeResources> LeaderboardTournamentNode::GetResourcePaths() {
  LeaderboardTournamentScoreQFModule* module = nullptr;
  // The module's presence is the whole test and its values are not read. Without it the node
  // returns no resource list at all.
  if (!TryGetQFModule(module) || module == nullptr) return std::nullopt;
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true)});
}

// --- Win ---

void LeaderboardWinNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

// --- New leaderboard ---

NewLeaderboardMenuNode::NewLeaderboardMenuNode() {
  eventBus->AddListener<LeaderboardChannel::LeaderboardReset>(this, [this](LeaderboardChannel::LeaderboardReset& e) {
    // The listener only raises the flag, so a later reset that does not move the player cannot
    // cancel a move still waiting to be shown.
    if (e.movingToNewLeaderboard) shouldShow = true;
  });
}

bool NewLeaderboardMenuNode::IsValid(const std::any&) {
  // The flag covers a reset seen by this node object, the preference a move stored earlier; either
  // is enough. A missing preference counts as false, and a boolean argument has no say here.
  return shouldShow || QFPlayerPrefs::GetPref(LeaderboardBase::moveToNewLeaderboardPPKey, false);
}

void NewLeaderboardMenuNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

// Drops just the flag in memory. While the stored preference is true, IsValid goes on answering
// true.
void NewLeaderboardMenuNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) { shouldShow = false; }

std::optional<NodeResources> NewLeaderboardMenuNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalResource), ResourceType::Required, 1, true)});
}

}  // namespace Quenfold
