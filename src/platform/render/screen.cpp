#include "platform/render/screen.h"

#include <algorithm>

namespace platform {
namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  width = std::max(w, 1);
  height = std::max(h, 1);
}

void Screen::ResetForTests() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace platform
