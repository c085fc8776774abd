/*
 * Fills the rows of the tournament board and adapts the landmark list to its sizes and its own
 * panels. A row first shows the rank, score and reward it had before a rank change, and is
 * switched to the later values once the animation is over. Rewards are read from the leaderboard
 * manager by rank, and a failed lookup leaves the row without a reward. The list hands out the
 * avatar and score objects of the user's row, and the no-wins panel picks its message from the
 * result of the last ranks call.
 */
#include "leaderboards/views/leaderboard_tournament_views.h"

#include <exception>
#include <string>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "leaderboards/base/leaderboard_base.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

// --- Row ---

void LeaderboardTournamentRankRowViewModel::Init() {
  ListenForManager();
  AttachAvatar();
}

// A row that changes its slot starts with its old values. With order 2 before and 0 after, it
// shows the rank, points and reward from before the animation; with equal orders it shows the
// final ones right away, even if the rank number itself differs.
void LeaderboardTournamentRankRowViewModel::UpdateWithRow() {
  if (myRow == nullptr) return;
  const bool moving = myRow->orderInModalBeforeAnim != myRow->orderInModalAfterAnim;
  if (rankText) rankText->SetText(std::to_string(moving ? myRow->visibleRankBeforeAnim : myRow->visibleRankAfterAnim));
  if (scoreText)
    scoreText->SetText(FormattingUtils::GetFormattedNumberLocalized(moving ? myRow->visiblePointsBeforeAnim
                                                                             : myRow->visiblePointsAfterAnim));
  if (moving) {
    SetRewardsBeforeAnimation();
  } else {
    SetRewardsAfterAnimation();
  }
  SetActive(backgroundMeT, myRow->isUser);
  SetActive(meRibbonBackT, myRow->isUser);
  SetActive(meRibbonFrontT, myRow->isUser);
  SetActive(backgroundOpponentT, !myRow->isUser);
  ShowPlayer(myRow);
}

// Switches on one reward object and switches the other off, so a row used again for another rank
// does not keep both. An amount of 5 reads "5 x". Without a manager the row stays as it was.
void LeaderboardTournamentRankRowViewModel::SetRewardsForRank(int rank) {
  if (ldb == nullptr) return;
  const int amount = ldb->GetRewardAmountForRank(rank);
  const CurrencyName currency = ldb->GetRewardCurrencyNameForRank(rank);
  if (currency == CurrencyName::PiggyBank) {
    SetActive(singleRewardPiggyBankGO, true);
    SetActive(singleRewardMagicGO, false);
    if (singleRewardPiggyBankText) singleRewardPiggyBankText->SetText(std::to_string(amount) + " x");
  } else if (currency == CurrencyName::Magic) {
    SetActive(singleRewardPiggyBankGO, false);
    SetActive(singleRewardMagicGO, true);
    if (singleRewardMagicText) singleRewardMagicText->SetText(std::to_string(amount) + " x");
  } else {
    throw Exception(std::string(kUnimplementedCurrency) + Currency::GetCurrencyLabel(currency, false));
  }
}

namespace {
// A rank the reward table has no entry for shows no reward; a view must not stop at it.
void ShowRewardOrNone(LeaderboardTournamentRankRowViewModel& row, int rank) {
  try {
    row.SetRewardsForRank(rank);
  } catch (const std::exception& error) {
    Logger::Error(error.what());
    // Both go, as an earlier rank may have left either one showing.
    SetActive(row.singleRewardMagicGO, false);
    SetActive(row.singleRewardPiggyBankGO, false);
  }
}
}  // namespace

void LeaderboardTournamentRankRowViewModel::SetRewardsBeforeAnimation() {
  if (myRow) ShowRewardOrNone(*this, myRow->visibleRankBeforeAnim);
}

void LeaderboardTournamentRankRowViewModel::SetRewardsAfterAnimation() {
  if (myRow) ShowRewardOrNone(*this, myRow->visibleRankAfterAnim);
}

// Puts the rank and the reward on their final values; the score has a method of its own,
// UpdatePointsWithDataAfterAnim.
void LeaderboardTournamentRankRowViewModel::UpdateWithDataAfterAnim() {
  if (myRow == nullptr) return;
  UpdateRankWithDataAfterAnim();
  SetRewardsAfterAnimation();
}

void LeaderboardTournamentRankRowViewModel::UpdateRankWithDataAfterAnim() {
  if (myRow == nullptr) return;
  if (rankText) rankText->SetText(std::to_string(myRow->visibleRankAfterAnim));
  // Only the user's own rank pulses; other rows change silently.
  if (myRow->isUser) Pulse(rankText);
}

// --- Areas and panels ---

std::string LeaderboardTournamentElements::Feature() const { return LeaderboardTournamentLandmarksRanksViewModel::kFeature; }
std::string LeaderboardTournamentLandmarksElements::Feature() const {
  return LeaderboardTournamentLandmarksRanksViewModel::kFeature;
}
std::string LeaderboardTournamentNoWins::Feature() const { return LeaderboardTournamentLandmarksRanksViewModel::kFeature; }

// The base class adds the row first. A panel lacking either container is left at that and asks for
// no manager.
LeaderboardRankRowViewModel* LeaderboardTournamentNoWins::AddFirstPlaceRow(
    const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) {
  LeaderboardRankRowViewModel* view = OrlunLeaderboardNoWins::AddFirstPlaceRow(firstPlaceRanksRow);
  if (noWinsContainer != nullptr && noDataContainer != nullptr) {
    // The panel may be filled before it has a bus of its own, so the shared one stands in.
    IEventBus& bus = eventBus != nullptr ? *eventBus : EventBus::Instance();
    bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
        this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
          // A missing manager counts as no failure, so exactly one container shows: no-data after
          // a failed call, no-wins otherwise.
          const bool failed = e.Instance() != nullptr && e.Instance()->lastRanksCallFailed;
          noDataContainer->SetActive(failed);
          noWinsContainer->SetActive(!failed);
        });
  }
  return view;
}

// --- List ---

OrlunLeaderboardLandmarksRanksViewModel::Layout LeaderboardTournamentLandmarksRanksViewModel::LayoutConstants() const {
  // These offsets go with the tournament templates: 150 is the step between two rows, and -916
  // cancels the 916 at which the area places its HolderAfter slot. Change them together with the
  // templates.
  Layout layout;
  layout.offsetTopFour = {0.0f, 122.0f, 0.0f};
  layout.oneCellOffsetBefore = {0.0f, 150.0f, 0.0f};
  layout.containerAfterAnimation = {0.0f, -916.0f, 0.0f};
  layout.landmarkPassStop = {0.0f, 550.0f, 0.0f};
  layout.moveToLocalPos = {0.0f, 766.0f, 0.0f};
  layout.containerLandmarkStop = {0.0f, -600.0f, 0.0f};
  return layout;
}

// Looks for the tournament's own component type; an object without it gives null, as does a null
// object.
OrlunLeaderboardLandmarksElements* LeaderboardTournamentLandmarksRanksViewModel::LandmarksElementsOf(
    platform::SceneObject* object) const {
  return object != nullptr ? object->GetComponent<LeaderboardTournamentLandmarksElements>() : nullptr;
}

platform::SceneObject* LeaderboardTournamentLandmarksRanksViewModel::GetUserAvatarGO() {
  return userRowView != nullptr ? GameObjectHelper::FindChildRecursive(userRowView->GetSceneObject(), kAvatarSlot) : nullptr;
}

// The template gives this name to the box around the score label, so the box is returned and not
// the text inside it.
platform::SceneObject* LeaderboardTournamentLandmarksRanksViewModel::GetUserScoreGO() {
  return userRowView != nullptr ? GameObjectHelper::FindChildRecursive(userRowView->GetSceneObject(), kScoreRight) : nullptr;
}

// Hides or shows the avatar by its slot, leaving the rest of the row visible. Without a user row
// or slot it only logs a warning.
void LeaderboardTournamentLandmarksRanksViewModel::SetUserAvatarVisibility(bool visible) {
  platform::SceneObject* slot = GetUserAvatarGO();
  if (userRowView == nullptr || slot == nullptr) {
    Logger::Warn(kNoUserRowView);
    return;
  }
  slot->SetActive(visible);
}

}  // namespace Quenfold
