/*
 * Draws the interface and then the 3D cameras between BeginFrame and EndFrame, either into a live
 * renderer through an engine hook or into an off-screen one saved as PNG.
 */
#include "platform/display/canvas_presenter.h"

#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

CanvasPresenter::CanvasPresenter(Engine& engine, Renderer& renderer, Color clear)
    : engine_(&engine), renderer_(renderer), clear_(clear) {
  hook_ = engine.AddDrawHook([this] { DrawNow(); });
}

CanvasPresenter::~CanvasPresenter() {
  // The engine pointer is used only while that engine is still the current one; otherwise the hook
  // is left alone.
  if (Engine::CurrentOrNull() == engine_) engine_->RemoveDrawHook(hook_);
}

void CanvasPresenter::DrawNow() {
  // Set before drawing, so whatever reads the screen's size sees this renderer's.
  Screen::SetSize(renderer_.Width(), renderer_.Height());
  renderer_.BeginFrame(clear_);
  UiSystem::Draw(renderer_);
  Camera3D::DrawAll(renderer_);
  renderer_.EndFrame();
}

bool SaveCanvasesAsPng(const std::filesystem::path& path, std::string* error, Color clear) {
  auto renderer = SdlRenderer::CreateOffscreen(Screen::Width(), Screen::Height(), error);
  if (renderer == nullptr) return false;
  // Brings the layout up to date first, as this can run outside the frame loop.
  UiSystem::UpdateLayout();
  renderer->BeginFrame(clear);
  UiSystem::Draw(*renderer);
  Camera3D::DrawAll(*renderer);
  renderer->EndFrame();
  PixelBuffer pixels;
  if (!renderer->ReadPixels(pixels)) {
    if (error != nullptr) *error = "cannot read the picture back";
    return false;
  }
  return SavePng(path, pixels, error);
}

}  // namespace platform
