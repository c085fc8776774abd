/*
 * Runs the tutorial slides from the moment their modal attaches until it finishes. For the models
 * over the scroll view, attaching hooks the snap callbacks and collects the slides; a settled page
 * then goes through AtScreenChanged, which publishes tracking, closes the remembered slide and
 * opens the new one. The paged model has no scroll view and sends its page changes through SetPage
 * instead. The Finish methods write the "main" flow to the announced IFtueStorage where their
 * settings ask for it, and finish the modal last. Modal, slides and scroll view are held as
 * handles and looked up at each use, so a destroyed one is skipped.
 */
#include "ui/tutorial/ftue_view_model.h"

#include <algorithm>
#include <exception>

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/toggle.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_node.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/widgets/horizontal_scroll_snap.h"

namespace Quenfold {

void FTUESlide::SlideOpen() { EventBus::Instance().Publish(FTUENavigationChannel::FTUESlideOpened(slideType)); }
void FTUESlide::SlideClosed() { EventBus::Instance().Publish(FTUENavigationChannel::FTUESlideClosed(slideType)); }

void FTUEScreenAnimation::Start() {
  QFBehaviour::Start();
  // The slide's tweens are its own to build: the slide may be shown before they would start.
  for (auto* animation : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true)) {
    // An active tween is kept as it is; one is built only where none is running yet.
    if (!animation->GetTween().IsActive()) animation->CreateTween();
  }
  // The callback holds a handle instead of this, because a tween can complete after the slide is
  // destroyed; Get then gives null and nothing restarts.
  platform::Handle<FTUEScreenAnimation> self(this);
  // The search has to follow the loop above, since a tween that is not built yet cannot be found
  // by its id. It asks the tween system, not this slide's children.
  for (platform::Tween tween : platform::TweenSystem::Current().Find(kFinalAnimation)) {
    tween.OnComplete([self] {
      if (FTUEScreenAnimation* screen = self.Get()) screen->RestartAllAnimations();
    });
  }
}

void FTUEScreenAnimation::RestartAllAnimations() {
  for (auto* animation : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true)) {
    platform::Tween tween = animation->GetTween();
    // Restart needs a live tween, so a missing one is built first. This also covers a slide that
    // becomes current before its Start has run.
    if (!tween.IsActive()) tween = animation->CreateTween();
    tween.Restart();
  }
}

// Unlike a restart this builds nothing: an animation without an active tween has no progress to
// rewind.
void FTUEScreenAnimation::ResetAllAnimations() {
  for (auto* animation : GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>(true)) {
    if (platform::Tween tween = animation->GetTween(); tween.IsActive()) tween.Rewind();
  }
}

void FTUESlidesViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  platform::SceneObject* object = GetSceneObject();
  scrollSnap = object->GetComponent<HorizontalScrollSnap>();
  if (HorizontalScrollSnap* snap = scrollSnap.Get()) {
    // Both callbacks capture this as a plain pointer, so AtModalDetach has to clear them while the
    // scroll view may still outlive the view model.
    snap->screenChangedCallback = [this](std::int32_t current) { AtScreenChanged(current); };
    snap->screenChangeStartedCallback = [this](std::int32_t from, std::int32_t to) { AtScreenChangeStarted(from, to); };
  }
  // Emptied first so that a second attach does not append the slides again; AtScreenChanged uses
  // the scroll view's page number as the index into this list.
  ftueScreens.clear();
  for (const auto& child : object->Children()) {
    if (!child || child->Name() != "Screens") continue;
    for (const auto& screen : child->Children()) {
      if (screen) ftueScreens.emplace_back(screen.get());
    }
    break;
  }
}

void FTUESlidesViewModel::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (HorizontalScrollSnap* snap = scrollSnap.Get()) {
    snap->screenChangedCallback = nullptr;
    snap->screenChangeStartedCallback = nullptr;
  }
}

void FTUESlidesViewModel::AtScreenChangeStarted(std::int32_t from, std::int32_t to) {
  EventBus::Instance().Publish(FTUENavigationChannel::FTUEPageChangeStarted(from, to));
}

// Moving from animated slide 0 to animated slide 1 publishes tracking for 1, publishes the close
// of 0, rewinds 0, restarts 1, remembers 1 and publishes its opening, in that order.
void FTUESlidesViewModel::AtScreenChanged(std::int32_t current) {
  currentScreen = current;
  EventBus::Instance().Publish(NavigationChannelTournament::FTUETracking(current, TrackedFromGame()));
  // Only a slide with animations is remembered: leaving it closes it and puts its animations back.
  if (platform::SceneObject* previous = previousScreen.Get()) {
    if (auto* slide = previous->GetComponent<FTUESlide>()) slide->SlideClosed();
    if (auto* animation = previous->GetComponent<FTUEScreenAnimation>()) {
      animation->ResetAllAnimations();
      // Forgotten at once, so that a following slide without animations does not lead to this one
      // being closed a second time.
      previousScreen = nullptr;
    }
  }
  // An index outside the list, as when no "Screens" child was found, has still been tracked and
  // has closed the previous slide, but opens nothing. The size is cast to signed so that a
  // negative index compares correctly.
  if (current < 0 || current >= static_cast<std::int32_t>(ftueScreens.size())) return;
  platform::SceneObject* screen = ftueScreens[static_cast<std::size_t>(current)].Get();
  if (screen == nullptr) return;
  if (auto* animation = screen->GetComponent<FTUEScreenAnimation>()) {
    animation->RestartAllAnimations();
    previousScreen = screen;
  }
  if (auto* slide = screen->GetComponent<FTUESlide>()) slide->SlideOpen();
}

// No further change of screen comes once the modal finishes, so the slide still showing gets its
// close notice here.
void FTUESlidesViewModel::CloseRememberedSlide() {
  if (platform::SceneObject* previous = previousScreen.Get()) {
    if (auto* slide = previous->GetComponent<FTUESlide>()) slide->SlideClosed();
  }
}

// An exception from the modal is logged and goes no further, so callers can still publish their
// own events afterwards, as the play button does.
void FTUESlidesViewModel::FinishModal() {
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

// --- FTUESimpleVM ---

void FTUESimpleVM::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) { Finish(); }

void FTUESimpleVM::Finish() {
  CloseRememberedSlide();
  // Closing the slides never lowers the step (nor, in development builds, clears "finished").
  if (IFtueStorage* storage = AnnouncedProvider<IFtueStorage>()) {
    const char* main = FtueStorageDefaultMobile::MAIN_PROGRESS;
    // A stored step of 0 becomes 1, while a stored 2 is written back as 2.
    storage->SetStepFor(std::max(storage->GetStepFor(main), FtueStorageDefaultMobile::FTUE_TUTORIAL), main, false);
  }
  FinishModal();
}

// --- RAVazuruzud::FTUEViewModel ---

// --- FTUEViewModelWithoutAnimations ---

FTUEViewModelWithoutAnimations::FTUEViewModelWithoutAnimations() = default;
// Defined here because the header only forward-declares ThrottleCallback, and destroying the
// unique_ptr needs the complete type.
FTUEViewModelWithoutAnimations::~FTUEViewModelWithoutAnimations() = default;

void FTUEViewModelWithoutAnimations::Start() {
  QFBehaviour::Start();
  platform::SceneObject* pages = pageContainer.Get();
  platform::SceneObject* marks = paginationContainer.Get();
  pageCount = pages != nullptr ? static_cast<std::int32_t>(pages->Children().size()) : 0;
  // Page marks are optional, but when their container exists it must match: 4 pages with 3 marks
  // throw here, before the finish throttle exists and before a page is selected.
  if (marks != nullptr && static_cast<std::int32_t>(marks->Children().size()) != pageCount) {
    throw InvalidOperationException(countMismatch);
  }
  finishButtonClick = std::make_unique<ThrottleCallback>([this] { Finish(); }, "FtueFinishClick");
  // Selects the first page, hides the others and publishes the first tracking event, which carries
  // isOpenedFromGame as it stands by now.
  SetPage(0);
}

void FTUEViewModelWithoutAnimations::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    // A node of another type leaves the flag at its earlier value.
    if (auto* node = dynamic_cast<FTUENode*>(view->node())) isOpenedFromGame = node->openedFromGame;
  }
}

void FTUEViewModelWithoutAnimations::SetPage(std::int32_t index) {
  // With 4 pages, NextPage on page 3 asks for 4 and stays at 3, and PreviousPage on page 0 asks
  // for -1 and stays at 0. With no pages the inner max keeps the upper bound at 0, since clamp
  // needs a range that is not reversed. A clamped request still runs the rest and publishes
  // tracking again.
  currentPageIndex = std::clamp(index, 0, std::max(0, pageCount - 1));
  if (platform::SceneObject* pages = pageContainer.Get()) {
    std::int32_t i = 0;
    for (const auto& page : pages->Children()) {
      const bool shown = i++ == currentPageIndex;
      if (page && page->ActiveSelf() != shown) page->SetActive(shown);
    }
  }
  if (platform::SceneObject* marks = paginationContainer.Get()) {
    std::int32_t i = 0;
    for (const auto& mark : marks->Children()) {
      // The counter moves on even for a null mark or one without a toggle, so the marks after it
      // stay in line with their pages.
      const bool on = i++ == currentPageIndex;
      if (auto* toggle = mark ? mark->GetComponent<platform::Toggle>() : nullptr) toggle->SetIsOn(on);
    }
  }
  EventBus::Instance().Publish(NavigationChannelTournament::FTUETracking(currentPageIndex, isOpenedFromGame));
}

void FTUEViewModelWithoutAnimations::NextPage() { SetPage(currentPageIndex + 1); }
void FTUEViewModelWithoutAnimations::PreviousPage() { SetPage(currentPageIndex - 1); }

void FTUEViewModelWithoutAnimations::FinishFTUEModal() {
  if (finishButtonClick) finishButtonClick->Trigger();
}

void FTUEViewModelWithoutAnimations::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {
  // The last page is tested before the first: with a single page, index 0 is both, and the request
  // finishes the modal.
  if (pageCount > 0 && currentPageIndex == pageCount - 1) {
    FinishFTUEModal();
  } else if (currentPageIndex > 0) {
    PreviousPage();
  }
}

void FTUEViewModelWithoutAnimations::Finish() {
  // The listeners go first, so that the events published below no longer reach this object through
  // the bus.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (markFTUECompletedAtFinish) {
    if (IFtueStorage* storage = AnnouncedProvider<IFtueStorage>()) storage->SetFinished(true, FtueStorageDefaultMobile::MAIN_PROGRESS);
  }
  EventBus::Instance().Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::AfterPractice));
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

namespace RAVazuruzud {

FTUEViewModel::FTUEViewModel() = default;
FTUEViewModel::~FTUEViewModel() = default;

void FTUEViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // The base must run first: it stores the modal that ReadOpenedFromGame looks at.
  FTUESlidesViewModel::AtModalAttach(e);
  ReadOpenedFromGame();
  AtPlayBtnTouchedThrottle = std::make_unique<ThrottleCallback>(
      [this] {
        // The play button finishes the modal directly and does not pass through Finish, so no
        // finished flag is written on this path. isOpenedFromGame is read at the time of the
        // touch, so the value refreshed in AtModalShow counts.
        FinishModal();
        if (isOpenedFromGame) EventBus::Instance().Publish(FTUENavigationChannel::FtueOverGameFinished());
      },
      "AtPlayBtnTouchedThrottle");
  backButtonThrottle = std::make_unique<ThrottleCallback>(
      [this] {
        if (HorizontalScrollSnap* snap = scrollSnap.Get()) snap->PreviousScreen();
      },
      "FTUEBackButtonThrottle");
}

// The slot manager names the modal's node once the content is attached, so it is read again here.
void FTUEViewModel::ReadOpenedFromGame() {
  Modals::ModalViewModel* view = myModalView.Get();
  if (view == nullptr) return;
  if (auto* node = dynamic_cast<FTUENode*>(view->node())) isOpenedFromGame = node->openedFromGame;
}

void FTUEViewModel::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  ReadOpenedFromGame();
  if (!isOpenedFromGame) return;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  // Its counterpart, FtueOverGameFinished, is published by Finish and by the play button under the
  // same flag.
  EventBus::Instance().Publish(FTUENavigationChannel::FtueOverGameOpened());
}

void FTUEViewModel::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {
  // Over a round a close request ends the slides from whichever one is showing; the paging rules
  // below hold only outside a round.
  if (isOpenedFromGame) {
    Finish();
    return;
  }
  // On the first slide the request is ignored, and this comes before the last-slide test, so a
  // lone slide stays open too.
  if (currentScreen == 0) return;
  const auto last = static_cast<std::int32_t>(ftueScreens.size()) - 1;
  // With 4 slides the last index is 3: there the request finishes if the setting allows it, and
  // otherwise goes back to slide 2 like a middle slide.
  if (currentScreen == last && backAtLastScreenClosesModal) {
    Finish();
    return;
  }
  if (backButtonThrottle) backButtonThrottle->Trigger();
}

void FTUEViewModel::AtPlayBtnTouched() {
  if (AtPlayBtnTouchedThrottle) AtPlayBtnTouchedThrottle->Trigger();
}

void FTUEViewModel::Finish() {
  CloseRememberedSlide();
  // Over a round only the notice goes out and the storage is left alone, even when
  // markFtueCompletedAtFinish is set.
  if (isOpenedFromGame) {
    EventBus::Instance().Publish(FTUENavigationChannel::FtueOverGameFinished());
  } else if (markFtueCompletedAtFinish) {
    if (IFtueStorage* storage = AnnouncedProvider<IFtueStorage>()) storage->SetFinished(true, FtueStorageDefaultMobile::MAIN_PROGRESS);
  }
  FinishModal();
}

}  // namespace RAVazuruzud
}  // namespace Quenfold
