/*
 * Checks the on-screen rate meter, the low-rate alert, the debug commands, the console switch and
 * the bus tracer. Time is fed in two ways: CountFrame hands a component frame lengths the test
 * picks, while Step runs whole frames on the test clock. Commands go through the fixture's menu,
 * which notes what was registered and runs it by name. Several tests change the build or editor
 * setting and then create fresh components, so that these start under the new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/application_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/game_event.h"
#include "debug/tools/debug_fps_meter.h"
#include "debug/tools/debug_tools.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/engine_flags.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/core_fixture.h"
#include "support/debug_menu.h"

namespace Quenfold::Debug {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

class DebugToolsTest : public CoreTest {
 protected:
  // The toggle command changes the static showOnScreen, and the editor, JNI and profiler flags are
  // global too, so both are put back here for the next test.
  ~DebugToolsTest() override {
    DebugFPSMeter::showOnScreen = true;
    platform::EngineFlags::ResetForTests();
  }
  // Text goes on before the meter because a meter that finds none logs an error and disables
  // itself. The frame lets the meter start before the caller uses it.
  DebugFPSMeter* Meter() {
    platform::SceneObject* object = platform::CreateUiObject("FPS");
    object->AddComponent<platform::Text>();
    auto* meter = object->AddComponent<DebugFPSMeter>();
    Step();
    return meter;
  }

  Quenfold::DebugMenu commands;
};

// The shown rate is the frame rate times the time scale: 60 at scale 0.6 gives 36.00. The cases
// expect white at 60 and 36, yellow at 25, and red at 8 and 0.
TEST_F(DebugToolsTest, TheMeterShowsTheMeanRateOfAnIntervalInItsColour) {
  struct Case {
    const char* name;
    float framesPerSecond;
    float timeScale;
    const char* text;
    platform::Color color;
  };
  const Case cases[] = {
      {"60 frames a second", 60.0f, 1.0f, "60.00 FPS", platform::Color::White()},
      {"25 frames a second", 25.0f, 1.0f, "25.00 FPS", platform::Color{1.0f, 0.92f, 0.016f, 1.0f}},
      {"8 frames a second", 8.0f, 1.0f, "8.00 FPS", platform::Color{1.0f, 0.0f, 0.0f, 1.0f}},
      {"a paused game", 60.0f, 0.0f, "0.00 FPS", platform::Color{1.0f, 0.0f, 0.0f, 1.0f}},
      {"60 frames a second at 0.6 speed", 60.0f, 0.6f, "36.00 FPS", platform::Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugFPSMeter* meter = Meter();
    meter->SetEnabled(false);  // the frames are the test's own
    meter->UiText()->SetText("");
    // Frames of no length (a stalled clock) count for nothing.
    meter->CountFrame(0.0f, c.timeScale);
    // Two intervals: the first also holds the engine's frame that started the meter.
    for (int interval = 0; interval < 2; ++interval) {
      // The small margin keeps rounding from adding a frame at the end of the half second. At 60 a
      // second frames 0 to 29 run, 30 in all; at 25 a second 13 run, since 12 times 0.04 is still
      // under 0.5.
      for (int frame = 0; frame * (1.0f / c.framesPerSecond) < 0.5f - 1e-4f; ++frame) {
        meter->CountFrame(1.0f / c.framesPerSecond, c.timeScale);
      }
    }
    EXPECT_EQ(meter->UiText()->GetText(), c.text);
    EXPECT_EQ(meter->UiText()->GetColor(), c.color);
    // The same rate again writes its text again over whatever the text was set to meanwhile.
    meter->UiText()->SetText("");
    for (int frame = 0; frame * (1.0f / c.framesPerSecond) < 0.5f - 1e-4f; ++frame) {
      meter->CountFrame(1.0f / c.framesPerSecond, c.timeScale);
    }
    EXPECT_EQ(meter->UiText()->GetText(), c.text);
  }
}

TEST_F(DebugToolsTest, ToggleFpsHidesAndShowsEveryMeterWhileItKeepsCounting) {
  DebugFPSMeter* first = Meter();
  DebugFPSMeter* second = Meter();
  first->updateInterval = 100.0f;  // the engine's frames do not reach the test's interval
  ASSERT_TRUE(commands.plain.count(DebugFPSMeter::kToggleCommand));
  commands.Run(DebugFPSMeter::kToggleCommand);
  Step();
  EXPECT_FALSE(first->UiText()->Enabled());
  EXPECT_FALSE(second->UiText()->Enabled());
  first->updateInterval = 0.5f;
  // 6000 frames of a sixtieth are about 100 seconds, enough to use up an interval even if it was
  // begun at the long setting.
  for (int frame = 0; frame < 6000; ++frame) first->CountFrame(1.0f / 60.0f, 1.0f);
  EXPECT_EQ(first->UiText()->GetText(), "60.00 FPS");
  commands.Run(DebugFPSMeter::kToggleCommand);
  Step();
  EXPECT_TRUE(first->UiText()->Enabled());
  EXPECT_TRUE(second->UiText()->Enabled());
}

// The missing Text is tested first, under a debug build. The build is then changed before Meter
// creates its component, so that one starts as it would in release.
TEST_F(DebugToolsTest, AMeterWithoutTextSaysSoAndAReleaseBuildHasNoMeter) {
  auto* lonely = platform::SceneObject::Create("NoText")->AddComponent<DebugFPSMeter>();
  Step();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "UtilityFramesPerSecond needs a GUIText component!"));
  EXPECT_FALSE(lonely->Enabled());
  platform::Application::SetDebugBuildForTests(false);
  DebugFPSMeter* released = Meter();
  EXPECT_FALSE(released->Enabled());
}

// The cases show three bands: 10 fails as 0/15, 20 and 29 fail as 15/30, and 45 passes. With
// nothing measured the check passes too, so an alert without frames does not report a slow game.
TEST_F(DebugToolsTest, TheAlertChecksTheSmoothedRateInItsBands) {
  struct Case {
    const char* name;
    float framesPerSecond;  // 0: nothing measured
    const char* passLine;   // nullptr: a failure
    const char* failure;
  };
  const Case cases[] = {
      {"45 frames a second", 45.0f, "FPS check 10s pass ok", nullptr},
      {"20 frames a second", 20.0f, nullptr, "Game 10s low fps 15/30"},
      {"29 frames a second", 29.0f, nullptr, "Game 10s low fps 15/30"},
      {"10 frames a second", 10.0f, nullptr, "Game 10s low fps 0/15"},
      {"nothing measured", 0.0f, "FPS check 10s pass ok", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    // A new alert for each case starts without the rate smoothed in the last one. No Step follows,
    // so Check runs only where the test calls it.
    auto* alert = platform::SceneObject::Create("Alert")->AddComponent<FPSAlert>();
    if (c.framesPerSecond > 0.0f) {
      // 400 equal frames give the smoothed rate time to settle near the case's value.
      for (int frame = 0; frame < 400; ++frame) alert->CountFrame(1.0f / c.framesPerSecond);
    }
    alert->CountFrame(0.0f);  // no length: not a frame
    alert->Check();
    if (c.passLine != nullptr) {
      EXPECT_TRUE(logs.Contains(LogLevel::Info, c.passLine));
      EXPECT_EQ(logs.Count(LogLevel::Exception), 0u);
    } else {
      EXPECT_TRUE(logs.Contains(LogLevel::Exception, c.failure)) << c.failure;
    }
  }
}

// Counting starts with the end of the splash and stops while focus is lost. One alert then reports
// at 10, 40 and 70 seconds, so the run of 71 seconds goes just past the last check.
TEST_F(DebugToolsTest, TheAlertChecksThreeTimesAfterTheSplashWhileTheAppHasFocus) {
  auto* alert = platform::SceneObject::Create("Alert")->AddComponent<FPSAlert>();
  Step();
  EXPECT_FALSE(alert->Counting());
  EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(1.0f));
  EXPECT_TRUE(alert->Counting());
  platform::Application::SimulateFocus(false);
  EXPECT_FALSE(alert->Counting());
  platform::Application::SimulateFocus(true);
  Step(71 * 60);  // 60 frames a second on the test clock
  const std::vector<std::string> lines = logs.Texts(LogLevel::Info);
  Strings checks;
  for (const std::string& line : lines) {
    const std::size_t at = line.find("FPS check");
    if (at != std::string::npos) checks.push_back(line.substr(at, line.find(" ok", at) + 3 - at));
  }
  EXPECT_EQ(checks, (Strings{"FPS check 10s pass ok", "FPS check 40s pass ok", "FPS check 70s pass ok"}));
}

TEST_F(DebugToolsTest, TheBackAndPauseCommandsSpeakForTheDeviceAndPauseOnlyInsideTheEditor) {
  Strings heard;
  EventBus::Instance().AddListener<ApplicationChannel::DebugBackButtonPressed>(
      this, [&heard](ApplicationChannel::DebugBackButtonPressed&) { heard.push_back("back"); });
  EventBus::Instance().AddListener<ApplicationChannel::ApplicationPaused>(
      this, [&heard](ApplicationChannel::ApplicationPaused&) { heard.push_back("paused"); });
  EventBus::Instance().AddListener<ApplicationChannel::ApplicationResumed>(this, [&heard](ApplicationChannel::ApplicationResumed& e) {
    // The seconds are expected as 10 without decimals, which std::to_string gives for integer
    // types only.
    heard.push_back("resumed after " + std::to_string(e.secondsPaused()));
  });
  platform::SceneObject* tools = platform::SceneObject::Create("Tools");
  tools->AddComponent<DebugBackButton>();
  tools->AddComponent<DebugApplicationPause>();
  Step();
  EXPECT_EQ(commands.plain.count(DebugApplicationPause::kPause), 0u);  // on a device
  commands.Run(DebugBackButton::kCommand);

  platform::EngineFlags::SetEditorForTests(true);
  // A second component is needed: the first started on a device and registered no pause command.
  platform::SceneObject::Create("Editor tools")->AddComponent<DebugApplicationPause>();
  Step();
  commands.Run(DebugApplicationPause::kPause);
  commands.Run(DebugApplicationPause::kResume);
  EXPECT_EQ(heard, (Strings{"back", "paused", "resumed after 10"}));
  EventBus::Instance().RemoveAllListeners(this);
}

TEST_F(DebugToolsTest, TheGeneralCommandsAreRegisteredInDevelopmentBuildsOnly) {
  platform::SceneObject::Create("Various")->AddComponent<DebugVarious>();
  Step();
  EXPECT_EQ(commands.order, (Strings{"Various/Toggle Cards-Count", "Various/Reset RateUs flag", "Various/Open RateUs",
                                     "Various/Show Sound Button", "Notifications/Send Debug Notification",
                                     "Various/orientation force", "Various/Reset tournament cooldown"}));
  bool shown = false;
  EventBus::Instance().AddListener<DebugChannel::ShowVolumeButton>(this, [&shown](DebugChannel::ShowVolumeButton&) { shown = true; });
  commands.Run("Various/Show Sound Button");
  EXPECT_TRUE(shown);
  commands.Run("Various/Reset tournament cooldown");  // no tournament manager: nothing to reset
  EventBus::Instance().RemoveAllListeners(this);

  // The list still holds the seven names from the debug build, so it is emptied before the release
  // half expects none.
  commands.order.clear();
  platform::Application::SetDebugBuildForTests(false);
  for (auto* object : {platform::SceneObject::Create("Release")}) {
    object->AddComponent<DebugVarious>();
    object->AddComponent<DebugBackButton>();
  }
  Step();
  EXPECT_TRUE(commands.order.empty());
}

// A release build switches the console object off unless EnableConsoleInRelease is set; a debug
// build keeps it active even with the flag unset. The flag is set before Step, ahead of the
// manager's first frame.
TEST_F(DebugToolsTest, TheConsoleStaysOutOfReleaseBuildsUnlessAskedFor) {
  struct Case {
    bool debugBuild;
    bool inRelease;
    bool active;
  };
  for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.debugBuild) + std::to_string(c.inRelease));
    platform::Application::SetDebugBuildForTests(c.debugBuild);
    platform::SceneObject* console = platform::SceneObject::Create("Console");
    console->AddComponent<DebugConsoleManager>()->EnableConsoleInRelease = c.inRelease;
    Step();
    EXPECT_EQ(console->ActiveSelf(), c.active);
  }
  platform::Application::SetDebugBuildForTests(true);
  auto* manager = platform::SceneObject::Create("Console")->AddComponent<DebugConsoleManager>();
  manager->AndroidJNIHelperDebug = true;
  manager->StartRoutine(manager->ResetJNIDebugFlagWithDelay());
  // The delay shows here: the JNI flag reads false after one frame and has the manager's value,
  // true, two frames later.
  Step();
  EXPECT_FALSE(platform::EngineFlags::AndroidJniDebug());
  Step(2);
  EXPECT_TRUE(platform::EngineFlags::AndroidJniDebug());
}

// Depth is kept per bus name, rising by one at a start and falling by one at a finish, so master
// goes from 0 to 2 and back. A start made while the tracer is off is not counted.
TEST_F(DebugToolsTest, TheBusTracerCountsNestingWhenEnabledAndWarnsInRelease) {
  EventBusDebugger& tracer = EventBusDebugger::BadSingleton();
  EXPECT_EQ(&tracer, &EventBusDebugger::BadSingleton());
  const GameEvent message;
  tracer.StartCallListeners("master", message, 2);
  EXPECT_EQ(tracer.Depth("master"), 0);  // off
  tracer.enabled = true;
  tracer.StartCallListeners("master", message, 2);
  tracer.StartCallListeners("master", message, 1);
  EXPECT_EQ(tracer.Depth("master"), 2);
  EXPECT_TRUE(platform::EngineFlags::ProfilerEnabled());
  tracer.FinishCallListeners("master", message, 1);
  tracer.FinishCallListeners("master", message, 2);
  EXPECT_EQ(tracer.Depth("master"), 0);
  platform::Application::SetDebugBuildForTests(false);
  tracer.StartCallListeners("board", message, 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Forgot EventBusDebugger on release build!"));
  tracer.FinishCallListeners("board", message, 0);
  // The tracer is one shared object, so leaving it on would carry tracing into later tests.
  tracer.enabled = false;
}

}  // namespace
}  // namespace Quenfold::Debug
