#pragma once

struct SDL_Window;

namespace platform {

// Whether OpenGL on the window's display would be drawn by the processor: an X server without
// direct rendering (Xvfb, a VNC server), a Wayland session on a machine with no graphics device,
// or Mesa told to draw in software. There SDL's own software renderer draws the same pictures
// with a fraction of the memory (no shader compiler, no rasteriser threads) and of the time.
// Asked of the display alone, so no OpenGL library is loaded to find out.
bool OpenGlRunsInSoftware(SDL_Window* window);

}  // namespace platform
