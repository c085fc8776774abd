#include "board_view/views/board_view_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/scene/transform.h"
#include "support/ui_fixture.h"

// The board's fit sleeps while the scene and the screen stand; in every frame it must leave the
// board as a fit called every frame leaves its twin.
namespace Quenfold {
namespace {

using platform::SceneObject;

// What a fit that never sleeps shows.
class FitEveryFrame : public platform::Component {
 public:
  BoardViewFit* fit = nullptr;

 protected:
  void LateUpdate() override { fit->Fit(); }
};

struct Side {
  SceneObject* holder = nullptr;  // fills the canvas
  SceneObject* parent = nullptr;  // the board's parent, a box in the holder
  SceneObject* other = nullptr;   // another box, which a case may move the board to
  BoardViewFit* fit = nullptr;
};

struct FitCase {
  const char* name;
  std::function<void(Side&)> change;
};

class BoardViewFitTest : public UiTest {
 protected:
  Side Make(const char* name) {
    Side side;
    side.holder = platform::CreateUiObject(name, canvas);
    Rt(side.holder)->Stretch();
    side.parent = platform::CreateUiObject("Parent", side.holder);
    Rt(side.parent)->SetSizeDelta({1080.0f, 1500.0f});
    side.other = platform::CreateUiObject("Other", side.holder);
    Rt(side.other)->SetSizeDelta({600.0f, 900.0f});
    side.fit = platform::CreateUiObject("Board", side.parent)->AddComponent<BoardViewFit>();
    return side;
  }

  SceneObject* canvas = MakeCanvas();
};

TEST_F(BoardViewFitTest, ASleepingFitLeavesTheBoardAsOneFittedEveryFrame) {
  Side sleeping = Make("Sleeping");
  Side awake = Make("Awake");
  awake.fit->GetSceneObject()->AddComponent<FitEveryFrame>()->fit = awake.fit;
  const FitCase cases[] = {
      {"nothing changes", [](Side&) {}},
      {"the parent grows", [](Side& s) { Rt(s.parent)->SetSizeDelta({1400.0f, 1700.0f}); }},
      {"a wider panel is allowed", [](Side& s) { s.fit->SetMaxWidth(1300.0f); }},
      {"the screen turns", [](Side&) { platform::Screen::SetSize(1920, 1080); }},
      {"the parent shrinks", [](Side& s) { Rt(s.parent)->SetSizeDelta({500.0f, 700.0f}); }},
      {"the board moves to another parent", [](Side& s) { s.fit->GetSceneObject()->SetParent(s.other); }},
      {"its scale is set by hand", [](Side& s) { s.fit->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f}); }},
      {"switched off and on",
       [](Side& s) {
         s.fit->SetEnabled(false);
         Rt(s.other)->SetSizeDelta({800.0f, 1000.0f});
         s.fit->SetEnabled(true);
       }},
  };
  Step(3);
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(sleeping);
    c.change(awake);
    for (int frame = 0; frame < 3; ++frame) {
      Step();
      EXPECT_FLOAT_EQ(sleeping.fit->Scale(), awake.fit->Scale()) << "frame " << frame;
      const platform::Vector2 slept = Rt(sleeping.fit->GetSceneObject())->SizeDelta();
      const platform::Vector2 woke = Rt(awake.fit->GetSceneObject())->SizeDelta();
      EXPECT_FLOAT_EQ(slept.x, woke.x) << "frame " << frame;
      EXPECT_FLOAT_EQ(slept.y, woke.y) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace Quenfold
