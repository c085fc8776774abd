#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shuffle_lists/deal_solver.h"

namespace Quenfold::ShuffleLists {

// Positions the search may visit for one deal before it gives the deal up.
constexpr std::int64_t kNodeBudget = 300000;

// One deal list: its file name under resources/shuffle/, how many deals it takes, and which
// verdicts fit it.
struct DealList {
  std::string name;
  std::size_t capacity = 0;
  bool (*fits)(const Verdict&) = nullptr;
  std::vector<std::int32_t> numbers;
};

// The lists in the order a deal tries them.
std::vector<DealList> EmptyDealLists();

// Deals from number 1 upwards, each into the first list that fits it and has room, until every
// list is full.
std::vector<DealList> MakeDealLists();

}  // namespace Quenfold::ShuffleLists
