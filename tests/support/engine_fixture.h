#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/frame/clock.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/log_sink.h"
#include "platform/system/resources.h"

// A fresh engine per test, frames at a fixed 1/60 s, a pinned Unix clock, the disk paced by the
// frames (they stand for real time here), a temporary data folder removed afterwards and the log
// captured (see `logs`).
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr std::int64_t kDefaultUnixTime = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

  EngineTest() {
    ResetSingletons();
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-test-XXXXXX").string();
    // Without a folder of its own a test would write to, and clean up, the folder it runs in: the
    // checkout.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary data folder for the test");
    dataDir_ = pattern;
    platform::Application::SetPersistentDataPath(dataDir_);
    platform::Clock::SetForTests(kDefaultUnixTime);
    platform::DiskClock::FollowFramesForTests();
    engine_ = std::make_unique<platform::Engine>();
  }

  // The engine goes in TearDown, while the members of derived fixtures that components may
  // still call into from OnDisable/OnDestroy are alive. (Locals of the test body are already
  // gone by then: components should not keep pointers to them.)
  void TearDown() override { engine_.reset(); }

  ~EngineTest() override {
    engine_.reset();
    ResetSingletons();
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
  }

  // Ends the engine in the test, as the game's quit ends it: the scene is destroyed.
  void DestroyEngine() { engine_.reset(); }

  platform::Engine& engine() { return *engine_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Tick(kFrame);
  }
  void SetUnixTime(std::int64_t unixSeconds) { platform::Clock::SetForTests(unixSeconds); }

  platform::LogSink::Capture logs;

 private:
  static void ResetSingletons() {
    platform::Clock::ResetForTests();
    platform::DiskClock::UseRealClock();
    platform::Resources::ResetForTests();
    platform::CrashReporter::ResetForTests();
    platform::Application::ResetForTests();
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<platform::Engine> engine_;
};
