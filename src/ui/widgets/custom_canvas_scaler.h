#pragma once

#include <optional>

#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/ui/canvas_scaler.h"

namespace platform {
class Canvas;
class SceneObject;
}  // namespace platform

namespace Quenfold::UI {

// The canvas scaler of the game's screens, laid out for a portrait reference screen of 1080 by
// 1920. It scales the canvas to the real screen as the toolkit's scaler does and, on screens
// taller than 9:16, keeps the child "CanvasScaledHolder" at the reference size, scaled to fit:
// content that must keep the reference proportions goes into that holder.
class CustomCanvasScaler final : public platform::CanvasScaler {
 public:
  static constexpr const char* kScaledHolderName = "CanvasScaledHolder";

  // The holder; made under the scaler's object when it has none.
  platform::SceneObject* GetScaledHolder();
  // How much bigger the canvas is drawn than the holder: (scale factor / used scale factor) on
  // every axis when the canvas scale is the larger, else one.
  platform::Vector3 GetRelativeScaleToHolder();
  float GetUsedScaleFactor() const { return usedScaleFactor; }
  float GetRealScaleFactor();
  bool HasScaleBeenAdjusted() const { return scaleAdjusted; }

  platform::SceneObject* ContentHolder() override { return GetScaledHolder(); }
  void Handle() override;

  // The scale factor that a 9:16 screen of the same width gets.
  float usedScaleFactor = 1.0f;
  platform::Vector2 defaultScreenSize{1080.0f, 1920.0f};
  platform::Vector2 defaultAspectRatio{9.0f, 16.0f};
  // The holder follows the canvas rectangle at the end of this frame.
  bool forceLateUpdate = false;
  platform::Handle<platform::SceneObject> scaledHolder;
  // The screen is taller than 9:16 and the holder is scaled.
  bool scaleAdjusted = false;
  // Base of the logarithms of the width-or-height blend.
  float newLogBase = 2.0f;

 protected:
  void HandleScaleWithScreenSize() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // newLogBase ^ lerp(log(x / reference width), log(y / reference height), match weight).
  float Blend(float x, float y) const;
  void SetHolder(platform::Vector2 size, float scale);

  // This scaler's own settings as of the last frame: a change fits again.
  struct Settings {
    platform::Vector2 defaultScreenSize;
    platform::Vector2 defaultAspectRatio;
    float newLogBase = 0.0f;
    bool operator==(const Settings&) const = default;
  };
  Settings fittedSettings_;

  // What a fit reads and leaves behind. The scene's count moves every frame while anything
  // anywhere moves; while this stands as the last fit left it, a fit would change nothing.
  struct FitState {
    int width = 0;
    int height = 0;
    Settings settings;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    platform::Vector2 referenceResolution;
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
    float constantScaleFactor = 0.0f;
    float referencePixelsPerUnit = 0.0f;
    const platform::Canvas* canvas = nullptr;
    bool root = false;
    float canvasScaleFactor = 0.0f;
    float canvasPixelsPerUnit = 0.0f;
    platform::Vector2 anchorMin, anchorMax, pivot, sizeDelta, size;
    platform::Vector3 position, angles, scale;
    float usedScaleFactor = 0.0f;
    bool scaleAdjusted = false;
    // The holder's part, which LateUpdate may fit after Update's fit.
    struct Holder {
      const platform::SceneObject* object = nullptr;
      platform::Vector2 anchorMin, anchorMax, sizeDelta, size;
      platform::Vector3 scale;
      bool operator==(const Holder&) const = default;
    };
    Holder holder;
    bool operator==(const FitState&) const = default;
  };
  FitState CurrentFitState();
  // The state stands as it was taken: CurrentFitState() would compare equal to it.
  bool FitStateStands(const FitState& state);
  FitState::Holder CurrentHolderState();
  std::optional<FitState> fitState_;
  // Set by a fit: it ran, and it left the holder to this frame's LateUpdate.
  bool handled_ = false;
  bool holderLeftToLateUpdate_ = false;
  // The state was taken after this frame's fit, the holder's part still to come from LateUpdate.
  bool stateAwaitsLateUpdate_ = false;
};

}  // namespace Quenfold::UI
