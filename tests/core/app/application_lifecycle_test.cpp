/*
 * Drives simulated platform pause, focus and quit events through an ApplicationPause component,
 * and data changes through a DataSavingManager, then checks what reaches the event bus and the
 * settings store. The base fixture turns bus messages into lines of one list, so a test compares
 * their order and content together. The saving tests put the manager on top, change a preference
 * and step frames until a request or a flush is due. Pause lengths come from the clock set by
 * SetUnixTime, save delays from the stepped frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/application_pause.h"
#include "core/app/data_saving_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

struct RoundStarted : GameEvent {};

class ApplicationLifecycleTest : public StorageTest {
 protected:
  ApplicationLifecycleTest() {
    auto* object = platform::SceneObject::Create("App");
    pause = object->AddComponent<ApplicationPause>();
    Step();  // Start
    Record<ApplicationChannel::ApplicationPaused>("paused");
    Record<ApplicationChannel::AfterApplicationPaused>("after paused");
    Record<ApplicationChannel::ApplicationFocus>("focus");
    Record<ApplicationChannel::ApplicationLoseFocus>("lose focus");
    Record<ApplicationChannel::ApplicationWillQuit>("quit");
    // The resume message has its own listener, as Record keeps only a name and the seconds matter
    // here.
    EventBus::Instance().AddListener<ApplicationChannel::ApplicationResumed>(
        this, [this](ApplicationChannel::ApplicationResumed& e) {
          heard.push_back("resumed " + std::to_string(e.secondsPaused()));
        });
  }
  ~ApplicationLifecycleTest() override {
    // The listeners capture this fixture, so they go by the same key before the list they write to
    // is destroyed.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    // Triggers are added through a static function, not to one manager, so without the reset they
    // would carry over into the next test.
    DataSavingManager::ResetTriggersForTests();
  }

  template <class T>
  void Record(std::string name) {
    EventBus::Instance().AddListener<T>(this, [this, name](T&) { heard.push_back(name); });
  }

  // Tells only that the file exists, not what it holds; tests that care about values read them
  // back after ResetStores.
  bool SettingsWritten() {
    KeyValueSettings::Flush();
    return std::filesystem::exists(DataDir() / KeyValueSettings::kFileName);
  }
  // Rounds up to whole frames, so at least the asked time passes: with frames of a quarter second,
  // 1.1 seconds would take 5 steps.
  void RunSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

  ApplicationPause* pause = nullptr;
  std::vector<std::string> heard;
};

TEST_F(ApplicationLifecycleTest, PlatformEventsBecomeBusMessages) {
  platform::Application::SimulateFocus(false);
  platform::Application::SimulatePause(true);
  SetUnixTime(kDefaultUnixTime + 95);
  platform::Application::SimulatePause(false);
  platform::Application::SimulateFocus(true);
  platform::Application::SimulateQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"lose focus", "paused", "after paused", "resumed 95", "focus", "quit"}));
}

TEST_F(ApplicationLifecycleTest, ResumeCountsFromTheLastPause) {
  platform::Application::SimulatePause(false);  // before any pause
  platform::Application::SimulatePause(true);
  SetUnixTime(kDefaultUnixTime + 30);
  platform::Application::SimulatePause(false);
  // No new pause comes between, so this resume counts 40 seconds from the first pause, not 10 from
  // the last resume.
  SetUnixTime(kDefaultUnixTime + 40);
  platform::Application::SimulatePause(false);  // the pause time is kept
  EXPECT_EQ(heard, (std::vector<std::string>{"resumed 0", "paused", "after paused", "resumed 30", "resumed 40"}));
  EXPECT_EQ(pause->timeAppWentToBg, kDefaultUnixTime);
}

TEST_F(ApplicationLifecycleTest, DestroyedComponentStopsListening) {
  platform::SceneObject::Destroy(pause->GetSceneObject());
  // Destroy takes effect with the step; the pause must come after it.
  Step();
  platform::Application::SimulatePause(true);
  EXPECT_TRUE(heard.empty());
}

class DataSavingManagerTest : public ApplicationLifecycleTest {
 protected:
  // Steps once so that the manager has started; triggers are added before this call.
  void StartManager() {
    platform::SceneObject::Create("Saver")->AddComponent<DataSavingManager>();
    Step();
  }
};

TEST_F(DataSavingManagerTest, MagicChangeSavesAtOnce) {
  StartManager();
  QFPlayerPrefs::SetPref("magic", 3);
  // No frame is stepped after this, so the save has to happen inside Publish.
  EventBus::Instance().Publish(
      CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>(2, 3, CurrencyUpdateSource::InGame));
  EXPECT_FALSE(QFPlayerPrefs::isDirty());
  EXPECT_TRUE(SettingsWritten());
}

TEST_F(DataSavingManagerTest, RegisteredMessagesAskForADelayedSave) {
  DataSavingManager::AddSaveTrigger<RoundStarted>(false);
  DataSavingManager::AddSaveTrigger<RoundStarted>(false);  // once is enough
  StartManager();
  QFPlayerPrefs::SetPref("round", 1);
  EventBus::Instance().Publish(RoundStarted{});
  EXPECT_TRUE(QFPlayerPrefs::SavePending());
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<RoundStarted>(), 1);
  RunSeconds(1.1f);
  EXPECT_TRUE(SettingsWritten());
}

// The period runs on game time and the flush on real time: with the game sped up, requests come
// more often than the flush delay and must not keep pushing the flush back.
TEST_F(DataSavingManagerTest, PeriodicRequestsStillLetTheFlushHappen) {
  engine().GetTime().SetTimeScale(2.0f);
  StartManager();
  for (int second = 0; second < 5; ++second) {
    QFPlayerPrefs::SetPref("tick", second);
    // At double speed one second of frames is two game seconds, so requests come about twice in
    // it.
    RunSeconds(1.0f);
  }
  RunSeconds(2.1f);
  EXPECT_FALSE(QFPlayerPrefs::isDirty());
  ASSERT_TRUE(SettingsWritten());
  // Drops the values held in memory, so the 4 below, the loop's last value, can only come from
  // disk.
  ResetStores();
  EXPECT_EQ(QFPlayerPrefs::GetPref("tick", -1), 4);
}

TEST_F(DataSavingManagerTest, FirstPeriodicSaveComesOneDelayAfterStart) {
  StartManager();
  QFPlayerPrefs::SetPref("x", 1);
  RunSeconds(0.9f);
  EXPECT_FALSE(QFPlayerPrefs::SavePending());
  RunSeconds(0.2f);
  EXPECT_TRUE(QFPlayerPrefs::SavePending());
}

// With nothing changed a period asks for no flush, so a game at rest keeps no timer going; a
// change after such a period is still asked for at the next one and written a delay later.
TEST_F(DataSavingManagerTest, APeriodWithNothingChangedAsksForNoFlush) {
  StartManager();
  // Clears any mark left by the set-up, so the periods begin with nothing to save.
  QFPlayerPrefs::SetIsDirty(false);
  for (int period = 0; period < 3; ++period) {
    RunSeconds(1.0f);
    EXPECT_FALSE(QFPlayerPrefs::SavePending()) << period;
  }
  QFPlayerPrefs::SetPref("late", 7);
  RunSeconds(1.0f);
  EXPECT_TRUE(QFPlayerPrefs::SavePending());
  RunSeconds(1.1f);
  EXPECT_FALSE(QFPlayerPrefs::isDirty());
  ASSERT_TRUE(SettingsWritten());
  ResetStores();
  EXPECT_EQ(QFPlayerPrefs::GetPref("late", -1), 7);
}

}  // namespace
}  // namespace Quenfold
