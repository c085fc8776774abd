/*
 * Appends 0, 1, 2 and so on through AppendRecent and checks how many entries stay and that they
 * are the newest.
 */
#include "platform/base/recent_entries.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A long run keeps a bounded record whose end is the newest, in order.
TEST(RecentEntriesTest, ALongRunKeepsOnlyTheNewestInOrder) {
  struct Case {
    int appended;
    std::size_t keep;
  };
  // With a bound of 4, seven entries all stay, while the eighth reaches 2 * 4 and forces a cut to
  // between 4 and 7.
  for (const Case c : {Case{3, 4}, Case{7, 4}, Case{8, 4}, Case{10'000, 256}}) {
    std::vector<int> entries;
    for (int i = 0; i < c.appended; ++i) platform::AppendRecent(entries, i, c.keep);
    SCOPED_TRACE(c.appended);
    const std::size_t all = static_cast<std::size_t>(c.appended);
    if (all < 2 * c.keep) {
      EXPECT_EQ(entries.size(), all) << "nothing goes below twice the bound";
    } else {
      EXPECT_GE(entries.size(), c.keep);
      EXPECT_LT(entries.size(), 2 * c.keep);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i], c.appended - static_cast<int>(entries.size() - i));
  }
}

}  // namespace
