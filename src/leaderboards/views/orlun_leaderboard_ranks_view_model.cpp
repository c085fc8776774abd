/*
 * Fills and animates a short list of ranked rows, and shows a panel in its place when there are no
 * ranks or the user isn't on the board. A rank update arrives over the event bus and runs
 * AutoUpdate, which picks the panel or row area, attaches it by publishing a slot request and
 * binds the held rows to the row views. A held row carries a before and an after state: binding
 * places its view at the before position, and the tweens move it to the after position. Views are
 * looked up in slotsByOrderAfterAnim, so that map must be filled before rows are bound or
 * animated. The finished callbacks then copy the after values over the before values, which makes
 * the new state the starting point for the next move.
 */
#include "leaderboards/views/orlun_leaderboard_ranks_view_model.h"

#include <exception>
#include <string>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/info/orlun_leaderboard_info.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/daily_dxl_leaderboard_manager.h"
#include "leaderboards/manager/orlun_leaderboard_rewards_qf_module.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/particle_system.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "ui/avatars/base_avatar_view.h"

namespace Quenfold {

namespace {

// Falls back to the global bus when no bus was handed in, so the views work with or without one of
// their own.
IEventBus& OrlunMasterBus(IEventBus* own) { return own != nullptr ? *own : EventBus::Instance(); }

// A missing image or sprite leaves the icon as it was. The size is set after the sprite because
// the native size depends on the sprite being shown.
void SetIcon(platform::Image* icon, const platform::SpriteRef& sprite) {
  if (icon == nullptr || sprite == nullptr) return;
  icon->SetSprite(sprite);
  icon->SetNativeSize();
}

// Accepts null so callers can toggle optional parts without checking each one.
void SetShown(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

// --- Avatar ---

void OrlunAvatarView::SetLandmarkUI(bool isLandmarkUser) {
  // Both parts follow the one flag, so passing false also clears a look left from an earlier
  // binding.
  SetShown(landmarkMask, isLandmarkUser);
  SetShown(landmarkBadge, isLandmarkUser);
}

// --- Row ---

void OrlunLeaderboardRankRowViewModel::AttachAvatar() {
  if (avatar != nullptr) return;
  platform::SceneObject* slot = GameObjectHelper::FindChildRecursive(GetSceneObject(), kAvatarSlot);
  avatar = SpawnAvatar(slot);
}

// Can be called more than once: the module is looked up only while it is missing, eventsListening_
// keeps the bus listener single, and AttachAvatar returns early when an avatar exists.
void OrlunLeaderboardRankRowViewModel::Init() {
  if (orlRewardsQFModule == nullptr) {
    // A scene without the module manager shows the rows without the secondary rewards.
    try {
      TryGetQFModule(orlRewardsQFModule);
    } catch (const std::exception& error) {
      Logger::Warn(error.what());
    }
  }
  ListenForManager();
  if (!eventsListening_) {
    eventsListening_ = true;
    OrlunMasterBus(eventBus).AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
          // Until the manager arrives here, GetSecondaryRewardForRank yields 0 and SetRewards
          // shows the single reward.
          dashboardEventsManager = e.Instance();
        });
  }
  AttachAvatar();
}

// The look needs the flag set at binding and a daily manager whose board is neither of the two HOF
// types. With any other manager the cast yields null and the avatar stays plain.
bool OrlunLeaderboardRankRowViewModel::LandmarkLook() const {
  if (!landmarkRow) return false;
  auto* daily = dynamic_cast<DailyDXLLeaderboardManager*>(ldb);
  if (daily == nullptr) return false;
  const LeaderboardTypes::Types type = daily->GetLdbType();
  return type != LeaderboardTypes::Types::ORLUN_HOF && type != LeaderboardTypes::Types::ORLUN_EVENT_HOF;
}

// Equal before and after orders mean that no move is pending, so the after values are shown at
// once. Otherwise the before values stay visible until the animation's updates replace them: a row
// going from order 3 to 1 with visible ranks 12 and 10 first shows 12.
void OrlunLeaderboardRankRowViewModel::UpdateWithRow() {
  if (myRow == nullptr) return;
  if (playerNameText) playerNameText->SetText(myRow->name);
  const bool still = myRow->orderInModalBeforeAnim == myRow->orderInModalAfterAnim;
  const int shownRank = still ? myRow->visibleRankAfterAnim : myRow->visibleRankBeforeAnim;
  if (rankText) rankText->SetText(std::to_string(shownRank));
  if (scoreText)
    scoreText->SetText(FormattingUtils::GetFormattedNumberLocalized(still ? myRow->visiblePointsAfterAnim
                                                                            : myRow->visiblePointsBeforeAnim));
  if (still) {
    SetRewardsAfterAnimation();
  } else {
    SetRewardsBeforeAnimation();
  }
  // The crown follows the shown rank, so a user who climbs to first place gets it from the
  // after-animation update, not here.
  SetShown(crownHolder, shownRank == 1);
  // Two images are in play: the one on the row's own object takes the user or opponent sprite,
  // while backgroundImage takes the tint and is switched on or off.
  auto* background = GetSceneObject()->GetComponent<platform::Image>();
  if (backgroundImage != nullptr) {
    const std::optional<platform::Color>& tint = myRow->isUser ? backgroundColorForUser : backgroundColorForOpponent;
    if (tint) backgroundImage->SetColor(*tint);
  }
  OrlunAvatarView* look = avatar != nullptr ? avatar->GetSceneObject()->GetComponentInChildren<OrlunAvatarView>(true) : nullptr;
  // For an opponent, landmarkRow decides which of the two backgrounds is enabled. Both branches
  // set both of them, because a view can later be bound to a different row and must not keep the
  // previous state.
  if (!myRow->isUser) {
    if (background && backgroundForOpponent) background->SetSprite(backgroundForOpponent);
    if (backgroundImage) backgroundImage->SetEnabled(!landmarkRow);
    if (backgroundImageFirstPlace) backgroundImageFirstPlace->SetEnabled(landmarkRow);
    ShowPlayer(myRow);
    if (look) look->SetLandmarkUI(LandmarkLook());
  } else {
    if (backgroundImageFirstPlace) backgroundImageFirstPlace->SetEnabled(false);
    if (backgroundImage) backgroundImage->SetEnabled(true);
    if (background && backgroundForUser) background->SetSprite(backgroundForUser);
    ShowPlayer(myRow);
    if (look) look->SetLandmarkUI(false);
    // The name taken from the player object wins over the one in the row data, so it is written
    // last.
    if (Player* user = UserPlayer(); user != nullptr && playerNameText != nullptr) playerNameText->SetText(UserName(*user));
  }
}

// Shows one of two layouts. The double one needs a positive secondary amount and an active
// kMultiboost event. With amount 5 and secondary 2 it shows "5" and "2"; without the event, the
// single layout shows "5x".
void OrlunLeaderboardRankRowViewModel::SetRewards(int rank, int amount) {
  const int secondary = GetSecondaryRewardForRank(rank);
  const bool two = secondary > 0 && dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(kMultiboost);
  SetShown(multipleRewardsContainer, two);
  SetShown(singleRewardContainer, !two);
  if (two) {
    if (firstRewardText) firstRewardText->SetText(std::to_string(amount));
    SetIcon(firstRewardIcon, magicSprite);
    if (secondRewardText) secondRewardText->SetText(std::to_string(secondary));
    SetSecondaryRewardIcon();
  } else {
    if (singleRewardText) singleRewardText->SetText(std::to_string(amount) + "x");
    SetIcon(singleRewardIcon, magicSprite);
  }
}

// Rank and amount come from the same side of the move, because the secondary reward is looked up
// by rank.
void OrlunLeaderboardRankRowViewModel::SetRewardsBeforeAnimation() {
  if (myRow) SetRewards(myRow->visibleRankBeforeAnim, myRow->visibleRewardAmountBeforeAnim);
}

void OrlunLeaderboardRankRowViewModel::SetRewardsAfterAnimation() {
  if (myRow) SetRewards(myRow->visibleRankAfterAnim, myRow->visibleRewardAmountAfterAnim);
}

// Zero stands for "no secondary reward", whether the module, the manager or an active event is
// missing. SetRewards then falls back to the single layout.
int OrlunLeaderboardRankRowViewModel::GetSecondaryRewardForRank(int rank) {
  if (orlRewardsQFModule == nullptr) {
    Logger::Error(kNoRewardsModule);
    return 0;
  }
  if (dashboardEventsManager == nullptr) {
    // A game without live events has no manager, so no event adds a reward; every row of every
    // board would say so, once is enough.
    static bool told = false;
    if (!told) Logger::Info(kNoEventsManager);
    told = true;
    return 0;
  }
  // The amount is looked up for whichever event is active; SetRewards checks separately that
  // kMultiboost is active before it shows the result.
  const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
  if (active == nullptr) return 0;
  return orlRewardsQFModule->GetSecondaryRewardAmountForRank(rank, active->functionalityBundle);
}

void OrlunLeaderboardRankRowViewModel::SetSecondaryRewardIcon() {
  if (dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(kMultiboost))
    SetIcon(secondRewardIcon, multiplierSprite);
}

// Two yoyo loops scale the text out and back, each taking half the duration, so the whole pulse
// lasts textAnimationDuration: 0.5 seconds gives 0.25 out and 0.25 back.
void OrlunLeaderboardRankRowViewModel::Pulse(platform::Text* text) {
  if (text == nullptr) return;
  platform::ScaleTo(text->GetSceneObject()->GetTransform(), textAnimationScaleTo, textAnimationDuration / 2.0f)
      .SetLoops(2, platform::LoopType::Yoyo);
}

// Brings rank, rewards and crown to the after values. The points are left to
// UpdatePointsWithDataAfterAnim, which AnimateOrlunRows calls for the user before the move starts.
void OrlunLeaderboardRankRowViewModel::UpdateWithDataAfterAnim() {
  if (myRow == nullptr) return;
  UpdateRankWithDataAfterAnim();
  SetRewardsAfterAnimation();
  SetShown(crownHolder, myRow->visibleRankAfterAnim == 1);
}

void OrlunLeaderboardRankRowViewModel::UpdateRankWithDataAfterAnim() {
  if (myRow == nullptr) return;
  if (rankText) rankText->SetText(std::to_string(myRow->visibleRankAfterAnim));
  if (myRow->isUser) Pulse(rankText);
  SetShown(crownHolder, myRow->visibleRankAfterAnim == 1);
  if (avatar != nullptr) {
    // The user's row never takes the landmark look, even with its flag set, which matches
    // UpdateWithRow.
    if (auto* look = avatar->GetSceneObject()->GetComponentInChildren<OrlunAvatarView>(true))
      look->SetLandmarkUI(!myRow->isUser && LandmarkLook());
  }
}

// A missing row is logged as an error here, while the other updates return silently. The text
// changes before the pulse starts, so the user sees the new number pulse.
void OrlunLeaderboardRankRowViewModel::UpdatePointsWithDataAfterAnim() {
  if (myRow == nullptr) {
    Logger::Error(kNoRow);
    return;
  }
  if (scoreText) scoreText->SetText(FormattingUtils::GetFormattedNumberLocalized(myRow->visiblePointsAfterAnim));
  if (myRow->isUser) Pulse(scoreText);
}

// --- Row area and no-wins panel ---

std::string OrlunLeaderboardElements::Feature() const { return OrlunLeaderboardRanksViewModel::kFeature; }

// Publishes one attach request per row and collects the views in a local vector, which the setup
// lambda captures by reference. Setup therefore has to run during Publish, before this method
// returns.
void OrlunLeaderboardElements::AddRankRows(int startOrderInModal, int numberOfRows, const RowsCallback& callback) {
  std::vector<LeaderboardRankRowViewModel*> rows;
  try {
    for (int i = 1; i <= numberOfRows; ++i) {
      OrlunMasterBus(eventBus).Publish(SlotChannel::AttachPrefab(
          Feature(), OrlunLeaderboardRanksViewModel::kRankRow, "rank_row_" + std::to_string(i),
          [&rows, startOrderInModal](platform::SceneObject* row) {
            GameObjectHelper::SetStretched(row);
            if (auto* view = row->GetComponent<OrlunLeaderboardRankRowViewModel>()) {
              view->container = row->Parent();
              // The order counts the views collected so far, not the loop index, so an instance
              // without the row component leaves no gap: with start 0, if the second instance
              // lacks it, the third gets order 1.
              view->orderInModalAfterAnim = startOrderInModal + static_cast<int>(rows.size());
              rows.push_back(view);
            }
          },
          GetSceneObject()));
    }
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  // An exception ends the loop, but the views collected before it are still delivered. The
  // callback must cope with fewer rows than asked for, or none.
  if (callback) callback(rows);
}

std::string OrlunLeaderboardNoWins::Feature() const { return OrlunLeaderboardRanksViewModel::kFeature; }

// Without a first-place row the prefab is still attached, but hidden, and null is returned. Null
// also comes back when the attach throws or the prefab has no row view.
LeaderboardRankRowViewModel* OrlunLeaderboardNoWins::AddFirstPlaceRow(
    const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) {
  LeaderboardRankRowViewModel* view = nullptr;
  try {
    OrlunMasterBus(eventBus).Publish(SlotChannel::AttachPrefab(
        Feature(), OrlunLeaderboardRanksViewModel::kRankRow, kRowSlot,
        [&view, firstPlaceRanksRow](platform::SceneObject* row) {
          GameObjectHelper::SetStretched(row);
          view = row->GetComponent<LeaderboardRankRowViewModel>();
          if (firstPlaceRanksRow == nullptr) row->SetActive(false);
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
    return nullptr;
  }
  return firstPlaceRanksRow != nullptr ? view : nullptr;
}

// --- List ---

void OrlunLeaderboardRanksViewModel::Init() {
  // Keeps a repeated Init from adding the callback and the listener twice. SubscribeToManager
  // below runs every time.
  if (!orlunSubscribed_) {
    orlunSubscribed_ = true;
    // The callback holds a handle, not a raw pointer, so it does nothing once the view is gone.
    platform::Handle<OrlunLeaderboardRanksViewModel> self = this;
    AtSlotAnimationsFinished.push_back([self] {
      if (auto* me = self.Get()) me->ResetRankUpdatedDifferences();
    });
    // A score update only arms the animation; the next AutoUpdate that finds a rank-up plays it
    // and clears the flag.
    Bus().AddListener<LeaderboardChannel::LeaderboardUpdateWithCurrentScore>(
        this, [this](LeaderboardChannel::LeaderboardUpdateWithCurrentScore&) { autoPlayAnimationAtUpdate = true; });
  }
  SubscribeToManager();
  // AtLeaderboardManager sets ldb_, so it is still null here if no manager has been delivered by
  // now. The panel goes away again when ShowElements or ShowElementsTopFour runs.
  if (ldb_ == nullptr) {
    Logger::Error(kNoManager);
    ShowErrorNoData();
  }
}

void OrlunLeaderboardRanksViewModel::AtLeaderboardManager(LeaderboardBase* manager) {
  if (manager == nullptr) return;
  ldb_ = manager;
  // The view's earlier RankUpdate listeners go first, so taking a manager again doesn't make
  // AutoUpdate run twice for one update.
  Bus().RemoveAllListeners<LeaderboardChannel::RankUpdate>(static_cast<ListenerOwner*>(this));
  Bus().AddListener<LeaderboardChannel::RankUpdate>(this, [this](LeaderboardChannel::RankUpdate&) { AutoUpdate(); });
}

// Null when no ranks are held or they are of another kind. AddFirstPlaceRow accepts that and hides
// its row.
std::shared_ptr<LeaderboardRanksRow> OrlunLeaderboardRanksViewModel::FirstPlaceRow() {
  auto orlun = std::dynamic_pointer_cast<OrlunLeaderboardRanksServerData>(HeldRanks());
  return orlun ? orlun->leaderboardFirstPlace() : nullptr;
}

// Ranks of another kind yield an empty list, so the animation loop has nothing to do.
LeaderboardRows OrlunLeaderboardRanksViewModel::HeldRows4() {
  auto orlun = std::dynamic_pointer_cast<OrlunLeaderboardRanksServerData>(HeldRanks());
  return orlun ? orlun->modalRanks4() : LeaderboardRows{};
}

// Chooses what to show by what is missing: no ranks gives the no-data panel, ranks of another kind
// go to the base class, and a user who isn't on the board gets the no-wins panel. Otherwise a row
// area is shown and bound first, because the animation starts from the positions that binding
// sets.
void OrlunLeaderboardRanksViewModel::AutoUpdate() {
  if (ldb_ == nullptr) return;
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) {
    ShowErrorNoData();
    return;
  }
  auto orlun = std::dynamic_pointer_cast<OrlunLeaderboardRanksServerData>(ranks);
  if (orlun == nullptr) {
    LeaderboardRanksViewModel::AutoUpdate();
    return;
  }
  if (!ranks->UserIsInLeaderboard()) {
    AddLeaderboardNoWins(orlun->leaderboardFirstPlace());
    ShowErrorNoWins();
    return;
  }
  if (orlun->UserIsInTopFour(1)) {
    ShowElementsTopFour();
  } else {
    ShowElements();
  }
  // Needs a pending rank-up and one of the two flags. autoPlayAnimationAtUpdate is used up by one
  // play, while autoPlayAnimationAtStart stays as it is.
  if (HasRankUpAnimation() && (autoPlayAnimationAtStart || autoPlayAnimationAtUpdate)) {
    autoPlayAnimationAtUpdate = false;
    TriggerSlotDragAnimation();
  }
}

// An attached part can disappear without RemoveElement being called, which would leave its raw
// pointer dangling. A handle that no longer resolves clears its pointer, so run this before
// reading any of the four.
void OrlunLeaderboardRanksViewModel::SyncParts() {
  if (!infoHandle_.Get()) leaderboardInfoGO = nullptr;
  if (!elementsHandle_.Get()) leaderboardElementsGO = nullptr;
  if (!noDataHandle_.Get()) errorNoData = nullptr;
  if (!noWinsHandle_.Get()) errorNoWins = nullptr;
}

// Pointers and map entries are dropped before the detach is published, so none of them refers to a
// view that leaves with the part. The request is published even when no matching part is held.
void OrlunLeaderboardRanksViewModel::RemoveElement(const std::string& prefabSlug) {
  SyncParts();
  platform::SceneObject* held = nullptr;
  // The info and error parts have a pointer each, but the row areas share one, so an area is
  // matched by its object's name. Asking for a different area's slug leaves the held one in the
  // map.
  if (prefabSlug == kInfo) held = leaderboardInfoGO;
  else if (prefabSlug == kNoData) held = errorNoData;
  else if (prefabSlug == kNoWins) held = errorNoWins;
  else if (leaderboardElementsGO != nullptr && leaderboardElementsGO->Name() == prefabSlug) held = leaderboardElementsGO;
  if (held != nullptr) {
    // The row views of a part that goes leave the slot map with it.
    for (auto it = slotsByOrderAfterAnim.begin(); it != slotsByOrderAfterAnim.end();) {
      if (it->second->GetSceneObject()->IsChildOf(held)) {
        // userRowView and the stored position belong to the same view as the map entry, so they go
        // with it. The next binding sets userRowView again.
        if (userRowView == it->second) userRowView = nullptr;
        slotsOriginalLocalPositions.erase(it->first);
        it = slotsByOrderAfterAnim.erase(it);
      } else {
        ++it;
      }
    }
    if (held == leaderboardInfoGO) leaderboardInfoGO = nullptr;
    if (held == errorNoData) errorNoData = nullptr;
    if (held == errorNoWins) errorNoWins = nullptr;
    if (held == leaderboardElementsGO) leaderboardElementsGO = nullptr;
  }
  try {
    Bus().Publish(SlotChannel::DetachPrefab(prefabSlug));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// The instance is stretched before setup runs, so setup works on a part that already fills its
// slot. If Publish throws before setup, the error is logged, the part's pointer stays null and the
// next Add call tries again.
void OrlunLeaderboardRanksViewModel::Attach(const std::string& prefabSlug, const std::string& slot,
                                            platform::SceneObject* under,
                                            std::function<void(platform::SceneObject*)> setup) {
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        Feature(), prefabSlug, slot,
        [setup = std::move(setup)](platform::SceneObject* instance) {
          GameObjectHelper::SetStretched(instance);
          if (setup) setup(instance);
        },
        under));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// The slug doubles as the slot name, so each part gets a slot of its own under the view's object.
void OrlunLeaderboardRanksViewModel::Attach(const std::string& prefabSlug,
                                            std::function<void(platform::SceneObject*)> setup) {
  Attach(prefabSlug, prefabSlug, GetSceneObject(), std::move(setup));
}

void OrlunLeaderboardRanksViewModel::ShowErrorNoData() {
  // The info panel goes too, whereas ShowErrorNoWins keeps it.
  for (const char* slug : {kLandmarksElements, kElements, kElementsTopFour, kInfo, kNoWins}) RemoveElement(slug);
  AddLeaderboardErrorNoData();
}

void OrlunLeaderboardRanksViewModel::ShowErrorNoWins() {
  for (const char* slug : {kNoData, kElements, kElementsTopFour}) RemoveElement(slug);
  AddLeaderboardNoWins(FirstPlaceRow());
  AddLeaderboardInfo();
}

void OrlunLeaderboardRanksViewModel::ShowElements() {
  RemoveElement(kNoData);
  AddElements(kElements);
  AddLeaderboardInfo();
}

// The top-four prefab is attached only when no row area is held; AddElements keeps an existing
// area, whichever slug it came from.
void OrlunLeaderboardRanksViewModel::ShowElementsTopFour() {
  RemoveElement(kNoData);
  AddElements(kElementsTopFour);
  AddLeaderboardInfo();
}

void OrlunLeaderboardRanksViewModel::AddLeaderboardInfo() {
  SyncParts();
  // A held panel is kept as it is; its text is set once, in the setup below.
  if (leaderboardInfoGO != nullptr) return;
  Attach(kInfo, [this](platform::SceneObject* info) {
    leaderboardInfoGO = info;
    infoHandle_ = info;
    CurrentType();
    if (auto* panel = info->GetComponent<OrlunLeaderboardInfo>()) panel->UpdateInfoText(ldbTypesManager);
  });
}

void OrlunLeaderboardRanksViewModel::AddLeaderboardErrorNoData() {
  SyncParts();
  if (errorNoData != nullptr) return;
  Attach(kNoData, [this](platform::SceneObject* panel) {
    errorNoData = panel;
    noDataHandle_ = panel;
  });
}

void OrlunLeaderboardRanksViewModel::AddLeaderboardNoWins(const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) {
  SyncParts();
  if (errorNoWins != nullptr) return;
  Attach(kNoWins, [this, firstPlaceRanksRow](platform::SceneObject* panel) {
    errorNoWins = panel;
    noWinsHandle_ = panel;
    // The rows must not show behind the panel. Hiding keeps the area attached, and AddElements
    // makes it active again.
    SetShown(leaderboardElementsGO, false);
    if (auto* noWins = panel->GetComponent<OrlunLeaderboardNoWins>()) noWins->AddFirstPlaceRow(firstPlaceRanksRow);
  });
}

void OrlunLeaderboardRanksViewModel::AddElements(const std::string& prefabSlug) {
  SyncParts();
  if (leaderboardElementsGO != nullptr) {
    // The area stays; new ranks are bound into its rows.
    leaderboardElementsGO->SetActive(true);
    // An empty map means that no row view was recorded, so there is nothing to bind.
    if (!slotsByOrderAfterAnim.empty()) PrearrangeSlotsPosition();
    return;
  }
  Attach(prefabSlug, [this](platform::SceneObject* area) {
    leaderboardElementsGO = area;
    elementsHandle_ = area;
    ForwardAnimationCallbacks(GetSceneObject());
    // Four rows from order 0 cover orders 0 to 3. A held row whose after order has no view is
    // skipped when binding and animating.
    if (auto* rows = area->GetComponent<OrlunLeaderboardElements>()) SetRankRowViewsOrderAndPosition(rows, 0, 4);
  });
}

// A virtual step, so a subclass can lay out its row area differently. The views come back through
// the callback and go straight on to binding.
void OrlunLeaderboardRanksViewModel::SetRankRowViewsOrderAndPosition(OrlunLeaderboardElements* leaderboardElements,
                                                                     int startOrderInModal, int numberOfRows) {
  leaderboardElements->AddRankRows(startOrderInModal, numberOfRows,
                                   [this](const std::vector<LeaderboardRankRowViewModel*>& views) { FillRowViewsWithData(views); });
}

// All the views are recorded before any is placed, since PrearrangeSlotsPosition finds them
// through the slot map.
void OrlunLeaderboardRanksViewModel::FillRowViewsWithData(const std::vector<LeaderboardRankRowViewModel*>& rankRowViewList) {
  if (rankRowViewList.empty()) return;
  for (LeaderboardRankRowViewModel* view : rankRowViewList) RecordRowView(view);
  PrearrangeSlotsPosition();
}

void OrlunLeaderboardRanksViewModel::PrearrangeSingleSlot(const std::shared_ptr<LeaderboardRanksRow>& row,
                                                          LeaderboardRankRowViewModel* rowView, int order,
                                                          bool landmarkRow) {
  if (!row->isUser) GiveDefaultAvatar(row);
  if (auto* orlunRow = dynamic_cast<OrlunLeaderboardRankRowViewModel*>(rowView)) {
    // On HOF boards the flag is dropped, so an opponent in the landmark position keeps the
    // ordinary background there.
    orlunRow->SetLandmarkRow(landmarkRow && !LeaderboardTypes::IsHOFType(CurrentType()));
  }
  // The default avatar and the landmark flag are set before this, so that a binding done here
  // reads both.
  rowView->AttachModel(row);
  // The container is moved, not the row inside it; the tweens in AnimateOrlunRows move the same
  // container.
  rowView->GetContainer()->GetTransform().SetLocalPosition(SlotPosition(order));
  rowView->SetVisibility(true);
  Log("Leaderboard ranks in view " + (row ? std::to_string(row->visiblePointsAfterAnim) : std::string()) +
      " activeInHierarchy " + (rowView->GetSceneObject()->ActiveInHierarchy() ? "True" : "False"));
}

// All the views are hidden first, and PrearrangeSingleSlot shows again those that receive a row.
// With three rows for four slots, the fourth stays hidden instead of showing old data.
void OrlunLeaderboardRanksViewModel::PrearrangeSlotsPosition() {
  auto orlun = std::dynamic_pointer_cast<OrlunLeaderboardRanksServerData>(HeldRanks());
  if (orlun == nullptr) {
    LeaderboardRanksViewModel::PrearrangeSlotsPosition();
    return;
  }
  for (auto& [order, view] : slotsByOrderAfterAnim) view->SetVisibility(false);
  defaultAvatarIndexesNotUsed.clear();
  const std::shared_ptr<LeaderboardRanksRow>& first = orlun->leaderboardFirstPlace();
  const bool oldRankRule = HasInAnimationForRankUp() && HasRankUpAnimation();
  for (const auto& row : orlun->modalRanks4()) {
    if (row == nullptr) continue;
    // The view is found by the after order but placed at the before order. A row going from order
    // 3 to 1 uses view 1, placed at slot 3, and the animation then brings it to slot 1.
    auto it = slotsByOrderAfterAnim.find(row->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    // The match is by rank and not by object, so any row that has the same rank as first place
    // counts as the landmark.
    const bool landmark = first != nullptr && first->rank == row->rank;
    PrearrangeSingleSlot(row, it->second, row->orderInModalBeforeAnim, landmark);
    if (row->isUser) {
      userRow = row;
      userRowView = it->second;
      // An old rank of 0 or less is not taken over, and the row keeps the visible rank it came
      // with.
      if (oldRankRule && row->oldRank > 0) row->visibleRankBeforeAnim = row->oldRank;
    }
    Log("Leaderboard ranks [" + std::to_string(row->orderInModalAfterAnim) + "] " + std::to_string(row->rank) + " " +
        std::to_string(row->points) + " points " + row->name + (row->isUser ? " ME " : ""));
  }
}

// Without this, the next binding would put the rows back at their old spots and treat the same
// move as pending. A row that is in more than one list is reset again with the same result.
void OrlunLeaderboardRanksViewModel::ResetRankUpdatedDifferences() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) return;
  auto reset = [](const LeaderboardRows& rows) {
    for (const auto& row : rows) {
      if (row == nullptr) continue;
      row->orderInModalBeforeAnim = row->orderInModalAfterAnim;
      row->visibleRankBeforeAnim = row->visibleRankAfterAnim;
      row->visiblePointsBeforeAnim = row->visiblePointsAfterAnim;
    }
  };
  reset(ranks->serverRanks);
  reset(ranks->modalRanks3);
  if (auto orlun = std::dynamic_pointer_cast<OrlunLeaderboardRanksServerData>(ranks)) reset(orlun->modalRanks4());
}

void OrlunLeaderboardRanksViewModel::TriggerSlotDragAnimation() {
  SwipeAnimationFinished();
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) {
    // The finished callbacks run even when there are no ranks to animate, so whoever waits for the
    // end still hears of it.
    Raise(AtSlotAnimationsFinished);
    return;
  }
  TriggerSlotDragAnimationForRows(HeldRows4());
}

void OrlunLeaderboardRanksViewModel::TriggerSlotDragAnimationForRows(const LeaderboardRows& rows) { AnimateOrlunRows(rows); }

// Starts one sequence for each row that changes place and returns at once. Rows that stay put or
// have no recorded view are skipped, and SlotDragAnimationFinished runs separately for each
// sequence.
void OrlunLeaderboardRanksViewModel::AnimateOrlunRows(const LeaderboardRows& rows) {
  platform::TweenSystem& tweens = platform::TweenSystem::Current();
  // With W 1, T 0.5, G 0.3 and S 0.2 seconds, the user's row starts to move at 1.5, is largest at
  // 1.8 and arrives at 2.0. Opponents also start at W + T, so the rows leave together.
  const float W = waitDuration, T = textAnimationDuration, G = growDuration, S = shrinkDuration;
  for (const auto& row : rows) {
    if (row == nullptr) continue;
    Log("ORL LDB vm", "Animate row " + std::to_string(row->orderInModalBeforeAnim) + " to " +
                          std::to_string(row->orderInModalAfterAnim));
    if (row->orderInModalBeforeAnim == row->orderInModalAfterAnim) continue;
    auto it = slotsByOrderAfterAnim.find(row->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    LeaderboardRankRowViewModel* view = it->second;
    platform::SceneObject* containerObject = view->GetContainer();
    platform::Transform& target = containerObject->GetTransform();
    const platform::Vector3 to = SlotPosition(row->orderInModalAfterAnim);
    platform::Sequence sequence = tweens.CreateSequence();
    if (row->isUser) {
      // The points change at once and pulse for T, while the move waits for W + T, so the score
      // has settled before the row leaves.
      view->UpdatePointsWithDataAfterAnim();
      sequence.AppendInterval(W).AppendInterval(T);
      // Raised to last sibling just as the move starts, so the user's row is drawn over the ones
      // it passes. The highlight jumps straight to the target slot.
      sequence.InsertCallback(W + T, Guarded([this, containerObject, to] {
        containerObject->SetAsLastSibling();
        if (highlightObject != nullptr) highlightObject->GetTransform().SetLocalPosition(to);
      }));
      // Insert places tweens at fixed times, so the move runs alongside the two scale tweens and
      // its length G + S covers both.
      sequence.Insert(W + T, platform::LocalMoveTo(target, to, G + S));
      sequence.Insert(W + T, platform::ScaleTo(target, platform::Vector3{growScaleFactor, growScaleFactor, 0.0f}, G));
      sequence.Insert(W + T + G, platform::ScaleTo(target, platform::Vector3{1.0f, 1.0f, 1.0f}, S));
      auto* orlunRow = dynamic_cast<OrlunLeaderboardRankRowViewModel*>(view);
      // The particles start at W + T + G, the moment the row stops growing and begins to shrink.
      platform::Sequence particles = tweens.CreateSequence();
      particles.AppendInterval(W + T + G).AppendCallback(Guarded([orlunRow] {
        if (orlunRow != nullptr && orlunRow->particleAnimation != nullptr) orlunRow->particleAnimation->Play();
      }));
      // The extra interval holds back OnComplete, so the row rests in its new place this long
      // before SlotDragAnimationFinished runs.
      sequence.AppendInterval(delayBeforeShowingTheNewRank);
    } else {
      sequence.AppendInterval(W).AppendInterval(T).Append(platform::LocalMoveTo(target, to, opponentMoveDuration));
      sequence.AppendInterval(delayBeforeShowingTheNewRank);
    }
    activeAnimations.push_back(sequence);
    // The handler receives the same sequence that was just added to activeAnimations, so the
    // finished one can be told apart from those still running.
    sequence.OnComplete(Guarded([this, sequence, view] { SlotDragAnimationFinished(sequence, view); }));
  }
}

}  // namespace Quenfold
