/*
 * Checks which log calls reach the sink in debug and release builds, how named timings are
 * measured, and how a function signature is shortened to a caller label. UseBuild sets the build
 * flag, resets the logger and empties the captured logs, so it has to run before the first log
 * call of a test. Expectations then read the captured texts by level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/util/logger.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using platform::LogLevel;

class LoggerTest : public CoreTest {
 protected:
  // The reset is needed because the logger keeps the flags it has once read; without it, the
  // setting of an earlier use would stay in force.
  void UseBuild(bool debug) {
    platform::Application::SetDebugBuildForTests(debug);
    Logger::ResetForTests();
    logs.Clear();
  }
};

// The flags are read when the logger is first used after a reset, not at the reset: a test
// that resets while pretending to be a release build must not leave the next test silent.
TEST_F(LoggerTest, TheBuildFlagsAreReadOnFirstUseAfterAReset) {
  UseBuild(false);
  platform::Application::SetDebugBuildForTests(true);
  Logger::Info("first");
  platform::Application::SetDebugBuildForTests(false);
  Logger::Info("second");  // read once: still a debug build
  EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoggerTest, ReleaseBuildsPrintOnlyErrorsAndExceptions) {
  UseBuild(false);
  Logger::Info("info");
  Logger::Warn("warn");
  Logger::TimingStart("t");
  Logger::TimingEnd("t");
  Logger::Error("error");
  Logger::Exception(std::runtime_error("thrown"));
  Logger::DebugException(std::runtime_error("debug only"));

  EXPECT_EQ(logs.Count(LogLevel::Info), 0u);
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);
  // In a release build a debug exception shrinks to its message at error level, while a normal
  // exception keeps its own level.
  EXPECT_EQ(logs.Texts(LogLevel::Error), (std::vector<std::string>{"error", "debug only"}));
  ASSERT_EQ(logs.Count(LogLevel::Exception), 1u);
  EXPECT_NE(logs.Texts(LogLevel::Exception)[0].find("thrown"), std::string::npos);
}

TEST_F(LoggerTest, DebugBuildsPrintEverythingAndDebugExceptionsInFull) {
  UseBuild(true);
  Logger::Info("info");
  Logger::Warn("warn");
  Logger::DebugException(std::runtime_error("full"));
  EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{"info"}));
  EXPECT_EQ(logs.Texts(LogLevel::Warning), (std::vector<std::string>{"warn"}));
  EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(LoggerTest, TimingsMeasureFromTheFirstStart) {
  UseBuild(true);
  platform::Clock::SetForTestsMilliseconds(1'000'000);
  Logger::TimingStart("boot");
  platform::Clock::AdvanceMilliseconds(200);
  // The second start only warns and leaves the first start time in place, so the end reports 200 +
  // 1034 = 1234 ms and not 1034.
  Logger::TimingStart("boot");
  platform::Clock::AdvanceMilliseconds(1034);
  Logger::TimingEnd("boot");
  EXPECT_EQ(logs.Texts(LogLevel::Warning), (std::vector<std::string>{"Function: boot Already exists"}));
  EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{"Timings: Function: boot: 1234 ms"}));

  // Ended, it can be measured again; ending it twice warns.
  logs.Clear();
  Logger::TimingEnd("boot");
  EXPECT_EQ(logs.Texts(LogLevel::Warning), (std::vector<std::string>{"Function: boot doesn't exist"}));
  EXPECT_EQ(logs.Count(LogLevel::Info), 0u);
}

TEST_F(LoggerTest, LabelsNameTheCallerOrNothing) {
  UseBuild(true);
  Logger::TimingStart(std::nullopt);
  Logger::TimingEnd(std::nullopt);
  // With no label given, the name between the two colons stays empty; start and end still find
  // each other.
  EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{"Timings: Function: : 0 ms"}));

  // Return type, parameters, the outer namespace and the anonymous one are dropped, leaving class
  // and function. Qualifiers inside template arguments stay, as in the third row. A free function
  // has no class, so its label begins with the bare colons.
  const std::pair<const char*, const char*> signatures[] = {
      {"void Quenfold::QFModuleManagerAsync::StartApp()", "QFModuleManagerAsync::StartApp"},
      {"virtual void Quenfold::{anonymous}::Probe::Run(int, std::string)", "Probe::Run"},
      {"std::vector<int> Quenfold::Deck<Quenfold::Card>::Deal(bool) const", "Deck<Quenfold::Card>::Deal"},
      {"int main()", "::main"},
  };
  for (const auto& [signature, label] : signatures) EXPECT_EQ(Logger::CallerLabel(signature), label);
}

}  // namespace
}  // namespace Quenfold
