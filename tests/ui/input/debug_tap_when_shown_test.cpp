#include "ui/input/debug_tap_when_shown.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/ui/button.h"
#include "support/ui_fixture.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

class DebugTapWhenShownTest : public UiTest {
 protected:
  DebugTapWhenShownTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    canvas = MakeCanvas();
    tapper = SceneObject::Create("Tapper")->AddComponent<DebugTapWhenShown>();
    Step();
  }
  // A button filling `parent`'s middle that counts its clicks in `clicks`.
  SceneObject* MakeButton(const std::string& name, SceneObject* parent, int& clicks) {
    SceneObject* box = MakeBox(name, parent, {}, {200, 200});
    box->AddComponent<platform::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    return box;
  }
  // Long enough for a watched object to settle, be pressed and let go.
  void Settle() { Step(DebugTapWhenShown::kSettleFrames + 5); }

  SceneObject* canvas = nullptr;
  DebugTapWhenShown* tapper = nullptr;
};

TEST_F(DebugTapWhenShownTest, APathWatchedAtEveryRoundIsPressedOncePerShowingOrWatch) {
  SceneObject* panel = platform::CreateUiObject("Panel", canvas);
  int clicks = 0;
  SceneObject* play = MakeButton("play", panel, clicks);
  for (int round = 0; round < 3; ++round) tapper->Watch("Panel/play");
  Settle();
  EXPECT_EQ(clicks, 1);
  Settle();
  EXPECT_EQ(clicks, 1) << "still up: not pressed again";

  // Watched again (the next round's start): pressed once more.
  tapper->Watch("Panel/play");
  Settle();
  Settle();
  EXPECT_EQ(clicks, 2);

  play->SetActive(false);
  Step(3);
  play->SetActive(true);
  Settle();
  Settle();
  EXPECT_EQ(clicks, 3);
}

TEST_F(DebugTapWhenShownTest, FindsObjectsThatComeToThePathLater) {
  tapper->Watch("Panel/play");
  Step(3);
  SceneObject* panel = platform::CreateUiObject("Panel", canvas);
  SceneObject* other = platform::CreateUiObject("Other", canvas);
  int hidden = 0, elsewhere = 0, shown = 0;
  MakeButton("play", panel, hidden)->SetActive(false);
  SceneObject* moved = MakeButton("play", other, elsewhere);
  Settle();
  EXPECT_EQ(elsewhere, 0) << "not at the path";

  moved->SetParent(panel);
  Settle();
  EXPECT_EQ(elsewhere, 1) << "moved under the path";
  EXPECT_EQ(hidden, 0);

  // Gone for a frame, then another at the path: the first one there that is up is pressed.
  SceneObject::DestroyImmediate(moved);
  Step();
  MakeButton("play", panel, shown);
  Settle();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0);
}

TEST_F(DebugTapWhenShownTest, ASecondObjectAtThePathIsPressedWhileTheFirstStillShows) {
  // Two offers one over the other, their buttons at the same path: the second is pressed too.
  tapper->Watch("Offer/give_up");
  int first = 0, beside = 0, second = 0;
  MakeButton("give_up", platform::CreateUiObject("Offer", canvas), first);
  // Up at the same time as the first: not new, never pressed.
  MakeButton("give_up", platform::CreateUiObject("Offer", canvas), beside)->GetTransform().SetLocalPosition({400.0f, 0.0f, 0.0f});
  Settle();
  Settle();
  ASSERT_EQ(first, 1);
  EXPECT_EQ(beside, 0);

  SceneObject* secondOffer = platform::CreateUiObject("Offer", canvas);
  MakeButton("give_up", secondOffer, second);
  Settle();
  Settle();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1) << "the first, still up, is not pressed again";
  EXPECT_EQ(beside, 0);

  // The second gone, the first still up: nothing new at the path.
  SceneObject::DestroyImmediate(secondOffer);
  Settle();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Quenfold
