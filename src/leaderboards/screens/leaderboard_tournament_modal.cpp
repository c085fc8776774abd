/*
 * Drives a tournament leaderboard modal from attach to detach. Attach sets up the ranks list and
 * the panels, then starts a chain in which each step's completion callback starts the next:
 * rank-up animation if there is one, quests panel if quests changed, then the start-tournament
 * panel. The enter handler flies the avatar and score left by the previous screen onto the user's
 * row. The flags canClose, questModalOpened and infoBubbleIsOpened decide what a close tap does at
 * each moment. Providers arrive through sticky bus requests, so their pointers may still be null
 * and are checked before use.
 */
#include "leaderboards/screens/leaderboard_tournament_modal.h"

#include <exception>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/views/leaderboard_timer_view.h"
#include "leaderboards/views/leaderboard_tournament_views.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"
#include "quests/manager/quest_manager.h"
#include "round/iend_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/base_avatar_view.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, LeaderboardTournamentModal> kLeaderboardTournamentModalKind{
    "LeaderboardTournamentModal"};

// An assigned bus wins; the shared instance is the fallback.
IEventBus& LeaderboardTournamentModal::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

// Asks for the provider on first need and returns whatever has arrived by then, so callers must
// accept null.
ILeaderboardTypes* LeaderboardTournamentModal::GetLdbTypesManager() {
  if (ldbTypesManager == nullptr) {
    Bus().AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
        this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  }
  return ldbTypesManager;
}

// The order matters: Init may show the quests panel, which reads questManager, and it starts moves
// from the positions set here. The request and the placing therefore come first.
void LeaderboardTournamentModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& q) { questManager = q.Instance(); });
  // The panels start out, so the moves started by the set-up come in from below.
  for (platform::SceneObject* panel : {slide1Quests, slide2StartTournament, balanceHolder}) {
    if (panel != nullptr) platform::RectTransform::Of(panel)->SetAnchoredPosition({0.0f, kOutY});
  }
  Init();
  // wired_ keeps a second attach from adding another click listener, which would run
  // StartButtonClicked twice per tap.
  if (leaderboardButton != nullptr && !wired_) {
    wired_ = true;
    platform::Handle<LeaderboardTournamentModal> self = this;
    leaderboardButton->OnClick().AddListener([self] {
      if (auto* me = self.Get()) me->StartButtonClicked();
    });
  }
  if (openedByUser) Bus().Publish(LeaderboardChannel::LeaderboardOpenedByUser());
}

// Attaches the ranks list, picks the first slide and subscribes to the remaining events. The code
// after the attach uses ldbView only if the callback has already filled it; without a list, or
// after a logged exception, the slides still run, just with no rank-up animation.
void LeaderboardTournamentModal::Init() {
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        LeaderboardTournamentLandmarksRanksViewModel::kFeature, "leaderboard_ranks_win", "leaderboard_ranks_win",
        [this](platform::SceneObject* list) {
          ldbView = list->GetComponent<LeaderboardTournamentLandmarksRanksViewModel>();
          if (ldbView == nullptr) return;
          ldbView->Init();
          // The countdown shows only when the board has ranks for the current leaderboard type;
          // otherwise it waits for a RankUpdate.
          ILeaderboardTypes* types = GetLdbTypesManager();
          if (ldbView->ldb() != nullptr && types != nullptr && ldbView->ldb()->HasRanksFor(types->GetCurrentLeaderboardType()))
            ActivateCountdown();
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  // Dropping the rank differences has to come before AutoUpdate and the HasRankUpAnimation check
  // below.
  if (forceDisableRankUpAnimation && ldbView != nullptr) ldbView->ResetRankUpdatedDifferences();
  bool animating = false;
  if (ldbView != nullptr) {
    ldbView->AutoUpdate();
    // The dummies mark where the flights in AtModalEnter land. foundUserPositionForAnimation is
    // set only with a non-null DummyAvatar, which is why the flight can use it unchecked.
    if (platform::SceneObject* avatar = ldbView->GetUserAvatarGO(); avatar != nullptr && DummyAvatar != nullptr) {
      DummyAvatar->GetTransform().SetPosition(avatar->GetTransform().Position());
      foundUserPositionForAnimation = true;
    }
    if (platform::SceneObject* score = ldbView->GetUserScoreGO(); score != nullptr && DummyTournamentScore != nullptr)
      DummyTournamentScore->GetTransform().SetPosition(score->GetTransform().Position());
    if (ldbView->HasRankUpAnimation()) {
      animating = true;
      DelayedCall(regularRankUpnDelay, [this] {
        if (ldbView == nullptr) return;
        platform::Handle<LeaderboardTournamentModal> self = this;
        // The callback is registered before the animation is triggered, so its end cannot be
        // missed. It then picks the slide just as the branch without animation does.
        ldbView->AtSlotAnimationsFinished.push_back([self] {
          if (auto* me = self.Get(); me != nullptr && !me->ShowQuestsSlide()) me->ShowStartTournamentSlide();
        });
        ldbView->TriggerSlotDragAnimation();
      });
    }
  }
  if (!animating) {
    // With the force flag set, the quests slide is skipped even if quests changed.
    if (forceDisableRankUpAnimation || !ShowQuestsSlide()) ShowStartTournamentSlide();
  }
  // The flag counts for one set-up only.
  forceDisableRankUpAnimation = false;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  Bus().AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    infoBubbleIsOpened = e.bubbleOpened;
    if (inputBlocker != nullptr) inputBlocker->SetActive(e.bubbleOpened);
  });
  Bus().AddListener<LeaderboardChannel::RankUpdate>(this, [this](LeaderboardChannel::RankUpdate&) { ActivateCountdown(); });
  Bus().AddListener<LeaderboardChannel::LeaderboardCountdownReachZero>(
      this, [this](LeaderboardChannel::LeaderboardCountdownReachZero&) { timerReachedZero = true; });
}

// Once the countdown has reached zero, a later RankUpdate no longer brings the timer back.
void LeaderboardTournamentModal::ActivateCountdown() {
  if (timerReachedZero || timer == nullptr) return;
  if (!timer->GetSceneObject()->ActiveSelf()) timer->GetSceneObject()->SetActive(true);
}

void LeaderboardTournamentModal::Move(platform::SceneObject* panel, bool in, std::function<void()> then) {
  if (panel == nullptr) {
    if (then) then();
    return;
  }
  platform::Handle<LeaderboardTournamentModal> self = this;
  platform::AnchoredPositionTo(*platform::RectTransform::Of(panel), {0.0f, in ? 0.0f : kOutY}, 0.5f)
      .SetEase(platform::Ease::Linear)
      .SetDelay(0.1f)
      .OnComplete([self, then] {
        if (self.Get() != nullptr && then) then();
      });
}

// Returns true when the quests panel is on its way in; on false nothing has changed and the caller
// must show the start slide instead.
bool LeaderboardTournamentModal::ShowQuestsSlide() {
  // The quests panel comes with the quests; until then there is nothing to offer.
  if (questManager == nullptr || !questManager->DidQuestsChanged() || slide1Quests == nullptr) return false;
  if (slide1BackgroundClickHandler != nullptr) slide1BackgroundClickHandler->SetActive(true);
  // Close taps are ignored until the panel has arrived.
  canClose = false;
  Move(balanceHolder, true);
  Move(slide1Quests, true, [this] {
    questModalOpened = true;
    canClose = true;
  });
  return true;
}

void LeaderboardTournamentModal::CloseQuestsSlide() {
  questModalOpened = false;
  if (slide1BackgroundClickHandler != nullptr) slide1BackgroundClickHandler->SetActive(false);
  ShowStartTournamentSlide();
}

void LeaderboardTournamentModal::QuestSlideBackgroundClicked() { CloseQuestsSlide(); }

// Runs in two stages: balance and quests go out together, then balance and the start panel come
// in. Closing stays blocked until the last move ends in CloseWithDelay.
void LeaderboardTournamentModal::ShowStartTournamentSlide() {
  canClose = false;
  Move(balanceHolder, false);
  Move(slide1Quests, false, [this] {
    questModalOpened = false;
    Move(balanceHolder, true);
    Move(slide2StartTournament, true, [this] { CloseWithDelay(); });
  });
}

void LeaderboardTournamentModal::CloseWithDelay() {
  canClose = true;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  // The pending call is kept so that closing earlier can cancel it.
  if (autoHide) autoCloseSequence = DelayedCall(timeOnScreen, [this] { Finish(); });
}

// Takes over the transition elements found under the modal canvas. With no canvas the list stays
// empty, so the loop body can rely on canvas.
void LeaderboardTournamentModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) {
  platform::SceneObject* canvas = GetCanvasModal();
  std::vector<Navigation::NodeTransitionCommonElement*> elements;
  if (canvas != nullptr) elements = canvas->GetComponentsInChildren<Navigation::NodeTransitionCommonElement>(true);
  // The flight takes 1 second when the list has an in-animation for a rank-up, else half a second.
  const float duration = ldbView != nullptr && ldbView->HasInAnimationForRankUp() ? 1.0f : 0.5f;
  for (Navigation::NodeTransitionCommonElement* element : elements) {
    platform::SceneObject* object = element->GetSceneObject();
    // Our own landing marks, and avatars the previous screen gave back to the pool, stay.
    if (object->IsChildOf(GetSceneObject()) || !object->ActiveSelf()) continue;
    auto* avatar = object->GetComponent<BaseAvatarView>();
    // With no landing place there is no flight: avatars are released through their view, other
    // elements destroyed.
    if (!foundUserPositionForAnimation) {
      if (avatar != nullptr) avatar->ReleaseObject();
      else platform::SceneObject::Destroy(object);
      continue;
    }
    // The flight outlives the screen it comes from, which goes while it flies.
    object->SetParent(canvas, true);
    platform::Handle<LeaderboardTournamentModal> self = this;
    platform::Handle<platform::SceneObject> moving = object;
    if (avatar != nullptr) {
      if (ldbView != nullptr) ldbView->SetUserAvatarVisibility(false);
      platform::Handle<BaseAvatarView> flying = avatar;
      // A flight killed on the way lands all the same, once, or the row keeps no avatar.
      auto landed = std::make_shared<bool>(false);
      // Both OnComplete and OnKill hold a copy of this lambda. The flag is shared through a
      // pointer because a bool captured by value would be separate in each copy and the avatar
      // could be released twice.
      auto land = [self, flying, landed] {
        if (*landed) return;
        *landed = true;
        try {
          if (auto* me = self.Get(); me != nullptr && me->ldbView != nullptr) me->ldbView->SetUserAvatarVisibility(true);
          if (BaseAvatarView* view = flying.Get()) view->ReleaseObject();
        } catch (const std::exception& error) {
          Logger::Error(error.what());
        }
      };
      platform::MoveTo(object->GetTransform(), DummyAvatar->GetTransform().Position(), duration).OnComplete(land).OnKill(land);
    } else if (DummyTournamentScore != nullptr) {
      auto gone = [moving] {
        if (platform::SceneObject* o = moving.Get()) platform::SceneObject::Destroy(o);
      };
      platform::MoveTo(object->GetTransform(), DummyTournamentScore->GetTransform().Position(), duration).OnComplete(gone).OnKill(gone);
    }
  }
  // The node is told right after the flights start, without waiting for them to land.
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    if (Navigation::Node* node = view->node()) node->AfterEnterAnimationFinished();
  }
}

// A board opened by the user reports Leaderboard. Otherwise the last result decides: any win gives
// TournamentWin, while a loss, a missing manager or result, or an exception gives TournamentLost.
// The origin is published before the modal finishes.
void LeaderboardTournamentModal::StartButtonClicked() {
  TournamentStartOrigin origin = TournamentStartOrigin::Leaderboard;
  if (!openedByUser) {
    std::shared_ptr<IEndGameResult> result;
    try {
      if (tournamentManager != nullptr) result = tournamentManager->GetGameResult();
    } catch (const std::exception&) {
      result = nullptr;
    }
    origin = result != nullptr && result->IsAnyWin() ? TournamentStartOrigin::TournamentWin : TournamentStartOrigin::TournamentLost;
  }
  Bus().Publish(TournamentChannel::TournamentOriginChanged(origin));
  Finish();
}

void LeaderboardTournamentModal::OnBlockerClick() { Bus().Publish(ShopChannel::ShopBlockerPressed()); }

// A tap undoes one layer at a time: first the quests slide, then an open info bubble, and only
// then the modal itself.
void LeaderboardTournamentModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  if (questModalOpened) {
    CloseQuestsSlide();
    return;
  }
  if (infoBubbleIsOpened) {
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  // Cancelled first so that the timed Finish cannot run after this close.
  autoCloseSequence.Kill();
  if (openedByUser) Bus().Publish(LeaderboardChannel::LeaderboardClosedByUser());
  if (ldbView != nullptr) ldbView->DetachListeners();
  Bus().Publish(NavigationChannel::ResetStack());
}

// Shared ending for the start button and the auto-hide timer. Unlike a close tap, it finishes the
// modal's own view and does not reset the navigation stack.
void LeaderboardTournamentModal::Finish() {
  if (ldbView != nullptr) ldbView->DetachListeners();
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  if (openedByUser) Bus().Publish(LeaderboardChannel::LeaderboardClosedByUser());
  autoCloseSequence.Kill();
}

// The list is released only now, so it stays in place while the modal animates out.
void LeaderboardTournamentModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  if (ldbView != nullptr) ldbView->Release();
}

// The bus listeners capture this, so they must not outlast the modal.
void LeaderboardTournamentModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { RemoveListenersFromAllBuses(); }

}  // namespace Quenfold
