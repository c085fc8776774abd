/*
 * Compares where a press began with where it ended and stores the result in the shared
 * SwipeDirection. A touch takes precedence over the mouse.
 */
#include "ui/input/swipe_manager.h"

#include <cmath>

#include "platform/input/input.h"

namespace Quenfold {
namespace {

float Dot(platform::Vector2 a, platform::Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void SwipeManager::DetectSwipe() {
  using platform::Input;
  platform::Vector2 end;
  if (Input::TouchCount() > 0) {
    const platform::Touch touch = Input::GetTouch(0);
    if (touch.phase == platform::TouchPhase::Began) firstPressPos_ = touch.position;
    if (touch.phase != platform::TouchPhase::Ended) return;
    end = touch.position;
  } else {
    if (Input::GetMouseButtonDown(0)) {
      firstPressPos_ = Input::MousePosition();
    } else {
      // Without touches, each frame that has no new mouse press clears the last result, so a
      // reader has to look in the same frame as DetectSwipe.
      SwipeDirection = Swipe::None;
    }
    if (!Input::GetMouseButtonUp(0)) return;
    end = Input::MousePosition();
  }
  secondPressPos_ = end;
  currentSwipe_ = {secondPressPos_.x - firstPressPos_.x, secondPressPos_.y - firstPressPos_.y};
  const float length = std::hypot(currentSwipe_.x, currentSwipe_.y);
  // A positive minimum also keeps a zero length out of the division below.
  if (length < MinSwipeLength) {
    SwipeDirection = Swipe::None;
    return;
  }
  currentSwipe_ = {currentSwipe_.x / length, currentSwipe_.y / length};
  // Within 60 degrees of straight left or right; anything else leaves the last direction.
  if (Dot(currentSwipe_, GetCardinalDirections::Left) > 0.5f) {
    SwipeDirection = Swipe::Left;
  } else if (Dot(currentSwipe_, GetCardinalDirections::Right) > 0.5f) {
    SwipeDirection = Swipe::Right;
  }
}

}  // namespace Quenfold
