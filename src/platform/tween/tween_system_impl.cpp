#include "platform/tween/tween_system_impl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

using tweening::kInfinity;
using tweening::kNoSlot;
using tweening::Mode;

namespace {

// Frame steps are floats summed in double; a boundary reached within this margin counts as
// reached, so a 1 s tween ends on frame 50 of 0.02 s steps although 50 * 0.02f < 1.
constexpr double kEpsilon = 1e-5;

bool Reached(double position, double mark) { return position >= mark - kEpsilon; }

}  // namespace

void TweenRecord::Reset() {
  isSequence = false;
  duration = delay = 0.0;
  loops = 1;
  loopType = LoopType::Restart;
  ease = kDefaultEase;
  timeScale = 1.0;
  unscaled = relative = false;
  autoKill = true;
  id.clear();
  target = nullptr;
  apply = nullptr;
  stepAction = nullptr;
  onStart = nullptr;
  onPlay = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
  playing = true;
  delayDone = started = captured = complete = targetLost = false;
  elapsed = 0.0;
  completedLoops = 0;
  parent = kNoSlot;
  children.clear();
  lastInsert = 0.0;
  seqTime = -1.0;
  running = sleeping = false;
  sleptAt = 0.0;
}

std::vector<TweenSystem*>& TweenSystem::Impl::LiveSystems() {
  static std::vector<TweenSystem*> systems;
  return systems;
}

std::uint32_t TweenSystem::Impl::NextSerial() {
  static std::uint32_t serial = 0;
  return ++serial;
}

std::uint32_t TweenSystem::Impl::RootOf(std::uint32_t slot) {
  while (records[slot]->parent != kNoSlot) slot = records[slot]->parent;
  return slot;
}

std::uint32_t TweenSystem::Impl::Allocate() {
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records.size());
    records.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& r = At(slot);
  r.alive = true;
  r.born = ++made;
  MarkRunning(slot);
  return slot;
}

void TweenSystem::Impl::MarkRunning(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (r.running || !Runnable(r)) return;
  r.running = true;
  const Entry entry{r.born, slot};
  if (!updating) {
    InsertInOrder(running, entry);
    HasWork();
  } else if (r.born > bornLimit) {
    InsertInOrder(madeNow, entry);
  } else if (r.born > passed) {
    InsertInOrder(joinedAhead, entry);
  } else {
    joinedBehind.push_back(entry);
  }
}

void TweenSystem::Impl::InsertInOrder(std::vector<Entry>& list, Entry entry) {
  // Most often the root was just made, the newest of all, and goes at the end.
  if (list.empty() || !(entry < list.back())) {
    list.push_back(entry);
  } else {
    InsertInPlace(list, entry);
  }
}

void TweenSystem::Impl::InsertInPlace(std::vector<Entry>& list, Entry entry) {
  list.insert(std::upper_bound(list.begin(), list.end(), entry), entry);
}

namespace {

// A sleeper wakes this long before its event is due, so that the frame of the event moves it
// as frame-by-frame steps would have.
constexpr double kWakeMargin = 1e-3;

}  // namespace

void TweenSystem::Impl::MaybeSleep(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  double next = r.duration;  // the end of the loop
  if (r.isSequence) {
    if (r.loopType != LoopType::Restart) return;
    for (const TweenRecord::Child& c : r.children) {
      if (c.slot != kNoSlot) return;
    }
    for (const TweenRecord::Child& c : r.children) {
      if (!Reached(r.seqTime, c.start)) {  // sorted by start
        next = std::min(next, c.start);
        break;
      }
    }
  }
  const double wakeAt = r.delay + r.completedLoops * r.duration + next - kEpsilon - kWakeMargin;
  if (r.elapsed >= wakeAt) return;
  const int c = r.unscaled ? 1 : 0;
  const double wake = clock[c] + (wakeAt - r.elapsed) / r.timeScale;
  if (wake <= clock[c] + lastStep[c]) return;
  r.sleeping = true;
  r.sleptAt = clock[c];
  ++r.sleeps;
  sleepers[c].push_back(Sleeper{wake, r.born, slot, r.sleeps});
  std::push_heap(sleepers[c].begin(), sleepers[c].end(), std::greater<>{});
}

void TweenSystem::Impl::Wake(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.sleeping) return;
  r.sleeping = false;
  const int c = r.unscaled ? 1 : 0;
  // Mid-frame, a root the frame has not reached yet stands where the last frame left it.
  const double now = updating && r.born > passed ? clockBefore[c] : clock[c];
  const std::uint32_t generation = r.generation;
  // No callback falls before it wakes, so this only moves it on.
  SetElapsed(slot, r.elapsed + (now - r.sleptAt) * r.timeScale, Mode::Update);
  if (Valid(slot, generation)) MarkRunning(slot);
}

void TweenSystem::Impl::WakeDue() {
  for (int c = 0; c < 2; ++c) {
    std::vector<Sleeper>& heap = sleepers[c];
    while (Due(c, clock[c])) {
      const Sleeper due = heap.front();
      std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
      heap.pop_back();
      if (due.slot >= records.size()) continue;
      const TweenRecord& r = *records[due.slot];
      if (r.alive && r.born == due.born && r.sleeping && r.sleeps == due.sleep) Wake(due.slot);
    }
  }
}

namespace {

// Links a record at the end of its chain, or takes it out; `prev` and `next` name the links and
// `chainOf` the record's chain. A key met for the first time takes a node left by a chain that
// emptied, so the index allocates nothing once it has seen as many keys at once as it will. Ids
// come back: an emptied chain of an id stays under it first, so the id finds it again (a spare's
// text might be too short for it). Targets are objects, which come and go: an emptied chain of a
// target goes to the spares first, so the next new object's first tween finds one.
constexpr std::size_t kIdleChains = 256;
constexpr std::size_t kSpareNodes = 64;

struct Links {
  tweening::Chain* TweenRecord::*chainOf;
  std::uint32_t TweenRecord::*prev;
  std::uint32_t TweenRecord::*next;
};
constexpr Links kIdLinks{&TweenRecord::idChain, &TweenRecord::prevOfId, &TweenRecord::nextOfId};
constexpr Links kTargetLinks{&TweenRecord::targetChain, &TweenRecord::prevOfTarget, &TweenRecord::nextOfTarget};

template <class Index, class Key>
tweening::Chain& ChainOf(Index& index, const Key& key) {
  auto& map = index.chains;
  using Map = std::decay_t<decltype(map)>;
  auto it = map.find(key);
  if (it != map.end()) {
    if (it->second.head == kNoSlot) --index.idle;
    return it->second;
  }
  if (index.spare.empty()) return map.try_emplace(typename Map::key_type(key)).first->second;
  typename Map::node_type node = std::move(index.spare.back());
  index.spare.pop_back();
  node.key() = key;
  node.mapped() = tweening::Chain{};
  return map.insert(std::move(node)).position->second;
}

template <class Index, class Key>
void Link(TweenSystem::Impl& m, Index& index, const Key& key, std::uint32_t slot, const Links& links) {
  tweening::Chain& chain = ChainOf(index, key);
  TweenRecord& r = m.At(slot);
  r.*links.chainOf = &chain;
  r.*links.prev = chain.tail;
  r.*links.next = kNoSlot;
  if (chain.tail != kNoSlot) {
    m.At(chain.tail).*links.next = slot;
  } else {
    chain.head = slot;
  }
  chain.tail = slot;
}

template <class Index, class Key>
void Unlink(TweenSystem::Impl& m, Index& index, const Key& key, std::uint32_t slot, const Links& links) {
  TweenRecord& r = m.At(slot);
  tweening::Chain* chain = r.*links.chainOf;
  if (chain == nullptr) return;
  if (r.*links.prev != kNoSlot) {
    m.At(r.*links.prev).*links.next = r.*links.next;
  } else {
    chain->head = r.*links.next;
  }
  if (r.*links.next != kNoSlot) {
    m.At(r.*links.next).*links.prev = r.*links.prev;
  } else {
    chain->tail = r.*links.prev;
  }
  r.*links.prev = r.*links.next = kNoSlot;
  r.*links.chainOf = nullptr;
  if (chain->head != kNoSlot) return;
  constexpr bool kSparesFirst = std::is_pointer_v<Key>;
  if (kSparesFirst && index.spare.size() < kSpareNodes) {
    index.spare.push_back(index.chains.extract(key));
  } else if (index.idle < kIdleChains) {
    ++index.idle;
  } else if (index.spare.size() < kSpareNodes) {
    index.spare.push_back(index.chains.extract(key));
  } else {
    index.chains.erase(key);
  }
}

}  // namespace

// An empty id is not indexed: asking for it walks every record, as few tweens go without one.
void TweenSystem::Impl::SetId(std::uint32_t slot, std::string_view id) {
  TweenRecord& r = At(slot);
  if (idsIndexed && !r.id.empty()) Unlink(*this, byId, r.id, slot, kIdLinks);
  // Into the record's own buffer, which a reused record keeps.
  r.id.assign(id);
  if (idsIndexed && !r.id.empty()) Link(*this, byId, r.id, slot, kIdLinks);
}

void TweenSystem::Impl::IndexIds() {
  idsIndexed = true;
  for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
    const TweenRecord& r = *records[slot];
    if (r.alive && !r.id.empty()) Link(*this, byId, r.id, slot, kIdLinks);
  }
}

void TweenSystem::Impl::SetTarget(std::uint32_t slot, const void* target) {
  TweenRecord& r = At(slot);
  if (r.target != nullptr) Unlink(*this, byTarget, r.target, slot, kTargetLinks);
  r.target = target;
  if (target != nullptr) Link(*this, byTarget, target, slot, kTargetLinks);
}

void TweenSystem::Impl::Unindex(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (idsIndexed && !r.id.empty()) Unlink(*this, byId, r.id, slot, kIdLinks);
  if (r.target != nullptr) Unlink(*this, byTarget, r.target, slot, kTargetLinks);
}

void TweenSystem::Impl::RootsOfTarget(const void* target, std::vector<std::uint32_t>& out) {
  out.clear();
  if (target == nullptr) {
    out = Collect([&](std::uint32_t s) { return HasTarget(s, target); });
    return;
  }
  auto it = byTarget.chains.find(target);
  if (it == byTarget.chains.end()) return;
  for (std::uint32_t s = it->second.head; s != kNoSlot; s = At(s).nextOfTarget) {
    const std::uint32_t root = RootOf(s);
    if (At(root).alive) out.push_back(root);
  }
  std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) { return At(a).born < At(b).born; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Callbacks run from a moved-out copy, so one that replaces or kills its own tween is safe. An
// exception from a callback is logged and does not stop the frame.
void TweenSystem::Impl::FireSet(TweenRecord& r, Callback member) {
  TweenCallback fn = std::move(r.*member);
  try {
    fn();
  } catch (const std::exception& e) {
    LogSink::Write(LogLevel::Exception, "Tween callback " + r.id + ": " + e.what());
  }
  if (!(r.*member)) r.*member = std::move(fn);
}

// A started sequence takes no new elements, so the entry stays where it is during the call.
void TweenSystem::Impl::FireCallback(TweenCallback& fn) {
  if (!fn) return;
  TweenCallback local = std::move(fn);
  try {
    local();
  } catch (const std::exception& e) {
    LogSink::Write(LogLevel::Exception, std::string("Sequence callback: ") + e.what());
  }
  if (!fn) fn = std::move(local);
}

void TweenSystem::Impl::Startup(std::uint32_t slot, Mode mode) {
  TweenRecord& r = At(slot);
  r.started = true;
  if (!r.isSequence && !r.captured && r.apply) {
    r.captured = true;
    if (!r.apply(r.relative ? TweenOp::CaptureRelative : TweenOp::Capture, 0.0)) r.targetLost = true;
  }
  if (mode != Mode::Rewind) Fire(slot, &TweenRecord::onStart);
}

// Moves a sequence's children from timeline position a to b within one loop.
void TweenSystem::Impl::MoveChildren(std::uint32_t slot, double a, double b, Mode mode) {
  TweenRecord& seq = At(slot);
  const std::uint32_t generation = seq.generation;
  std::vector<TweenRecord::Child>& children = seq.children;
  if (b >= a) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      TweenRecord::Child& c = children[i];
      if (!Reached(b, c.start)) break;  // sorted by start
      if (c.slot == kNoSlot) {
        if (!Reached(a, c.start) && mode == Mode::Update) {
          FireCallback(c.callback);
          if (!Same(seq, generation)) return;
        }
        continue;
      }
      TweenRecord& child = At(c.slot);
      const double local = std::clamp(b - c.start, 0.0, c.span);
      if (child.complete && Reached(local, c.span)) continue;
      SetElapsed(c.slot, local, mode);
      if (!Same(seq, generation)) return;
    }
  } else {
    for (std::size_t i = children.size(); i-- > 0;) {
      if (i >= children.size()) continue;
      TweenRecord::Child& c = children[i];
      if (c.slot == kNoSlot) continue;
      TweenRecord& child = At(c.slot);
      if (!child.started) continue;
      const double local = std::clamp(b - c.start, 0.0, c.span);
      if (local == child.elapsed) continue;
      SetElapsed(c.slot, local, mode);
      if (!Same(seq, generation)) return;
    }
  }
}

namespace {

// How far along its loop a tween stands at time t of loop `loop`.
[[gnu::always_inline]] inline double LoopFraction(const TweenRecord& r, int loop, double t) {
  const double fraction = r.duration > 0.0 ? std::clamp(t / r.duration, 0.0, 1.0) : 1.0;
  return r.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - fraction : fraction;
}

}  // namespace

// Shows a tween that is no sequence at time t of loop `loop`. Most moves are of such tweens, so
// their step is taken in where they move.
void TweenSystem::Impl::RenderTween(TweenRecord& r, int loop, double t, Mode mode) {
  if (r.apply && !r.targetLost) {
    double k = Evaluate(r.ease, LoopFraction(r, loop, t));
    if (r.loopType == LoopType::Incremental) k += loop;
    if (!r.apply(TweenOp::Apply, k)) r.targetLost = true;
  }
  if (mode != Mode::Rewind && r.onUpdate) FireSet(r, &TweenRecord::onUpdate);
}

// Shows the state at time t of loop `loop`.
void TweenSystem::Impl::RenderLoop(std::uint32_t slot, int loop, double t, Mode mode) {
  TweenRecord& r = At(slot);
  if (!r.isSequence) return RenderTween(r, loop, t, mode);
  const std::uint32_t generation = r.generation;
  const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  // A sequence's timeline has no time outside its span, so eases that overshoot stop at its ends.
  double ts = (r.ease == Ease::Linear && !backwards)
                  ? std::min(t, r.duration)
                  : std::clamp(Evaluate(r.ease, LoopFraction(r, loop, t)), 0.0, 1.0) * r.duration;
  const double from = r.seqTime;
  MoveChildren(slot, from, ts, mode);
  if (!Same(r, generation)) return;
  // Back at the very start counts as nothing reached, so callbacks at 0 fire on replay.
  r.seqTime = (ts < from && ts <= 0.0) ? -1.0 : ts;
  if (mode != Mode::Rewind && r.onUpdate) FireSet(r, &TweenRecord::onUpdate);
}

void TweenSystem::Impl::FireStepComplete(std::uint32_t slot, Mode mode) {
  if (mode == Mode::Rewind) return;
  TweenRecord& r = At(slot);
  const std::uint32_t generation = r.generation;
  if (r.stepAction) FireSet(r, &TweenRecord::stepAction);
  if (Same(r, generation) && r.onStepComplete) FireSet(r, &TweenRecord::onStepComplete);
}

void TweenSystem::Impl::BeginLoop(std::uint32_t slot, int loop) {
  TweenRecord& r = At(slot);
  if (!r.isSequence) return;
  if (r.loopType == LoopType::Yoyo) {
    if (loop % 2 == 0) r.seqTime = -1.0;
    return;
  }
  MoveChildren(slot, r.seqTime, 0.0, Mode::Rewind);
  if (r.alive) r.seqTime = -1.0;
}

// Moves the body (the part after the delay) from `from` to `to`.
void TweenSystem::Impl::MoveBody(std::uint32_t slot, double from, double to, Mode mode) {
  TweenRecord& r = At(slot);
  const std::uint32_t generation = r.generation;
  const int loops = r.EffectiveLoops();
  const double d = r.duration;
  if (d <= 0.0) {
    if (to < from) {
      r.complete = false;
      r.completedLoops = 0;
      RenderLoop(slot, 0, 0.0, mode);
      return;
    }
    if (r.complete) return;
    RenderLoop(slot, 0, 0.0, mode);
    if (!Same(r, generation)) return;
    r.completedLoops = loops < 0 ? r.completedLoops + 1 : loops;
    FireStepComplete(slot, mode);
    if (Same(r, generation) && loops >= 0) r.complete = true;
    return;
  }
  if (to >= from) {
    int loop = r.completedLoops;
    while (true) {
      const double loopEnd = (loop + 1) * d;
      const bool last = loops >= 0 && loop >= loops - 1;
      if (Reached(to, loopEnd)) {
        Render(slot, r, loop, d, mode);
        if (!Same(r, generation)) return;
        r.completedLoops = loop + 1;
        if (last) r.complete = true;
        FireStepComplete(slot, mode);
        if (!Same(r, generation) || last) return;
        ++loop;
        BeginLoop(slot, loop);
        if (!Same(r, generation)) return;
        if (to - loop * d <= kEpsilon) return;  // exactly on the boundary
        continue;
      }
      Render(slot, r, loop, to - loop * d, mode);
      return;
    }
  }
  int loop = static_cast<int>(to / d);
  if (loops >= 0) loop = std::min(loop, loops - 1);
  r.completedLoops = loop;
  r.complete = false;
  RenderLoop(slot, loop, to - loop * d, mode);
}

// Puts a tween at `target` seconds from its start, delay included.
void TweenSystem::Impl::SetElapsed(std::uint32_t slot, double target, Mode mode) {
  TweenRecord& r = At(slot);
  const std::uint32_t generation = r.generation;
  const double body = r.Body();
  target = std::max(target, 0.0);
  if (body != kInfinity) target = std::min(target, r.delay + body);
  const double oldBody = r.elapsed - r.delay;
  r.elapsed = target;
  const double newBody = target - r.delay;
  if (newBody < -kEpsilon) {
    if (r.started && oldBody > 0.0) MoveBody(slot, oldBody, 0.0, mode);
    if (Same(r, generation)) r.delayDone = false;
    return;
  }
  const bool wasComplete = r.complete;
  if (!r.delayDone) {
    r.delayDone = true;
    if (!r.started) {
      Startup(slot, mode);
      if (!Same(r, generation)) return;
    }
    if (r.parent == kNoSlot && r.playing && mode == Mode::Update) {
      if (r.onPlay) FireSet(r, &TweenRecord::onPlay);
      if (!Same(r, generation)) return;
    }
  }
  MoveBody(slot, std::max(oldBody, 0.0), std::max(newBody, 0.0), mode);
  if (!Same(r, generation)) return;
  if (!wasComplete && r.complete && mode != Mode::Rewind) {
    if (r.onComplete) FireSet(r, &TweenRecord::onComplete);
    if (!Same(r, generation)) return;
    if (r.parent == kNoSlot && r.autoKill) KillNow(slot);
  }
}

void TweenSystem::Impl::RewindRender(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.started) return;
  if (!r.isSequence) {
    if (r.apply && !r.targetLost && !r.apply(TweenOp::Apply, Evaluate(r.ease, 0.0))) r.targetLost = true;
    return;
  }
  MoveChildren(slot, r.seqTime, 0.0, Mode::Rewind);
  if (r.alive) At(slot).seqTime = -1.0;
}

void TweenSystem::Impl::KillNow(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.alive) return;
  r.alive = false;
  ++r.generation;
  Unindex(slot);
  dying.push_back(slot);
  HasWork();
  for (std::size_t i = 0; i < r.children.size(); ++i) {
    const std::uint32_t child = At(slot).children[i].slot;
    if (child != kNoSlot) KillNow(child);
  }
  Fire(slot, &TweenRecord::onKill);
}

void TweenSystem::Impl::CompleteRoot(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.alive || r.complete || r.EffectiveLoops() < 0) return;
  SetElapsed(slot, r.delay + r.Body(), Mode::Goto);
}

void TweenSystem::Impl::KillRoot(std::uint32_t slot, bool complete) {
  const std::uint32_t generation = At(slot).generation;
  if (complete) CompleteRoot(slot);
  if (Valid(slot, generation)) KillNow(slot);
}

void TweenSystem::Impl::FreeDying() {
  for (std::uint32_t slot : dying) {
    At(slot).Reset();
    freeSlots.push_back(slot);
  }
  dying.clear();
}

bool TweenSystem::Impl::HasTarget(std::uint32_t slot, const void* target) {
  const TweenRecord& r = At(slot);
  if (r.target == target) return true;
  for (const TweenRecord::Child& c : r.children)
    if (c.slot != kNoSlot && HasTarget(c.slot, target)) return true;
  return false;
}

std::vector<std::uint32_t> TweenSystem::Impl::ById(std::string_view id) {
  std::vector<std::uint32_t> out;
  ById(id, out);
  return out;
}

void TweenSystem::Impl::ById(std::string_view id, std::vector<std::uint32_t>& out) {
  out.clear();
  if (id.empty()) {
    out = Collect([&](std::uint32_t s) { return At(s).id.empty(); });
    return;
  }
  if (!idsIndexed) IndexIds();
  auto it = byId.chains.find(id);
  if (it == byId.chains.end()) return;
  // A chain holds the records of the name in no useful order; the roots go in the order made.
  for (std::uint32_t s = it->second.head; s != kNoSlot; s = At(s).nextOfId) {
    const TweenRecord& r = At(s);
    if (r.alive && r.parent == kNoSlot) out.push_back(s);
  }
  std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) { return At(a).born < At(b).born; });
}

void TweenSystem::Impl::PlayRoot(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (r.complete || r.playing) return;
  r.playing = true;
  const std::uint32_t generation = r.generation;
  if (r.delayDone) Fire(slot, &TweenRecord::onPlay);
  if (Valid(slot, generation)) MarkRunning(slot);
}

void TweenSystem::Impl::RewindRoot(std::uint32_t slot, bool includeDelay) {
  const std::uint32_t generation = At(slot).generation;
  RewindRender(slot);
  if (!Valid(slot, generation)) return;
  TweenRecord& r = At(slot);
  r.elapsed = includeDelay ? 0.0 : r.delay;
  r.delayDone = false;
  r.complete = false;
  r.completedLoops = 0;
  r.playing = false;
}

// A handle's record, when it still names a live tween of a live system.
TweenRecord* TweenSystem::Impl::LookupFully(TweenSystem* system, std::uint32_t serial, std::uint32_t slot,
                                            std::uint32_t generation, Impl** implOut) {
  if (!system) return nullptr;
  if (system != lastNamed) {
    const auto& live = LiveSystems();
    if (std::find(live.begin(), live.end(), system) == live.end()) return nullptr;
    lastNamed = system;
  }
  Impl* impl = system->impl_.get();
  if (impl->serial != serial || slot >= impl->records.size()) return nullptr;
  TweenRecord& r = impl->At(slot);
  if (!r.alive || r.generation != generation) return nullptr;
  if (r.sleeping) {
    impl->Wake(slot);
    if (!r.alive || r.generation != generation) return nullptr;
  }
  if (implOut) *implOut = impl;
  return &r;
}

}  // namespace platform
