#pragma once

// Where the counted allocations are made. With QF_ALLOCATION_SITES=N in the environment, every
// allocation of this thread between Open() and Close() has its call stack recorded, and Print()
// writes the N commonest stacks to stderr, resolved by addr2line. Without it nothing is recorded
// and the benchmark's figures are untouched.

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/allocation_counter.h"

namespace AllocationSites {

#if QF_COUNTS_ALLOCATIONS

inline int Wanted() {
  static const int wanted = [] {
    const char* value = std::getenv("QF_ALLOCATION_SITES");
    return value ? std::max(1, std::atoi(value)) : 0;
  }();
  return wanted;
}

inline std::map<std::vector<void*>, std::int64_t>& Stacks() {
  static auto* stacks = new std::map<std::vector<void*>, std::int64_t>();
  return *stacks;
}

inline void Hear(std::size_t) {
  void* frames[14];
  const int depth = backtrace(frames, 14);
  // The first two are this function and operator new.
  if (depth > 2) ++Stacks()[std::vector<void*>(frames + 2, frames + depth)];
}

inline void Open() {
  if (Wanted() > 0) AllocationCounter::onAllocation = Hear;
}
inline void Close() { AllocationCounter::onAllocation = nullptr; }
// Drops what was recorded so far, as after the warm rounds.
inline void Forget() { Stacks().clear(); }

// "function at file:line" of a return address, by addr2line on the object that holds it.
inline std::string Resolve(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
  char command[1024];
  std::snprintf(command, sizeof command, "addr2line -C -f -p -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                static_cast<std::size_t>(offset));
  std::string line;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) line += buffer;
    pclose(pipe);
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line.empty() ? "?" : line;
}

inline void Print(std::int64_t per) {
  if (Wanted() == 0) return;
  Close();
  std::vector<std::pair<std::int64_t, const std::vector<void*>*>> ranked;
  for (const auto& [stack, count] : Stacks()) ranked.emplace_back(count, &stack);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (ranked.size() > static_cast<std::size_t>(Wanted())) ranked.resize(static_cast<std::size_t>(Wanted()));
  for (const auto& [count, stack] : ranked) {
    std::fprintf(stderr, "== %lld allocations (%.3f per move)\n", static_cast<long long>(count),
                 per > 0 ? static_cast<double>(count) / static_cast<double>(per) : 0.0);
    for (void* frame : *stack) std::fprintf(stderr, "   %s\n", Resolve(frame).c_str());
  }
  Stacks().clear();
}

#else

inline void Open() {}
inline void Close() {}
inline void Forget() {}
inline void Print(std::int64_t) {}

#endif

}  // namespace AllocationSites
