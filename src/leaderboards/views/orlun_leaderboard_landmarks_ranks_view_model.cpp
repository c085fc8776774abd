/*
 * Shows the player's row climbing past a landmark in a leaderboard list, and picks which layout
 * the list uses. AutoUpdate checks the held data and shows a no-data panel, a no-wins panel or one
 * of three row layouts, then may start the animation. For the landmark layout, two groups of rows
 * are built under one numbering: the state after the climb comes first, the state before it
 * second. PrearrangeSlotsPosition fills both groups through that numbering, and
 * DoLandmarksAnimation then moves the filled rows, so the rows must be attached and arranged
 * before the animation is triggered.
 */
#include "leaderboards/views/orlun_leaderboard_landmarks_ranks_view_model.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/particle_system.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"

namespace Quenfold {

namespace {

platform::Vector3 Add(platform::Vector3 a, platform::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
platform::Vector3 Sub(platform::Vector3 a, platform::Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
platform::Vector3 Times(platform::Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }

// Falls back to the global bus when the element was given none of its own.
IEventBus& LandmarksMasterBus(IEventBus* own) { return own != nullptr ? *own : EventBus::Instance(); }

}  // namespace

// --- Landmark row area ---

void OrlunLeaderboardLandmarksElements::AddRankRowsBasedOnData(int startOrderInModal, int numberOfRows,
                                                               bool topFourBefore, bool topFourAfter,
                                                               const RowsCallback& callback) {
  // Both flags must be set before AddRowContainers, which reads them to pick the holder prefabs;
  // userInTopFourAfter is also read later, through IsUserInTopFourAfter, to shift the animation's
  // end position.
  userInTopFourBefore = topFourBefore;
  userInTopFourAfter = topFourAfter;
  // Cleared so that the callback at the end receives just the rows attached in this pass.
  rankRowViewModelList.clear();
  AddRowContainers();
  // With a start order of 0 and 4 rows, the after group takes orders 0 to 3 and the before group 4
  // to 7. PrearrangeSlotsPosition finds a before row by adding the size of the fresh list to its
  // order, so that size has to match numberOfRows.
  for (int i = 1; i <= numberOfRows; ++i)
    AddRowIntoContainer(afterRanksContainer, startOrderInModal + i - 1, "rank_row_" + std::to_string(i) + "_after");
  for (int i = 1; i <= numberOfRows; ++i)
    AddRowIntoContainer(beforeRanksContainer, startOrderInModal + numberOfRows + i - 1,
                        "rank_row_" + std::to_string(i) + "_before");
  if (callback) callback(rankRowViewModelList);
}

void OrlunLeaderboardLandmarksElements::AddRowContainers() {
  // The holder is chosen per group, so a climb into the top four can pair the plain holder for the
  // before rows with the top-four holder for the after rows. A failure is logged and the other
  // group is still attempted.
  auto attach = [this](bool topFour, const char* suffix, platform::SceneObject*& into) {
    const std::string holder = topFour ? kHolderTopFour : kHolder;
    try {
      LandmarksMasterBus(eventBus).Publish(SlotChannel::AttachPrefab(
          Feature(), holder, holder + suffix,
          [&into](platform::SceneObject* instance) {
            GameObjectHelper::SetStretched(instance);
            into = instance;
          },
          GetSceneObject()));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  };
  attach(userInTopFourAfter, "_after", afterRanksContainer);
  attach(userInTopFourBefore, "_before", beforeRanksContainer);
}

void OrlunLeaderboardLandmarksElements::AddRowIntoContainer(platform::SceneObject* container, int startOrderInModal,
                                                            const std::string& slotName) {
  // The container is filled in by the attach callback in AddRowContainers. If that has not run by
  // now, this group is skipped and the other can still be built.
  if (container == nullptr) return;
  try {
    LandmarksMasterBus(eventBus).Publish(SlotChannel::AttachPrefab(
        Feature(), OrlunLeaderboardRanksViewModel::kRankRow, slotName,
        [this, startOrderInModal](platform::SceneObject* row) {
          GameObjectHelper::SetStretched(row);
          if (auto* view = row->GetComponent<OrlunLeaderboardRankRowViewModel>()) {
            // The row's parent is kept as its container, since the animation moves and scales
            // containers, not the row objects themselves.
            view->container = row->Parent();
            view->orderInModalAfterAnim = startOrderInModal;
            rankRowViewModelList.push_back(view);
          }
        },
        container));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

// --- List ---

std::shared_ptr<OrlunLeaderboardLandmarksRanksServerData> OrlunLeaderboardLandmarksRanksViewModel::LandmarkData() {
  // Null both when no ranks are held and when the held ranks are of another type, so callers need
  // one check for the two cases.
  return std::dynamic_pointer_cast<OrlunLeaderboardLandmarksRanksServerData>(HeldRanks());
}

OrlunLeaderboardLandmarksElements* OrlunLeaderboardLandmarksRanksViewModel::LandmarksElementsOf(
    platform::SceneObject* object) const {
  return object != nullptr ? object->GetComponent<OrlunLeaderboardLandmarksElements>() : nullptr;
}

// True when landmarks and old ranks are there and the new data does not already report a landmark
// as passed. The same test selects the two-group binding in PrearrangeSlotsPosition and the
// animation in TriggerSlotDragAnimationForRows, which keeps the rows and the movement in step.
bool OrlunLeaderboardLandmarksRanksViewModel::HasLandmarkAnimation() {
  if (ldb_ == nullptr) return false;
  auto data = LandmarkData();
  return data != nullptr && data->HasLeaderboardLandmarks() && data->OldRanksAvailable() &&
         !data->HasLandmarkPassedInNewData();
}

bool OrlunLeaderboardLandmarksRanksViewModel::UsesLandmarkBinding() { return HasLandmarkAnimation(); }

// Checks run from least to most data: no ranks, ranks without landmark support (left to the base
// class), a player not on the board, then the choice of layout. The landmark layout needs a
// rank-up on top of the HasLandmarkAnimation conditions; without it the top-four or plain layout
// is used.
void OrlunLeaderboardLandmarksRanksViewModel::AutoUpdate() {
  if (ldb_ == nullptr) return;
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) {
    ShowErrorNoData();
    return;
  }
  auto data = std::dynamic_pointer_cast<OrlunLeaderboardLandmarksRanksServerData>(ranks);
  if (data == nullptr) {
    OrlunLeaderboardRanksViewModel::AutoUpdate();
    return;
  }
  if (!ranks->UserIsInLeaderboard()) {
    AddLeaderboardNoWins(data->leaderboardFirstPlace());
    ShowErrorNoWins();
    return;
  }
  const bool rankUp = HasRankUpAnimation();
  if (rankUp && data->HasLeaderboardLandmarks() && data->OldRanksAvailable() && !data->HasLandmarkPassedInNewData()) {
    ShowLandmarksElements();
  } else if (data->UserIsInTopFour(1) || data->UserIsInTopFourLandmark()) {
    ShowElementsTopFour();
  } else {
    ShowElements();
  }
  if (rankUp && (autoPlayAnimationAtStart || autoPlayAnimationAtUpdate)) {
    // The update flag is spent on one run, whereas autoPlayAnimationAtStart is left as it is.
    autoPlayAnimationAtUpdate = false;
    TriggerSlotDragAnimation();
  }
}

void OrlunLeaderboardLandmarksRanksViewModel::ShowLandmarksElements() {
  // The other layouts and panels are removed before this one is added, so that two row layouts do
  // not stand side by side. The two methods below follow the same pattern, each leaving its own
  // slug out of the list.
  for (const char* slug : {kNoData, kElements, kElementsTopFour, kNoWins}) RemoveElement(slug);
  AddElements(kLandmarksElements);
  AddLeaderboardInfo();
}

void OrlunLeaderboardLandmarksRanksViewModel::ShowElements() {
  for (const char* slug : {kNoData, kElementsTopFour, kLandmarksElements, kNoWins}) RemoveElement(slug);
  AddElements(kElements);
  AddLeaderboardInfo();
}

void OrlunLeaderboardLandmarksRanksViewModel::ShowElementsTopFour() {
  for (const char* slug : {kNoData, kElements, kLandmarksElements, kNoWins}) RemoveElement(slug);
  AddElements(kElementsTopFour);
  AddLeaderboardInfo();
}

void OrlunLeaderboardLandmarksRanksViewModel::SetRankRowViewsOrderAndPosition(OrlunLeaderboardElements* leaderboardElements,
                                                                              int startOrderInModal, int numberOfRows) {
  auto fill = [this](const std::vector<LeaderboardRankRowViewModel*>& views) { FillRowViewsWithData(views); };
  auto* landmarks = dynamic_cast<OrlunLeaderboardLandmarksElements*>(leaderboardElements);
  auto data = LandmarkData();
  // The two-group build needs a landmark area that its own scene object also reports, plus
  // landmark data. Failing either, the rows are added as a single group by the base elements.
  if (landmarks != nullptr && LandmarksElementsOf(landmarks->GetSceneObject()) == landmarks && data != nullptr) {
    const bool before = data->UserIsInTopFourBeforeAnimation() || data->UserIsInTopFourLandmarkBeforeAnimation();
    const bool after = data->UserIsInTopFour(1) || data->UserIsInTopFourLandmark();
    landmarks->AddRankRowsBasedOnData(startOrderInModal, numberOfRows, before, after, fill);
    return;
  }
  leaderboardElements->AddRankRows(startOrderInModal, numberOfRows, fill);
}

// Binds fresh rows to the after slots and old rows to the before slots. Slots that get no row stay
// hidden from the first loop.
void OrlunLeaderboardLandmarksRanksViewModel::PrearrangeSlotsPosition() {
  auto data = LandmarkData();
  if (data == nullptr || !UsesLandmarkBinding()) {
    OrlunLeaderboardRanksViewModel::PrearrangeSlotsPosition();
    return;
  }
  for (auto& [order, view] : slotsByOrderAfterAnim) view->SetVisibility(false);
  defaultAvatarIndexesNotUsed.clear();
  const LeaderboardRows& fresh = data->modalRanks4();
  const int n = static_cast<int>(fresh.size());
  const std::shared_ptr<LeaderboardRanksRow>& first = data->leaderboardFirstPlace();
  const std::shared_ptr<LeaderboardRanksRow>& passed = data->leaderboardLandmarkPassed();
  std::shared_ptr<LeaderboardRanksRow> userNew;
  for (const auto& row : fresh) {
    if (row == nullptr) continue;
    // A player with an old rank is held back here, leaving the after slot hidden. The fresh data
    // goes into the player's before slot instead, so one row carries the new values and travels up
    // the list.
    if (row->isUser && row->oldRank > 0) {
      userNew = row;
      continue;
    }
    auto it = slotsByOrderAfterAnim.find(row->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    PrearrangeSingleSlot(row, it->second, row->orderInModalBeforeAnim, first != nullptr && first->rank == row->rank);
  }
  for (const auto& old : data->modalRanks4Old) {
    if (old == nullptr) continue;
    // Old rows sit behind the fresh ones: with 4 fresh rows, an old row of order 2 is looked up at
    // 6. The before-animation order is shifted by the same amount.
    auto it = slotsByOrderAfterAnim.find(n + old->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    std::shared_ptr<LeaderboardRanksRow> shown = (old->isUser && userNew != nullptr) ? userNew : old;
    PrearrangeSingleSlot(shown, it->second, n + old->orderInModalBeforeAnim, passed != nullptr && old->rank == passed->rank);
  }
  // Searched again after the binding, because the player's row may now be in either group; the
  // active check passes over slots hidden above.
  userRowView = nullptr;
  for (auto& [order, view] : slotsByOrderAfterAnim) {
    if (view->HasModel() && view->GetModel()->isUser && view->GetSceneObject()->ActiveSelf()) {
      userRowView = view;
      userRow = view->GetModel();
    }
  }
}

platform::SceneObject* OrlunLeaderboardLandmarksRanksViewModel::GetAnimationContainer() {
  auto it = slotsByOrderAfterAnim.find(0);
  if (it == slotsByOrderAfterAnim.end()) return nullptr;
  platform::SceneObject* object = it->second->GetSceneObject();
  // Climbs four parents from the slot of order 0, so the result depends on how deeply the prefabs
  // nest their rows. Gives null if the hierarchy ends sooner, and DoLandmarksAnimation then
  // finishes without moving anything.
  for (int i = 0; i < 4 && object != nullptr; ++i) object = object->Parent();
  return object;
}

bool OrlunLeaderboardLandmarksRanksViewModel::IsUserInTopFourAfterLandmarkAnimation() {
  platform::SceneObject* container = GetAnimationContainer();
  // The area component may sit on the container or on an ancestor, hence the walk upwards. With no
  // area found, the answer is false and no top-four offset is added.
  for (platform::SceneObject* o = container; o != nullptr; o = o->Parent()) {
    if (OrlunLeaderboardLandmarksElements* area = LandmarksElementsOf(o)) return area->IsUserInTopFourAfter();
  }
  return false;
}

void OrlunLeaderboardLandmarksRanksViewModel::SetLandmarksAnimationPositions() {
  // Positions are reloaded from the layout on each run; otherwise the offsets added to
  // moveToLocalPos below would pile up from one run to the next.
  const Layout layout = LayoutConstants();
  growScale = {growScaleFactor, growScaleFactor, 0.0f};
  offsetTopFour = layout.offsetTopFour;
  oneCellOffsetBefore = layout.oneCellOffsetBefore;
  containerAfterAnimation = layout.containerAfterAnimation;
  landmarkPassStop = layout.landmarkPassStop;
  moveToLocalPos = layout.moveToLocalPos;
  containerLandmarkStop = layout.containerLandmarkStop;
  landmarkUserView_ = nullptr;
  steppingViews_.clear();
  for (auto& [order, view] : slotsByOrderAfterAnim) {
    if (!view->HasModel() || !view->GetSceneObject()->ActiveSelf()) continue;
    const auto& row = view->GetModel();
    if (row->isUser) {
      // Rows other than the player's whose visible rank changes are the ones that step down to
      // make room.
      landmarkUserView_ = view;
    } else if (row->visibleRankBeforeAnim != row->visibleRankAfterAnim) {
      steppingViews_.push_back(view);
    }
  }
  // The layout's target already covers one stepping row, so only the extra ones add a cell: three
  // stepping rows add two offsets, one or none adds nothing.
  if (steppingViews_.size() >= 2)
    moveToLocalPos = Add(moveToLocalPos, Times(oneCellOffsetBefore, static_cast<float>(steppingViews_.size() - 1)));
  if (IsUserInTopFourAfterLandmarkAnimation()) moveToLocalPos = Add(moveToLocalPos, offsetTopFour);
}

// The rows argument is unused, since the views were already bound by PrearrangeSlotsPosition. The
// timeline is built from absolute insert times, so changing one duration shifts several steps at
// once.
void OrlunLeaderboardLandmarksRanksViewModel::DoLandmarksAnimation(const LeaderboardRows&) {
  SetLandmarksAnimationPositions();
  LeaderboardRankRowViewModel* user = landmarkUserView_;
  platform::SceneObject* list = GetAnimationContainer();
  // Without a player row or a list to move, the finished event is still raised, so that listeners
  // waiting for the end are not left hanging.
  if (user == nullptr || list == nullptr) {
    Raise(AtSlotAnimationsFinished);
    return;
  }
  const float W = waitDuration, G = growDuration, S = shrinkDuration, T = textAnimationDuration,
              O = opponentMoveDuration, D = delayBeforeShowingTheNewRank;
  // P is the moment the first move ends: it starts at W + T + 0.2 and lasts G + S + W. For
  // example, with W 0.3, G 0.2, S 0.2 and T 0.5, it runs from 1.0 to 1.7, and P is 1.7.
  const float P = G + S + 2 * W + T + 0.2f;
  platform::SceneObject* userContainer = user->GetContainer();
  platform::Transform& u = userContainer->GetTransform();
  platform::Transform& a = list->GetTransform();
  user->UpdatePointsWithDataAfterAnim();
  // Named in the log, so a run can be followed from outside.
  std::string passing;
  if (auto data = LandmarkData(); data != nullptr && data->leaderboardLandmarkPassed() != nullptr) {
    const auto& landmark = data->leaderboardLandmarkPassed();
    passing = fmt::format("{} (rank {})", landmark->name, landmark->rank);
  }
  const int fromRank = user->HasModel() ? user->GetModel()->visibleRankBeforeAnim : 0;
  const int toRank = user->HasModel() ? user->GetModel()->visibleRankAfterAnim : 0;
  Logger::Info(fmt::format("Leaderboard: the player's row climbs from rank {} past the landmark {}", fromRank, passing));

  platform::TweenSystem& tweens = platform::TweenSystem::Current();
  platform::Sequence main = tweens.CreateSequence();
  main.AppendInterval(W).AppendInterval(T);
  const platform::Vector3 target = moveToLocalPos;
  main.InsertCallback(W + T, Guarded([this, userContainer, target] {
    userContainer->SetAsLastSibling();
    // The highlight is put at the spot where the player's row will come to rest, not where it is
    // now.
    if (highlightObject != nullptr) highlightObject->GetTransform().SetLocalPosition(target);
  }));
  main.Insert(W + T, platform::ScaleTo(u, growScale, G));
  // List and row move over the same span: the list scrolls to the landmark while the row travels
  // to its stop beside it.
  main.Insert(W + T + 0.2f, platform::LocalMoveTo(a, containerLandmarkStop, G + S + W));
  main.Insert(W + T + 0.2f, platform::LocalMoveTo(u, landmarkPassStop, G + S + W));
  const platform::Vector3 bigger = Times(growScale, 1.1f);
  // Two pulses of 0.4 seconds while the row waits at the landmark. In the example above they last
  // from 1.7 to 2.5, and the second move then starts at 2.5.
  main.Insert(P, platform::ScaleTo(u, bigger, 0.2f));
  main.Insert(P + 0.2f, platform::ScaleTo(u, growScale, 0.2f));
  main.Insert(P + 0.4f, platform::ScaleTo(u, bigger, 0.2f));
  main.Insert(P + 0.6f, platform::ScaleTo(u, growScale, 0.2f));
  main.Insert(G + S + W + T + 1.3f, platform::LocalMoveTo(a, containerAfterAnimation, G + S + W));
  main.Insert(G + S + W + T + 1.3f, platform::LocalMoveTo(u, target, G + S + W));
  for (LeaderboardRankRowViewModel* step : steppingViews_) {
    platform::Transform& t = step->GetContainer()->GetTransform();
    // Down by one row from where the row stands when its step starts.
    main.InsertCallback(W + T + 2.3f, Guarded([this, &t, O] {
      platform::LocalMoveTo(t, Sub(t.LocalPosition(), oneCellOffsetBefore), O);
    }));
  }
  // Back to full size, z included, as growScale has a z of 0.
  main.Insert(W + T + G + 2.3f, platform::ScaleTo(u, platform::Vector3{1.0f, 1.0f, 1.0f}, S));
  main.AppendInterval(D);

  auto* orlunUser = dynamic_cast<OrlunLeaderboardRankRowViewModel*>(user);
  std::vector<LeaderboardRankRowViewModel*> stepping = steppingViews_;
  // Runs beside the main sequence: the particles start together with the shrink, and the stepping
  // rows change their rank text one second later. The list of views is copied, because
  // steppingViews_ is rebuilt on the next run.
  platform::Sequence second = tweens.CreateSequence();
  second.AppendInterval(W + T + G + 2.3f);
  second.AppendCallback(Guarded([orlunUser] {
    if (orlunUser != nullptr && orlunUser->particleAnimation != nullptr) orlunUser->particleAnimation->Play();
  }));
  second.AppendInterval(1.0f);
  second.AppendCallback(Guarded([stepping] {
    for (LeaderboardRankRowViewModel* view : stepping) view->UpdateRankWithDataAfterAnim();
  }));

  activeAnimations.push_back(main);
  // The landmark's name and the new rank were copied at the start, so the closing log line matches
  // the opening one even if the data has changed meanwhile.
  main.OnComplete(Guarded([this, main, user, passing, toRank] {
    Logger::Info(fmt::format("Leaderboard: the player's row passed the landmark {} and stands at rank {}", passing, toRank));
    SlotDragAnimationFinished(main, user);
  }));
}

void OrlunLeaderboardLandmarksRanksViewModel::TriggerSlotDragAnimation() {
  // The swipe is closed before anything else, also on the path where no ranks are held and just
  // the finished event is raised.
  SwipeAnimationFinished();
  if (HeldRanks() == nullptr) {
    Raise(AtSlotAnimationsFinished);
    return;
  }
  TriggerSlotDragAnimationForRows(HeldRows4());
}

void OrlunLeaderboardLandmarksRanksViewModel::TriggerSlotDragAnimationForRows(const LeaderboardRows& rows) {
  if (HasLandmarkAnimation()) {
    DoLandmarksAnimation(rows);
  } else {
    AnimateOrlunRows(rows);
  }
}

void OrlunLeaderboardLandmarksRanksViewModel::ResetRankUpdatedDifferences() {
  OrlunLeaderboardRanksViewModel::ResetRankUpdatedDifferences();
  // The landmark lists are dropped along with the base class's differences, so the old rows are
  // not laid out again in the before slots on a later pass.
  if (auto data = LandmarkData()) {
    data->leaderboardLandmakrs.clear();
    data->modalRanks4Old.clear();
  }
}

void OrlunLeaderboardLandmarksRanksViewModel::AddLeaderboardNoWins(
    const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) {
  SyncParts();
  // A panel that is already up is kept, so repeated updates do not stack panels or first-place
  // rows.
  if (errorNoWins != nullptr) return;
  // The row is captured as a shared pointer by value, so it stays alive until the panel is
  // attached.
  Attach(kNoWins, [this, firstPlaceRanksRow](platform::SceneObject* panel) {
    errorNoWins = panel;
    noWinsHandle_ = panel;
    if (leaderboardElementsGO != nullptr) leaderboardElementsGO->SetActive(false);
    auto* noWins = panel->GetComponent<OrlunLeaderboardNoWins>();
    LeaderboardRankRowViewModel* row = noWins != nullptr ? noWins->AddFirstPlaceRow(firstPlaceRanksRow) : nullptr;
    if (row == nullptr || firstPlaceRanksRow == nullptr) return;
    // Container and order are set before the view is recorded and filled. The first-place row
    // stands alone in this panel, so it takes order 0 both before and after.
    row->container = row->GetSceneObject()->Parent();
    row->orderInModalAfterAnim = 0;
    RecordRowView(row);
    PrearrangeSingleSlot(firstPlaceRanksRow, row, 0, true);
  });
}

}  // namespace Quenfold
