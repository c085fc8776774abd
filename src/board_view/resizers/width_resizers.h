#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class GridLayoutGroup;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

// Marks a row whose width the row resizer sets.
class WidthResizerRow : public platform::Component {};

// Fits the classic board to the screen's height-to-width ratio: the grids' horizontal spacing,
// the rows' width, and on tall screens a smaller scale of the object named "Scaler".
class RowWidthResizer : public QFBehaviour {
 public:
  static constexpr const char* kScalerName = "Scaler";

  void Init();
  void ComputeAspectRatio();
  void ChangeGridItemSpacing();
  void ChangeResizableWidths();
  void AtResolutionChanged();

  float lowAspectRatio = 1.5f;
  float highAspectRatio = 1.78f;
  float lowAspectRatioSpacing = 39.0f;
  float highAspectRatioSpacing = 9.0f;
  float lowAspectRatioWidth = 1564.0f;
  float highAspectRatioWidth = 1384.0f;
  float aspectRatio = 0.0f;
  std::vector<platform::GridLayoutGroup*> gridGroups;
  std::vector<platform::SceneObject*> resizableRows;
  platform::Handle<platform::Text> textComponent;
  platform::Handle<platform::SceneObject> scalerObject;
  float scaleFactor = 1.0f;
  float initialScale = 1.0f;
  bool resizedAtFirstVisibleFrame = false;
  bool destroyed = false;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopListening();
  // The Scaler's scale before any factor of ours, read once.
  bool initialScaleRead_ = false;
};

// Sizes an element spanning several grid columns from the grids' spacing.
class CellWidthResizer : public QFBehaviour {
 public:
  void SetCellWidth(float spacing);

  int columnsSpan = 1;
  bool extraSpace = false;
  std::vector<platform::GridLayoutGroup*> gridGroups;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quenfold
