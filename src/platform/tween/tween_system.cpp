#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

namespace {

// Frame steps are floats summed in double; a boundary reached within this margin counts as
// reached, so a 1 s tween ends on frame 50 of 0.02 s steps although 50 * 0.02f < 1.
constexpr double kEpsilon = 1e-5;
constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// How a jump along the timeline treats callbacks: a frame update fires all of them, a goto (also
// Complete) skips the callbacks placed on sequences, a rewind fires none.
enum class Mode : std::uint8_t { Update, Goto, Rewind };

std::vector<TweenSystem*>& LiveSystems() {
  static std::vector<TweenSystem*> systems;
  return systems;
}

std::uint32_t NextSerial() {
  static std::uint32_t serial = 0;
  return ++serial;
}

bool Reached(double position, double mark) { return position >= mark - kEpsilon; }

}  // namespace

struct TweenRecord {
  struct Child {
    std::uint32_t slot = kNoSlot;  // kNoSlot: a callback
    double start = 0.0;
    double span = 0.0;
    std::function<void()> callback;
  };

  std::uint32_t generation = 1;
  bool alive = false;
  bool isSequence = false;

  double duration = 0.0;  // one loop
  double delay = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  double timeScale = 1.0;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  std::string id;
  const void* target = nullptr;

  TweenApply apply;
  std::function<void()> stepAction;  // a delayed call's own callback
  std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

  bool playing = true;
  bool delayDone = false;
  bool started = false;
  bool captured = false;
  bool complete = false;
  bool targetLost = false;
  double elapsed = 0.0;  // delay included
  int completedLoops = 0;
  std::uint32_t parent = kNoSlot;

  std::vector<Child> children;
  double lastInsert = 0.0;
  double seqTime = -1.0;  // timeline position in the current loop; -1 before anything is reached

  int EffectiveLoops() const { return (loops < 0 && parent != kNoSlot) ? 1 : loops; }
  double Body() const {
    const int l = EffectiveLoops();
    return l < 0 ? kInfinity : duration * l;
  }
  double Span() const { return delay + duration * (loops < 0 ? 1 : loops); }

  void Reset() {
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
    stepAction = onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    playing = true;
    delayDone = started = captured = complete = targetLost = false;
    elapsed = 0.0;
    completedLoops = 0;
    parent = kNoSlot;
    children.clear();
    lastInsert = 0.0;
    seqTime = -1.0;
  }
};

struct TweenSystem::Impl {
  using Callback = std::function<void()> TweenRecord::*;

  std::uint32_t serial = NextSerial();
  TweenSystem* self = nullptr;
  std::vector<std::unique_ptr<TweenRecord>> records;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> roots;
  std::vector<std::uint32_t> dying;
  bool updating = false;

  TweenRecord& At(std::uint32_t slot) { return *records[slot]; }
  bool Valid(std::uint32_t slot, std::uint32_t generation) const {
    const TweenRecord& r = *records[slot];
    return r.alive && r.generation == generation;
  }
  std::uint32_t RootOf(std::uint32_t slot) {
    while (records[slot]->parent != kNoSlot) slot = records[slot]->parent;
    return slot;
  }

  std::uint32_t Allocate() {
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
    roots.push_back(slot);
    return slot;
  }

  template <class H>
  H HandleOf(std::uint32_t slot) {
    return H(self, serial, slot, At(slot).generation);
  }

  // Callbacks run from a moved-out copy, so one that replaces or kills its own tween is safe. An
  // exception from a callback is logged and does not stop the frame.
  void Fire(std::uint32_t slot, Callback member) {
    TweenRecord& r = At(slot);
    if (!(r.*member)) return;
    std::function<void()> fn = std::move(r.*member);
    try {
      fn();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, "Tween callback " + r.id + ": " + e.what());
    }
    if (!(r.*member)) r.*member = std::move(fn);
  }
  // A started sequence takes no new elements, so the entry stays where it is during the call.
  void FireCallback(std::function<void()>& fn) {
    if (!fn) return;
    std::function<void()> local = std::move(fn);
    try {
      local();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Sequence callback: ") + e.what());
    }
    if (!fn) fn = std::move(local);
  }

  void Startup(std::uint32_t slot, Mode mode) {
    TweenRecord& r = At(slot);
    r.started = true;
    if (!r.isSequence && !r.captured && r.apply) {
      r.captured = true;
      if (!r.apply(r.relative ? TweenOp::CaptureRelative : TweenOp::Capture, 0.0)) r.targetLost = true;
    }
    if (mode != Mode::Rewind) Fire(slot, &TweenRecord::onStart);
  }

  // Moves a sequence's children from timeline position a to b within one loop.
  void MoveChildren(std::uint32_t slot, double a, double b, Mode mode) {
    const std::uint32_t generation = At(slot).generation;
    if (b >= a) {
      for (std::size_t i = 0; i < At(slot).children.size(); ++i) {
        TweenRecord::Child& c = At(slot).children[i];
        if (!Reached(b, c.start)) break;  // sorted by start
        if (c.slot == kNoSlot) {
          if (!Reached(a, c.start) && mode == Mode::Update) {
            FireCallback(At(slot).children[i].callback);
            if (!Valid(slot, generation)) return;
          }
          continue;
        }
        TweenRecord& child = At(c.slot);
        const double local = std::clamp(b - c.start, 0.0, c.span);
        if (child.complete && Reached(local, c.span)) continue;
        SetElapsed(c.slot, local, mode);
        if (!Valid(slot, generation)) return;
      }
    } else {
      for (std::size_t i = At(slot).children.size(); i-- > 0;) {
        if (i >= At(slot).children.size()) continue;
        TweenRecord::Child& c = At(slot).children[i];
        if (c.slot == kNoSlot) continue;
        TweenRecord& child = At(c.slot);
        if (!child.started) continue;
        const double local = std::clamp(b - c.start, 0.0, c.span);
        if (local == child.elapsed) continue;
        SetElapsed(c.slot, local, mode);
        if (!Valid(slot, generation)) return;
      }
    }
  }

  // Shows the state at time t of loop `loop`.
  void RenderLoop(std::uint32_t slot, int loop, double t, Mode mode) {
    TweenRecord& r = At(slot);
    const std::uint32_t generation = r.generation;
    double fraction = r.duration > 0.0 ? std::clamp(t / r.duration, 0.0, 1.0) : 1.0;
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (backwards) fraction = 1.0 - fraction;
    if (!r.isSequence) {
      if (r.apply && !r.targetLost) {
        double k = Evaluate(r.ease, fraction);
        if (r.loopType == LoopType::Incremental) k += loop;
        if (!r.apply(TweenOp::Apply, k)) r.targetLost = true;
      }
    } else {
      double ts = (r.ease == Ease::Linear && !backwards) ? std::min(t, r.duration)
                                                           : Evaluate(r.ease, fraction) * r.duration;
      const double from = r.seqTime;
      MoveChildren(slot, from, ts, mode);
      if (!Valid(slot, generation)) return;
      // Back at the very start counts as nothing reached, so callbacks at 0 fire on replay.
      At(slot).seqTime = (ts < from && ts <= 0.0) ? -1.0 : ts;
    }
    if (mode != Mode::Rewind) Fire(slot, &TweenRecord::onUpdate);
  }

  void FireStepComplete(std::uint32_t slot, Mode mode) {
    if (mode == Mode::Rewind) return;
    const std::uint32_t generation = At(slot).generation;
    Fire(slot, &TweenRecord::stepAction);
    if (Valid(slot, generation)) Fire(slot, &TweenRecord::onStepComplete);
  }

  void BeginLoop(std::uint32_t slot, int loop) {
    TweenRecord& r = At(slot);
    if (!r.isSequence) return;
    if (r.loopType == LoopType::Yoyo) {
      if (loop % 2 == 0) r.seqTime = -1.0;
      return;
    }
    MoveChildren(slot, r.seqTime, 0.0, Mode::Rewind);
    if (r.alive) At(slot).seqTime = -1.0;
  }

  // Moves the body (the part after the delay) from `from` to `to`.
  void MoveBody(std::uint32_t slot, double from, double to, Mode mode) {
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
      if (!Valid(slot, generation)) return;
      At(slot).completedLoops = loops < 0 ? At(slot).completedLoops + 1 : loops;
      FireStepComplete(slot, mode);
      if (Valid(slot, generation) && loops >= 0) At(slot).complete = true;
      return;
    }
    if (to >= from) {
      int loop = r.completedLoops;
      while (true) {
        const double loopEnd = (loop + 1) * d;
        const bool last = loops >= 0 && loop >= loops - 1;
        if (Reached(to, loopEnd)) {
          RenderLoop(slot, loop, d, mode);
          if (!Valid(slot, generation)) return;
          At(slot).completedLoops = loop + 1;
          if (last) At(slot).complete = true;
          FireStepComplete(slot, mode);
          if (!Valid(slot, generation) || last) return;
          ++loop;
          BeginLoop(slot, loop);
          if (!Valid(slot, generation)) return;
          if (to - loop * d <= kEpsilon) return;  // exactly on the boundary
          continue;
        }
        RenderLoop(slot, loop, to - loop * d, mode);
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
  void SetElapsed(std::uint32_t slot, double target, Mode mode) {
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
      if (Valid(slot, generation)) At(slot).delayDone = false;
      return;
    }
    const bool wasComplete = r.complete;
    if (!r.delayDone) {
      r.delayDone = true;
      if (!r.started) {
        Startup(slot, mode);
        if (!Valid(slot, generation)) return;
      }
      if (r.parent == kNoSlot && r.playing && mode == Mode::Update) {
        Fire(slot, &TweenRecord::onPlay);
        if (!Valid(slot, generation)) return;
      }
    }
    MoveBody(slot, std::max(oldBody, 0.0), std::max(newBody, 0.0), mode);
    if (!Valid(slot, generation)) return;
    if (!wasComplete && At(slot).complete && mode != Mode::Rewind) {
      Fire(slot, &TweenRecord::onComplete);
      if (!Valid(slot, generation)) return;
      if (At(slot).parent == kNoSlot && At(slot).autoKill) KillNow(slot);
    }
  }

  void RewindRender(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (!r.started) return;
    if (!r.isSequence) {
      if (r.apply && !r.targetLost && !r.apply(TweenOp::Apply, Evaluate(r.ease, 0.0))) r.targetLost = true;
      return;
    }
    MoveChildren(slot, r.seqTime, 0.0, Mode::Rewind);
    if (r.alive) At(slot).seqTime = -1.0;
  }

  void KillNow(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (!r.alive) return;
    r.alive = false;
    ++r.generation;
    dying.push_back(slot);
    for (std::size_t i = 0; i < r.children.size(); ++i) {
      const std::uint32_t child = At(slot).children[i].slot;
      if (child != kNoSlot) KillNow(child);
    }
    Fire(slot, &TweenRecord::onKill);
  }

  void CompleteRoot(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (!r.alive || r.complete || r.EffectiveLoops() < 0) return;
    SetElapsed(slot, r.delay + r.Body(), Mode::Goto);
  }

  void KillRoot(std::uint32_t slot, bool complete) {
    const std::uint32_t generation = At(slot).generation;
    if (complete) CompleteRoot(slot);
    if (Valid(slot, generation)) KillNow(slot);
  }

  void Compact() {
    if (dying.empty()) return;
    std::erase_if(roots, [this](std::uint32_t s) {
      const TweenRecord& r = *records[s];
      return !r.alive || r.parent != kNoSlot;
    });
    for (std::uint32_t slot : dying) {
      At(slot).Reset();
      freeSlots.push_back(slot);
    }
    dying.clear();
  }

  bool HasTarget(std::uint32_t slot, const void* target) {
    const TweenRecord& r = At(slot);
    if (r.target == target) return true;
    for (const TweenRecord::Child& c : r.children)
      if (c.slot != kNoSlot && HasTarget(c.slot, target)) return true;
    return false;
  }

  template <class Pred>
  std::vector<std::uint32_t> Collect(Pred pred) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t slot : roots) {
      const TweenRecord& r = At(slot);
      if (r.alive && r.parent == kNoSlot && pred(slot)) out.push_back(slot);
    }
    return out;
  }

  // Runs `action` on every collected root that is still the same live tween when its turn comes.
  template <class Action>
  int ForEach(const std::vector<std::uint32_t>& slots, Action action) {
    std::vector<std::uint32_t> generations;
    generations.reserve(slots.size());
    for (std::uint32_t s : slots) generations.push_back(At(s).generation);
    int count = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!Valid(slots[i], generations[i])) continue;
      action(slots[i]);
      ++count;
    }
    return count;
  }

  std::vector<std::uint32_t> ById(std::string_view id) {
    return Collect([&](std::uint32_t s) { return At(s).id == id; });
  }

  void PlayRoot(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (r.complete || r.playing) return;
    r.playing = true;
    if (r.delayDone) Fire(slot, &TweenRecord::onPlay);
  }

  void RewindRoot(std::uint32_t slot, bool includeDelay) {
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

  void UpdateRoot(std::uint32_t slot, double dt) {
    TweenRecord& r = At(slot);
    if (!r.playing || r.complete) return;
    const double step = dt * r.timeScale;
    if (step <= 0.0 && r.delayDone) return;
    const std::uint32_t generation = r.generation;
    SetElapsed(slot, r.elapsed + std::max(step, 0.0), Mode::Update);
    if (Valid(slot, generation) && At(slot).targetLost) KillNow(slot);
  }

  // A handle's record, when it still names a live tween of a live system.
  static TweenRecord* Lookup(TweenSystem* system, std::uint32_t serial, std::uint32_t slot,
                        std::uint32_t generation, Impl** implOut) {
    if (!system) return nullptr;
    const auto& live = LiveSystems();
    if (std::find(live.begin(), live.end(), system) == live.end()) return nullptr;
    Impl* impl = system->impl_.get();
    if (impl->serial != serial || slot >= impl->records.size()) return nullptr;
    TweenRecord& r = impl->At(slot);
    if (!r.alive || r.generation != generation) return nullptr;
    if (implOut) *implOut = impl;
    return &r;
  }
};

// ---- TweenSystem ----

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  LiveSystems().push_back(this);
}

TweenSystem::~TweenSystem() {
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem& TweenSystem::Current() {
  TweenSystem* system = CurrentOrNull();
  if (!system) throw std::logic_error("No tween system is running");
  return *system;
}

TweenSystem* TweenSystem::CurrentOrNull() {
  const auto& live = LiveSystems();
  return live.empty() ? nullptr : live.back();
}

void TweenSystem::Update(float scaledDt, float unscaledDt) {
  Impl& m = *impl_;
  if (m.updating) return;
  m.updating = true;
  m.Compact();
  const std::size_t count = m.roots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = m.roots[i];
    const TweenRecord& r = m.At(slot);
    if (!r.alive || r.parent != kNoSlot) continue;
    m.UpdateRoot(slot, r.unscaled ? unscaledDt : scaledDt);
  }
  m.Compact();
  m.updating = false;
}

Sequence TweenSystem::CreateSequence() {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.isSequence = true;
  r.ease = Ease::Linear;
  return impl_->HandleOf<Sequence>(slot);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.duration = std::max(0.0f, seconds);
  r.unscaled = unscaled;
  r.stepAction = std::move(callback);
  r.ease = Ease::Linear;
  return impl_->HandleOf<Tween>(slot);
}

Tween TweenSystem::MakeTween(TweenApply apply, float duration) {
  const std::uint32_t slot = impl_->Allocate();
  TweenRecord& r = impl_->At(slot);
  r.duration = std::max(0.0f, duration);
  r.apply = std::move(apply);
  return impl_->HandleOf<Tween>(slot);
}

void TweenSystem::Reserve(int tweens) {
  Impl& m = *impl_;
  const std::size_t want = static_cast<std::size_t>(std::max(tweens, 0));
  m.roots.reserve(want);
  m.dying.reserve(want);
  m.freeSlots.reserve(want);
  while (m.records.size() < want) {
    m.freeSlots.push_back(static_cast<std::uint32_t>(m.records.size()));
    m.records.push_back(std::make_unique<TweenRecord>());
  }
}

int TweenSystem::Kill(std::string_view id, bool complete) {
  return impl_->ForEach(impl_->ById(id), [&](std::uint32_t s) { impl_->KillRoot(s, complete); });
}

int TweenSystem::KillTarget(const void* target, bool complete) {
  auto slots = impl_->Collect([&](std::uint32_t s) { return impl_->HasTarget(s, target); });
  return impl_->ForEach(slots, [&](std::uint32_t s) { impl_->KillRoot(s, complete); });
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

bool TweenSystem::IsTweening(std::string_view id) const { return !impl_->ById(id).empty(); }

bool TweenSystem::IsTweeningTarget(const void* target) const { return !FindByTarget(target).empty(); }

std::vector<Tween> TweenSystem::Find(std::string_view id) const {
  std::vector<Tween> out;
  for (std::uint32_t s : impl_->ById(id)) out.push_back(impl_->HandleOf<Tween>(s));
  return out;
}

std::vector<Tween> TweenSystem::FindByTarget(const void* target) const {
  std::vector<Tween> out;
  for (std::uint32_t s : impl_->Collect([&](std::uint32_t s) { return impl_->HasTarget(s, target); }))
    out.push_back(impl_->HandleOf<Tween>(s));
  return out;
}

int TweenSystem::ActiveCount() const {
  int count = 0;
  for (std::uint32_t s : impl_->roots) {
    const TweenRecord& r = impl_->At(s);
    if (r.alive && r.parent == kNoSlot) ++count;
  }
  return count;
}

// ---- Tween handles ----

struct TweenAccess {
  struct Resolved {
    TweenSystem::Impl* m = nullptr;
    TweenRecord* r = nullptr;
  };
  static Resolved Resolve(const Tween& t) {
    Resolved out;
    out.r = TweenSystem::Impl::Lookup(t.system_, t.serial_, t.slot_, t.generation_, &out.m);
    return out;
  }
  static std::uint32_t Slot(const Tween& t) { return t.slot_; }
};

namespace {
// A live root tween: the one that handle operations act on.
bool IsRoot(const TweenRecord* r) { return r && r->parent == kNoSlot; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->started) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->started) {
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && std::isfinite(scale)) r->timeScale = std::max(0.0f, scale);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->target = target;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->captured) r->relative = relative;
  return *this;
}

Tween& Tween::From() {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->captured && r->apply) {
    r->captured = true;
    if (!r->apply(TweenOp::CaptureFrom, 0.0) || !r->apply(TweenOp::Apply, 0.0)) r->targetLost = true;
  }
  return *this;
}

#define QF_CALLBACK_SETTER(Name, member)                                  \
  Tween& Tween::Name(std::function<void()> callback) {                   \
    if (auto [m, r] = TweenAccess::Resolve(*this); r) r->member = std::move(callback); \
    return *this;                                                         \
  }
QF_CALLBACK_SETTER(OnStart, onStart)
QF_CALLBACK_SETTER(OnPlay, onPlay)
QF_CALLBACK_SETTER(OnUpdate, onUpdate)
QF_CALLBACK_SETTER(OnStepComplete, onStepComplete)
QF_CALLBACK_SETTER(OnComplete, onComplete)
QF_CALLBACK_SETTER(OnKill, onKill)
#undef QF_CALLBACK_SETTER

void Tween::Play() {
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) m->PlayRoot(slot_);
}

void Tween::Pause() {
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) r->playing = false;
}

void Tween::Restart(bool includeDelay) {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!IsRoot(r)) return;
  m->RewindRoot(slot_, includeDelay);
  if (m->Valid(slot_, generation_)) m->PlayRoot(slot_);
}

void Tween::Rewind(bool includeDelay) {
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) m->RewindRoot(slot_, includeDelay);
}

void Tween::Complete() {
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) m->CompleteRoot(slot_);
}

void Tween::Kill(bool complete) {
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) m->KillRoot(slot_, complete);
}

void Tween::Goto(float position, bool andPlay) {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!IsRoot(r)) return;
  r->playing = andPlay;
  m->SetElapsed(slot_, r->delay + std::max(0.0f, position), Mode::Goto);
}

void Tween::InvokeOnComplete() {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) m->Fire(slot_, &TweenRecord::onComplete);
}

bool Tween::IsActive() const { return TweenAccess::Resolve(*this).r != nullptr; }

bool Tween::IsPlaying() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r || r->complete) return false;
  const TweenRecord& root = m->At(m->RootOf(slot_));
  return root.playing && !root.complete;
}

bool Tween::IsComplete() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r && r->complete;
}

bool Tween::IsStarted() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r && r->started;
}

bool Tween::IsNested() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r && r->parent != kNoSlot;
}

float Tween::Duration(bool includeLoops) const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r) return 0.0f;
  return static_cast<float>(includeLoops ? r->Body() : r->duration);
}

float Tween::Delay() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? static_cast<float>(r->delay) : 0.0f;
}

float Tween::FullDuration() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? static_cast<float>(r->delay + r->Body()) : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r) return 0.0f;
  const double body = std::max(0.0, r->elapsed - r->delay);
  if (includeLoops) return static_cast<float>(body);
  if (r->complete) return static_cast<float>(r->duration);
  return static_cast<float>(std::max(0.0, body - r->completedLoops * r->duration));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r) return 0.0f;
  const double total = includeLoops ? r->Body() : r->duration;
  if (total == kInfinity) return 0.0f;
  if (total <= 0.0) return r->complete ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(Elapsed(includeLoops) / total, 0.0, 1.0));
}

float Tween::TimeScale() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? static_cast<float>(r->timeScale) : 0.0f;
}

int Tween::Loops() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? r->loops : 0;
}

int Tween::CompletedLoops() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? r->completedLoops : 0;
}

const void* Tween::Target() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? r->target : nullptr;
}

std::string_view Tween::Id() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  return r ? std::string_view(r->id) : std::string_view();
}

// ---- Sequences ----

namespace {

// Whether `candidate` may go into the sequence at `seqSlot`: a live root of the same system that
// has not started and is not the sequence or one of its ancestors.
bool CanNest(TweenSystem::Impl& m, std::uint32_t seqSlot, std::uint32_t candidate) {
  const TweenRecord& c = m.At(candidate);
  if (c.parent != kNoSlot || c.started) return false;
  for (std::uint32_t s = seqSlot; s != kNoSlot; s = m.At(s).parent)
    if (s == candidate) return false;
  return true;
}

void InsertChild(TweenSystem::Impl& m, std::uint32_t seqSlot, double at, TweenRecord::Child child) {
  TweenRecord& seq = m.At(seqSlot);
  auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                              [](double t, const TweenRecord::Child& c) { return t < c.start; });
  child.start = at;
  const double end = at + child.span;
  seq.children.insert(pos, std::move(child));
  seq.duration = std::max(seq.duration, end);
  seq.lastInsert = at;
}

}  // namespace

// A sequence takes new elements only until it starts; its timeline is fixed from then on.
#define QF_RESOLVE_SEQUENCE()                        \
  auto [m, seq] = TweenAccess::Resolve(*this);       \
  if (!seq || !seq->isSequence || seq->started) return *this

Sequence& Sequence::Insert(float atPosition, Tween tween) {
  QF_RESOLVE_SEQUENCE();
  auto [other, child] = TweenAccess::Resolve(tween);
  const std::uint32_t childSlot = TweenAccess::Slot(tween);
  if (!child || other != m || !CanNest(*m, slot_, childSlot)) return *this;
  child->parent = slot_;
  TweenRecord::Child entry;
  entry.slot = childSlot;
  entry.span = child->Span();
  InsertChild(*m, slot_, std::max(0.0f, atPosition), std::move(entry));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  QF_RESOLVE_SEQUENCE();
  return Insert(static_cast<float>(seq->duration), tween);
}

Sequence& Sequence::Join(Tween tween) {
  QF_RESOLVE_SEQUENCE();
  return Insert(static_cast<float>(seq->lastInsert), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  QF_RESOLVE_SEQUENCE();
  seq->lastInsert = seq->duration;
  seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  QF_RESOLVE_SEQUENCE();
  return InsertCallback(static_cast<float>(seq->duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
  QF_RESOLVE_SEQUENCE();
  TweenRecord::Child entry;
  entry.callback = std::move(callback);
  InsertChild(*m, slot_, std::max(0.0f, atPosition), std::move(entry));
  return *this;
}

#undef QF_RESOLVE_SEQUENCE

}  // namespace platform
