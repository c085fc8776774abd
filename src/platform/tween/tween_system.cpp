/*
 * Owns the tweens and moves them once per frame. Update advances the clocks and returns early when
 * nothing is due; otherwise Frame walks the running roots in the order they were made, gathers
 * those that go on in `kept` and swaps that in as the new list. Records stay in place during the
 * walk, and roots that start running meanwhile arrive through side lists. The operations by id or
 * target gather the matching slots first and then act on them, while the queries fill a shared
 * buffer.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/tween/tween_system_impl.h"

namespace platform {

using tweening::kNoSlot;

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  Impl::LiveSystems().push_back(this);
  // The current system is the one made last. Destroying it hands over to the last one still alive,
  // so systems may end in any order: with A and B made in turn, ending B makes A current again.
  Impl::newest = this;
}

TweenSystem::~TweenSystem() {
  if (Impl::lastNamed == this) Impl::lastNamed = nullptr;
  auto& live = Impl::LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  Impl::newest = live.empty() ? nullptr : live.back();
}

TweenSystem& TweenSystem::Current() {
  TweenSystem* system = CurrentOrNull();
  if (!system) throw std::logic_error("No tween system is running");
  return *system;
}

TweenSystem* TweenSystem::CurrentOrNull() { return Impl::newest; }

namespace {

// A clock's step: a frame's time, never negative.
double Step(float dt) { return dt > 0.0f ? dt : 0.0; }

}  // namespace

void TweenSystem::Update(float scaledDt, float unscaledDt) {
  Impl& m = *impl_;
  // Nothing running, nothing to free and no timer due (a frame at rest): only the clocks move.
  // The clocks before the frame are read during frames only, which set them first.
  const double scaledClock = m.clock[0] + Step(scaledDt);
  const double unscaledClock = m.clock[1] + Step(unscaledDt);
  // With a workAt of 10, a clock reaching 9.95 takes the short way and one reaching 10 runs a
  // frame. Both clocks must be short of their limits.
  if (scaledClock < m.workAt[0] && unscaledClock < m.workAt[1]) {
    m.clock[0] = scaledClock;
    m.clock[1] = unscaledClock;
    return;
  }
  // An Update made from a callback inside a frame ends here without moving the clocks; a second
  // Frame would swap the lists that the first is still walking.
  if (m.updating) return;
  m.Frame(scaledDt, unscaledDt);
}

[[gnu::noinline]] void TweenSystem::Impl::Frame(float scaledDt, float unscaledDt) {
  Impl& m = *this;
  m.updating = true;
  m.HasWork();
  m.Compact();
  m.bornLimit = m.made;
  m.passed = 0;
  const double steps[2] = {Step(scaledDt), Step(unscaledDt)};
  for (int c = 0; c < 2; ++c) {
    m.clockBefore[c] = m.clock[c];
    m.clock[c] += steps[c];
    m.lastStep[c] = steps[c];
  }
  m.WakeDue();
  // The running roots and those that join ahead of the frame, in the order they were made.
  std::size_t i = 0;
  std::size_t j = 0;
  // Merges two lists sorted by born: 1, 4, 7 and 3, 9 are visited as 1, 3, 4, 7, 9. The walk uses
  // indexes and reads the sizes afresh each round, so joinedAhead may grow while callbacks run.
  while (true) {
    Impl::Entry entry;
    if (i < m.running.size() && (j >= m.joinedAhead.size() || m.running[i].born < m.joinedAhead[j].born)) {
      entry = m.running[i++];
    } else if (j < m.joinedAhead.size()) {
      entry = m.joinedAhead[j++];
    } else {
      break;
    }
    if (entry.slot >= m.records.size()) continue;
    // Records keep their places during a frame, which frees none.
    TweenRecord& r = *m.records[entry.slot];
    if (r.born != entry.born) continue;  // an entry of a record since freed
    if (entry.born > m.bornLimit) {  // made during this frame: moves from the next one
      m.kept.push_back(entry);
      continue;
    }
    m.passed = entry.born;
    bool runs = m.Runnable(r);
    if (runs) {
      m.UpdateRoot(entry.slot, r, r.unscaled ? unscaledDt : scaledDt);
      // Asked again, since the update can run callbacks that pause or kill this tween.
      runs = m.Runnable(r);
      if (runs && Impl::MightSleep(r)) {
        m.MaybeSleep(entry.slot);
        runs = !r.sleeping;
      }
    }
    if (runs) {
      m.kept.push_back(entry);
    } else {
      // Cleared together with leaving the entry out of `kept`, so that the flag keeps matching the
      // list.
      r.running = false;
    }
  }
  if (!m.madeNow.empty()) {
    m.kept.insert(m.kept.end(), m.madeNow.begin(), m.madeNow.end());
    m.madeNow.clear();
  }
  // Those that came to run behind the frame join in their places.
  if (!m.joinedBehind.empty()) {
    std::sort(m.joinedBehind.begin(), m.joinedBehind.end());
    // Held as an offset because the insert may reallocate and invalidate iterators. The merge
    // needs both halves sorted.
    const auto middle = static_cast<std::ptrdiff_t>(m.kept.size());
    m.kept.insert(m.kept.end(), m.joinedBehind.begin(), m.joinedBehind.end());
    std::inplace_merge(m.kept.begin(), m.kept.begin() + middle, m.kept.end());
    m.joinedBehind.clear();
  }
  m.running.swap(m.kept);
  m.kept.clear();
  m.joinedAhead.clear();
  m.Compact();
  m.updating = false;
  m.SetWorkAt();
}

Sequence TweenSystem::CreateSequence() {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.isSequence = true;
  // A linear curve lets the timeline advance evenly, so that the children's own easing isn't bent
  // a second time.
  r.ease = Ease::Linear;
  return impl_->HandleOf<Sequence>(slot);
}

Tween TweenSystem::DelayedCall(float seconds, TweenCallback&& callback, bool unscaled) {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.duration = std::max(0.0f, seconds);
  r.unscaled = unscaled;
  // There is no apply step. The callback becomes the step action, which leaves OnComplete free for
  // the caller.
  r.stepAction = std::move(callback);
  r.ease = Ease::Linear;
  return impl_->HandleOf<Tween>(slot);
}

Tween TweenSystem::MakeTween(TweenApply&& apply, float duration) {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.duration = std::max(0.0f, duration);
  r.apply = std::move(apply);
  return impl_->HandleOf<Tween>(slot);
}

void TweenSystem::Reserve(int tweens) {
  Impl& m = *impl_;
  const std::size_t want = static_cast<std::size_t>(std::max(tweens, 0));
  m.running.reserve(want);
  m.kept.reserve(want);
  m.dying.reserve(want);
  m.freeSlots.reserve(want);
  while (m.records.size() < want) {
    // A slot is the index of its record, so the number is taken before the record is added: with 3
    // records and 5 wanted, slots 3 and 4 become free.
    m.freeSlots.push_back(static_cast<std::uint32_t>(m.records.size()));
    m.records.push_back(std::make_unique<TweenRecord>());
  }
}

int TweenSystem::Kill(std::string_view id, bool complete) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) { impl_->KillRoot(s, complete); });
}

int TweenSystem::KillTarget(const void* target, bool complete) {
  // Objects going back to their pools kill their tweens often: the buffers are kept.
  Impl& m = *impl_;
  // Each nesting level has its own buffers: a callback that calls KillTarget again during a kill
  // uses scratch[1] while the outer call still works with scratch[0]. Lease gives the level back
  // on every way out. The Scratch objects sit behind unique_ptr, so growing the vector leaves
  // `buffers` valid.
  if (m.scratchDepth == m.scratch.size()) m.scratch.push_back(std::make_unique<Impl::Scratch>());
  Impl::Scratch& buffers = *m.scratch[m.scratchDepth];
  struct Lease {
    std::size_t& depth;
    ~Lease() { --depth; }
  } lease{++m.scratchDepth};
  m.RootsOfTarget(target, buffers.slots);
  return m.ForEach(buffers.slots, buffers.generations, [&](std::uint32_t s) { m.KillRoot(s, complete); });
}

int TweenSystem::KillAll(bool complete) {
  auto slots = impl_->Collect([](std::uint32_t) { return true; });
  return impl_->ForEach(slots, [&](std::uint32_t s) { impl_->KillRoot(s, complete); });
}

int TweenSystem::Complete(std::string_view id) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) { impl_->CompleteRoot(s); });
}

int TweenSystem::Pause(std::string_view id) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) { impl_->At(s).playing = false; });
}

int TweenSystem::Play(std::string_view id) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) { impl_->PlayRoot(s); });
}

int TweenSystem::Restart(std::string_view id, bool includeDelay) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) {
    const std::uint32_t generation = impl_->At(s).generation;
    impl_->RewindRoot(s, includeDelay);
    if (impl_->Valid(s, generation)) impl_->PlayRoot(s);
  });
}

bool TweenSystem::IsTweening(std::string_view id) const {
  // The queries share `found` and each overwrites it, so its content counts only until the next
  // one.
  impl_->ById(id, impl_->found);
  return !impl_->found.empty();
}

bool TweenSystem::IsTweeningTarget(const void* target) const {
  impl_->RootsOfTarget(target, impl_->found);
  return !impl_->found.empty();
}

std::vector<Tween> TweenSystem::Find(std::string_view id) const {
  std::vector<Tween> out;
  Find(id, out);
  return out;
}

void TweenSystem::Find(std::string_view id, std::vector<Tween>& out) const {
  out.clear();
  impl_->ById(id, impl_->found);
  for (std::uint32_t s : impl_->found) out.push_back(impl_->HandleOf<Tween>(s));
}

std::vector<Tween> TweenSystem::FindByTarget(const void* target) const {
  std::vector<Tween> out;
  FindByTarget(target, out);
  return out;
}

void TweenSystem::FindByTarget(const void* target, std::vector<Tween>& out) const {
  out.clear();
  impl_->RootsOfTarget(target, impl_->found);
  for (std::uint32_t s : impl_->found) out.push_back(impl_->HandleOf<Tween>(s));
}

// Walks all the records. Paused roots count too, and a sequence counts as one whatever it holds.
int TweenSystem::ActiveCount() const {
  int count = 0;
  for (const auto& r : impl_->records) {
    if (r->alive && r->parent == kNoSlot) ++count;
  }
  return count;
}

}  // namespace platform
