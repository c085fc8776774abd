#include "shuffle_lists/deal_lists.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace Quenfold::ShuffleLists {

namespace {

using Outcome = Verdict::Outcome;

// Wins graded by the positions searched before the win turned up.
constexpr std::int64_t kEasyWin = 100;
constexpr std::int64_t kMediumWin = 300;
constexpr std::int64_t kHardWin = 5000;
// Lost deals on which at least this many cards can still reach the foundations are the easy ones.
constexpr int kEasyLossCardsHome = 8;

}  // namespace

std::vector<DealList> EmptyDealLists() {
  return {
      {"fourk", 500, [](const Verdict& v) { return v.outcome == Outcome::Won; }, {}},
      {"solvable_easy", 100, [](const Verdict& v) { return v.outcome == Outcome::Won && v.nodes <= kEasyWin; }, {}},
      {"solvable_medium", 100,
       [](const Verdict& v) { return v.outcome == Outcome::Won && v.nodes > kEasyWin && v.nodes <= kMediumWin; }, {}},
      {"solvable_hard", 100,
       [](const Verdict& v) { return v.outcome == Outcome::Won && v.nodes > kMediumWin && v.nodes <= kHardWin; }, {}},
      {"solvable_very_hard", 100, [](const Verdict& v) { return v.outcome == Outcome::Won && v.nodes > kHardWin; }, {}},
      {"easyno4k", 40,
       [](const Verdict& v) { return v.outcome == Outcome::Lost && v.mostCardsHome >= kEasyLossCardsHome; }, {}},
      {"hardno4k", 40,
       [](const Verdict& v) { return v.outcome == Outcome::Lost && v.mostCardsHome < kEasyLossCardsHome; }, {}},
  };
}

std::vector<DealList> MakeDealLists() {
  std::vector<DealList> lists = EmptyDealLists();
  auto full = [&lists] {
    return std::all_of(lists.begin(), lists.end(), [](const DealList& l) { return l.numbers.size() >= l.capacity; });
  };
  // Deals are searched a batch at a time on every core, then placed in deal order, so the lists
  // do not depend on the machine.
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  if (const char* jobs = std::getenv("QF_JOBS"); jobs && std::atoi(jobs) > 0) workers = static_cast<unsigned>(std::atoi(jobs));
  const std::int32_t batch = static_cast<std::int32_t>(workers) * 8;
  for (std::int32_t first = 1; !full(); first += batch) {
    std::vector<Verdict> verdicts(static_cast<std::size_t>(batch));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        DealSolver solver;
        for (std::int32_t i = static_cast<std::int32_t>(w); i < batch; i += static_cast<std::int32_t>(workers)) {
          verdicts[static_cast<std::size_t>(i)] = solver.Solve(DealLayout(first + i), kNodeBudget);
        }
      });
    }
    for (std::thread& t : threads) t.join();
    for (std::int32_t i = 0; i < batch; ++i) {
      for (DealList& list : lists) {
        if (list.numbers.size() < list.capacity && list.fits(verdicts[static_cast<std::size_t>(i)])) {
          list.numbers.push_back(first + i);
          break;
        }
      }
    }
  }
  return lists;
}

}  // namespace Quenfold::ShuffleLists
