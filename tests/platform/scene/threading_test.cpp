/*
 * Exercises the dispatcher's queue and named worker threads against a real engine. Work posted
 * from another thread stays queued until a frame is stepped on the test's thread, so results are
 * checked once before the step and once after it. Threads are joined before the plain locals they
 * touch are read. The lifetime tests build the engine or the worker by hand, to set which of them
 * ends first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/frame/dispatcher.h"
#include "platform/scene/worker.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

using DispatcherTest = EngineTest;

TEST_F(DispatcherTest, WorkPostedFromAnotherThreadRunsOnTheNextFrameInOrder) {
  // Needs no mutex: the poster only queues the lambdas, and the test's thread runs them inside
  // Step.
  std::vector<int> ran;
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i) {
      engine().Dispatcher().Post([&, i] {
        ran.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      });
    }
  });
  poster.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(engine().Dispatcher().Pending(), 3u);
  Step();
  EXPECT_THAT(ran, ElementsAre(0, 1, 2));
  EXPECT_TRUE(allOnMain);
}

TEST_F(DispatcherTest, WorkPostedWhileDrainingWaitsAFrameAndFailuresDoNotStopTheRest) {
  std::vector<std::string> ran;
  auto& dispatcher = engine().Dispatcher();
  dispatcher.Post([&] {
    ran.push_back("first");
    // Lands behind the batch that is already running, so the first Step gives "first" and "after
    // the failure", and only the second adds this one.
    dispatcher.Post([&] { ran.push_back("posted while draining"); });
  });
  // The exception ends this item alone: it is logged, and the item after it still runs in the same
  // frame.
  dispatcher.Post([] { throw std::runtime_error("bad work"); });
  dispatcher.Post([&] { ran.push_back("after the failure"); });
  Step();
  EXPECT_THAT(ran, ElementsAre("first", "after the failure"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "bad work"));
  Step();
  EXPECT_THAT(ran, ElementsAre("first", "after the failure", "posted while draining"));
}

// A work item may pump the queue itself (a modal wait): each item still runs once, in order.
TEST_F(DispatcherTest, WorkThatDrainsTheQueueRunsEveryItemOnce) {
  std::vector<std::string> ran;
  auto& dispatcher = engine().Dispatcher();
  dispatcher.Post([&] {
    ran.push_back("outer");
    for (int i = 0; i < 3; ++i) dispatcher.Post([&, i] { ran.push_back("inner " + std::to_string(i)); });
    // Runs the three inner items before the outer one returns, which puts them ahead of "second"
    // although that was queued earlier.
    dispatcher.Drain();
    // Enough to make the queue grow while the outer drain is still walking its batch.
    for (int i = 0; i < 20; ++i) dispatcher.Post([&] { ran.push_back("later"); });
  });
  dispatcher.Post([&] { ran.push_back("second"); });
  Step();
  EXPECT_THAT(ran, ElementsAre("outer", "inner 0", "inner 1", "inner 2", "second"));
  ran.clear();
  Step();
  EXPECT_EQ(ran, std::vector<std::string>(20, "later"));
  // A third frame adds nothing, so no item was left behind or run twice.
  Step();
  EXPECT_EQ(ran.size(), 20u);
}

TEST_F(DispatcherTest, ManyThreadsPostingAtOnceLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  // A plain int is enough, since the increments all happen in Step; only the queue itself is
  // contended. 4 threads with 500 posts each must give 2000.
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) engine().Dispatcher().Post([&] { ++ran; });
    });
  }
  for (auto& t : threads) t.join();
  Step();
  EXPECT_EQ(ran, kThreads * kEach);
}

using WorkerTest = EngineTest;

TEST_F(WorkerTest, AWorkerRunsItsJobUnderItsNameAndReportsBackThroughTheDispatcher) {
  std::string seenName;
  std::string result;
  auto worker = platform::StartWorker("SaveFile_a_long_store_key", [&] {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seenName = name;
    // Queued, not run, by the worker: after Join the result is still empty, and the next Step
    // fills it.
    engine().Dispatcher().Post([&] { result = "saved"; });
  });
  EXPECT_EQ(worker->Name(), "SaveFile_a_long_store_key");
  worker->Join();
  EXPECT_TRUE(worker->Finished());
  EXPECT_EQ(seenName, "SaveFile_a_long") << "cut to the 15 bytes the system keeps";
  EXPECT_TRUE(result.empty());
  Step();
  EXPECT_EQ(result, "saved");
}

TEST_F(WorkerTest, AThrowingJobIsLogged) {
  // Join returns after the job has ended, so the log can be checked at once.
  platform::StartWorker("thrower", [] { throw std::runtime_error("disk full"); })->Join();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "disk full"));
}

TEST(WorkerLifetime, TheEngineJoinsItsWorkersAndRunsWhatTheyPostedLast) {
  // Atomic because the worker writes it; reportRan is written by a dispatched item instead. Both
  // are declared outside the engine's scope, so they outlive its shutdown.
  std::atomic<bool> jobDone{false};
  bool reportRan = false;
  std::promise<void> release;
  {
    platform::Engine engine;
    // The caller drops its handle at once; the engine still owns the worker.
    platform::StartWorker("late", [&, go = release.get_future().share()] {
      go.wait();
      engine.Dispatcher().Post([&] { reportRan = true; });
      jobDone = true;
    });
    // The job may still be running when the scope closes on the next line. The engine has to join
    // it first and run the queue afterwards, or the report could be lost.
    release.set_value();
  }
  EXPECT_TRUE(jobDone);
  EXPECT_TRUE(reportRan);
}

// Tells when the thread that made it has ended, after all its job and its captures.
struct ThreadEnd {
  std::shared_ptr<std::promise<void>> ended;
  ~ThreadEnd() {
    if (ended) ended->set_value();
  }
};

TEST(WorkerLifetime, AJobHoldingTheLastReferenceToItsWorkerEndsCleanly) {
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> threadEnded = ended->get_future();
  std::promise<void> release;
  // Closes a ring: the worker owns the job, the job holds this pointer, and this pointer holds the
  // worker.
  auto self = std::make_shared<std::shared_ptr<platform::Worker>>();
  auto worker = std::make_shared<platform::Worker>("self-owned", [self, ended, go = release.get_future().share()] {
    go.wait();
    thread_local ThreadEnd end;
    end.ended = ended;
  });
  // From here only the job's captures own the worker.
  *self = worker;
  // Once the test's references are gone, the worker's last one is let go on its own thread, where
  // a join would wait for itself.
  worker.reset();
  self.reset();
  ended.reset();
  release.set_value();
  threadEnded.wait();
}

TEST(WorkerLifetime, StartingAWorkerWithoutAnEngineThrows) {
  EXPECT_THROW(platform::StartWorker("orphan", [] {}), std::logic_error);
}

}  // namespace
