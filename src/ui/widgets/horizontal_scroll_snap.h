/*
 * Holds the settings, the measured resting places and the drag and glide state that the scroll
 * handlers and the frame update share. Start fills in the measurements, so paging relies on it
 * having run; after that a drag or a call sets a target and Update carries it out.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/system/application.h"

namespace platform {
class RectTransform;
class ScrollRect;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// Slides laid side by side one screen width apart in the toolkit's scroll area; the view always
// glides to rest on one slide, after a drag, a fast swipe or a button. Slides are counted from 0
// (startingScreen from 1). Sits on the scroll area's object.
class HorizontalScrollSnap : public QFBehaviour,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler {
 public:
  using OnScreenChanged = std::function<void(std::int32_t currentScreen)>;
  using OnScreenChangeStarted = std::function<void(std::int32_t fromScreen, std::int32_t toScreen)>;

  // Share of the remaining distance covered per second of frame time.
  static constexpr float kLerpSpeed = 7.5f;
  // Distance from the target, in the content's local units, below which a glide ends.
  static constexpr float kSettled = 0.005f;
  // Within this distance the screen counts as reached and is reported, before the glide has ended.
  static constexpr float kNearTarget = 5.0f;

  ~HorizontalScrollSnap() override;

  void NextScreen();
  void PreviousScreen();
  void NextScreenCommand();
  void PrevScreenCommand();
  std::int32_t CurrentScreen() const;
  void ChangeBulletsInfo(std::int32_t screen);
  void DistributePages();
  static platform::Vector3 FindClosestFrom(platform::Vector3 start, const std::vector<platform::Vector3>& positions);
  void OnDragDisabled() { dragDisabled = true; }
  void OnDragEnabled() { dragDisabled = false; }

  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  platform::Handle<platform::RectTransform> screensContainer;
  // Start replaces this with the number of children of the container.
  std::int32_t screens = 1;
  std::int32_t startingScreen = 1;
  bool fastSwipeTimer = false;
  // Counted in frames, not in time, so the limit in fastSwipeTarget lasts half as long at twice
  // the frame rate.
  std::int32_t fastSwipeCounter = 0;
  std::int32_t fastSwipeTarget = 30;
  bool recenter = false;
  // The content's local position for each slide, indexed from 0.
  std::vector<platform::Vector3> positions;
  platform::Handle<platform::ScrollRect> scrollRect;
  platform::Vector3 lerpTarget;
  bool isLerping = false;
  std::int32_t containerSize = 0;
  platform::Handle<platform::SceneObject> pagination;
  platform::Handle<platform::SceneObject> nextButton;
  // Shown only while a slide lies before the current one.
  platform::Handle<platform::SceneObject> prevButton;
  bool useFastSwipe = true;
  // Distance the content must move, in its local units, for a quick drag to turn the page.
  std::int32_t fastSwipeThreshold = 100;
  // True while no drag is under way: the next drag event is the first.
  bool startedDrag = true;
  platform::Vector3 startPosition;
  std::int32_t currentScreen = 0;
  OnScreenChanged screenChangedCallback;
  // Called by the two commands when a glide to another slide starts, not by NextScreen or
  // PreviousScreen.
  OnScreenChangeStarted screenChangeStartedCallback;
  bool dragDisabled = false;
  bool fastSwipe = false;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BeginDrag();
  void GlideTo(platform::Vector3 target);
  platform::Vector3 ContentPosition() const;
  platform::Vector3 PositionOf(std::int32_t screen) const;

  // Zero while no listener is registered.
  platform::Application::ListenerId pauseListener_ = 0;
};

}  // namespace Quenfold
