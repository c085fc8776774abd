/*
 * Opens an SDL window with its renderer and turns SDL's events into changes of input, screen size
 * and application state. Open builds an Impl step by step: video, window, renderer, presenter,
 * then controllers; when a step fails, the Impl's destructor undoes the earlier ones. PumpEvents
 * then empties the SDL queue through Impl::Handle, which places pointers with the size that
 * UpdateScreenSize last gave to Screen. Quit, pause and finger slots live in the Impl, so they
 * carry over from one pump to the next.
 */
#include "platform/display/window.h"

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/display/canvas_presenter.h"
#include "platform/display/gl_probe.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/cache_budgets.h"
#include "platform/render/card_textures.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "platform/ui/event_system.h"

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// SDL counts the middle button as 2 and the right one as 3, while Input gets right as 1 and middle
// as 2. Extra buttons give -1, so they can't pass for button 0, the one that reaches the event
// system.
int MapMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<CanvasPresenter> presenter;
  // This flag and padsReady turn true only after the matching start succeeded, so the destructor
  // closes just what was opened.
  bool videoReady = false;
  bool padsReady = false;
  bool quit = false;
  bool minimized = false;
  // The index of a finger is the touch id the game sees. An entry counts only while fingerUsed is
  // true at the same index, since lifting a finger leaves its old SDL id behind.
  std::array<SDL_FingerID, Input::kMaxTouches> fingers{};
  std::array<bool, Input::kMaxTouches> fingerUsed{};

  // The order is the reverse of Open. The presenter was built on a reference to the renderer and
  // the renderer on the window, so each must go before what it stands on, and the video subsystem
  // goes last.
  ~Impl() {
    if (padsReady) SdlInput::Close();
    presenter.reset();
    renderer.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window points to screen pixels, origin at the bottom-left.
  Vector2 ToScreen(float x, float y) const {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // Points and pixels differ on high-density displays. With a window of 540x960 points and a
    // screen of 1080x1920 pixels both scales are 2, so the point (100, 200) becomes (200, 1920 -
    // 400) = (200, 1520). A zero window size divides by 1 instead.
    const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(wh > 0 ? wh : 1);
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
  }

  // Small, stable ids for SDL's finger ids; -1 when every slot is taken.
  int FingerSlot(SDL_FingerID id, bool add) {
    // Look for the finger's own slot before a free one, so a finger that is already down keeps its
    // id.
    for (std::size_t i = 0; i < fingers.size(); ++i) {
      if (fingerUsed[i] && fingers[i] == id) return static_cast<int>(i);
    }
    if (!add) return -1;
    // The lowest free slot is taken: with fingers in 0 and 1, lifting the first lets the next new
    // finger have 0 while the other stays 1.
    for (std::size_t i = 0; i < fingers.size(); ++i) {
      if (!fingerUsed[i]) {
        fingerUsed[i] = true;
        fingers[i] = id;
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  // The screen takes the drawable size, and the drawing caches budgets that follow it.
  void UpdateScreenSize() {
    int w = 0;
    int h = 0;
    // On failure the previous size and budgets stay in force. The renderer must exist by now,
    // which is why Open calls this only after creating it.
    if (SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h) != 0) return;
    Screen::SetSize(w, h);
    const CacheBudgets budgets = CacheBudgets::ForScreen(w, h);
    renderer->SetBudgets(budgets);
    CardTextures::SetBudget(budgets.cardBytes);
  }

  // Minimising and going to the background share one flag, so when both are reported for the same
  // change the application hears of a single pause, and of a single resume.
  void Pause(bool paused) {
    if (minimized == paused) return;
    minimized = paused;
    Application::SimulatePause(paused);
  }

  void Handle(const SDL_Event& e) {
    if (SdlInput::Handle(e)) return;  // keys and game controllers
    EventSystem* events = EventSystem::Current();
    switch (e.type) {
      case SDL_QUIT:
        // Repeated quit events reach the application once; the flag stays set from then on.
        if (!quit) {
          quit = true;
          Application::SimulateQuit();
        }
        break;
      case SDL_APP_DIDENTERBACKGROUND: Pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Pause(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SimulateFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Application::SimulateFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: Pause(true); break;
          case SDL_WINDOWEVENT_RESTORED: Pause(false); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive on their own
        const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        Input::SetMousePosition(p);
        if (events != nullptr) events->PointerMove(PointerEventData::kMousePointerId, p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL can also report a touch as a mouse button; letting it through would press once for
        // the finger and once more for the mouse.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const int button = MapMouseButton(e.button.button);
        // The position is set before the button changes, so a press is never paired with the place
        // of an earlier event.
        Input::SetMousePosition(p);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down) {
          Input::PressMouseButton(button);
        } else {
          Input::ReleaseMouseButton(button);
        }
        if (events != nullptr && button == 0) {
          if (down) {
            events->PointerDown(PointerEventData::kMousePointerId, p);
          } else {
            events->PointerUp(PointerEventData::kMousePointerId, p);
          }
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a finger going down may claim a slot. One that found them all taken gets -1 here,
        // and its later moves and lift are dropped too, unless it goes down again.
        const int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // Finger positions are fractions of the window from its top-left corner, so they skip
        // ToScreen. On a 1080x1920 screen (0.25, 0.25) becomes (270, 1440).
        const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                        (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
        if (e.type == SDL_FINGERDOWN) {
          Input::BeginTouch(id, p);
          if (events != nullptr) events->PointerDown(id, p);
        } else if (e.type == SDL_FINGERMOTION) {
          Input::MoveTouch(id, p);
          if (events != nullptr) events->PointerMove(id, p);
        } else {
          Input::EndTouch(id, p);
          if (events != nullptr) events->PointerUp(id, p);
          // The slot is freed last, after Input and the event system have seen the lift under this
          // id.
          fingerUsed[static_cast<std::size_t>(id)] = false;
        }
        break;
      }
      default: break;
    }
  }
};

namespace {

// SDL copies the pixels, so the surface only borrows them for the call.
void SetIcon(SDL_Window* window, const PixelBuffer& icon) {
  // Four bytes per pixel are needed, so a 32x32 icon must hold exactly 4096; SDL would read past a
  // shorter buffer. The cast comes first so that the product is computed in std::size_t.
  if (icon.Empty() || icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    LogSink::Write(LogLevel::Warning, std::string("The window keeps the system's icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> Window::Open(Engine& engine, const Options& options, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("SDL video: ") + SDL_GetError());
    return nullptr;
  }
  // Set before the next step can fail, because each early return below relies on the destructor to
  // shut video down.
  impl->videoReady = true;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl->window == nullptr) {
    SetError(error, std::string("SDL window: ") + SDL_GetError());
    return nullptr;
  }
  SetIcon(impl->window, options.icon);
  // The display is probed only when the options don't already ask for software drawing, and the
  // log line below appears only when the probe made the choice.
  const bool software = options.software || OpenGlRunsInSoftware(impl->window);
  if (software && !options.software) {
    LogSink::Write(LogLevel::Info, "Drawing with SDL's software renderer: OpenGL on this display runs on the processor");
  }
  impl->renderer = SdlRenderer::CreateForWindow(impl->window, software, error);
  if (impl->renderer == nullptr) return nullptr;
  // Screen gets its real size before the presenter is built and before any event is handled.
  impl->UpdateScreenSize();
  impl->presenter = std::make_unique<CanvasPresenter>(engine, *impl->renderer);
  // A pad is a way to play, not a need: without SDL's controllers the window still opens.
  std::string padError;
  impl->padsReady = SdlInput::Open(&padError);
  if (!impl->padsReady) LogSink::Write(LogLevel::Warning, "No game controllers: " + padError);
  // The constructor is private, so std::make_unique can't call it.
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type; std::unique_ptr can't delete it from the header's
// forward declaration.
Window::~Window() = default;

// The queue is emptied even when a quit turns up midway, so events behind it are still handled
// before false is returned.
bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) impl_->Handle(e);
  return !impl_->quit;
}

bool Window::QuitRequested() const { return impl_->quit; }

// Reads what SDL actually granted the renderer rather than what was requested; a failed query
// counts as no vertical sync.
bool Window::Vsync() const {
  SDL_RendererInfo info{};
  SDL_Renderer* renderer = SDL_GetRenderer(impl_->window);
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

Renderer& Window::GetRenderer() { return *impl_->renderer; }

bool Window::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  return SaveCanvasesAsPng(path, error);
}

}  // namespace platform
