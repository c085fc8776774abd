#pragma once

#include <cstdint>
#include <optional>

#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

class Canvas;
class SceneObject;

// Sets the scale factor of the canvas on its object from the screen size, on every frame in which
// the screen, the scaler's settings or the scene changed since its last fit; a steady one is not
// called at all. Game code may derive
// from it and replace the steps (the virtual operations below).
class CanvasScaler : public Component {
 public:
  CanvasScaler() { RunOnlyWhenWatchedObjectsChange(); }

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Refit();
  }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Refit();
  }
  ScreenMatchMode MatchMode() const { return matchMode_; }
  void SetMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Refit();
  }
  // 0 matches the width, 1 the height, in between a blend in log space.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) {
    match_ = match;
    Refit();
  }
  // The factor used in constant pixel size mode.
  float ScaleFactor() const { return constantScaleFactor_; }
  void SetScaleFactor(float factor) {
    constantScaleFactor_ = factor;
    Refit();
  }
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value;
    Refit();
  }

  // The scale-with-screen-size factor for a screen of w by h pixels.
  float ScaleForScreen(float w, float h) const;

  // The per-frame step: picks the mode's handling.
  virtual void Handle();

  // The object under which a derived scaler keeps content laid out for its reference size;
  // none for this plain scaler, which scales the whole canvas.
  virtual SceneObject* ContentHolder() { return nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The next frame fits again, whatever changed: for settings, which the scene's count does not see.
  void Refit() {
    fittedAt_.reset();
    RunNextCallsAnyway();
  }

  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  // Hand a value to the canvas.
  void ApplyScaleFactor(float factor);
  void ApplyReferencePixelsPerUnit(float value);
  Canvas* GetCanvas();

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  float constantScaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Canvas* canvas_ = nullptr;

  // What a fit reads, as it stood after the last one.
  struct FitInputs {
    std::uint64_t scene = 0;
    int width = 0;
    int height = 0;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution;
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
    float constantScaleFactor = 0.0f;
    float referencePixelsPerUnit = 0.0f;
    bool operator==(const FitInputs&) const = default;
  };
  FitInputs CurrentFitInputs() const;
  std::optional<FitInputs> fittedAt_;

  // The last scale-with-screen-size factor and what it was worked out from: the scene's changes
  // call for a fit on most frames, the screen and the settings seldom change.
  struct ScreenScale {
    int width = 0;
    int height = 0;
    Vector2 referenceResolution;
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
    float factor = 1.0f;
  };
  std::optional<ScreenScale> screenScale_;
};

}  // namespace platform
