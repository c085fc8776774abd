#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace platform {

class Engine;
class Renderer;

// A resizable SDL window that shows the canvases. Each PumpEvents hands the waiting SDL events
// to the game: pointers to the event system and to Input, keys and game controllers to Input
// through SdlInput (the phone's back button arrives as Escape), the size to Screen, and focus, pause and quit to Application. The window
// draws at the end of every engine frame.
class Window {
 public:
  struct Options {
    std::string title = "Quenfold";
    int width = 540;
    int height = 960;
    bool software = false;  // SDL's software renderer instead of an accelerated one
    PixelBuffer icon;       // the window's icon; none keeps the system's
  };

  // Null, with the reason, when SDL cannot open a window (no display, for one).
  static std::unique_ptr<Window> Open(Engine& engine, const Options& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False once the user asked to quit.
  bool PumpEvents();
  bool QuitRequested() const;
  // Whether presenting a frame waits for the display's refresh.
  bool Vsync() const;

  Renderer& GetRenderer();
  // The canvases as they stand, at the window's size.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
