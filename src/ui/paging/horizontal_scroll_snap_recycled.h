#pragma once

#include <cstdint>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/ui/ui_event.h"

namespace platform {
class CanvasGroup;
class GridLayoutGroup;
class LayoutElement;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Quenfold {

class HorizontalScrollSnapPage;

// A horizontal page view that always rests on one page and browses any number of pages with a few
// cells: a swipe or a flick slides to the neighbouring cell, then the cell that went out of sight
// moves to the other end and shows the next page. Sits on the toolkit's scroll area, whose content
// holds the cells (each with a layout element and a HorizontalScrollSnapPage) under a grid layout.
// Cells are counted from 0, pages from 0 inside and from 1 in onPageChanged.
class HorizontalScrollSnapRecycled : public QFBehaviour, public platform::IDragHandler, public platform::IEndDragHandler {
 public:
  ~HorizontalScrollSnapRecycled() override;

  void SetScrollPosition(std::int32_t currentPosition, std::int32_t numberOfPages);
  void ScrollToPositionFromPages(std::int32_t currentPageHandlerNumber, std::int32_t numberOfPages);
  void SetScrollData(std::int32_t numberOfPages) { lastPageValue = numberOfPages; }
  void SetLerpingStatus(bool lerping);
  void SnapToIndex(std::int32_t newCellIndex);
  void SnapToNext() { SnapToIndex(cellIndex + 1); }
  void SnapToPrev() { SnapToIndex(cellIndex - 1); }
  void MoveToIndex(std::int32_t newCellIndex);
  void ForceMoveToIndex(std::int32_t index);
  std::int32_t LayoutElementCount() const { return static_cast<std::int32_t>(elements.size()); }
  // actualIndex over the cells, never negative.
  std::int32_t CurrentIndex() const;

  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  platform::Handle<platform::RectTransform> canvas;  // its rectangle gives the cell size
  platform::Handle<platform::GridLayoutGroup> gridLayoutGroup;
  std::int32_t startingIndex = 0;
  std::int32_t maxNumberOfPages = 5;
  bool wrapAround = false;
  float lerpTimeMilliSeconds = 200.0f;
  float triggerPercent = 5.0f;       // of a cell
  float triggerAcceleration = 1.0f;  // screen pixels per millisecond
  platform::UIEvent<> onLerpComplete;
  platform::UIEvent<std::int32_t> onRelease;
  platform::UIEvent<std::int32_t> onPageChanged;  // one-based page
  platform::UIEvent<bool> scrollLerping;
  std::int32_t actualIndex = 0;
  std::int32_t cellIndex = 0;
  platform::Handle<platform::ScrollRect> scrollRect;
  platform::Handle<platform::CanvasGroup> canvasGroup;
  platform::Handle<platform::RectTransform> content;
  platform::Vector2 cellSize;
  bool indexChangeTriggered = false;
  bool isLerping = false;
  double lerpStartedAt = 0.0;  // on the engine's unscaled clock
  platform::Vector2 releasedPosition;
  platform::Vector2 targetPosition;
  std::vector<platform::Handle<platform::LayoutElement>> elements;
  bool lessPagesThanMax = false;
  std::int32_t firstPageValue = 1;
  std::int32_t lastPageValue = 0;

  // The set-up waits this long for the canvas to have its size.
  static constexpr float kSetUpDelay = 0.2f;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetUp();
  // The scroll area, the input group, the content and the cells; at the first frame, or earlier
  // when a screen lays pages out before it.
  void TakeParts();
  void TakeElements();
  void SetContentSize(std::int32_t cells);
  std::int32_t HighestIndex() const;
  platform::Vector2 TargetOf(std::int32_t cell) const;
  // Picks the cell the way SnapToIndex does; false when the cell is out of reach.
  bool Choose(std::int32_t newCellIndex, bool wrapping);
  void StartSlide();
  void EndSlide();
  void EndDrag(bool pointerWentLeft);
  void NotifyThePageChanged(std::int32_t cell);
  void Recycle(std::int32_t cell);
  void WrapStep();
  void Fill(std::int32_t cell, std::int32_t page, bool recycled);
  HorizontalScrollSnapPage* PageOf(std::int32_t cell) const;
  double Now() const;

  bool wrapThisSlide_ = false;
  bool recycleAfterSlide_ = false;
  bool dragging_ = false;
  bool partsTaken_ = false;
  int pauseListener_ = 0;
};

}  // namespace Quenfold
