#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "support/ui_fixture.h"

namespace {

using platform::Input;
using platform::Key;
using platform::TouchPhase;

using InputTest = UiTest;

TEST_F(InputTest, AKeyIsDownForTheOneFrameAfterItsPress) {
  Step();
  Input::PressKey(Key::Escape);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // reported between frames: shows in the next one
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  Input::ReleaseKey(Key::Escape);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesStillShowsBoth) {
  Input::PressMouseButton(0);
  Input::ReleaseMouseButton(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// A press reported while a frame runs belongs to the next one, and must not hide the change
// the frame under way has.
TEST_F(InputTest, AnyButtonChangeIsSeenInTheFramesOfTheChangesOnly) {
  Step();
  EXPECT_FALSE(Input::AnyButtonChange());
  Input::PressKey(Key::Escape);
  EXPECT_FALSE(Input::AnyButtonChange());
  Step();
  EXPECT_TRUE(Input::AnyButtonChange());
  Input::PressJoystickButton(3);  // for the next frame
  EXPECT_TRUE(Input::AnyButtonChange());
  Step();
  EXPECT_TRUE(Input::GetJoystickButtonDown(3));
  EXPECT_TRUE(Input::AnyButtonChange());
  Step();
  EXPECT_FALSE(Input::AnyButtonChange());
  Input::ReleaseKey(Key::Escape);
  Step();
  EXPECT_TRUE(Input::AnyButtonChange());
  Step();
  EXPECT_FALSE(Input::AnyButtonChange());
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
  Input::BeginTouch(7, {100, 200});
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::MoveTouch(7, {110, 200});
  Input::MoveTouch(7, {130, 190});
  Input::BeginTouch(2, {500, 500});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (platform::Vector2{30, -10}));  // both moves of the frame
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);  // in the order they began
  Input::EndTouch(7, {130, 190});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

}  // namespace
