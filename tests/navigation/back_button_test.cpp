/*
 * Drives the back key through simulated input and bus messages and checks that it closes the front
 * modal once per accepted press. The fixture puts a module with an on or off flag in place, adds
 * the manager and shows a modal named "front"; each test then reads the journal of close calls and
 * a count of click sounds. Presses count only after the splash has finished, and a press too soon
 * after the last accepted one is dropped. Time passes only through Step, so waits are counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/back_button_qf_module.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/persistent_connection_channel.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Testing {
namespace {

using Strings = std::vector<std::string>;

// Step is made public here because the key arrivals further down are plain lambdas that drive the
// fixture from outside.
class BackButtonTest : public ModalTest {
 public:
  using ModalTest::Step;

  explicit BackButtonTest(bool enabled = true) {
    auto module = std::make_unique<BackButtonQFModule>();
    // The flag is text, so the bool is written as "TRUE" or "FALSE". It is set before the module
    // is handed over and before the manager is created, so the manager finds it when it starts.
    module->enabled.OverwriteValue(enabled ? "TRUE" : "FALSE");
    modules.AddFakeModule(std::move(module));
    keyObject = platform::SceneObject::Create("BackButton");
    back = keyObject->AddComponent<BackButtonManager>();
    // The hook is a static member that captures this fixture, which is why the destructor has to
    // clear it: a later call would otherwise reach a destroyed object.
    BackButtonManager::playClickSound = [this] { ++clicks; };
    Step();
    Show("front", {});
    Step();
    // Drops what starting up and showing the modal wrote, so tests see only the entries they
    // cause.
    journal->clear();
  }

  // Gives the manager one frame with the key down and one with it up, so a full press takes two
  // frames. Tests that measure time have to count them.
  void PressBack() {
    platform::Input::PressKey(platform::Key::Escape);
    Step();
    platform::Input::ReleaseKey(platform::Key::Escape);
    Step();
  }
  // Frames of about that many seconds.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  Strings Closes() const { return JournalOf({"AtModalTouchClose"}); }
  void SplashFinished() { bus().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(0.0f)); }

  ~BackButtonTest() override { BackButtonManager::playClickSound = nullptr; }

  QFModuleManagerMockup modules;
  platform::SceneObject* keyObject = nullptr;
  BackButtonManager* back = nullptr;
  int clicks = 0;
};

TEST_F(BackButtonTest, TheKeyWaitsForTheSplashAndIsThrottled) {
  PressBack();
  EXPECT_TRUE(Closes().empty()) << "ignored before the splash has finished";
  SplashFinished();
  // 0.6 s is longer than the 0.5 s throttle, so the early press could not block the next one even
  // if it had started the throttle.
  Wait(0.6f);
  PressBack();
  EXPECT_EQ(Closes(), Strings{"AtModalTouchClose:front"});
  EXPECT_EQ(clicks, 1);
  // The two frames are those PressBack itself needs: 16 waited plus 2 pressed make 18 frames,
  // which is 0.3 s.
  Wait(0.3f - 2.0f / 60.0f);
  PressBack();
  EXPECT_EQ(Closes().size(), 1u) << "0.3 s after the first press";
  // With the 18 frames before it, this wait of 30 and the press of 2 come to 50 frames, about 0.83
  // s after the first press.
  Wait(0.5f);
  PressBack();
  EXPECT_EQ(Closes().size(), 2u) << "more than 0.5 s after the last press acted on";
}

TEST_F(BackButtonTest, TheDebugMessageObeysTheSameFlagAndThrottle) {
  bus().Publish(ApplicationChannel::DebugBackButtonPressed());
  EXPECT_TRUE(Closes().empty());
  SplashFinished();
  Wait(0.6f);
  bus().Publish(ApplicationChannel::DebugBackButtonPressed());
  // Follows the first message without a frame between them, so it falls inside the throttle and
  // only one close is recorded.
  bus().Publish(ApplicationChannel::DebugBackButtonPressed());
  EXPECT_EQ(Closes().size(), 1u);
}

TEST_F(BackButtonTest, DisableBlocksTheKeyUntilEnable) {
  SplashFinished();
  bus().Publish(QuitScreenChannel::DisableBackButton());
  PressBack();
  EXPECT_TRUE(Closes().empty());
  bus().Publish(QuitScreenChannel::EnableBackButton());
  // Leaves more than the throttle time after the blocked press, so the next one depends on the
  // enable message alone.
  Wait(0.6f);
  PressBack();
  EXPECT_EQ(Closes().size(), 1u);
}

TEST_F(BackButtonTest, TheLostConnectionModalTakesTheKeyInstead) {
  int handedOver = 0;
  bus().AddListener<PersistentConnectionChannel::NativeBackButtonPressedAction>(&closes,
                                                                                [&](auto&) { ++handedOver; });
  SplashFinished();
  bus().Publish(PersistentConnectionChannel::LostConnectionModalAction(true, false));
  PressBack();
  EXPECT_TRUE(Closes().empty());
  EXPECT_EQ(clicks, 0);
  // The press is passed on, not lost: the front modal stays open and no click is played, yet the
  // listener hears of it exactly once.
  EXPECT_EQ(handedOver, 1);
}

TEST_F(BackButtonTest, AFrontModalNoticeWithoutAViewKeepsTheLastOne) {
  SplashFinished();
  // The message names no view, so the manager must go on using the modal it learned of when the
  // fixture showed it.
  bus().Publish(SlotChannel::CurrentModalChanged(nullptr));
  PressBack();
  EXPECT_EQ(Closes(), Strings{"AtModalTouchClose:front"});
}

// However the key arrives, and however long the manager slept before it, one release closes the
// front modal once.
struct KeyArrival {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  std::function<void(BackButtonTest&)> play;
};

class BackKeyArrivalTest : public BackButtonTest, public ::testing::WithParamInterface<KeyArrival> {};

TEST_P(BackKeyArrivalTest, OneReleaseClosesTheFrontModalOnce) {
  SplashFinished();
  // Lets the manager idle for 120 frames first, so a key that arrives after a long pause is
  // covered.
  Wait(2.0f);
  GetParam().play(*this);
  // Leaves some frames for a second close to turn up; the exact comparison below would then fail.
  Wait(0.2f);
  EXPECT_EQ(Closes(), Strings{"AtModalTouchClose:front"});
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, BackKeyArrivalTest,
    ::testing::Values(KeyArrival{"PressedThenReleased", [](BackButtonTest& t) { t.PressBack(); }},
                      KeyArrival{"HeldOverManyFrames",
                                 [](BackButtonTest& t) {
                                   platform::Input::PressKey(platform::Key::Escape);
                                   // The key is held for 60 frames, twice the throttle time, so a
                                   // manager that acted on every frame would close more than once
                                   // here.
                                   t.Wait(1.0f);
                                   platform::Input::ReleaseKey(platform::Key::Escape);
                                   t.Step();
                                 }},
                      KeyArrival{"PressedAndReleasedBetweenTwoFrames",
                                 [](BackButtonTest& t) {
                                   platform::Input::PressKey(platform::Key::Escape);
                                   // Both changes fall between two frames, so no frame ever sees
                                   // the key down. The press must still count.
                                   platform::Input::ReleaseKey(platform::Key::Escape);
                                   t.Step();
                                 }},
                      KeyArrival{"HeldWhileAnotherKeyComesAndGoes",
                                 [](BackButtonTest& t) {
                                   platform::Input::PressKey(platform::Key::Escape);
                                   t.Step(3);
                                   platform::Input::PressKey(platform::Key::A);
                                   t.Step(3);
                                   // Releasing A while Escape is still held must not be taken for
                                   // the release of the back key, nor make the later one count
                                   // twice.
                                   platform::Input::ReleaseKey(platform::Key::A);
                                   t.Step(3);
                                   platform::Input::ReleaseKey(platform::Key::Escape);
                                   t.Step();
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

class DisabledBackButtonTest : public BackButtonTest {
 public:
  DisabledBackButtonTest() : BackButtonTest(false) {}
};

TEST_F(DisabledBackButtonTest, AModuleSwitchedOffDeactivatesTheKey) {
  // The constructor has already stepped a frame, so the manager has had time to read the flag and
  // switch its object off.
  EXPECT_FALSE(keyObject->ActiveSelf());
  // With the splash finished, the switched-off module is the remaining reason for the press to be
  // ignored.
  SplashFinished();
  PressBack();
  EXPECT_TRUE(Closes().empty());
}

}  // namespace
}  // namespace Quenfold::Testing
