#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"
#include "platform/ui/event_system.h"
#include "round/debug/board_test_scene_game.h"

// The board test scene of deal 1 on a 1080 x 1920 phone screen, dealt and laid out, drawn by SDL's
// software renderer or not drawn at all.
struct DealtBoard {
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
  static constexpr float kFrame = 1.0f / 60.0f;

  // False (and the benchmark skipped) when drawing was asked for and no renderer could be made.
  bool Open(benchmark::State& state, bool draw) {
    platform::Screen::SetSize(kWidth, kHeight);
    if (draw) {
      renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight);
      if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return false;
      }
    }
    engine = std::make_unique<platform::Engine>();
    if (renderer) presenter = std::make_unique<platform::CanvasPresenter>(*engine, *renderer);
    // Benchmarks link the libraries as needed, so the templates' own registration may be left out.
    Quenfold::RegisterBoardViewTemplates();
    Quenfold::BoardV2::Animations::BoardAnimator::Register();
    Quenfold::BoardV2::Test::BoardTestSceneGame::CreateScene(1);
    for (int i = 0; i < 10; ++i) Tick();
    return true;
  }
  void Tick() { engine->Tick(kFrame); }

  platform::LogSink::Capture quiet;
  std::unique_ptr<platform::SdlRenderer> renderer;
  std::unique_ptr<platform::Engine> engine;
  platform::EventSystem events;
  std::unique_ptr<platform::CanvasPresenter> presenter;
};
