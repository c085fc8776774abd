/*
 * Checks how log lines reach subscribed listeners and how a fatal signal is recorded for a later
 * start. The fixture subscribes one listener that stores what it hears, so tests write through
 * LogSink and inspect the stored lines, stepping a frame for those from other threads. The signal
 * test forks a child that dies by the signal, then reads the record in the parent.
 */
#include "platform/scene/log_events.h"
#include "platform/system/fatal_signal_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using platform::FatalSignalRecord;
using platform::LogEvents;
using platform::LogLevel;
using platform::LogSink;

struct Heard {
  LogLevel level;
  std::string text;
  std::string stack;
};

class LogEventsTest : public EngineTest {
 protected:
  LogEventsTest() {
    id = LogEvents::Subscribe([this](LogLevel level, const std::string& text, const std::string& stack) {
      // Stored before the nested write, so "echo me" comes ahead of "echoed". The nested text does
      // not match the condition, which ends the recursion after one level.
      heard.push_back({level, text, stack});
      // A listener may write lines itself: they reach it too, without a deadlock.
      if (text == "echo me") LogSink::Write(LogLevel::Info, "echoed");
    });
  }
  // The subscription is static state and its lambda holds this fixture's address, so it must not
  // survive the fixture.
  ~LogEventsTest() override { LogEvents::ResetForTests(); }

  int id = 0;
  std::vector<Heard> heard;
};

TEST_F(LogEventsTest, ListenersHearTheirThreadsLinesAtOnceAndOtherThreadsLinesAtTheNextFrame) {
  LogSink::Write(LogLevel::Error, "echo me");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].level, LogLevel::Error);
  EXPECT_EQ(heard[0].text, "echo me");
  EXPECT_EQ(heard[0].stack, "");
  EXPECT_EQ(heard[1].text, "echoed");

  heard.clear();
  std::thread([] {
    LogSink::Write(LogLevel::Warning, "from a worker");
    LogSink::Write(LogLevel::Info, "routine");
  }).join();
  // The worker has finished and joined, yet nothing is heard until the next frame on this thread.
  EXPECT_TRUE(heard.empty());
  Step();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].text, "from a worker");
  // The worker's warning carries a stack while its info line has none; the error written on the
  // listener's own thread above came with an empty one.
  EXPECT_NE(heard[0].stack, "");  // the worker's own stack
  EXPECT_EQ(heard[1].stack, "");

  LogEvents::Unsubscribe(id);
  heard.clear();
  LogSink::Write(LogLevel::Error, "after");
  EXPECT_TRUE(heard.empty());
}

TEST_F(LogEventsTest, TheCurrentStackNamesTheCaller) {
  const std::string stack = LogEvents::CurrentStack();
  EXPECT_NE(stack.find("LogEventsTest"), std::string::npos) << stack;
  EXPECT_EQ(stack.find("LogEvents::CurrentStack"), std::string::npos) << stack;
}

TEST_F(LogEventsTest, AFatalSignalLeavesItsNameAndStackForTheNextStart) {
  struct Case {
    int signal;
    const char* first;
  };
  const Case cases[] = {{SIGSEGV, "Fatal signal 11 (SIGSEGV)\n"}, {SIGABRT, "Fatal signal 6 (SIGABRT)\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::string file = (DataDir() / FatalSignalRecord::kFileName).string();
    // Without a record Read gives an empty string. The Remove at the end of each case restores
    // this for the next.
    EXPECT_EQ(FatalSignalRecord::Read(file), "");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Installed in the child alone, so the test process keeps its own signal handling. Should
      // the signal not kill the child, it exits with 0 and the parent's WIFSIGNALED check fails.
      FatalSignalRecord::Install(file);
      ::raise(c.signal);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal still ends the program as it would have.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    const std::string report = FatalSignalRecord::Read(file);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(report.rfind(c.first, 0), 0u) << report;
    EXPECT_NE(report.find("#0 "), std::string::npos) << report;
    // Frames as library and offset, which mean the same in the next run.
    EXPECT_NE(report.find("quenfold_platform_tests+0x"), std::string::npos) << report;
    FatalSignalRecord::Remove(file);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
