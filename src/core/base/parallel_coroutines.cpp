/*
 * Wraps each routine so that it sets its own flag when it ends, and lets a waiting routine check
 * all flags once a frame. The flags are shared with the running routines, so they stay valid if
 * this object goes first.
 */
#include "core/base/parallel_coroutines.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace Quenfold {
namespace {

platform::Routine Subtask(platform::Routine routine, std::shared_ptr<std::vector<bool>> flags, std::size_t index) {
  co_await routine;
  (*flags)[index] = true;
}

// Reads the live list, so a sub-task added during the wait is waited for too.
platform::Routine WaitAll(std::shared_ptr<std::vector<bool>> flags) {
  while (!std::all_of(flags->begin(), flags->end(), [](bool done) { return done; })) co_await platform::NextFrame();
}

}  // namespace

ParallelCoroutines::ParallelCoroutines(platform::Component* owner)
    : owner_(owner), flags_(std::make_shared<std::vector<bool>>()) {}

void ParallelCoroutines::StartSubtask(platform::Routine routine) {
  // The flag must exist before the routine starts, since Subtask writes to it by index; the first
  // sub-task gets index 0.
  flags_->push_back(false);
  owner_->StartRoutine(Subtask(std::move(routine), flags_, flags_->size() - 1));
}

platform::RoutineId ParallelCoroutines::WaitForAll() { return owner_->StartRoutine(WaitAll(flags_)); }

bool ParallelCoroutines::AllDone() const {
  return std::all_of(flags_->begin(), flags_->end(), [](bool done) { return done; });
}

}  // namespace Quenfold
