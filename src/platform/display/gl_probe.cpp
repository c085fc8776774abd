#include "platform/display/gl_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

bool MesaForcedToSoftware() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0" &&
         std::string_view(value) != "false";
}

// A render node is what Mesa draws through on a graphics device.
bool HasRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// An X server renders directly on a device when it offers DRI (Mesa's drivers) or NVIDIA's own
// GLX. libX11 is already loaded by SDL; it is looked up, never loaded here.
bool XServerRendersDirectly(Display* display) {
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return true;  // cannot tell: keep the accelerated renderer
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  bool direct = query == nullptr;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (!direct && query(display, name, &opcode, &event, &error) != 0) direct = true;
  }
  dlclose(x11);
  return direct;
}
#endif

}  // namespace

bool OpenGlRunsInSoftware(SDL_Window* window) {
  if (MesaForcedToSoftware()) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "wayland") == 0) return !HasRenderNode();
#if defined(SDL_VIDEO_DRIVER_X11)
  if (std::strcmp(driver, "x11") == 0) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) return false;
    return !XServerRendersDirectly(info.info.x11.display);
  }
#else
  static_cast<void>(window);
#endif
  return false;
}

}  // namespace platform
