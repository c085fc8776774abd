/*
 * Checks that posted work waits for the thread that drains the dispatcher, and that it is dropped
 * when its poster has no dispatcher or is gone by then.
 */
#include "platform/ads/main_thread_poster.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace platform::ads {
namespace {

TEST(MainThreadPosterTest, WorkRunsOnTheDrainingThreadUnlessThePosterWentFirst) {
  MainThreadDispatcher dispatcher;
  std::vector<int> ran;
  auto poster = std::make_unique<MainThreadPoster>();
  poster->Post([&] { ran.push_back(0); });  // no dispatcher yet: dropped
  poster->Use(dispatcher);
  std::thread worker([&] { poster->Post([&] { ran.push_back(1); }); });
  // Joining first makes sure the work has been posted, so the empty list means it is waiting.
  worker.join();
  EXPECT_TRUE(ran.empty()) << "posted work waits for the main thread";
  dispatcher.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1}));

  poster->Post([&] { ran.push_back(2); });
  poster.reset();
  dispatcher.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1})) << "work of a poster that went is dropped";
}

}  // namespace
}  // namespace platform::ads
