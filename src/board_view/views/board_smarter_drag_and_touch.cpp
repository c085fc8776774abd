/*
 * Turns pointer events into either a tap or a drag for the subclass hooks. A begun drag first
 * waits; `isInDrag_` records that the wait is over, and `touchTriggered` keeps one press from
 * tapping twice. Pointer down clears the second flag, the end of a drag the first.
 */
#include "board_view/views/board_smarter_drag_and_touch.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "core/util/logger.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"

namespace Quenfold::BoardV2 {

float SmarterDragAndTouch::Now() const {
  // Without an engine the clock stays at 0, so with the default threshold only distance can start
  // a drag.
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStart() : 0.0f;
}

void SmarterDragAndTouch::OnPointerDown(platform::PointerEventData&) { touchTriggered = false; }

void SmarterDragAndTouch::OnPointerClick(platform::PointerEventData& eventData) {
  if (isInDrag_ || touchTriggered) return;
  touchTriggered = true;
  delta = {};
  AtTouch(eventData);
}

void SmarterDragAndTouch::OnPointerClick() {
  platform::PointerEventData empty;
  OnPointerClick(empty);
}

void SmarterDragAndTouch::OnBeginDrag(platform::PointerEventData&) {
  delta = {};
  if (isInDrag_) {
    // The end of the last drag never came: finish it, and go on with this one as a drag.
    platform::PointerEventData empty;
    AtEndDrag(empty);
    return;
  }
  dragAsTouchTime = Now() + dragTimeThreshold;
}

void SmarterDragAndTouch::OnDrag(platform::PointerEventData& eventData) {
  delta.x += eventData.delta.x;
  delta.y += eventData.delta.y;
  // Movement is summed per axis: steps of 20 and 16 on x make 36, which passes the default 35 and
  // starts the drag at once, while 30 on both axes still waits for the time.
  const bool waiting = std::fabs(delta.x) < dragDistanceThreshold && std::fabs(delta.y) < dragDistanceThreshold &&
                       Now() <= dragAsTouchTime;
  if (waiting) return;
  if (!isInDrag_) {
    AtBeginDrag(eventData);
    isInDrag_ = true;
  }
  AtDrag(eventData);
}

void SmarterDragAndTouch::OnEndDrag(platform::PointerEventData& eventData) {
  if (isInDrag_) {
    AtEndDrag(eventData);
  } else if (!touchTriggered) {
    // Marked before the tap is reported, so that OnPointerClick ignores a click event for the same
    // release.
    touchTriggered = true;
    AtTouch(eventData);
  }
  isInDrag_ = false;
}

void SmarterDragAndTouch::OnApplicationPause(bool paused) {
  if (!paused || !isInDrag_) return;
  platform::PointerEventData empty;
  OnEndDrag(empty);
}

namespace {
void Unimplemented(const SmarterDragAndTouch& input, const char* what) {
  Logger::Warn(std::string(typeid(input).name()) + " does not implement SmarterDragAndTouch." + what);
}
}  // namespace

void SmarterDragAndTouch::AtTouch(platform::PointerEventData&) { Unimplemented(*this, "AtTouch"); }
void SmarterDragAndTouch::AtBeginDrag(platform::PointerEventData&) { Unimplemented(*this, "AtBeginDrag"); }
void SmarterDragAndTouch::AtDrag(platform::PointerEventData&) { Unimplemented(*this, "AtDrag"); }
void SmarterDragAndTouch::AtEndDrag(platform::PointerEventData&) { Unimplemented(*this, "AtEndDrag"); }

}  // namespace Quenfold::BoardV2
