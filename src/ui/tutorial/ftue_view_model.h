#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "ui/ftue_navigation_channel.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class HorizontalScrollSnap;
class ThrottleCallback;

namespace Modals {
class ModalViewModel;
}

// Put on a slide whose showing analytics count.
class FTUESlide : public QFBehaviour {
 public:
  void SlideOpen();
  void SlideClosed();
  FTUESlideType slideType = FTUESlideType::Generic;
};

// Put on a slide whose tween animations play while it is the current one. The tweens with the id
// kFinalAnimation that exist when it starts restart its animations once they complete, so they
// loop; a slide that starts later takes them over.
class FTUEScreenAnimation : public QFBehaviour {
 public:
  static constexpr const char* kFinalAnimation = "FINAL_ANIM";

  // Every tween animation under the slide from its beginning.
  void RestartAllAnimations();
  // Every tween animation under the slide back to its start, paused.
  void ResetAllAnimations();

 protected:
  void Start() override;
};

// What the slide view models over the snapping scroll view share: the scroll view and the slides
// (the children of "Screens") on their own object, and the notices of a change of slide.
class FTUESlidesViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void AtScreenChangeStarted(std::int32_t from, std::int32_t to);
  void AtScreenChanged(std::int32_t current);

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::vector<platform::Handle<platform::SceneObject>> ftueScreens;
  platform::Handle<platform::SceneObject> previousScreen;
  std::int32_t currentScreen = 0;
  platform::Handle<HorizontalScrollSnap> scrollSnap;

 protected:
  virtual bool TrackedFromGame() const = 0;
  // Closes the remembered slide, as finishing does.
  void CloseRememberedSlide();
  void FinishModal();
};

// The plain slides: any close request finishes them and the "main" flow moves to at least its
// tutorial step.
class FTUESimpleVM : public FTUESlidesViewModel {
 public:
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void Finish();

 protected:
  bool TrackedFromGame() const override { return true; }
};

// The slides one page at a time, without a scroll view: the template's buttons page and finish,
// and a row of page marks (toggles) follows the page.
class FTUEViewModelWithoutAnimations : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* countMismatch = "Page and pagination count do not match!";

  FTUEViewModelWithoutAnimations();
  ~FTUEViewModelWithoutAnimations() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  // Back: one page back, on the last page finish, on the first nothing.
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void NextPage();
  void PreviousPage();
  void FinishFTUEModal();

  platform::Handle<platform::SceneObject> pageContainer;
  platform::Handle<platform::SceneObject> paginationContainer;
  bool markFTUECompletedAtFinish = false;
  bool isOpenedFromGame = false;
  std::int32_t pageCount = 0;
  std::int32_t currentPageIndex = 0;
  platform::Handle<Modals::ModalViewModel> myModalView;
  std::unique_ptr<ThrottleCallback> finishButtonClick;

  // Counts the pages; raises when the marks do not match them.
  void Start() override;

 private:
  void SetPage(std::int32_t index);
  void Finish();
};

namespace RAVazuruzud {

// The slides with a play button; over a round (the in-round tutorial button) they show a close
// button and never touch the steps.
class FTUEViewModel : public FTUESlidesViewModel {
 public:
  FTUEViewModel();
  ~FTUEViewModel() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtPlayBtnTouched();
  void Finish();

  bool isOpenedFromGame = false;
  std::unique_ptr<ThrottleCallback> AtPlayBtnTouchedThrottle;
  std::unique_ptr<ThrottleCallback> backButtonThrottle;
  bool backAtLastScreenClosesModal = false;
  bool markFtueCompletedAtFinish = false;

 protected:
  bool TrackedFromGame() const override { return isOpenedFromGame; }

 private:
  void ReadOpenedFromGame();
};

}  // namespace RAVazuruzud
}  // namespace Quenfold
