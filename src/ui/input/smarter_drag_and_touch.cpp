/*
 * Sorts engine pointer events into taps and drags and hands them to the subclass hooks.
 * OnBeginDrag opens a time window that OnEndDrag reads to decide whether the drag also counts as a
 * touch. isInDrag_ links the calls: it lets OnDrag through and silences clicks while a drag is
 * open.
 */
#include "ui/input/smarter_drag_and_touch.h"

#include <string>
#include <typeinfo>

#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/scene/engine.h"

namespace Quenfold {
namespace {

void Unimplemented(const SmarterDragAndTouch& input, const char* what) {
#ifdef QF_DEVELOPMENT_BUILD
  Logger::Warn(ShortTypeName(typeid(input)) + " does not implement SmarterDragAndTouch." + what);
#else
  static_cast<void>(input);
  static_cast<void>(what);
#endif
}

void DebugLine(const std::string& line) {
#ifdef QF_DEVELOPMENT_BUILD
  Logger::Info("[SmarterDrag] " + line);
#else
  static_cast<void>(line);
#endif
}

}  // namespace

float SmarterDragAndTouch::Now() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}

bool SmarterDragAndTouch::IsInWaitingDrag() const { return Now() <= dragAsTouchTime; }

void SmarterDragAndTouch::OnPointerClick(platform::PointerEventData& eventData) {
  QFPointerEventData event(eventData);
  // A click during an open drag is dropped; OnEndDrag decides whether that drag was a touch.
  if (isInDrag_) return;
  if (CanTouch()) {
    DebugLine("Direct touch");
    AtTouch(event);
  } else {
    AtTouchDiscarded(event);
  }
}

void SmarterDragAndTouch::OnBeginDrag(platform::PointerEventData& eventData) {
  QFPointerEventData event(eventData);
  if (!CanDrag()) return;
  // No drag begins within the threshold of the last accepted beginning.
  if (IsInWaitingDrag()) return;
  if (isInDrag_) {
    // The end of the last drag never came: it ends now, and no new one begins.
    platform::PointerEventData blank;
    QFPointerEventData ended(blank);
    AtEndDrag(ended, false);
    return;
  }
  // With the default threshold of 0.2, a drag begun at 10.0 s counts as a touch if it ends by 10.2
  // s.
  dragAsTouchTime = Now() + dragTimeThreshold;
  AtBeginDrag(event);
  isInDrag_ = true;
}

void SmarterDragAndTouch::OnDrag(platform::PointerEventData& eventData) {
  QFPointerEventData event(eventData);
  if (CanDrag() && isInDrag_) AtDrag(event);
}

void SmarterDragAndTouch::OnEndDrag(platform::PointerEventData& eventData) {
  QFPointerEventData event(eventData);
  // A refusal at the end closes the drag without AtEndDrag and without a touch.
  if (!CanDrag()) {
    isInDrag_ = false;
    return;
  }
  if (isInDrag_) {
    const bool shortSwipe = IsInWaitingDrag();
    DebugLine(std::string("AtEndDrag shortSwipe = ") + (shortSwipe ? "True" : "False"));
    // Cleared before the hook, so isInDrag() already answers false inside AtEndDrag.
    isInDrag_ = false;
    if (AtEndDrag(event, shortSwipe)) return;
  }
  // Also reached without an open drag, as when OnBeginDrag turned down a second drag inside the
  // window: its end can still be a touch.
  if (!IsInWaitingDrag()) return;
  if (CanTouch()) {
    DebugLine("Treat OnEndDrag as a click too");
    AtTouch(event);
  } else {
    Logger::Warn("Try to touch as small drag but CanTouch is false");
  }
}

void SmarterDragAndTouch::AtTouch(QFPointerEventData&) { Unimplemented(*this, "AtTouch"); }
void SmarterDragAndTouch::AtTouchDiscarded(QFPointerEventData&) { Unimplemented(*this, "AtTouchDiscarded"); }
void SmarterDragAndTouch::AtBeginDrag(QFPointerEventData&) { Unimplemented(*this, "AtBeginDrag"); }
void SmarterDragAndTouch::AtDrag(QFPointerEventData&) { Unimplemented(*this, "AtDrag"); }
bool SmarterDragAndTouch::AtEndDrag(QFPointerEventData&, bool) {
  Unimplemented(*this, "AtEndDrag");
  return false;
}

}  // namespace Quenfold
