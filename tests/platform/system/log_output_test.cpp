/*
 * Runs the log writer against real files in a temporary folder, where a plain file plays the
 * terminal and the log file lies beside it. Lines enter through LogSink::Write or
 * LogOutput::WriteDebug, wait in LogOutput, and are read back from disk, so an expectation sees
 * what was written out and not what is still held. Time is passed in by hand through FlushWhenDue,
 * so no test sleeps. Both classes keep static state, which the fixture resets around each test.
 */
#include "platform/system/log_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/log_sink.h"

namespace {

using platform::LogLevel;
using platform::LogOutput;
using platform::LogSink;

// The log with no capture, its terminal a file of the test's own, and its log file beside it.
class LogOutputTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string. The
  // resets are needed because an earlier test in the same process may have left lines or outputs
  // behind.
  LogOutputTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-log-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    terminal = ::open((folder / "terminal").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    LogSink::ResetForTests();
    LogOutput::ResetForTests();
  }
  // The output is reset while the descriptor is still open: once closed, its number can be handed
  // to another file, and a late flush would write there.
  ~LogOutputTest() override {
    LogOutput::ResetForTests();
    ::close(terminal);
    std::filesystem::remove_all(folder);
  }
  // OpenFile starts with an empty file, which lets one test call this repeatedly. The ASSERT
  // leaves this helper alone, not the test that called it.
  void Use(bool isTerminal, bool debugLines) {
    LogOutput::SetTerminalForTests(terminal, isTerminal);
    LogOutput::SetDebugLines(debugLines);
    ASSERT_TRUE(LogOutput::OpenFile(folder / LogOutput::kFileName));
  }
  // A file that cannot be opened reads as an empty string, so an expectation of "" does not prove
  // that the file exists.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Terminal() const { return Read(folder / "terminal"); }
  std::string File() const { return Read(folder / LogOutput::kFileName); }

  std::filesystem::path folder;
  int terminal = -1;
};

TEST_F(LogOutputTest, EachLineGoesWhereItsLevelAndTheTerminalSay) {
  struct Case {
    const char* name;
    bool isTerminal;
    bool debugLines;
    std::string terminal;
    std::string file;
  };
  const std::string all = "[Debug] chatter\n[Info] news\n[Warning] odd\n[Error] broken\n";
  const Case cases[] = {
      {"a terminal", true, false, "[Warning] odd\n[Error] broken\n", "[Info] news\n[Warning] odd\n[Error] broken\n"},
      {"a terminal, debug lines on", true, true, "[Warning] odd\n[Error] broken\n", all},
      {"a pipe", false, false, "[Info] news\n[Warning] odd\n[Error] broken\n", "[Info] news\n[Warning] odd\n[Error] broken\n"},
      {"a pipe, debug lines on", false, true, all, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Truncating does not move the descriptor's offset. Without the seek the next case would write
    // past the end and leave zero bytes in front of its lines.
    ASSERT_EQ(::ftruncate(terminal, 0), 0);
    ::lseek(terminal, 0, SEEK_SET);
    Use(c.isTerminal, c.debugLines);
    LogOutput::WriteDebug("chatter");
    LogSink::Write(LogLevel::Info, "news");
    LogSink::Write(LogLevel::Warning, "odd");
    // The error must come last: it pushes out the lines held before it, and no flush follows.
    LogSink::Write(LogLevel::Error, "broken");
    EXPECT_EQ(Terminal(), c.terminal);
    EXPECT_EQ(File(), c.file);
  }
}

TEST_F(LogOutputTest, LinesWaitForABlockAnErrorOrTheirTimeAndExplicitFlushes) {
  Use(false, true);
  LogSink::Write(LogLevel::Info, "first");
  LogSink::Write(LogLevel::Warning, "second");
  // The first call that finds lines waiting starts their time, here at 10.0. Half of kHoldSeconds
  // later they are still held, and at the full kHoldSeconds they go to both outputs.
  LogOutput::FlushWhenDue(10.0);
  LogOutput::FlushWhenDue(10.0 + LogOutput::kHoldSeconds / 2);
  EXPECT_EQ(Terminal(), "") << "held";
  LogOutput::FlushWhenDue(10.0 + LogOutput::kHoldSeconds);
  EXPECT_EQ(Terminal(), "[Info] first\n[Warning] second\n");
  EXPECT_EQ(File(), Terminal());

  // An error takes what waits with it.
  LogSink::Write(LogLevel::Info, "third");
  LogSink::Write(LogLevel::Exception, "thrown");
  EXPECT_EQ(Terminal(), "[Info] first\n[Warning] second\n[Info] third\n[Exception] thrown\n");

  // A block's worth goes at once.
  const std::string line(100, 'x');
  // Counts the 100 x characters of a line and not its level, number or newline, so the real bytes
  // pass kBlockBytes before the loop ends. The number keeps the lines from being folded as
  // repeats.
  std::size_t written = 0;
  while (written < LogOutput::kBlockBytes) {
    LogSink::Write(LogLevel::Info, line + std::to_string(written));
    written += line.size();
  }
  EXPECT_GE(Terminal().size(), LogOutput::kBlockBytes);

  LogSink::Write(LogLevel::Info, "last");
  LogOutput::Flush();
  EXPECT_TRUE(Terminal().ends_with("[Info] last\n"));
}

// Before a line on another stream the terminal is brought up to date; the file keeps to its
// blocks and its time, and misses nothing.
TEST_F(LogOutputTest, TheTerminalAloneIsWrittenBeforeALineElsewhere) {
  Use(false, true);
  LogSink::Write(LogLevel::Info, "early");
  LogSink::Write(LogLevel::Info, "again");
  LogSink::Write(LogLevel::Info, "again");
  LogOutput::FlushWhenDue(10.0);
  LogOutput::FlushTerminal();
  const std::string shown = "[Info] early\n[Info] again\n[Info] (the line above came once more)\n";
  EXPECT_EQ(Terminal(), shown);
  EXPECT_EQ(File(), "") << "the file waits";
  // The terminal flush has already closed the count of repeats, so this equal line is written in
  // full again.
  LogSink::Write(LogLevel::Info, "again");
  LogOutput::FlushWhenDue(10.0 + LogOutput::kHoldSeconds);
  EXPECT_EQ(File(), shown + "[Info] again\n") << "due from the time it first held lines; no repeat across a flush";
  EXPECT_EQ(Terminal(), File());
}

// A terminal shows few of the lines the file takes: the file's block does not write the terminal's.
TEST_F(LogOutputTest, EachOutputIsWrittenByItsOwnBlock) {
  Use(true, false);
  LogSink::Write(LogLevel::Warning, "odd");
  const std::string line(100, 'x');
  for (std::size_t written = 0; written < LogOutput::kBlockBytes; written += line.size()) {
    LogSink::Write(LogLevel::Info, line + std::to_string(written));
  }
  EXPECT_GE(File().size(), LogOutput::kBlockBytes);
  EXPECT_EQ(Terminal(), "") << "the warning waits for the terminal's own block or its time";
  LogOutput::FlushWhenDue(3.0);
  LogOutput::FlushWhenDue(3.0 + LogOutput::kHoldSeconds);
  EXPECT_EQ(Terminal(), "[Warning] odd\n");
}

TEST_F(LogOutputTest, RepeatsAreCountedButErrorsAreEachWritten) {
  Use(false, true);
  LogSink::Write(LogLevel::Info, "once");
  // The stamps differ but the text after them is the same, so the three lines fold into one that
  // keeps the first stamp, 12.5, and a count of 2 more.
  for (const char* stamp : {"12.5", "12.75", "13"}) LogOutput::WriteDebug(std::string(stamp) + ": Part <tick>");
  LogSink::Write(LogLevel::Info, "Part <tick>");  // another level: another line
  for (int i = 0; i < 3; ++i) LogSink::Write(LogLevel::Warning, "no server");
  for (int i = 0; i < 2; ++i) LogSink::Write(LogLevel::Error, "failed");
  LogSink::Write(LogLevel::Info, "now");
  LogSink::Write(LogLevel::Info, "now");
  LogOutput::Flush();
  EXPECT_EQ(Terminal(),
            "[Info] once\n"
            "[Debug] 12.5: Part <tick>\n"
            "[Debug] (the line above came 2 more times)\n"
            "[Info] Part <tick>\n"
            "[Warning] no server\n"
            "[Warning] (the line above came 2 more times)\n"
            "[Error] failed\n"
            "[Error] failed\n"
            "[Info] now\n"
            "[Info] (the line above came once more)\n");
}

TEST_F(LogOutputTest, CapturedLinesGoNowhereElseAndDebugLinesAreCapturedAsInformation) {
  Use(false, true);
  {
    LogSink::Capture capture;
    LogOutput::WriteDebug("chatter");
    LogSink::Write(LogLevel::Error, "broken");
    EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"chatter"});
  }
  LogOutput::Flush();
  EXPECT_EQ(Terminal(), "");
  EXPECT_EQ(File(), "");
}

TEST_F(LogOutputTest, WhatIsHeldIsWrittenAtExitAndWhenTheProgramFails) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  Use(true, false);
  // The child is a fork that shares the open log file, so the parent can read what it wrote. An
  // information line alone is held back, which leaves it to the exit to write it.
  EXPECT_EXIT(
      {
        LogOutput::FlushAtExit();
        LogSink::Write(LogLevel::Info, "before the exit");
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(File(), "[Info] before the exit\n");

  // Opening again empties the file, so the check below cannot be met by the line of the first
  // child.
  ASSERT_TRUE(LogOutput::OpenFile(folder / LogOutput::kFileName));
  EXPECT_DEATH(
      {
        LogOutput::FlushAtExit();
        LogSink::Write(LogLevel::Info, "before the failure");
        std::terminate();
      },
      "");
  EXPECT_EQ(File(), "[Info] before the failure\n");
}

}  // namespace
