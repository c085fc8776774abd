/*
 * Derives a grid spacing and a row width from the screen's height-to-width ratio and spreads them
 * over the board. RowWidthResizer does the measuring: Init gathers grids, rows and the Scaler,
 * computes the ratio, then writes spacing and widths. The spacing also goes out on the event bus,
 * where CellWidthResizer picks it up to size elements that span columns. Init runs on the launch
 * event and again on the first Update that finds the Scaler active, so it has to be repeatable.
 */
#include "board_view/resizers/width_resizers.h"

#include <cmath>

#include "board/model/board_channel_classic.h"
#include "core/bus/event_bus.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {

namespace {

// Searches from the scene root, so grids outside the caller's own subtree are found too. The
// result is a snapshot of raw pointers that both resizers keep.
std::vector<platform::GridLayoutGroup*> ActiveGrids() {
  return platform::Engine::Current().Root().GetComponentsInChildren<platform::GridLayoutGroup>();
}

}  // namespace

// --- rows ---

void RowWidthResizer::Start() {
  QFBehaviour::Start();
  // Listeners are added and removed under this same base pointer, so StopListening reaches all
  // three.
  auto* self = static_cast<ListenerOwner*>(this);
  eventBus->AddListener<GameChannel::RowResizerLaunch>(self, [this](auto&) { Init(); });
  eventBus->AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { StopListening(); });
  eventBus->AddListener<GameChannel::StopGame>(self, [this](auto&) { StopListening(); });
}

void RowWidthResizer::StopListening() {
  if (eventBus != nullptr) eventBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void RowWidthResizer::Update() {
  if (resizedAtFirstVisibleFrame) return;
  // The handle is assigned only in Init, so Update keeps waiting until the launch event has run
  // Init once.
  platform::SceneObject* scaler = scalerObject.Get();
  if (scaler == nullptr || !scaler->ActiveInHierarchy()) return;
  resizedAtFirstVisibleFrame = true;
  Init();
}

void RowWidthResizer::OnDestroy() {
  destroyed = true;
  StopListening();
}

// Grids, rows and the Scaler are looked up afresh on each pass, so objects created since the last
// one are included. Without a Scaler it leaves before measuring, and spacing and widths stay as
// they were.
void RowWidthResizer::Init() {
  if (destroyed) return;
#ifdef QF_DEVELOPMENT_BUILD
  textComponent = GetSceneObject()->GetComponent<platform::Text>();
#endif
  gridGroups = ActiveGrids();
  resizableRows.clear();
  for (WidthResizerRow* row : platform::Engine::Current().Root().GetComponentsInChildren<WidthResizerRow>())
    resizableRows.push_back(row->GetSceneObject());
  scalerObject = platform::Engine::Current().FindObject(kScalerName);
  platform::SceneObject* scaler = scalerObject.Get();
  if (scaler == nullptr) return;
  // Read once: a second pass would otherwise take our own factor for the base and square it.
  if (!initialScaleRead_) {
    initialScale = scaler->GetTransform().LocalScale().x;
    initialScaleRead_ = true;
  }
  ComputeAspectRatio();
  if (platform::Text* text = textComponent.Get()) text->SetText(std::to_string(aspectRatio));
  ChangeGridItemSpacing();
  ChangeResizableWidths();
}

void RowWidthResizer::ComputeAspectRatio() {
  double ratio = static_cast<double>(platform::Screen::Height()) / platform::Screen::Width();
  if (auto* scaler = GetSceneObject()->GetComponentInParent<UI::CustomCanvasScaler>()) {
    if (const platform::RectTransform* rect = platform::RectTransform::Of(scaler->GetScaledHolder())) {
      const platform::Rect size = rect->GetRect();
      if (size.width > 0.0f) ratio = static_cast<double>(size.height) / size.width;
    }
  }
  // Rounding to hundredths lets the ratio meet the limits exactly: 1920 high by 1080 wide gives
  // 1.7778, kept as 1.78, which equals the default highAspectRatio in the comparisons below.
  aspectRatio = static_cast<float>(std::nearbyint(ratio * 100.0) / 100.0);
}

void RowWidthResizer::ChangeGridItemSpacing() {
  if (gridGroups.empty()) return;
  float spacing;
  if (aspectRatio <= lowAspectRatio) {
    spacing = lowAspectRatioSpacing;
  } else if (aspectRatio >= highAspectRatio) {
    spacing = highAspectRatioSpacing;
  } else {
    // Linear between the two limits: with the defaults, a ratio of 1.64 lies halfway, so the
    // spacing is 39 + (9 - 39) * 0.5 = 24.
    spacing = lowAspectRatioSpacing + (highAspectRatioSpacing - lowAspectRatioSpacing) *
                                          (aspectRatio - lowAspectRatio) / (highAspectRatio - lowAspectRatio);
  }
  // Listeners must take the spacing from the event, because the grids still hold the old one at
  // this point.
  BoardChannel::GridLayoutGroupUpdatedSpacing updated(spacing);
  EventBus::Instance().Publish(updated);
  for (platform::GridLayoutGroup* grid : gridGroups) grid->SetSpacing({spacing, grid->Spacing().y});
}

void RowWidthResizer::ChangeResizableWidths() {
  if (resizableRows.empty()) return;
  platform::SceneObject* scaler = scalerObject.Get();
  float width;
  if (aspectRatio > highAspectRatio) {
    // Past the high limit the rows keep their width and the whole Scaler shrinks instead: a ratio
    // of 2.0 gives 1.78 / 2.0 = 0.89 of the initial scale.
    scaleFactor = highAspectRatio / aspectRatio;
    if (scaler != nullptr)
      scaler->GetTransform().SetLocalScale({initialScale * scaleFactor, initialScale * scaleFactor, 0.0f});
    width = highAspectRatioWidth;
  } else {
    if (scaleFactor != 1.0f) {
      scaleFactor = 1.0f;
      if (scaler != nullptr) scaler->GetTransform().SetLocalScale({initialScale, initialScale, 0.0f});
    }
    if (aspectRatio <= lowAspectRatio) {
      width = lowAspectRatioWidth;
    } else if (aspectRatio == highAspectRatio) {
      width = highAspectRatioWidth;
    } else {
      width = lowAspectRatioWidth + (highAspectRatioWidth - lowAspectRatioWidth) * (aspectRatio - lowAspectRatio) /
                                        (highAspectRatio - lowAspectRatio);
    }
  }
  for (platform::SceneObject* row : resizableRows)
    if (platform::RectTransform* rect = platform::RectTransform::Of(row))
      rect->SetSizeDelta({width, rect->GetRect().height});
}

void RowWidthResizer::AtResolutionChanged() {
  ChangeGridItemSpacing();
  ChangeResizableWidths();
}

// --- cells ---

void CellWidthResizer::Start() {
  QFBehaviour::Start();
  gridGroups = ActiveGrids();
  eventBus->AddListener<BoardChannel::GridLayoutGroupUpdatedSpacing>(
      static_cast<ListenerOwner*>(this), [this](BoardChannel::GridLayoutGroupUpdatedSpacing& e) { SetCellWidth(e.newSpacing); });
  // Applies the spacing the grid already has, since an event published before this Start was not
  // heard.
  if (!gridGroups.empty()) SetCellWidth(gridGroups.front()->Spacing().x);
}

void CellWidthResizer::SetCellWidth(float spacing) {
  if (gridGroups.empty() || GetSceneObject() == nullptr) return;
  platform::RectTransform* rect = platform::RectTransform::Of(GetSceneObject());
  if (rect == nullptr) return;
  const float columns = static_cast<float>(columnsSpan);
  const float extra = extraSpace ? 1.0f : 0.0f;
  const float cell = gridGroups.front()->CellSize().x;
  // Three columns have two gaps between them: with cells of 100 and a spacing of 20 the right edge
  // lies at 2 * 20 + 300 = 340, or 360 when extraSpace adds one more gap.
  rect->SetOffsetMax({(columns + extra - 1.0f) * spacing + cell * columns, 0.0f});
}

void CellWidthResizer::OnDestroy() {
  if (eventBus != nullptr) eventBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
