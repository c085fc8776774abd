/*
 * Runs the modal shown after a win: the player's avatar flies into the leaderboard, the rank
 * change plays, and the player goes on by the play button or the close tap. Setup attaches the
 * ranks and timer prefabs and hides the board's own avatar; Enter starts the flight; the landing
 * leads to a swipe hint or straight to the rank animation, whose end brings up the buttons.
 * canClose is the shared gate, lowered during the flight and as soon as the player leaves. Both
 * ways out may show an interstitial first.
 */
#include "leaderboards/screens/leaderboard_win_modal.h"

#include <exception>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/xpromo_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "tournaments/tournament_channel.h"
#include "ui/avatars/avatar_view.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

using RAVazuruzud::AvatarView;
using RAVazuruzud::QFNavigationChannel;

IEventBus& LeaderboardWinModal::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

void LeaderboardWinModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  Log(kTag, "AtModalAttach");
  myModalView = e.modalViewModel;
  Setup();
  // The flag keeps a repeated attach from adding a second click handler, which would call Play()
  // twice per tap.
  if (playButton != nullptr && !playWired_) {
    playWired_ = true;
    platform::Handle<LeaderboardWinModal> self = this;
    playButton->OnClick().AddListener([self] {
      if (auto* me = self.Get()) me->Play();
    });
  }
}

// The swipe container is looked up on each call, while the rest runs once, guarded by setUp_.
void LeaderboardWinModal::Setup() {
  platform::SceneObject* me = GetSceneObject();
  swipeContainer = me->Find("SwipeContainer");
  if (setUp_) return;
  setUp_ = true;
  // The prefabs are attached before the searches below, which look for their objects under this
  // modal. A failed attach is logged, and the null checks deal with what is missing.
  try {
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardRanks3", "LeaderboardSlotsAndTimer", "leaderboard_ranks_win", nullptr, me));
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardResetTimer", "TimerWin", "leaderboard_timer_win", nullptr, me));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  DummyAvatar = me->Find("DummyAvatar");
  slide1 = me->Find("Reset/Slide_1");
  timerResetGO = me->Find("Reset/TimerSlot");
  ldbView = me->GetComponentInChildren<LeaderboardRanksViewModel>(true);
  if (ldbView == nullptr) return;
  ldbView->AtEnterAnimationFinished.push_back([] {});
  platform::Handle<LeaderboardWinModal> self = this;
  // Registered before Init(), so an animation end signalled during Init() isn't missed.
  ldbView->AtSlotAnimationsFinished.push_back([self] {
    if (auto* modal = self.Get()) modal->AfterRankAnimation();
  });
  ldbView->Init();
  // The dummy marks the landing spot: LandAvatar() flies to its position. If the board gives no
  // position, it stays where it was.
  if (auto at = ldbView->GetUserAvatarOriginalPosition(); at && DummyAvatar != nullptr)
    DummyAvatar->GetTransform().SetLocalPosition(*at);
  // Hidden so that the avatar isn't seen twice during the flight; LandAvatar() shows it again.
  ldbView->SetUserAvatarVisibility(false);
}

void LeaderboardWinModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  Log(kTag, "AtModalShow");
  if (ldbView == nullptr || ldbView->ldb() == nullptr) return;
  LeaderboardBase* board = ldbView->ldb();
  // Decides whether last week's result is worth showing. No weekly ranks, no points, or fewer than
  // 2 points count as a new week: 1 point shows the slide, 2 points don't. Last week must also
  // hold at least one tournament.
  bool newWeek = true;
  if (board->HasRanksFor(LeaderboardTypes::Types::GLOBAL_WEEKLY)) {
    auto ranks = board->GetLatestRank(LeaderboardTypes::Types::GLOBAL_WEEKLY);
    auto points = ranks ? ranks->GetCurrentVersionPoints() : std::nullopt;
    newWeek = !points || *points < 2;
  }
  if (newWeek && ldbView->HasLastWeekData() && ldbView->GetLastWeekTournamentsCount() > 0) {
    if (lastWeekText != nullptr) {
      lastWeekText->SetText(LocalizedString::Get("LDB_LAST_WEEK", LocalizationDictionary{
                                                                      {"tournaments_count", std::to_string(ldbView->GetLastWeekTournamentsCount())},
                                                                      {"rank", std::to_string(ldbView->GetLastWeekRank())}})
                                .ToString());
    }
    if (slide1 != nullptr) slide1->SetActive(true);
  }
}

void LeaderboardWinModal::AtNextButtonClick() { AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "SLIDE1_OUT"); }

void LeaderboardWinModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) { Enter(); }

// A fallback for when AtModalEnter hasn't come; entered_ makes the second of the two events do
// nothing.
void LeaderboardWinModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!entered_) Enter();
}

void LeaderboardWinModal::Enter() {
  if (entered_) return;
  entered_ = true;
  Log(kTag, "AtModalEnter");
  LandAvatar();
  if (ldbView != nullptr) ldbView->TriggerInAnimationIfARankUp();
  // The overload without arguments, called as soon as the flight has been started, not when it
  // lands.
  AtModalInAnimationFinished();
}

void LeaderboardWinModal::AtModalInAnimationFinished() {
  Log(kTag, "AtModalInAnimationFinished");
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    if (Navigation::Node* node = view->node()) node->AfterEnterAnimationFinished();
  }
}

// Looks under the modal canvas for the first transition element that carries an avatar and flies
// it to the dummy. If there is none, or no dummy, the board's own avatar shows at once and the
// rank animation starts without a flight or swipe hint.
void LeaderboardWinModal::LandAvatar() {
  platform::SceneObject* canvas = GetCanvasModal();
  AvatarView* flying = nullptr;
  platform::SceneObject* element = nullptr;
  if (canvas != nullptr) {
    for (auto* common : canvas->GetComponentsInChildren<Navigation::NodeTransitionCommonElement>(true)) {
      if (auto* avatar = common->GetSceneObject()->GetComponent<AvatarView>()) {
        flying = avatar;
        element = common->GetSceneObject();
        break;
      }
    }
  }
  if (flying == nullptr || DummyAvatar == nullptr) {
    // Without a handed-over avatar the board plays its rank change at once and both buttons work.
    if (ldbView != nullptr) ldbView->SetUserAvatarVisibility(true);
    if (timerResetGO != nullptr) timerResetGO->SetActive(true);
    canClose = true;
    if (ldbView != nullptr) ldbView->TriggerSlotDragAnimation();
    return;
  }
  canClose = false;
  // The flight takes 1 second when the board has an entry animation for a rank-up, otherwise half
  // a second.
  const float duration = ldbView != nullptr && ldbView->HasInAnimationForRankUp() ? 1.0f : 0.5f;
  platform::Handle<LeaderboardWinModal> self = this;
  // The flight may be killed before it lands (the transition that handed the avatar over ends and
  // stops its tweens): the landing runs then all the same, once, or the play button never wakes.
  platform::Handle<AvatarView> avatar = flying;
  // The callback is copied into both OnComplete and OnKill, so the flag is on the heap, where both
  // copies see the same value. A plain bool captured by value would let the landing run twice.
  auto landed = std::make_shared<bool>(false);
  auto land = [self, avatar, landed] {
    if (*landed) return;
    *landed = true;
    LeaderboardWinModal* me = self.Get();
    if (me == nullptr) return;
    try {
      if (me->ldbView != nullptr) me->ldbView->SetUserAvatarVisibility(true);
      // The avatar may have been destroyed along with the transition, so it is released only if
      // the handle still finds it.
      if (AvatarView* live = avatar.Get()) live->ReleaseObject();
      if (me->timerResetGO != nullptr) me->timerResetGO->SetActive(true);
      me->DelayedCall(0.5f, [me] { me->ShowSwipeHint(); });
      me->canClose = true;
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  };
  platform::MoveTo(element->GetTransform(), DummyAvatar->GetTransform().Position(), duration).OnComplete(land).OnKill(land);
}

// With a rank-up to show, the rows move onto the swipe layer and the animation waits for the
// player's touch. Without one, or without the swipe container, it starts straight away.
void LeaderboardWinModal::ShowSwipeHint() {
  if (ldbView == nullptr) return;
  if (!ldbView->HasRankUpAnimation() || swipeContainer == nullptr) {
    ldbView->TriggerSlotDragAnimation();
    return;
  }
  swipeContainer->SetActive(true);
  if (platform::SceneObject* front = swipeContainer->Find("ParentForRows")) ldbView->ChangeParentForRowsToSwipe(front);
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "SWIPE_IN");
}

void LeaderboardWinModal::AtTouchUserAfterSwipeHint() {
  if (swipeContainer != nullptr) swipeContainer->SetActive(false);
  if (ldbView != nullptr) ldbView->TriggerSlotDragAnimation();
}

// Called when the slot animations end, on the swipe path and the direct path alike.
void LeaderboardWinModal::AfterRankAnimation() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  if (playButton != nullptr) {
    playButton->GetSceneObject()->SetActive(true);
    playButton->SetInteractable(true);
  }
  canClose = true;
}

// Runs `then` at once when the zone has no valid interstitial, otherwise when the promo is closed.
// Callers put all their navigation in `then`, so nothing moves on behind an open promo.
void LeaderboardWinModal::AfterInterstitial(const char* zone, std::function<void()> then) {
  QFCrossPromo& promo = QFCrossPromo::GetInstance();
  if (promo.HasValidInterstitial(zone)) {
    promo.ShowAnyInterstitialType(zone);
    Bus().AddListener<XPromoChannel::XPromoClosed>(this, [this, then](XPromoChannel::XPromoClosed&) {
      Bus().RemoveAllListeners<XPromoChannel::XPromoClosed>(static_cast<ListenerOwner*>(this));
      then();
    });
    return;
  }
  then();
}

// Lowering canClose first makes a second tap, on play or on close, return at once while the promo
// is up. The modal is finished before the screen stack is reset.
void LeaderboardWinModal::Play() {
  if (!canClose) return;
  canClose = false;
  Bus().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::TournamentWin));
  AfterInterstitial(kAfterWinZone, [this] {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
    Bus().Publish(NavigationChannel::ResetStack(std::shared_ptr<QFScreen>(std::make_shared<QFNavigationChannel::AfterWinTournamentMetaScreen>())));
  });
}

// Differs from Play() in its promo zone and its target: it opens the rating modal on top instead
// of resetting the stack, and leaves the tournament origin as it was.
void LeaderboardWinModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  canClose = false;
  AfterInterstitial(kAfterWinClosedZone, [this] {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
    Bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::RateUsScreen>(Navigation::ScreenType::Modal)));
  });
}

// Lowers the same gate that Play() and the close tap check.
void LeaderboardWinModal::AtModalExit(Events::ModalChannel::AtModalExit&) { canClose = false; }
void LeaderboardWinModal::AtModalHide(Events::ModalChannel::AtModalHide&) { canClose = false; }

// The ranks view drops its listeners before the pointer is cleared; methods that run later find
// null and skip the board.
void LeaderboardWinModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  RemoveListenersFromAllBuses();
  if (ldbView != nullptr) ldbView->DetachListeners();
  ldbView = nullptr;
}

}  // namespace Quenfold
