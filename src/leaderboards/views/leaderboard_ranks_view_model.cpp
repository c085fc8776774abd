#include "leaderboards/views/leaderboard_ranks_view_model.h"

#include <exception>
#include <string>

#include "account/user_manager.h"
#include "board/cards/shuffler.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/nodes/leaderboard_animations_callbacks.h"
#include "navigation/core/resource_loader.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/maths/random.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "services/localization/localized_string.h"
#include "ui/avatars/base_avatar_view.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

IEventBus& MasterBus(IEventBus* own) { return own != nullptr ? *own : EventBus::Instance(); }

}  // namespace

// --- Row ---

Player* LeaderboardRankRowViewModel::UserPlayer() {
  if (!UserManager::HasInstance()) return nullptr;
  return dynamic_cast<Player*>(UserManager::Instance().userPlayer());
}

std::string LeaderboardRankRowViewModel::UserName(const Player& user) {
  const std::string& name = user.GetFirstName();
  return name == Player::kDefaultNameKey ? LocalizedString::Get(name).ToString() : name;
}

void LeaderboardRankRowViewModel::ListenForManager() {
  if (listening_) return;
  listening_ = true;
  MasterBus(eventBus).AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        ldb = e.Instance();
        UpdateWithRow();
      });
}

BaseAvatarView* LeaderboardRankRowViewModel::SpawnAvatar(platform::SceneObject* parent) {
  if (parent == nullptr) return nullptr;
  std::shared_ptr<const platform::TemplateAsset> prefab;
  try {
    prefab = ResourceLoader::LoadPrefab(std::string(BaseAvatarView::kFeatureSlug), std::string(BaseAvatarView::kResourceSlug));
  } catch (const std::exception& error) {
    // The row goes on without a picture.
    Logger::Error(error.what());
  }
  if (!prefab) return nullptr;
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(prefab->Name(), parent);
  if (object == nullptr) return nullptr;
  object->SetParent(parent);
  GameObjectHelper::ResetLocalPositionScaleRotation(object);
  object->SetActive(true);
  return object->GetComponent<BaseAvatarView>();
}

void LeaderboardRankRowViewModel::Init() {
  platform::SceneObject* me = GetSceneObject();
  auto text = [me](const char* name) -> platform::Text* {
    platform::SceneObject* found = GameObjectHelper::FindChildRecursive(me, name);
    return found != nullptr ? found->GetComponent<platform::Text>() : nullptr;
  };
  if (platform::Text* found = text(kRankNumber)) rankNumber = found;
  if (platform::Text* found = text(kPointsNumber)) pointsNumber = found;
  if (platform::Text* found = text(kUserName)) nameText = found;
  avatarHolder = GameObjectHelper::FindChildRecursive(me, kAvatarHolder);
  if (avatar == nullptr) avatar = SpawnAvatar(avatarHolder);
  ListenForManager();
}

void LeaderboardRankRowViewModel::AttachModel(std::shared_ptr<LeaderboardRanksRow> row) {
  myRow = std::move(row);
  Init();
  UpdateWithRow();
}

void LeaderboardRankRowViewModel::SetVisibility(bool visible) { GetSceneObject()->SetActive(visible); }

void LeaderboardRankRowViewModel::ShowPlayer(const std::shared_ptr<LeaderboardRanksRow>& row) {
  if (avatar == nullptr || row == nullptr) return;
  if (row->isUser) {
    if (Player* user = UserPlayer()) avatar->AttachModel(user);
  } else if (std::shared_ptr<Player> dummy = row->GetDummyPlayer()) {
    avatar->AttachModel(dummy.get());
  }
}

void LeaderboardRankRowViewModel::UpdateWithRow() {
  if (ldb == nullptr || myRow == nullptr) return;
  if (rankNumber) rankNumber->SetText(std::to_string(myRow->visibleRankBeforeAnim));
  const bool still = myRow->orderInModalBeforeAnim == myRow->orderInModalAfterAnim;
  if (pointsNumber)
    pointsNumber->SetText(std::to_string(still ? myRow->visiblePointsAfterAnim : myRow->visiblePointsBeforeAnim));
  if (nameText) nameText->SetText(myRow->name);
  auto* image = GetSceneObject()->GetComponent<platform::Image>();
  if (myRow->isUser) {
    if (image && backgroundForUser) image->SetSprite(backgroundForUser);
    if (Player* user = UserPlayer(); user != nullptr && nameText != nullptr) nameText->SetText(UserName(*user));
  } else if (image && backgroundForOpponent) {
    image->SetSprite(backgroundForOpponent);
  }
  ShowPlayer(myRow);
}

void LeaderboardRankRowViewModel::UpdateWithDataAfterAnim() {
  UpdateRankWithDataAfterAnim();
  UpdatePointsWithDataAfterAnim();
}

void LeaderboardRankRowViewModel::UpdateRankWithDataAfterAnim() {
  if (myRow && rankNumber) rankNumber->SetText(std::to_string(myRow->visibleRankAfterAnim));
}

void LeaderboardRankRowViewModel::UpdatePointsWithDataAfterAnim() {
  if (myRow && pointsNumber) pointsNumber->SetText(std::to_string(myRow->visiblePointsAfterAnim));
}

platform::SceneObject* LeaderboardRankRowViewModel::GetContainer() {
  return container != nullptr ? container : GetSceneObject();
}

void LeaderboardRankRowViewModel::Release() {
  if (avatar != nullptr) avatar->ReleaseObject();
  avatar = nullptr;
}

void LeaderboardRankRowViewModel::OnDestroy() {
  RemoveListenersFromAllBuses();
  // A pooled avatar goes back to its pool rather than dying with the row.
  if (avatar != nullptr && platform::ObjectPool::Instance().IsSpawned(avatar->GetSceneObject())) Release();
  avatar = nullptr;
  QFBehaviour::OnDestroy();
}

// --- List ---

IEventBus& LeaderboardRanksViewModel::Bus() { return MasterBus(eventBus); }

void LeaderboardRanksViewModel::Raise(const Event& event) {
  const Event handlers = event;
  for (const auto& handler : handlers) {
    if (handler) handler();
  }
}

std::function<void()> LeaderboardRanksViewModel::Guarded(std::function<void()> action) {
  return [self = platform::Handle<LeaderboardRanksViewModel>(this), action = std::move(action)] {
    if (self.Get() == nullptr) return;
    try {
      action();
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  };
}

void LeaderboardRanksViewModel::ForwardAnimationCallbacks(platform::SceneObject* under) {
  if (forwarded_ || under == nullptr) return;
  auto* callbacks = under->GetComponentInChildren<LeaderboardAnimationsCallbacks>(true);
  if (callbacks == nullptr) return;
  forwarded_ = true;
  platform::Handle<LeaderboardRanksViewModel> self = this;
  callbacks->AtEnterAnimationFinished.push_back([self] {
    if (auto* me = self.Get()) Raise(me->AtEnterAnimationFinished);
  });
  callbacks->AtExitAnimationFinished.push_back([self] {
    if (auto* me = self.Get()) Raise(me->AtExitAnimationFinished);
  });
}

void LeaderboardRanksViewModel::RecordRowView(LeaderboardRankRowViewModel* view) {
  slotsByOrderAfterAnim[view->orderInModalAfterAnim] = view;
  slotsOriginalLocalPositions[view->orderInModalAfterAnim] = view->GetContainer()->GetTransform().LocalPosition();
}

void LeaderboardRanksViewModel::SubscribeToManager() {
  if (subscribed_) return;
  subscribed_ = true;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { AtLeaderboardManager(e.Instance()); });
}

void LeaderboardRanksViewModel::Init() {
  platform::SceneObject* me = GetSceneObject();
  elements = me->Find(kElements);
  errorNoWins = me->Find(kErrorNoWins);
  errorNoData = me->Find(kErrorNoData);
  if (elements != nullptr) {
    highlightObject = elements->Find(kHighlight);
    winOnlyUIElements = elements->Find(kWin);
  }
  ForwardAnimationCallbacks(me);
  for (LeaderboardRankRowViewModel* row : me->GetComponentsInChildren<LeaderboardRankRowViewModel>(true)) RecordRowView(row);
  SubscribeToManager();
  if (ldb_ == nullptr) {
    Logger::Error(kNoManager);
    ShowErrorNoData();
  }
}

void LeaderboardRanksViewModel::AtLeaderboardManager(LeaderboardBase* manager) {
  if (manager == nullptr) return;
  ldb_ = manager;
  AutoUpdate();
  Bus().RemoveAllListeners<LeaderboardChannel::RankUpdate>(static_cast<ListenerOwner*>(this));
  Bus().AddListener<LeaderboardChannel::RankUpdate>(this, [this](LeaderboardChannel::RankUpdate&) { AutoUpdate(); });
}

LeaderboardTypes::Types LeaderboardRanksViewModel::CurrentType() {
  if (ldbTypesManager == nullptr) {
    Bus().AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
        this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  }
  return ldbTypesManager != nullptr ? ldbTypesManager->GetCurrentLeaderboardType() : LeaderboardTypes::Types::GLOBAL_WEEKLY;
}

std::shared_ptr<LeaderboardRanksServerData> LeaderboardRanksViewModel::HeldRanks() {
  if (ldb_ == nullptr) return nullptr;
  const LeaderboardTypes::Types type = CurrentType();
  if (!ldb_->HasRanksFor(type)) return nullptr;
  return ldb_->GetLatestRank(type);
}

void LeaderboardRanksViewModel::AutoUpdate() {
  if (ldb_ == nullptr) return;
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) {
    ShowErrorNoData();
  } else if (!ranks->UserIsInLeaderboard()) {
    ShowErrorNoWins();
  } else {
    PrearrangeSlotsPosition();
    ShowElements();
  }
}

namespace {
void ShowOnly(platform::SceneObject* shown, std::initializer_list<platform::SceneObject*> all) {
  for (platform::SceneObject* object : all) {
    if (object != nullptr) object->SetActive(object == shown);
  }
}
}  // namespace

void LeaderboardRanksViewModel::ShowErrorNoData() { ShowOnly(errorNoData, {elements, errorNoWins, errorNoData}); }
void LeaderboardRanksViewModel::ShowErrorNoWins() { ShowOnly(errorNoWins, {elements, errorNoWins, errorNoData}); }
void LeaderboardRanksViewModel::ShowElements() { ShowOnly(elements, {elements, errorNoWins, errorNoData}); }

bool LeaderboardRanksViewModel::IsErrorNoDataActiveOnScreen() const {
  return errorNoData != nullptr && errorNoData->ActiveInHierarchy();
}
bool LeaderboardRanksViewModel::IsErrorNoWinsActiveOnScreen() const {
  return errorNoWins != nullptr && errorNoWins->ActiveInHierarchy();
}

bool LeaderboardRanksViewModel::HasRankUpAnimation() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) return false;
  for (const auto& row : ranks->modalRanks3) {
    if (row->orderInModalBeforeAnim != row->orderInModalAfterAnim) return true;
  }
  return false;
}

bool LeaderboardRanksViewModel::HasInAnimationForRankUp() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  return ranks != nullptr && ranks->UserIsInLeaderboardAndHasRankUpAnimation();
}

void LeaderboardRanksViewModel::TriggerInAnimationIfARankUp() {
  if (ldb_ == nullptr) return;
  if (HasInAnimationForRankUp()) {
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kRanksInAnimation);
    // Without an enter animation of the template's own, the enter counts as done at once.
    if (!forwarded_) Raise(AtEnterAnimationFinished);
  } else {
    Raise(AtEnterAnimationFinished);
  }
}

int LeaderboardRanksViewModel::GetUniqueDefaultAvatar() {
  if (defaultAvatarIndexesNotUsed.empty()) {
    Player* user = LeaderboardRankRowViewModel::UserPlayer();
    int own = -1;
    if (user != nullptr) {
      if (user->defaultPictureAvatarIndex < 0) user->defaultPictureAvatarIndex = platform::Random::Range(0, availableNrOfAvatars);
      own = user->defaultPictureAvatarIndex;
    }
    for (int i = 0; i < availableNrOfAvatars; ++i) {
      if (i != own) defaultAvatarIndexesNotUsed.push_back(i);
    }
    Shuffler<int>(platform::Random::Range(0, 1000000)).ShuffleList(defaultAvatarIndexesNotUsed);
  }
  const int index = defaultAvatarIndexesNotUsed.front();
  defaultAvatarIndexesNotUsed.erase(defaultAvatarIndexesNotUsed.begin());
  return index;
}

void LeaderboardRanksViewModel::GiveDefaultAvatar(const std::shared_ptr<LeaderboardRanksRow>& row) {
  if (std::shared_ptr<Player> player = row->GetDummyPlayer()) player->defaultPictureAvatarIndex = GetUniqueDefaultAvatar();
}

platform::Vector3 LeaderboardRanksViewModel::SlotPosition(int order) const {
  auto it = slotsOriginalLocalPositions.find(order);
  return it != slotsOriginalLocalPositions.end() ? it->second : platform::Vector3{};
}

void LeaderboardRanksViewModel::PrearrangeSlotsPosition() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) return;
  for (auto& [order, view] : slotsByOrderAfterAnim) view->SetVisibility(false);
  defaultAvatarIndexesNotUsed.clear();
  const bool oldRankRule = HasInAnimationForRankUp() && HasRankUpAnimation();
  for (const auto& row : ranks->modalRanks3) {
    auto it = slotsByOrderAfterAnim.find(row->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    LeaderboardRankRowViewModel* view = it->second;
    if (row->isUser) {
      userRow = row;
      userRowView = view;
      if (oldRankRule && row->oldRank > 0) row->visibleRankBeforeAnim = row->oldRank;
    } else {
      GiveDefaultAvatar(row);
    }
    view->AttachModel(row);
    view->GetContainer()->GetTransform().SetLocalPosition(SlotPosition(row->orderInModalBeforeAnim));
    view->SetVisibility(true);
    Log("Leaderboard ranks " + std::to_string(row->points) + " points " + row->name);
  }
  if (winOnlyUIElements != nullptr) winOnlyUIElements->SetActive(true);
}

void LeaderboardRanksViewModel::TriggerSlotDragAnimation() {
  SwipeAnimationFinished();
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  if (ranks == nullptr) {
    Raise(AtSlotAnimationsFinished);
    return;
  }
  TriggerSlotDragAnimationForRows(ranks->modalRanks3);
}

void LeaderboardRanksViewModel::SlotDragAnimationFinished(const platform::Sequence& sequence,
                                                          LeaderboardRankRowViewModel* rowView) {
  try {
    if (rowView != nullptr) rowView->UpdateWithDataAfterAnim();
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  std::erase(activeAnimations, sequence);
  if (activeAnimations.empty()) Raise(AtSlotAnimationsFinished);
}

void LeaderboardRanksViewModel::TriggerSlotDragAnimationForRows(const LeaderboardRows& rows) {
  platform::TweenSystem& tweens = platform::TweenSystem::Current();
  for (const auto& row : rows) {
    Log("LDB vm", "Animate row " + std::to_string(row->orderInModalBeforeAnim) + " to " +
                      std::to_string(row->orderInModalAfterAnim));
    if (row->orderInModalBeforeAnim == row->orderInModalAfterAnim) continue;
    auto it = slotsByOrderAfterAnim.find(row->orderInModalAfterAnim);
    if (it == slotsByOrderAfterAnim.end()) continue;
    LeaderboardRankRowViewModel* view = it->second;
    platform::Transform& target = view->GetContainer()->GetTransform();
    const platform::Vector3 to = SlotPosition(row->orderInModalAfterAnim);
    platform::Sequence sequence = tweens.CreateSequence();
    sequence.AppendInterval(0.5f);
    if (row->isUser) {
      platform::SceneObject* containerObject = view->GetContainer();
      sequence.InsertCallback(0.5f, Guarded([this, containerObject, to] {
        containerObject->SetAsLastSibling();
        if (highlightObject != nullptr) highlightObject->GetTransform().SetLocalPosition(to);
      }));
      sequence.Insert(0.5f, platform::LocalMoveTo(target, to, 0.35f));
      sequence.Insert(0.5f, platform::ScaleTo(target, platform::Vector3{1.2f, 1.2f, 0.0f}, 0.28f));
      sequence.Insert(0.78f, platform::ScaleTo(target, platform::Vector3{1.0f, 1.0f, 1.0f}, 0.07f));
      sequence.InsertCallback(0.85f, Guarded([this, view] {
        view->UpdateWithDataAfterAnim();
        SparkleMe();
      }));
      sequence.AppendInterval(1.0f);
    } else {
      sequence.Append(platform::LocalMoveTo(target, to, 0.3f));
    }
    activeAnimations.push_back(sequence);
    sequence.OnComplete(Guarded([this, sequence, view] { SlotDragAnimationFinished(sequence, view); }));
  }
  if (activeAnimations.empty()) Raise(AtSlotAnimationsFinished);
}

void LeaderboardRanksViewModel::SparkleMe() {
  if (highlightObject != nullptr) AnimationHelper::StartAllAnimationsInChildren(highlightObject, kHighlightAnimation);
}

void LeaderboardRanksViewModel::ChangeParentForRowsToSwipe(platform::SceneObject* frontTransform) {
  if (userRow == nullptr || frontTransform == nullptr) return;
  auto before = slotsByOrderAfterAnim.find(userRow->orderInModalBeforeAnim);
  auto after = slotsByOrderAfterAnim.find(userRow->orderInModalAfterAnim);
  if (before == slotsByOrderAfterAnim.end() || after == slotsByOrderAfterAnim.end()) return;
  parentForSwipeRows = after->second->GetContainer()->Parent();
  GameObjectHelper::SetParentKeepScale(after->second->GetContainer(), frontTransform);
  GameObjectHelper::SetParentKeepScale(before->second->GetContainer(), frontTransform);
  hadSwipeAnimation = true;
}

void LeaderboardRanksViewModel::SwipeAnimationFinished() {
  if (!hadSwipeAnimation || parentForSwipeRows == nullptr || userRow == nullptr) return;
  for (int order : {userRow->orderInModalBeforeAnim, userRow->orderInModalAfterAnim}) {
    auto it = slotsByOrderAfterAnim.find(order);
    if (it != slotsByOrderAfterAnim.end())
      GameObjectHelper::SetParentKeepScale(it->second->GetContainer(), parentForSwipeRows);
  }
}

std::optional<platform::Vector3> LeaderboardRanksViewModel::GetUserAvatarOriginalPosition() const {
  if (userRow == nullptr) return std::nullopt;
  const int order = userRow->orderInModalBeforeAnim;
  if (order < 0 || order >= static_cast<int>(slotsAvatarsFinalPositions.size())) return std::nullopt;
  return slotsAvatarsFinalPositions[order];
}

void LeaderboardRanksViewModel::SetUserAvatarVisibility(bool visible) {
  if (userRowView == nullptr) {
    Logger::Warn(kNoUserRowView);
    return;
  }
  if (platform::SceneObject* holder = userRowView->GetSceneObject()->Find(LeaderboardRankRowViewModel::kAvatarHolder))
    holder->SetActive(visible);
}

platform::SceneObject* LeaderboardRanksViewModel::GetUserAvatarGO() {
  throw NotImplementedException("GetUserAvatarGO");
}

platform::SceneObject* LeaderboardRanksViewModel::GetUserScoreGO() {
  throw NotImplementedException("GetUserScoreGO");
}

bool LeaderboardRanksViewModel::HasLastWeekData() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  return ranks != nullptr && ranks->HasLastVersionData();
}

int LeaderboardRanksViewModel::GetLastWeekRank() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  return ranks ? ranks->last_version_rank : 0;
}

std::int64_t LeaderboardRanksViewModel::GetLastWeekTournamentsCount() {
  std::shared_ptr<LeaderboardRanksServerData> ranks = HeldRanks();
  return ranks ? ranks->last_version_points : 0;
}

void LeaderboardRanksViewModel::DetachListeners() {
  RemoveListenersFromAllBuses();
  subscribed_ = false;
  ldb_ = nullptr;
  ldbTypesManager = nullptr;
  slotsByOrderAfterAnim.clear();
}

void LeaderboardRanksViewModel::Release() {
  for (LeaderboardRankRowViewModel* row : GetSceneObject()->GetComponentsInChildren<LeaderboardRankRowViewModel>()) row->Release();
}

void LeaderboardRanksViewModel::OnDestroy() {
  for (platform::Sequence& sequence : activeAnimations) sequence.Kill();
  activeAnimations.clear();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
