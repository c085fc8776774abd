#include "core/storage/latest_save_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/storage/durable_file.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"
#include "support/hand_moved_clock.h"

namespace Quenfold {
namespace {

// What the writer wrote, as the worker saw it.
struct Written {
  std::mutex mutex;
  std::vector<std::string> saves;
  std::vector<std::string> Saves() {
    std::lock_guard lock(mutex);
    return saves;
  }
};

class LatestSaveWriterTest : public EngineTest {
 protected:
  static constexpr double kInterval = 0.25;
  // Frames of the fixture's step that make up one interval.
  static constexpr int kIntervalFrames = 15;

  std::unique_ptr<LatestSaveWriter> Writer(double interval = kInterval) {
    return std::make_unique<LatestSaveWriter>(
        "TestSave",
        [written = written_](const std::string& bytes, const LatestSaveWriter::PostFn&) {
          if (bytes == "fail") throw std::runtime_error("disk full");
          std::lock_guard lock(written->mutex);
          written->saves.push_back(bytes);
        },
        [this](const std::string& error) { errors.push_back(error); }, interval);
  }

  std::vector<std::string> Saves() { return written_->Saves(); }

  std::vector<std::string> errors;

 private:
  std::shared_ptr<Written> written_ = std::make_shared<Written>();
};

TEST_F(LatestSaveWriterTest, ManySavesInAnIntervalEndAsTheFirstAndTheLatest) {
  auto writer = Writer();
  for (int i = 0; i < 50; ++i) writer->Submit("save " + std::to_string(i));
  writer->WaitForWrites();
  // The first of a quiet spell goes out at once; the rest wait for the interval to end.
  EXPECT_EQ(Saves(), (std::vector<std::string>{"save 0"}));
  Step(kIntervalFrames - 2);
  writer->WaitForWrites();
  EXPECT_EQ(Saves().size(), 1u);
  Step(4);
  writer->WaitForWrites();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"save 0", "save 49"}));

  // A save on every frame for four intervals: one save per interval, the last one the latest.
  // (Waiting for the disk each frame keeps the worker from folding saves of its own.)
  for (int frame = 0; frame < 4 * kIntervalFrames; ++frame) {
    writer->Submit("frame " + std::to_string(frame));
    Step();
    writer->WaitForWrites();
  }
  writer->Flush();
  const std::vector<std::string> saves = Saves();
  EXPECT_LE(saves.size(), 2u + 5u);
  EXPECT_GE(saves.size(), 2u + 4u);
  EXPECT_EQ(saves.back(), "frame " + std::to_string(4 * kIntervalFrames - 1));
}

TEST_F(LatestSaveWriterTest, ABytesMakerRunsOnlyWhenItsSaveIsDue) {
  auto writer = Writer();
  int made = 0;
  int state = 0;
  auto request = [&] {
    writer->Request([&]() -> std::optional<std::string> {
      ++made;
      return "state " + std::to_string(state);
    });
  };
  for (state = 1; state <= 10; ++state) {
    request();
    writer->WaitForWrites();
  }
  state = 10;
  EXPECT_EQ(made, 1);
  Step(kIntervalFrames + 2);
  writer->WaitForWrites();
  // The maker of the waiting save ran once, at the end of the interval, with the state then.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Saves(), (std::vector<std::string>{"state 1", "state 10"}));

  // A maker with nothing to write writes nothing; a discarded one never runs.
  writer->Request([]() -> std::optional<std::string> { return std::nullopt; });
  writer->Flush();
  writer->Request([&]() -> std::optional<std::string> {
    ++made;
    return "dropped";
  });
  writer->Discard();
  Step(2 * kIntervalFrames);
  writer->Flush();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Saves().size(), 2u);
}

// A quick flush writes the waiting save at once, after the one in flight, and leaves the same
// bytes to the durable write at the end of the interval; a quick write that fails is written
// durably there and then.
TEST_F(LatestSaveWriterTest, AQuickFlushWritesAtOnceAndTheDurableSaveFollows) {
  auto writer = Writer();
  std::vector<std::string> quick;
  writer->SetQuickWrite([&quick](const std::string& bytes, const LatestSaveWriter::PostFn&) {
    if (bytes == "quick fails") throw std::runtime_error("no room");
    quick.push_back(bytes);
  });
  writer->Submit("first");
  writer->Submit("move 1");
  writer->Submit("move 2");
  writer->FlushQuickly();
  EXPECT_EQ(quick, (std::vector<std::string>{"move 2"}));
  writer->WaitForWrites();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"first"}));
  Step(kIntervalFrames + 1);
  writer->WaitForWrites();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"first", "move 2"}));

  writer->FlushQuickly();  // nothing waits: nothing is written
  EXPECT_EQ(quick.size(), 1u);
  writer->Submit("quick fails");
  writer->FlushQuickly();
  EXPECT_EQ(Saves().back(), "quick fails");
  EXPECT_TRUE(errors.empty());
}

// Pause and quit flush (written here, before the call returns); a round's end starts the save at
// once without waiting for it.
TEST_F(LatestSaveWriterTest, FlushAndStartNowDoNotWaitForTheInterval) {
  auto writer = Writer();
  writer->Submit("first");
  writer->Submit("paused");
  writer->Flush();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"first", "paused"}));

  writer->Submit("round over");
  writer->StartNow();
  writer->WaitForWrites();
  EXPECT_EQ(Saves().back(), "round over");

  // Without an engine a save is written at once on the calling thread.
  DestroyEngine();
  writer->Submit("no engine");
  EXPECT_EQ(Saves().back(), "no engine");
}

// A busy spell's saves share one worker thread, which waits for the next save after its write;
// the engine's end stops it while it waits and joins it, and the next engine's saves get their own.
TEST_F(LatestSaveWriterTest, ABusySpellsSavesShareOneWorkerThatTheEngineStopsAtItsEnd) {
  struct Threads {
    std::mutex mutex;
    std::vector<std::thread::id> ids;
  };
  auto threads = std::make_shared<Threads>();
  // How many worker threads that wrote have ended.
  auto ended = std::make_shared<std::atomic<int>>(0);
  LatestSaveWriter writer(
      "TestSave",
      [threads, ended](const std::string&, const LatestSaveWriter::PostFn&) {
        struct EndMark {
          std::shared_ptr<std::atomic<int>> ended;
          ~EndMark() {
            if (ended) ++*ended;
          }
        };
        thread_local EndMark mark;
        mark.ended = ended;
        std::lock_guard lock(threads->mutex);
        threads->ids.push_back(std::this_thread::get_id());
      },
      nullptr, 0.0);
  auto ids = [&] {
    std::lock_guard lock(threads->mutex);
    return threads->ids;
  };
  for (const char* save : {"a", "b", "c"}) {
    writer.Submit(save);
    writer.WaitForWrites();
  }
  ASSERT_EQ(ids().size(), 3u);
  EXPECT_NE(ids()[0], std::this_thread::get_id());
  EXPECT_EQ(ids()[1], ids()[0]);
  EXPECT_EQ(ids()[2], ids()[0]);

  DestroyEngine();
  EXPECT_EQ(ended->load(), 1);
  {
    platform::Engine next;
    writer.Submit("d");
    writer.WaitForWrites();
    ASSERT_EQ(ids().size(), 4u);
    EXPECT_NE(ids()[3], std::this_thread::get_id());
  }
  EXPECT_EQ(ended->load(), 2);
}

TEST_F(LatestSaveWriterTest, AFailedWriteIsReportedOnTheMainThread) {
  for (double interval : {0.0, kInterval}) {
    SCOPED_TRACE(interval);
    errors.clear();
    auto writer = Writer(interval);
    writer->Submit("fail");
    writer->WaitForWrites();
    EXPECT_TRUE(errors.empty());  // not on the worker
    Step();
    EXPECT_EQ(errors, (std::vector<std::string>{"disk full"}));

    writer->Request([]() -> std::optional<std::string> { throw std::runtime_error("cannot encode"); });
    writer->Flush();
    EXPECT_EQ(errors, (std::vector<std::string>{"disk full", "cannot encode"}));

    // A failed save does not stop the next.
    writer->Submit("fail");
    writer->Flush();
    writer->Submit("fine");
    writer->Flush();
    Step();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(Saves().back(), "fine");
  }
}

// A sped-up run (here each frame is 1.6 s of the engine's clock, as at time scale 100) writes no
// more often than the disk's clock allows, and a save still waiting when the engine ends is
// written then rather than lost.
TEST_F(LatestSaveWriterTest, TheDisksClockPacesTheSavesWhateverTheFramesSay) {
  HandMovedClock disk;
  platform::DiskClock::UseClockForTests(disk);
  auto writer = Writer();
  auto fastFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine().Tick(1.6f);
  };
  writer->Submit("first");
  for (int i = 0; i < 5; ++i) {
    writer->Submit("move " + std::to_string(i));
    fastFrames(2);
  }
  writer->WaitForWrites();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"first"}));
  disk.now += kInterval;
  fastFrames(1);
  writer->WaitForWrites();
  EXPECT_EQ(Saves(), (std::vector<std::string>{"first", "move 4"}));

  writer->Submit("last move");
  fastFrames(3);
  writer->WaitForWrites();
  EXPECT_EQ(Saves().back(), "move 4");
  DestroyEngine();
  EXPECT_EQ(Saves().back(), "last move");
  platform::DiskClock::FollowFramesForTests();
}

// A save written as the stores write theirs either lands whole or leaves the last one: a write
// that cannot finish leaves no part of itself in the file.
TEST_F(LatestSaveWriterTest, AWriteThatFailsLeavesTheLastWholeSave) {
  const std::filesystem::path file = DataDir() / "round.dat";
  LatestSaveWriter writer(
      "TestSave",
      [file](const std::string& bytes, const LatestSaveWriter::PostFn&) {
        // The second save cannot be finished: the folder of its temporary is not there.
        DurableFile::Write(bytes == "lost" ? file.parent_path() / "gone" / "round.dat" : file, bytes);
      },
      [this](const std::string& error) { errors.push_back(error); }, kInterval);
  writer.Submit(std::string(4096, 'a'));
  writer.Flush();
  writer.Submit("lost");
  writer.Flush();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(DurableFile::Read(file), std::string(4096, 'a'));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DataDir())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary is left beside the file";
}

}  // namespace
}  // namespace Quenfold
