#include "platform/render/screen.h"

#include <algorithm>

namespace platform {
namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
Rect safeArea{};

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == width && h == height) return;
  width = w;
  height = h;
  ++version_;
}

Rect Screen::SafeArea() {
  const Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  if (!(safeArea.width > 0.0f) || !(safeArea.height > 0.0f)) return whole;
  const Rect inside = safeArea.Intersect(whole);
  // Left wholly off a screen that has since shrunk: the whole screen is the best guess.
  return inside.width > 0.0f && inside.height > 0.0f ? inside : whole;
}

void Screen::SetSafeArea(Rect area) {
  if (area == safeArea) return;
  safeArea = area;
  ++version_;
}

void Screen::ResetForTests() {
  SetSize(kDefaultWidth, kDefaultHeight);
  SetSafeArea({});
}

}  // namespace platform
