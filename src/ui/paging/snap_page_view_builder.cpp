/*
 * Assembles the object tree of a snapping page view and returns its controller. The outer area
 * masks and catches input, and its scroll rectangle drags a content row that a one-row grid fills
 * with the caller's pages. The controller is added last, once the row is populated, and is then
 * given the area and the grid it works with.
 */
#include "ui/paging/snap_page_view_builder.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/paging/horizontal_scroll_snap_recycled.h"

namespace Quenfold {

HorizontalScrollSnapRecycled* BuildSnapPageView(platform::SceneObject* parent, platform::Vector2 page, float y,
                                                int pageObjects,
                                                const std::function<void(platform::SceneObject*, int)>& makePage) {
  platform::SceneObject* area = platform::CreateUiObject("PagedView", parent);
  auto* areaRect = platform::RectTransform::Of(area);
  areaRect->SetSizeDelta(page);
  areaRect->SetAnchoredPosition({0.0f, y});
  area->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // takes the swipes
  area->AddComponent<platform::RectMask2D>();
  area->AddComponent<platform::CanvasGroup>();
  auto* scroll = area->AddComponent<platform::ScrollRect>();
  scroll->SetAxes(true, false);
  // Without inertia the row doesn't coast after release, which leaves the slide to the view.
  scroll->SetInertia(false);
  // Lets the row be dragged past its first and last cell without being pulled back.
  scroll->SetMovementType(platform::ScrollRect::MovementType::Unrestricted);

  platform::SceneObject* contentObject = platform::CreateUiObject("Content", area);
  auto* content = platform::RectTransform::Of(contentObject);
  // Anchors and pivot share the top left corner, so at x 0 the first cell fills the area, and
  // moving the row left by one page width shows the next.
  content->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  content->SetPivot({0.0f, 1.0f});
  content->SetSizeDelta({page.x * static_cast<float>(pageObjects), page.y});
  scroll->SetContent(content);
  auto* grid = contentObject->AddComponent<platform::GridLayoutGroup>();
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize(page);
  for (int i = 0; i < pageObjects; ++i) makePage(contentObject, i);

  auto* view = area->AddComponent<HorizontalScrollSnapRecycled>();
  view->canvas = areaRect;
  view->gridLayoutGroup = grid;
  return view;
}

}  // namespace Quenfold
