/*
 * Runs one showing of the celebration. When the modal is shown it gathers the enabled players
 * beneath it, takes the next pair from a shuffled list that outlives the modal, subscribes to the
 * chosen player and starts it; the player's end event then closes the modal. The list is refilled
 * when it has run empty. Its entries refer to players by their position in animationPlayers, so
 * they fit another modal only if that one gathers its players in the same order.
 */
#include "board_view/card_animations/four_kings_animation_modal.h"

#include <fmt/format.h>

#include "board_view/card_animations/card_animation_player.h"
#include "navigation/core/modal_view_model.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::CardAnimations {

namespace {

std::string PairText(platform::Vector2 pair) { return fmt::format("({:.1f}, {:.1f})", pair.x, pair.y); }

}  // namespace

// The optional tells a list that was not made yet from one that is used up: PlayAnimation closes
// the modal on the first, GetRandomIndex refills the second.
std::optional<std::vector<platform::Vector2>>& FourKingsAnimationModal::randomIndexList() {
  static std::optional<std::vector<platform::Vector2>> list;
  return list;
}

FourKingsAnimationModal::~FourKingsAnimationModal() {
  for (const platform::Handle<CardAnimationPlayer>& player : animationPlayers) {
    // A player can outlive the modal, so the subscription is withdrawn; a handle whose player is
    // gone gives null and is passed over.
    if (CardAnimationPlayer* p = player.Get()) p->RemoveAnimationFinished(this);
  }
}

void FourKingsAnimationModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void FourKingsAnimationModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  Init();
  PlayAnimation();
}

void FourKingsAnimationModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (currentAnimationPlayer == nullptr || animationIsSetToFast) return;
  currentAnimationPlayer->SetTweensTimeScale(ANIMATION_SPEED_FAST);
  animationIsSetToFast = true;
}

void FourKingsAnimationModal::FinishModal() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void FourKingsAnimationModal::Init() {
  animationPlayers.clear();
  int count = 0;
  for (CardAnimationPlayer* p : GetSceneObject()->GetComponentsInChildren<CardAnimationPlayer>(false)) {
    if (!p->Enabled()) continue;
    animationPlayers.push_back(p);
    count += p->AnimationCount();
  }
  if (count == 0) {
    Log(kTag, kNoAnimationsLine);
    FinishModal();
    return;
  }
  InitRandomIndices();
}

void FourKingsAnimationModal::InitRandomIndices() {
  if (animationPlayers.empty()) return;
  auto& list = randomIndexList();
  if (!list) list.emplace();
  // Pairs left from an earlier showing are kept, so a refill waits until the last one is taken.
  if (!list->empty()) return;
  for (std::size_t i = 0; i < animationPlayers.size(); ++i) {
    CardAnimationPlayer* p = animationPlayers[i].Get();
    if (p == nullptr) continue;
    const int n = p->AnimationCount();
    for (int j = 0; j < n; ++j) {
      // Players with 3 and 2 animations give (0,0), (0,1), (0,2), (1,0), (1,1). A forced id of 4
      // on the second turns its two pairs into (1,4) twice, which keeps its share of the draws.
      const int index = p->forcedAnimationId != -1 ? p->forcedAnimationId : j;
      list->push_back({static_cast<float>(i), static_cast<float>(index)});
    }
  }
  if (!shuffler) shuffler.emplace(platform::Random::Range(0, 1000));
  shuffler->ShuffleList(*list);
}

platform::Vector2 FourKingsAnimationModal::GetRandomIndex() {
  auto& list = randomIndexList();
  if (!list || list->empty()) InitRandomIndices();
  if (list && !list->empty()) {
    const platform::Vector2 pair = list->front();
    list->erase(list->begin());
    return pair;
  }
  // Reached when no player offers an animation, so that even a refill leaves the list empty.
  return {0.0f, 0.0f};
}

void FourKingsAnimationModal::PlayAnimation() {
  if (animationPlayers.empty() || !randomIndexList()) {
    FinishModal();
    return;
  }
  platform::Vector2 pair = GetRandomIndex();
  Log(kTag, "Animation : first random index " + PairText(pair));
  const auto players = static_cast<int>(animationPlayers.size());
  // With two players, a kept pair (2, 1) fails this test, as the valid positions are 0 and 1.
  if (static_cast<int>(pair.x) >= players) {
    // Left over from a modal with more players: the list is made again for these.
    randomIndexList().reset();
    InitRandomIndices();
    pair = GetRandomIndex();
    Log(kTag, "Animation : second random index " + PairText(pair));
  }
  const int playerIndex = static_cast<int>(pair.x);
  CardAnimationPlayer* player =
      playerIndex >= 0 && playerIndex < players ? animationPlayers[static_cast<std::size_t>(playerIndex)].Get() : nullptr;
  if (player == nullptr) {
    FinishModal();
    return;
  }
  // The callback holds a handle instead of a bare this, so an end that comes after the modal is
  // gone does nothing.
  platform::Handle<FourKingsAnimationModal> self = this;
  player->AddAnimationFinished(this, [self] {
    if (FourKingsAnimationModal* me = self.Get()) me->AnimationFinished();
  });
  currentAnimationPlayer = player;
  // Comes last, so that a player which ends within Play already has its subscriber.
  player->Play(static_cast<int>(pair.y));
}

void FourKingsAnimationModal::AnimationFinished() {
  Log(kTag, "Animation finished!");
  animationIsSetToFast = false;
  FinishModal();
}

}  // namespace Quenfold::CardAnimations
