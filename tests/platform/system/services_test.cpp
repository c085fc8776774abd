/*
 * Checks time and clocks, text resources, scene templates, crash tabs, application events and
 * captured log lines. Much of this is static state, so a test puts back the clock, template or
 * producer it installed, above all where that refers to one of its locals. Crash tabs take the
 * longest path: AddToTab changes them in memory, a flush or a frame hands a copy to be written,
 * and WaitForWrites must come before the file is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <exception>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame/clock.h"
#include "platform/frame/time.h"
#include "platform/frame/wall_clock_start.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/log_sink.h"
#include "platform/system/resources.h"
#include "support/engine_fixture.h"
#include "support/hand_moved_clock.h"
#include "qf_build_paths.h"

namespace {

using platform::CrashReporter;
using ::testing::ElementsAre;
using ::testing::Pair;

// --- time and clock ---

TEST(TimeTest, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
  platform::Time time;
  time.Advance(0.5f);
  time.SetTimeScale(2.0f);
  time.Advance(0.5f);
  time.SetTimeScale(-1.0f);  // ignored
  time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());  // ignored
  time.Advance(0.25f);
  // Game time adds 0.5 at scale 1, then 0.5 * 2 and 0.25 * 2, which makes 2.0. Real time adds the
  // plain 0.5 + 0.5 + 0.25 = 1.25. The two deltas are those of the last frame, 0.5 scaled and 0.25
  // unscaled.
  EXPECT_EQ(time.FrameCount(), 3);
  EXPECT_FLOAT_EQ(time.TimeScale(), 2.0f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(time.TimeSinceStart(), 2.0f);
  EXPECT_FLOAT_EQ(time.RealtimeSinceStartup(), 1.25f);
}

TEST_F(EngineTest, FramesAdvanceTheEnginesTimeButNotTheUnixClock) {
  engine().GetTime().SetTimeScale(0.0f);
  // Sixty steps make one second of real time, so a step is 1/60 s. At scale 0 the frames are still
  // counted but game time stands still.
  Step(60);
  EXPECT_EQ(engine().GetTime().FrameCount(), 60);
  EXPECT_FLOAT_EQ(engine().GetTime().TimeSinceStart(), 0.0f);
  EXPECT_NEAR(engine().GetTime().RealtimeSinceStartup(), 1.0f, 1e-5);
  EXPECT_EQ(platform::Clock::UnixNow(), kDefaultUnixTime);
}

TEST(ClockTest, APinnedClockMovesOnlyByHand) {
  platform::Clock::SetForTests(1'000);
  platform::Clock::Advance(5);
  platform::Clock::AdvanceMilliseconds(1'234);
  EXPECT_EQ(platform::Clock::UnixNow(), 1'006);
  EXPECT_EQ(platform::Clock::UnixNowMilliseconds(), 1'006'234);
  // -1 ms is -0.001 s. Plain integer division would give 0; the clock must give the second that
  // contains the moment, -1.
  platform::Clock::SetForTestsMilliseconds(-1);
  EXPECT_EQ(platform::Clock::UnixNow(), -1) << "rounds towards the past";

  platform::Clock::UseRealClock();
  EXPECT_FALSE(platform::Clock::IsPinned());
  EXPECT_GT(platform::Clock::UnixNow(), 1'600'000'000);
}

TEST(ClockTest, ARunStartedOnAnotherDayRunsOnFromThereUntilTheRealClockIsBack) {
  // Does not fit in a signed 32-bit integer, and lies ahead of the machine's clock, which the last
  // check relies on.
  constexpr std::int64_t kStart = 4'000'000'000;
  platform::StartWallClockAt(kStart);
  EXPECT_FALSE(platform::Clock::IsPinned());
  const std::int64_t now = platform::Clock::UnixNow();
  EXPECT_GE(now, kStart);
  EXPECT_LT(now, kStart + 3600) << "the start moved the clock, not the other way round";
  // A test's pinned clock still reads what the test set.
  platform::Clock::SetForTests(1'000);
  EXPECT_EQ(platform::Clock::UnixNow(), 1'000);
  // Drops the pin and the moved start together; otherwise later tests in this process would read a
  // shifted clock.
  platform::Clock::UseRealClock();
  EXPECT_LT(platform::Clock::UnixNow(), kStart - 3600) << "the real clock again";
}

// --- resources ---

class ResourcesTest : public EngineTest {
 protected:
  void SetUp() override {
    root = DataDir() / "res";
    std::filesystem::create_directories(root / "config");
    // Both names exist with different texts, so a lookup that tried the .json name first would
    // return "json twin".
    Write("config/Exact", "exact");
    Write("config/Exact.json", "json twin");
    Write("config/Main.json", "{\"a\":1}");
    Write("shuffle.txt", "1 2 3");
    // A folder whose name matches the .json lookup: existing is not enough, it must be a file.
    std::filesystem::create_directories(root / "folder.json");
    // Lies beside the root and does exist, so a refusal comes from the path and not from a missing
    // file.
    Write("../outside.txt", "secret");
    platform::Resources::SetRoot(root);
  }
  // The temporary stream closes at the end of the statement, so the text can be read by the next
  // lookup. The folder must exist already, as a failed open passes unnoticed here.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  std::filesystem::path root;
};

TEST_F(ResourcesTest, FindsThePathAsGivenThenWithJsonThenWithTxt) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"config/Exact", "exact"},
      {"config/Main", "{\"a\":1}"},
      {"config/Main.json", "{\"a\":1}"},
      {"shuffle", "1 2 3"},
      {"config/../shuffle", "1 2 3"},
      {"config/Missing", std::nullopt},
      {"folder", std::nullopt},  // a folder is not a text asset
      {"", std::nullopt},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(platform::Resources::LoadText(path), expected) << path;
  }
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
  // The paths leave the root by a leading .., by a .. deeper in, and as absolute paths. Joining an
  // absolute path to the root with the / operator discards the root, so a plain join would not
  // keep them inside.
  const std::vector<std::string> paths = {"../outside", "config/../../outside", "/etc/hostname",
                                          (root.parent_path() / "outside.txt").string()};
  for (const std::string& path : paths) {
    EXPECT_EQ(platform::Resources::LoadText(path), std::nullopt) << path;
  }
}

TEST(ResourcesDefault, ReadsTheShippedResourcesFolder) {
  // ResourcesTest sets the static root to its own folder; without the reset this test would depend
  // on the order of the tests.
  platform::Resources::ResetForTests();
  EXPECT_EQ(platform::Resources::Root(), std::filesystem::path(QF_RESOURCES_DIR));
}

// --- templates ---

class TemplatesTest : public EngineTest {
 protected:
  // The registry outlives the test, and a registered factory may hold references to its locals.
  ~TemplatesTest() override { platform::TemplateRegistry::Unregister("test/card"); }
};

TEST_F(TemplatesTest, InstantiatesARegisteredTreeUnderTheParent) {
  int built = 0;
  platform::TemplateRegistry::Register("test/card", [&](platform::SceneObject* parent) {
    ++built;
    auto* card = platform::SceneObject::Create("Card", parent);
    platform::SceneObject::Create("Face", card);
    return card;
  });
  ASSERT_TRUE(platform::TemplateRegistry::Has("test/card"));
  auto* holder = platform::SceneObject::Create("holder");
  auto* first = platform::TemplateRegistry::Instantiate("test/card", holder);
  auto* second = platform::TemplateRegistry::Instantiate("test/card", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), holder);
  EXPECT_NE(first->Find("Face"), nullptr);
  EXPECT_EQ(second->Parent(), &engine().Root());
  // The factory runs once for each Instantiate and not at registration.
  EXPECT_EQ(built, 2);

  platform::TemplateRegistry::Register("test/card", [](platform::SceneObject* parent) {
    return platform::SceneObject::Create("Replaced", parent);
  });
  EXPECT_EQ(platform::TemplateRegistry::Instantiate("test/card", holder)->Name(), "Replaced");
  EXPECT_EQ(platform::TemplateRegistry::Instantiate("test/unknown", holder), nullptr);
}

TEST_F(TemplatesTest, APrototypeNamesItsTemplateAfterOthersComeAndGo) {
  // Returns a factory that keeps the name as a pointer, so the name must outlive the registration;
  // string literals do.
  auto make = [](const char* name) {
    return [name](platform::SceneObject* parent) { return platform::SceneObject::Create(name, parent); };
  };
  platform::TemplateRegistry::Register("test/first", make("First"));
  platform::TemplateRegistry::Register("test/card", make("Card"));
  platform::SceneObject* card = platform::TemplateRegistry::Prototype("test/card");
  ASSERT_NE(card, nullptr);
  // The prototype is built once and handed out again, so its address can stand for the template.
  EXPECT_EQ(platform::TemplateRegistry::Prototype("test/card"), card);
  EXPECT_EQ(platform::TemplateRegistry::TemplateOf(card), "test/card");

  // Taking out an earlier template moves the later ones.
  platform::TemplateRegistry::Unregister("test/first");
  EXPECT_FALSE(platform::TemplateRegistry::Has("test/first"));
  EXPECT_EQ(platform::TemplateRegistry::TemplateOf(card), "test/card");
  EXPECT_EQ(platform::TemplateRegistry::Instantiate("test/card", nullptr)->Name(), "Card");

  // Registering again drops the old prototype: it stands for no template any more.
  platform::TemplateRegistry::Register("test/card", make("Again"));
  EXPECT_EQ(platform::TemplateRegistry::TemplateOf(card), "");
  platform::SceneObject* again = platform::TemplateRegistry::Prototype("test/card");
  EXPECT_EQ(again->Name(), "Again");
  EXPECT_EQ(platform::TemplateRegistry::TemplateOf(again), "test/card");
  EXPECT_EQ(platform::TemplateRegistry::TemplateOf(&engine().Root()), "");
}

// --- crash reporter ---

class CrashReporterTest : public EngineTest {
 protected:
  // The tabs on the disk once the writes under way are done.
  nlohmann::json WrittenTabs() {
    // Reading earlier could find no file or an old one. The parser throws on missing or incomplete
    // text, which fails the test.
    CrashReporter::WaitForWrites();
    return nlohmann::json::parse(std::ifstream(DataDir() / CrashReporter::kFileName));
  }
};

TEST_F(CrashReporterTest, KeepsKeysInOrderAndReplacesValuesInPlace) {
  CrashReporter::AddToTab("filestorage", "error", "first");
  CrashReporter::AddToTab("filestorage", "path", "/a");
  CrashReporter::AddToTab("filestorage", "error", "second");
  EXPECT_THAT(CrashReporter::Tab("filestorage"),
              ElementsAre(Pair("error", "second"), Pair("path", "/a")));
  CrashReporter::ClearTab("filestorage");
  CrashReporter::AddToTab("filestorage", "path", "/b");
  EXPECT_THAT(CrashReporter::Tab("filestorage"), ElementsAre(Pair("path", "/b")));
  EXPECT_TRUE(CrashReporter::Tab("unknown").empty());
}

TEST_F(CrashReporterTest, LazyValuesAreMadeWhenRead) {
  int made = 0;
  std::string latest = "one";
  CrashReporter::AddLazyToTab("events", "last_events_Master", [&] {
    ++made;
    return latest;
  });
  EXPECT_EQ(made, 0);
  latest = "two";
  // Reading the tab runs the producer, so it gives the value of latest at that moment and not the
  // one at registration.
  EXPECT_THAT(CrashReporter::Tab("events"), ElementsAre(Pair("last_events_Master", "two")));
  EXPECT_EQ(made, 1);
  // A producer that throws costs its own value and not the report: the text says it is
  // unavailable.
  CrashReporter::AddLazyToTab("events", "broken", []() -> std::string { throw std::runtime_error("x"); });
  EXPECT_THAT(CrashReporter::Tab("events")[1].second, ::testing::HasSubstr("unavailable"));
  // The producers point into this test; their owner takes them out before it goes.
  CrashReporter::RemoveFromTab("events", "last_events_Master");
  CrashReporter::RemoveFromTab("events", "broken");
}

TEST_F(CrashReporterTest, AWatchedCounterThatMovedIsAChangeUntilItIsUnwatched) {
  std::atomic<std::uint64_t> counter{5};
  // The reporter notices later stores to the counter, so it keeps hold of the counter itself,
  // which must be unwatched before it goes out of scope.
  CrashReporter::WatchChangeCounter(counter);
  // Takes up whatever was changed before, so the checks below see the counter alone.
  CrashReporter::Flush();
  EXPECT_FALSE(CrashReporter::Flush()) << "watching is no change";
  counter.store(6);
  EXPECT_TRUE(CrashReporter::Flush());
  EXPECT_FALSE(CrashReporter::Flush()) << "one move is one change";
  // A second watch takes the free place of the first one after it goes.
  std::atomic<std::uint64_t> other{0};
  CrashReporter::UnwatchChangeCounter(counter);
  CrashReporter::WatchChangeCounter(other);
  counter.store(7);
  EXPECT_FALSE(CrashReporter::Flush());
  other.store(1);
  EXPECT_TRUE(CrashReporter::Flush());
  CrashReporter::UnwatchChangeCounter(other);
  CrashReporter::WaitForWrites();
}

// The file reads byte for byte as the JSON library writes the tabs, whatever their texts hold.
TEST_F(CrashReporterTest, TheFileIsTheTabsAsTheJsonLibraryWritesThem) {
  struct Entry {
    std::string tab, key, value;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> emptied;  // tabs whose entries are cleared again
  };
  const std::vector<Case> cases = {
      {"no tabs", {}, {}},
      {"plain texts", {{"events", "last", "|A[1]|B[2]|"}, {"events", "", ""}, {"round", "move", "12"}}, {}},
      {"quotes and backslashes", {{"a \"tab\"", "k\\ey", R"(say "hi" \ bye)"}}, {}},
      {"control characters", {{"t", "k", "a\nb\tc\x01\x7f"}}, {}},
      {"letters beyond ASCII", {{"t", "Caf\xc3\xa9", "\xe2\x82\xac 5"}}, {}},
      {"broken encodings", {{"t", "k", "bad \xff\xc3 end"}}, {}},
      {"an emptied tab", {{"gone", "k", "v"}, {"kept", "k", "v"}}, {"gone"}},
  };
  const auto file = DataDir() / CrashReporter::kFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrashReporter::ResetForTests();
    // Keeps keys in the order they were added, as the tabs do; the plain json type would sort them
    // by name.
    nlohmann::ordered_json expected = nlohmann::ordered_json::object();
    for (const Entry& e : c.entries) {
      CrashReporter::AddToTab(e.tab, e.key, e.value);
      expected[e.tab][e.key] = e.value;
    }
    for (const std::string& tab : c.emptied) {
      CrashReporter::ClearTab(tab);
      // A cleared tab stays in the file as an empty object.
      expected[tab] = nlohmann::ordered_json::object();
    }
    ASSERT_TRUE(CrashReporter::Flush(true));
    ASSERT_TRUE(CrashReporter::WaitForWrites());
    std::ifstream in(file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Two spaces of indent, letters beyond ASCII left as UTF-8, and broken bytes replaced with
    // U+FFFD. The default handler would throw on the case of broken encodings.
    EXPECT_EQ(written, expected.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

TEST_F(CrashReporterTest, TheFrameLoopWritesChangesToTheDataFolder) {
  CrashReporter::AddToTab("events", "last_events_Master(Jedi)", "[a, b]");
  Step();
  ASSERT_TRUE(CrashReporter::WaitForWrites());
  const auto file = DataDir() / CrashReporter::kFileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  auto read = [&] { return nlohmann::json::parse(std::ifstream(file)); };
  EXPECT_EQ(read()["events"]["last_events_Master(Jedi)"], "[a, b]");

  EXPECT_FALSE(CrashReporter::Flush()) << "nothing changed";
  CrashReporter::AddToTab("filestorage", "error", "bad");
  // This step comes 1/60 s after the last write, so the change waits; the 60 steps below pass the
  // full second and let it out.
  Step();
  CrashReporter::WaitForWrites();
  EXPECT_FALSE(read().contains("filestorage")) << "at most one write a second";
  Step(60);
  CrashReporter::WaitForWrites();
  EXPECT_EQ(read()["filestorage"]["error"], "bad");
}

// Frames far longer than a second (a sped-up run) still write the changed tabs at most once a
// second of the disk's clock.
TEST_F(CrashReporterTest, LongFramesWriteTheTabsAtMostOnceASecondOfTheDisksClock) {
  HandMovedClock disk;
  platform::DiskClock::UseClockForTests(disk);
  CrashReporter::AddToTab("round", "move", "1");
  engine().Tick(5.0f);
  EXPECT_EQ(WrittenTabs()["round"]["move"], "1");
  // Four frames of 5 s make 20 s of frame time, but the disk's clock has not moved, so the file
  // keeps move 1.
  for (int move = 2; move <= 5; ++move) {
    CrashReporter::AddToTab("round", "move", std::to_string(move));
    engine().Tick(5.0f);
  }
  EXPECT_EQ(WrittenTabs()["round"]["move"], "1");
  disk.now += 1.0;
  engine().Tick(5.0f);
  EXPECT_EQ(WrittenTabs()["round"]["move"], "5");
  // The static DiskClock was given a local of this test, so it is switched back before the test
  // ends.
  platform::DiskClock::FollowFramesForTests();
}

// The steps of one sped-up frame share the disk clock's reading from the frame's start: the
// machine's clock is read once, and the reading never goes back when the frame ends.
TEST_F(CrashReporterTest, TheStepsOfAFrameShareOneReadingOfTheDisksClock) {
  platform::DiskClock::UseRealClock();
  double held = 0.0;
  {
    const platform::DiskClock::FrameReading frame;
    // Taken inside the frame reading, so the comparisons below can ask for exact equality of
    // doubles: while the reading is alive, Now repeats one value although the machine's clock runs
    // on.
    held = platform::DiskClock::Now();
    {
      const platform::DiskClock::FrameReading nested;
      EXPECT_EQ(platform::DiskClock::Now(), held);
    }
    EXPECT_EQ(platform::DiskClock::Now(), held) << "a nested reading leaves the outer one";
  }
  EXPECT_GE(platform::DiskClock::Now(), held);
  platform::DiskClock::FollowFramesForTests();
}

// Frames that run far ahead of the disk's clock, with a change on every frame, look at that clock
// a few times a second of the frames' time, not on nearly every frame near the interval's end, and
// still write soon after the disk's second has passed.
TEST_F(CrashReporterTest, ChangesWaitingForTheDisksSecondReadItsClockOnlyNowAndThen) {
  HandMovedClock disk;
  platform::DiskClock::UseClockForTests(disk);
  CrashReporter::AddToTab("round", "move", "0");
  Step();
  // Just short of one second since the write at 0, and it stays there for the 240 steps below. Ten
  // reads are allowed where one on each frame would make 240.
  disk.now = 0.99;
  disk.reads = 0;
  for (int move = 1; move <= 240; ++move) {
    CrashReporter::AddToTab("round", "move", std::to_string(move));
    Step();
  }
  EXPECT_LE(disk.reads, 10) << "four seconds of frames";
  EXPECT_EQ(WrittenTabs()["round"]["move"], "0");
  disk.now = 1.0;
  // 32 steps are a little over half a second of frames, which must be enough for the next look at
  // the clock.
  Step(32);
  EXPECT_EQ(WrittenTabs()["round"]["move"], "240");
  platform::DiskClock::FollowFramesForTests();
}

// An unhandled exception ends the program with the tabs on the disk as they were then, even within
// the second that holds the frame loop's writes back.
TEST_F(CrashReporterTest, AnUnhandledExceptionWritesTheTabsBeforeTheProgramEnds) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's data folder
  CrashReporter::AddToTab("events", "n", "before");
  Step();
  // No write may be under way at the fork: the child gets a copy of the calling thread alone, so a
  // write on another thread would not finish there.
  CrashReporter::WaitForWrites();
  CrashReporter::AddToTab("events", "n", "at the crash");
  // An exception that nothing catches ends in std::terminate, so calling it directly takes the
  // same way out. The parent reads the child's file below.
  EXPECT_DEATH(
      {
        CrashReporter::WriteAtTerminate();
        std::terminate();
      },
      "");
  const auto doc = nlohmann::json::parse(std::ifstream(DataDir() / CrashReporter::kFileName));
  EXPECT_EQ(doc["events"]["n"], "at the crash");
}

TEST_F(CrashReporterTest, TheWriterPutsTheLatestCopyOnDiskAndLazyValuesAreMadeAtTheFlush) {
  std::string latest = "made at the flush";
  CrashReporter::AddLazyToTab("session", "state", [&] { return latest; });
  // The flushes do not wait for the disk, so a later copy may overtake an earlier one; what counts
  // is that the last, 19, is there in the end.
  for (int i = 0; i < 20; ++i) {
    CrashReporter::AddToTab("events", "n", std::to_string(i));
    ASSERT_TRUE(CrashReporter::Flush());
  }
  // Comes after the last flush and before the wait: the file must hold the value made at the
  // flush, not one asked for while writing.
  latest = "changed after the flush";
  ASSERT_TRUE(CrashReporter::WaitForWrites());
  const auto doc = nlohmann::json::parse(std::ifstream(DataDir() / CrashReporter::kFileName));
  EXPECT_EQ(doc["events"]["n"], "19");
  EXPECT_EQ(doc["session"]["state"], "made at the flush");
  CrashReporter::RemoveFromTab("session", "state");
}

TEST_F(CrashReporterTest, AnUnwritableDataFolderIsLoggedNotThrown) {
  // The data path names a plain file, so nothing can be created under it.
  const auto notAFolder = DataDir() / "file";
  std::ofstream(notAFolder) << "x";
  platform::Application::SetPersistentDataPath(notAFolder);
  CrashReporter::AddToTab("events", "k", "v");
  // Flush reports that a change was handed on, not that it was written; the failure shows in
  // WaitForWrites and in the log.
  EXPECT_TRUE(CrashReporter::Flush());
  EXPECT_FALSE(CrashReporter::WaitForWrites());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "crash tabs"));
}

// The report an earlier run left is written over at the next flush: damage to it is told at
// the start, in one warning; a report the game wrote, or none, is passed over without a word.
TEST_F(CrashReporterTest, ADamagedReportOfAnEarlierRunIsToldOnce) {
  namespace fs = std::filesystem;
  const auto file = DataDir() / CrashReporter::kFileName;
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: a link to another file
    const char* reason;                // empty: no warning
  };
  // The list and the deep nesting are valid JSON, so they are turned down for their shape. The
  // 100000 brackets also ask that the reader does not run out of stack.
  const Case cases[] = {
      {"cut short", R"({"session": {"state": "pla)", "it is not JSON"},
      {"a list", "[1, 2]", "not a report of tabs"},
      {"a tab of numbers", R"({"session": {"state": 4}})", "not a report of tabs"},
      {"nested deep", std::string(100000, '[') + std::string(100000, ']'), "not a report of tabs"},
      {"a link", std::nullopt, "it is a link"},
      {"a report", R"({"session": {"state": "playing"}, "events": {}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the link itself and not its target. If it stayed, writing the next case would go
    // through it into the other file.
    fs::remove(file);
    if (c.bytes) {
      std::ofstream(file, std::ios::binary) << *c.bytes;
    } else {
      // The target is a sound report, so the link alone can be the reason for the warning.
      std::ofstream(DataDir() / "elsewhere") << R"({"session": {}})";
      fs::create_symlink(DataDir() / "elsewhere", file);
    }
    logs.Clear();
    CrashReporter::LookAtLastReport();
    if (*c.reason == '\0') {
      EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 0u);
      continue;
    }
    ASSERT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "The crash tabs an earlier run left in " + file.string()));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, c.reason));
  }
  fs::remove(file);
  logs.Clear();
  CrashReporter::LookAtLastReport();
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 0u);
}

// --- application ---

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, RaisesLifecycleEventsToListenersInOrderAndStopsAfterRemoval) {
  using App = platform::Application;
  std::vector<std::string> seen;
  // Declared ahead of the first listener, which captures it by reference and reads the id only
  // when a pause is raised; by then it is set.
  App::ListenerId second = 0;
  App::OnPause([&](bool p) {
    seen.push_back(p ? "pause-1" : "resume-1");
    App::RemoveListener(second);  // removed during the raise: not called any more
  });
  second = App::OnPause([&](bool) { seen.push_back("pause-2"); });
  App::OnFocus([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  App::OnQuit([&] { seen.push_back("quit"); });

  App::SimulatePause(true);
  App::SimulateFocus(false);
  // The first listener now removes an id that is already gone, which must do no harm.
  App::SimulatePause(false);
  App::SimulateQuit();
  EXPECT_THAT(seen, ElementsAre("pause-1", "blur", "resume-1", "quit"));
  EXPECT_TRUE(App::IsQuitting());
}

TEST_F(ApplicationTest, TheDataFolderAndDebugFlagCanBeSetForTests) {
  using App = platform::Application;
  EXPECT_EQ(App::PersistentDataPath(), DataDir());
  App::SetPersistentDataPath(DataDir() / "nested" / "dir");
  EXPECT_TRUE(std::filesystem::is_directory(App::PersistentDataPath())) << "made on first use";
  App::SetDebugBuildForTests(false);
  EXPECT_FALSE(App::IsDebugBuild());
  App::SetDebugBuildForTests(true);
  EXPECT_TRUE(App::IsDebugBuild());
  EXPECT_EQ(App::Platform(), "Linux");
}

// --- log sink ---

TEST(LogSinkTest, NestedCapturesEachRecordTheLinesWrittenWhileAlive) {
  platform::LogSink::Capture outer;
  platform::LogSink::Write(platform::LogLevel::Info, "before");
  {
    platform::LogSink::Capture inner;
    platform::LogSink::Write(platform::LogLevel::Error, "during");
    EXPECT_EQ(inner.Lines().size(), 1u);
    EXPECT_TRUE(inner.Contains(platform::LogLevel::Error, "dur"));
    EXPECT_FALSE(inner.Contains(platform::LogLevel::Info, "dur"));
  }
  platform::LogSink::Write(platform::LogLevel::Warning, "after");
  EXPECT_THAT(outer.Texts(platform::LogLevel::Info), ElementsAre("before"));
  // The outer capture also took the line written while the inner one was alive.
  EXPECT_EQ(outer.Lines().size(), 3u);
}

}  // namespace
