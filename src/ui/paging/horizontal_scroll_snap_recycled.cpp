/*
 * Shows many pages through a few cells that slide sideways and snap into place. A drag or a page
 * request picks a cell, StartSlide sets the goal, LateUpdate moves the content there and EndSlide
 * does the work that had to wait, such as moving an end cell to the other side and filling it with
 * the next page. The elements list mirrors the sibling order of the cells, so it is read again
 * after each reordering. cellIndex is a position in that list, while the page shown there is the
 * cell's pageNumber.
 */
#include "ui/paging/horizontal_scroll_snap_recycled.h"

#include <algorithm>
#include <cmath>

#include "core/bus/event_bus.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/horizontal_scroll_snap_channel.h"
#include "ui/paging/horizontal_scroll_snap_page.h"

namespace Quenfold {

HorizontalScrollSnapRecycled::~HorizontalScrollSnapRecycled() {
  // Zero means no listener; OnDestroy resets the id, so the removal is not done twice.
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
}

void HorizontalScrollSnapRecycled::Start() {
  QFBehaviour::Start();
  // Taken at the first frame rather than at creation, so a template's values are in place.
  actualIndex = startingIndex;
  cellIndex = startingIndex;
  // Listeners added to these two events before Start are lost here, so they have to be added
  // afterwards.
  onLerpComplete.RemoveAllListeners();
  onRelease.RemoveAllListeners();
  TakeParts();
  // A drag cut short by the app going away ends as a release would.
  auto alive = Liveness();
  pauseListener_ = platform::Application::OnPause([this, alive](bool paused) {
    if (!platform::IsAlive(alive) || !paused || !dragging_) return;
    dragging_ = false;
    // There are no pointer positions here, so a change that is due goes to the previous cell.
    EndDrag(false);
  });
  DelayedCall(kSetUpDelay, [this] { SetUp(); }, true);
}

void HorizontalScrollSnapRecycled::OnDestroy() {
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
  pauseListener_ = 0;
}

void HorizontalScrollSnapRecycled::SetUp() {
  platform::RectTransform* canvasRect = canvas.Get();
  platform::GridLayoutGroup* grid = gridLayoutGroup.Get();
  if (canvasRect == nullptr || grid == nullptr) return;
  const platform::Vector2 size = canvasRect->Size();
  // Whole sizes keep each cell's offset whole too: a width of 1080.6 becomes 1080, and cell 3
  // rests at -3240.
  grid->SetCellSize({std::floor(size.x), std::floor(size.y)});
  cellSize = grid->CellSize();
  if (platform::RectTransform* c = content.Get()) {
    c->SetAnchoredPosition({-cellSize.x * static_cast<float>(cellIndex), c->AnchoredPosition().y});
  }
  SetContentSize(LayoutElementCount());
  // Positions are multiples of cellSize, so a cell chosen before this point has to be placed again
  // with the new size.
  if (startingIndex < LayoutElementCount()) MoveToIndex(startingIndex);
}

void HorizontalScrollSnapRecycled::TakeParts() {
  // Both Start and SetScrollPosition come here, in either order; only the first call collects the
  // parts.
  if (partsTaken_) return;
  partsTaken_ = true;
  platform::SceneObject* object = GetSceneObject();
  scrollRect = object->GetComponent<platform::ScrollRect>();
  canvasGroup = object->GetComponent<platform::CanvasGroup>();
  if (platform::ScrollRect* scroll = scrollRect.Get()) content = scroll->Content();
  TakeElements();
}

void HorizontalScrollSnapRecycled::TakeElements() {
  elements.clear();
  platform::RectTransform* c = content.Get();
  if (c == nullptr) return;
  for (const auto& child : c->GetSceneObject()->Children()) {
    if (auto* element = child->GetComponent<platform::LayoutElement>()) elements.emplace_back(element);
  }
}

void HorizontalScrollSnapRecycled::SetContentSize(std::int32_t cells) {
  if (platform::RectTransform* c = content.Get()) {
    c->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, cellSize.x * static_cast<float>(cells));
  }
}

std::int32_t HorizontalScrollSnapRecycled::HighestIndex() const {
  float width = 0.0f;
  if (platform::RectTransform* area = platform::RectTransform::Of(GetSceneObject())) width = area->Size().x;
  // The last index at which the view is still full: 5 cells of 1080 give 4 in a view 1080 wide,
  // and 3 in one 2160 wide.
  const std::int32_t fitting = cellSize.x > 0.0f ? static_cast<std::int32_t>(std::floor(width / cellSize.x)) : 1;
  return LayoutElementCount() - fitting;
}

platform::Vector2 HorizontalScrollSnapRecycled::TargetOf(std::int32_t cell) const {
  const platform::RectTransform* c = content.Get();
  return {-cellSize.x * static_cast<float>(cell), c != nullptr ? c->AnchoredPosition().y : 0.0f};
}

std::int32_t HorizontalScrollSnapRecycled::CurrentIndex() const {
  const std::int32_t n = LayoutElementCount();
  if (n == 0) return 0;
  // actualIndex can be negative after wrapping, and % keeps the sign: with 5 cells, -1 becomes 4.
  return ((actualIndex % n) + n) % n;
}

double HorizontalScrollSnapRecycled::Now() const {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().RealtimeSinceStartupPrecise() : 0.0;
}

// --- dragging ---

void HorizontalScrollSnapRecycled::OnDrag(platform::PointerEventData& eventData) {
  dragging_ = true;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  const float dt = engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0f;
  // Pixels per millisecond: 32 pixels in 0.016 s give 2. A frame time of zero gives infinity or
  // NaN, which the next line leaves out.
  const float speed = std::abs(eventData.delta.x) / (dt * 1000.0f);
  if (std::isfinite(speed) && speed > triggerAcceleration) indexChangeTriggered = true;
}

void HorizontalScrollSnapRecycled::OnEndDrag(platform::PointerEventData& eventData) {
  dragging_ = false;
  EndDrag(eventData.position.x < eventData.pressPosition.x);
}

void HorizontalScrollSnapRecycled::EndDrag(bool pointerWentLeft) {
  bool change = false;
  if (indexChangeTriggered) {
    indexChangeTriggered = false;
    change = true;
  } else if (const platform::RectTransform* c = content.Get(); c != nullptr && cellSize.x > 0.0f) {
    // The distance from the cell's resting place, in cells: at cell 2 with a width of 1080, an x
    // of -2430 gives -0.25, which is 25 percent.
    const float moved = (c->AnchoredPosition().x + cellSize.x * static_cast<float>(cellIndex)) / cellSize.x;
    change = std::abs(moved) * 100.0f > triggerPercent;
  }
  if (!change) {
    // cellIndex has not changed, so this slides back to the cell the drag started from.
    StartSlide();
    return;
  }
  const std::int32_t direction = pointerWentLeft ? 1 : -1;
  const std::int32_t target = std::clamp(cellIndex + direction, 0, std::max(LayoutElementCount() - 1, 0));
  // maxNumberOfPages was lowered to the page count, so cells past it hold no page and the slide
  // goes back instead.
  if (lessPagesThanMax && target > maxNumberOfPages - 1) {
    StartSlide();
    return;
  }
  SnapToIndex(target);
  NotifyThePageChanged(cellIndex);
  // Recycling waits for EndSlide, because it renumbers the cells and moves the content that the
  // slide is still animating.
  recycleAfterSlide_ = true;
}

// --- choosing and sliding ---

bool HorizontalScrollSnapRecycled::Choose(std::int32_t newCellIndex, bool wrapping) {
  // A refused index leaves cellIndex alone, so SnapToIndex then slides back to the current cell.
  if (!wrapping && (newCellIndex < 0 || newCellIndex > HighestIndex())) return false;
  actualIndex += newCellIndex - cellIndex;
  cellIndex = newCellIndex;
  return true;
}

void HorizontalScrollSnapRecycled::SnapToIndex(std::int32_t newCellIndex) {
  const bool wrapping = wrapAround && HighestIndex() >= 1;
  Choose(newCellIndex, wrapping);
  wrapThisSlide_ = wrapping;
  onRelease.Invoke(cellIndex);
  StartSlide();
}

void HorizontalScrollSnapRecycled::MoveToIndex(std::int32_t newCellIndex) {
  Choose(newCellIndex, false);
  onRelease.Invoke(cellIndex);
  if (platform::RectTransform* c = content.Get()) c->SetAnchoredPosition(TargetOf(cellIndex));
}

void HorizontalScrollSnapRecycled::ForceMoveToIndex(std::int32_t index) {
  startingIndex = index;
  // With both indices set beforehand, Choose sees a step of 0 and does not shift actualIndex
  // again.
  actualIndex = index;
  cellIndex = index;
  MoveToIndex(index);
}

void HorizontalScrollSnapRecycled::StartSlide() {
  const platform::RectTransform* c = content.Get();
  releasedPosition = c != nullptr ? c->AnchoredPosition() : platform::Vector2{};
  targetPosition = TargetOf(cellIndex);
  lerpStartedAt = Now();
  // Keeps the pointer off the view during the slide; EndSlide has to switch it on again.
  if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
  SetLerpingStatus(true);
}

void HorizontalScrollSnapRecycled::SetLerpingStatus(bool lerping) {
  isLerping = lerping;
  scrollLerping.Invoke(lerping);
}

void HorizontalScrollSnapRecycled::LateUpdate() {
  if (!isLerping) return;
  platform::RectTransform* c = content.Get();
  if (c == nullptr) return;
  const double elapsedMs = (Now() - lerpStartedAt) * 1000.0;
  // Linear in time: halfway through, a slide from -2430 to -3240 stands at -2835. A time of zero
  // or less finishes at the first update.
  const float t = lerpTimeMilliSeconds > 0.0f
                      ? std::clamp(static_cast<float>(elapsedMs / lerpTimeMilliSeconds), 0.0f, 1.0f)
                      : 1.0f;
  const float x = releasedPosition.x + (targetPosition.x - releasedPosition.x) * t;
  c->SetAnchoredPosition({x, c->AnchoredPosition().y});
  if (std::abs(x - targetPosition.x) < 0.001f) EndSlide();
}

void HorizontalScrollSnapRecycled::EndSlide() {
  SetLerpingStatus(false);
  if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
  onLerpComplete.Invoke();
  // WrapStep goes first because it can change cellIndex, which Recycle then takes.
  if (wrapThisSlide_) {
    wrapThisSlide_ = false;
    WrapStep();
  }
  if (recycleAfterSlide_) {
    recycleAfterSlide_ = false;
    Recycle(cellIndex);
  }
}

void HorizontalScrollSnapRecycled::WrapStep() {
  platform::RectTransform* c = content.Get();
  const std::int32_t n = LayoutElementCount();
  if (c == nullptr || n == 0 || !elements.front() || !elements.back()) return;
  platform::Vector2 at = c->AnchoredPosition();
  // At cell 0 the last cell moves to the front, the shown one becomes cell 1 and the content
  // shifts left by one width, so the picture stays still. The other end mirrors this.
  if (cellIndex <= 0) {
    elements.back()->GetSceneObject()->SetAsFirstSibling();
    cellIndex += 1;
    at.x -= cellSize.x;
  } else if (cellIndex >= HighestIndex()) {
    elements.front()->GetSceneObject()->SetAsLastSibling();
    cellIndex -= 1;
    at.x += cellSize.x;
  } else {
    return;
  }
  TakeElements();
  if (platform::GridLayoutGroup* grid = gridLayoutGroup.Get()) grid->ApplyLayout();
  c->SetAnchoredPosition(at);
}

// --- pages ---

HorizontalScrollSnapPage* HorizontalScrollSnapRecycled::PageOf(std::int32_t cell) const {
  if (cell < 0 || cell >= LayoutElementCount()) return nullptr;
  const platform::LayoutElement* element = elements[static_cast<std::size_t>(cell)].Get();
  return element != nullptr ? element->GetSceneObject()->GetComponent<HorizontalScrollSnapPage>() : nullptr;
}

void HorizontalScrollSnapRecycled::NotifyThePageChanged(std::int32_t cell) {
  // Without a listener on onPageChanged the bus event is not sent either.
  if (cell < 0 || cell >= LayoutElementCount() || onPageChanged.ListenerCount() == 0) return;
  HorizontalScrollSnapPage* page = PageOf(cell);
  if (page == nullptr) return;
  const std::int32_t number = page->pageNumber + 1;
  onPageChanged.Invoke(number);
  EventBus::Instance().Publish(HorizontalScrollSnapChannel::PageChangeStarted(number));
}

void HorizontalScrollSnapRecycled::Fill(std::int32_t cell, std::int32_t page, bool recycled) {
  HorizontalScrollSnapPage* target = PageOf(cell);
  if (target == nullptr) return;
  // Fill does not set pageNumber, yet Recycle and NotifyThePageChanged read it, so the page's own
  // overrides have to keep it current.
  target->Clear(page);
  if (recycled) {
    target->FillWithDataIfNotLoaded(page);
  } else {
    target->Init(page);
  }
}

void HorizontalScrollSnapRecycled::Recycle(std::int32_t cell) {
  const std::int32_t n = LayoutElementCount();
  if (cell < 1 || cell >= n || !elements.front() || !elements.back()) return;
  const HorizontalScrollSnapPage* shown = PageOf(cell);
  if (shown == nullptr) return;
  const std::int32_t p = shown->pageNumber;
  std::int32_t settled = cell;
  // Brings the shown page back to the middle cell. With 5 cells, page 7 in cell 3 and page 8 in
  // cell 4, the front cell moves to the end, gets page 9, and page 7 is now in cell 2.
  if (cell > n / 2) {
    // lastPageValue is a count and p starts at zero: of 20 pages, page 18 in cell 3 already has
    // the last page, 19, beside it.
    if (p >= lastPageValue - 2) return;
    const HorizontalScrollSnapPage* last = PageOf(n - 1);
    const std::int32_t next = (last != nullptr ? last->pageNumber : p) + 1;
    elements.front()->GetSceneObject()->SetAsLastSibling();
    TakeElements();
    Fill(n - 1, next, true);
    settled = cell - 1;
  } else if (cell < n / 2) {
    if (p <= firstPageValue) return;
    const HorizontalScrollSnapPage* first = PageOf(0);
    const std::int32_t previous = (first != nullptr ? first->pageNumber : p) - 1;
    elements.back()->GetSceneObject()->SetAsFirstSibling();
    // Read again before Fill, which finds its cell by position in this list.
    TakeElements();
    Fill(0, previous, true);
    settled = cell + 1;
  } else {
    return;
  }
  // The cells moved among their siblings: lay them out now, so the frame shows no jump.
  if (platform::GridLayoutGroup* grid = gridLayoutGroup.Get()) grid->ApplyLayout();
  startingIndex = settled;
  actualIndex = settled;
  cellIndex = settled;
  MoveToIndex(settled);
}

// --- laying out around a page ---

void HorizontalScrollSnapRecycled::SetScrollPosition(std::int32_t cur, std::int32_t total) {
  TakeParts();
  lastPageValue = total;
  std::int32_t m = maxNumberOfPages;
  if (m > total) {
    lessPagesThanMax = true;
    m = total;
    maxNumberOfPages = total;
  }
  std::int32_t target = 0;
  // Near the start, slot and page are the same number; with 5 cells this covers pages 0 to 3.
  if (cur >= 0 && cur <= m - 2) {
    for (std::int32_t slot = 0; slot < m; ++slot) Fill(slot, slot, false);
    target = cur;
  } else if (cur + 1 <= total && cur + 1 >= total - 2 && cur >= 0) {
    for (std::int32_t k = 0; k < m; ++k) {
      // Near the end the cells are filled from the back: 5 cells of 20 pages hold 15 to 19, and
      // page 18 is found in slot 3.
      const std::int32_t slot = m - 1 - k;
      const std::int32_t page = total - 1 - k;
      Fill(slot, page, false);
      if (page == cur) target = slot;
    }
  } else if (cur < 0) {
    return;
  } else {
    // Elsewhere the page takes the middle slot with two neighbours on each side; with 5 cells,
    // page 9 lies in slot 2 between 7 and 11.
    const std::int32_t h = m / 2;
    for (std::int32_t offset = -2; offset <= 2; ++offset) Fill(h + offset, cur + offset, false);
    target = h;
  }
  startingIndex = target;
  actualIndex = target;
  cellIndex = target;
  MoveToIndex(target);
}

void HorizontalScrollSnapRecycled::ScrollToPositionFromPages(std::int32_t requested, std::int32_t total) {
  if (cellIndex < 0 || cellIndex >= LayoutElementCount()) return;
  lastPageValue = total;
  const HorizontalScrollSnapPage* current = PageOf(cellIndex);
  // Only a direct neighbour is slid to: from page 7, a request for 8 slides, while 12 lays the
  // cells out anew without a slide. Neither way raises onPageChanged.
  if (current != nullptr && (requested == current->pageNumber - 1 || requested == current->pageNumber + 1)) {
    SnapToIndex(cellIndex + (requested > current->pageNumber ? 1 : -1));
    recycleAfterSlide_ = true;
    return;
  }
  SetScrollPosition(requested, total);
}

}  // namespace Quenfold
