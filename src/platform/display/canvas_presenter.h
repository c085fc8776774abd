#pragma once

#include <filesystem>
#include <string>

#include "platform/maths/color.h"

namespace platform {

class Engine;
class Renderer;

// Draws every canvas into a renderer at the end of each frame, as one of the engine's draw hooks.
// The screen takes the renderer's size.
class CanvasPresenter {
 public:
  static constexpr Color kDefaultClear = Color::FromBytes(18, 70, 40);

  CanvasPresenter(Engine& engine, Renderer& renderer, Color clear = kDefaultClear);
  ~CanvasPresenter();
  CanvasPresenter(const CanvasPresenter&) = delete;
  CanvasPresenter& operator=(const CanvasPresenter&) = delete;

  // One frame now, outside the frame loop.
  void DrawNow();

 private:
  Engine* engine_;
  Renderer& renderer_;
  Color clear_;
  int hook_ = 0;
};

// Draws the canvases as they stand into an off-screen picture of the screen's size and saves it
// as PNG (no window or display needed). False, with a reason, when that fails.
bool SaveCanvasesAsPng(const std::filesystem::path& path, std::string* error = nullptr,
                       Color clear = CanvasPresenter::kDefaultClear);

}  // namespace platform
