#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/verify.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

// The tween system's records and the timeline that moves them, shared by the system and the
// tween handles. Nothing outside the tween folder includes this.

namespace platform {

namespace tweening {

constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// How a jump along the timeline treats callbacks: a frame update fires all of them, a goto (also
// Complete) skips the callbacks placed on sequences, a rewind fires none.
enum class Mode : std::uint8_t { Update, Goto, Rewind };

// The live records of one id or one target, in order of joining.
struct Chain {
  std::uint32_t head = kNoSlot;
  std::uint32_t tail = kNoSlot;
};

}  // namespace tweening

struct TweenRecord {
  struct Child {
    std::uint32_t slot = tweening::kNoSlot;  // kNoSlot: a callback
    double start = 0.0;
    double span = 0.0;
    TweenCallback callback;
  };

  std::uint32_t generation = 1;
  std::uint64_t born = 0;  // order of making, in which operations on many roots reach them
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
  TweenCallback stepAction;  // a delayed call's own callback
  TweenCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

  bool playing = true;
  bool delayDone = false;
  bool started = false;
  bool captured = false;
  bool complete = false;
  bool targetLost = false;
  double elapsed = 0.0;  // delay included
  int completedLoops = 0;
  std::uint32_t parent = tweening::kNoSlot;

  // Neighbours among the live records of the same id and of the same target, in order of joining,
  // and the chains of the two, which stay where they are in their maps.
  std::uint32_t prevOfId = tweening::kNoSlot, nextOfId = tweening::kNoSlot;
  std::uint32_t prevOfTarget = tweening::kNoSlot, nextOfTarget = tweening::kNoSlot;
  tweening::Chain* idChain = nullptr;
  tweening::Chain* targetChain = nullptr;

  std::vector<Child> children;
  double lastInsert = 0.0;
  double seqTime = -1.0;  // timeline position in the current loop; -1 before anything is reached

  bool running = false;   // has the valid entry of the system's `running`
  bool sleeping = false;  // a waiting timer, in a heap of the system until its next event
  double sleptAt = 0.0;   // the system's clock when it went to sleep
  std::uint32_t sleeps = 0;  // names the heap entry of the current sleep

  int EffectiveLoops() const { return (loops < 0 && parent != tweening::kNoSlot) ? 1 : loops; }
  double Body() const {
    const int l = EffectiveLoops();
    return l < 0 ? tweening::kInfinity : duration * l;
  }
  double Span() const { return delay + duration * (loops < 0 ? 1 : loops); }

  void Reset();  // back to a fresh record, keeping the generation
};

struct TweenSystem::Impl {
  using Callback = TweenCallback TweenRecord::*;

  // Every system alive, oldest first; the newest is the current one.
  static std::vector<TweenSystem*>& LiveSystems();
  // The newest of them, which the free functions use, or none.
  static inline TweenSystem* newest = nullptr;
  // The live system a handle last named, or none: nearly every handle names the same one, which
  // then needs no search of the list. A system clears it as it goes.
  static inline TweenSystem* lastNamed = nullptr;
  static std::uint32_t NextSerial();
  std::uint32_t serial = NextSerial();
  TweenSystem* self = nullptr;
  std::vector<std::unique_ptr<TweenRecord>> records;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> dying;
  bool updating = false;
  std::uint64_t made = 0;

  // The roots a frame moves, in the order they were made, so a frame walks neither finished nor
  // paused tweens. An entry names its record by slot and birth; a record killed, paused, finished
  // or asleep leaves when the next frame meets its entry.
  struct Entry {
    std::uint64_t born = 0;
    std::uint32_t slot = tweening::kNoSlot;
    friend bool operator<(const Entry& a, const Entry& b) { return a.born < b.born; }
  };
  std::vector<Entry> running;
  // During a frame: roots that came to run after the frame had passed their place (they wait for
  // the next one), and those still ahead of it (the frame reaches them in order).
  std::vector<Entry> joinedBehind, joinedAhead;
  std::vector<Entry> kept;  // the next frame's `running`, made during a frame
  // Roots made during a frame, newer than all the frame moves: they join the end of `kept`.
  std::vector<Entry> madeNow;
  std::uint64_t bornLimit = 0;  // the frame moves roots made up to here
  std::uint64_t passed = 0;     // the birth of the root the frame has reached
  void MarkRunning(std::uint32_t slot);
  // A root nested or paused right after it was made leaves the list it has just joined, where
  // no frame is walking, rather than waiting for a frame to meet it.
  void Unrun(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (!r.running || Runnable(r)) return;
    if (updating && r.born <= bornLimit) return;
    std::vector<Entry>& list = updating ? madeNow : running;
    if (list.empty() || list.back().slot != slot || list.back().born != r.born) return;
    list.pop_back();
    r.running = false;
  }
  [[gnu::always_inline]] static inline void InsertInOrder(std::vector<Entry>& list, Entry entry);
  [[gnu::noinline]] static void InsertInPlace(std::vector<Entry>& list, Entry entry);
  // A frame of the system's update that has work.
  void Frame(float scaledDt, float unscaledDt);
  bool Runnable(const TweenRecord& r) const {
    return r.alive && r.parent == tweening::kNoSlot && r.playing && !r.complete && !r.sleeping;
  }

  // Timers that wait for their next callback (sequences of intervals and callbacks, delayed
  // calls) sleep in a heap by the clock reading at which they wake, one clock and heap for
  // scaled and one for unscaled time: a frame only looks at the top. A sleeper wakes a little
  // before its event and moves again frame by frame, and wakes at once when its handle or an
  // operation by id or target touches it.
  struct Sleeper {
    double wake = 0.0;
    std::uint64_t born = 0;
    std::uint32_t slot = tweening::kNoSlot;
    std::uint32_t sleep = 0;
    friend bool operator>(const Sleeper& a, const Sleeper& b) { return a.wake > b.wake; }
  };
  std::vector<Sleeper> sleepers[2];
  double clock[2] = {0.0, 0.0};        // sums of the frame steps, scaled and unscaled
  double clockBefore[2] = {0.0, 0.0};  // the same before the frame under way
  double lastStep[2] = {0.0, 0.0};     // the steps of the frame under way or the last one
  // The reading of each clock from which an update has work: the first sleeper's wake when
  // nothing runs and nothing waits to be freed, and minus infinity while a frame is under way
  // or anything runs or dies. A frame at rest compares the clocks with these and moves them.
  double workAt[2] = {tweening::kInfinity, tweening::kInfinity};
  void HasWork() { workAt[0] = workAt[1] = -tweening::kInfinity; }
  void SetWorkAt() {
    if (!running.empty() || !dying.empty()) return HasWork();
    for (int c = 0; c < 2; ++c) workAt[c] = sleepers[c].empty() ? tweening::kInfinity : sleepers[c].front().wake;
  }
  // Only a timer sleeps: nothing of it shows between its callbacks. A frame asks this first, as
  // most tweens that run show something on every frame.
  static bool MightSleep(const TweenRecord& r) {
    if (!r.isSequence && r.apply) return false;
    return !(!r.started || !r.delayDone || r.onUpdate || r.duration <= 0.0 || r.timeScale <= 0.0 || r.ease != Ease::Linear);
  }
  // A root that might sleep sleeps when its next event is far enough: not when a frame of the
  // last one's length would reach it, as it would only be woken on the next frame.
  void MaybeSleep(std::uint32_t slot);
  // Puts a sleeper back where frame-by-frame moves would have left it, and among the running.
  void Wake(std::uint32_t slot);
  // A sleeper of clock c wakes by the reading `at`.
  bool Due(int c, double at) const { return !sleepers[c].empty() && sleepers[c].front().wake <= at; }
  void WakeDue();

  // The live records of each id and each target, so killing by either does not walk every tween.
  // A chain that empties stays under its key for the key's next use, up to a number of them;
  // past that its node waits for a new key.
  using Chain = tweening::Chain;
  template <class Map>
  struct Index {
    Map chains;
    std::size_t idle = 0;  // empty chains kept under their keys
    std::vector<typename Map::node_type> spare;
  };
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Index<std::unordered_map<std::string, Chain, IdHash, std::equal_to<>>> byId;
  Index<std::unordered_map<const void*, Chain>> byTarget;
  // Many tweens are named and few names are ever asked for, so the ids are indexed from the
  // first look-up by id on; until then a record only keeps its name.
  bool idsIndexed = false;
  void IndexIds();
  void SetId(std::uint32_t slot, std::string_view id);
  void SetTarget(std::uint32_t slot, const void* target);
  void Unindex(std::uint32_t slot);
  // Live roots over the records with that target (or id), once each, in the order of the roots.
  void RootsOfTarget(const void* target, std::vector<std::uint32_t>& out);
  // Buffers for operations that collect roots and then act on them, one pair per nesting level:
  // an action's callbacks may start another.
  struct Scratch {
    std::vector<std::uint32_t> slots, generations;
  };
  std::vector<std::unique_ptr<Scratch>> scratch;
  std::size_t scratchDepth = 0;

  TweenRecord& At(std::uint32_t slot) {
    QF_VERIFY(slot < records.size(), "a tween slot past the records");
    return *records[slot];
  }
  bool Valid(std::uint32_t slot, std::uint32_t generation) const {
    QF_VERIFY(slot < records.size(), "a tween slot past the records");
    return Same(*records[slot], generation);
  }
  // Records never move (the list only grows), so a reference taken before a callback still
  // names the slot after it; this says whether it is still the same live tween.
  static bool Same(const TweenRecord& r, std::uint32_t generation) { return r.alive && r.generation == generation; }
  std::uint32_t RootOf(std::uint32_t slot);
  std::uint32_t Allocate();

  template <class H>
  H HandleOf(std::uint32_t slot) {
    return H(self, serial, slot, At(slot).generation);
  }

  // Callbacks run from a moved-out copy, so one that replaces or kills its own tween is safe. An
  // exception from a callback is logged and does not stop the frame. Most callbacks are unset.
  void Fire(std::uint32_t slot, Callback member) {
    TweenRecord& r = At(slot);
    if (r.*member) FireSet(r, member);
  }
  void FireSet(TweenRecord& r, Callback member);
  // A started sequence takes no new elements, so the entry stays where it is during the call.
  void FireCallback(TweenCallback& fn);
  void Startup(std::uint32_t slot, tweening::Mode mode);

  // Moves a sequence's children from timeline position a to b within one loop.
  void MoveChildren(std::uint32_t slot, double a, double b, tweening::Mode mode);

  // Shows the state at time t of loop `loop`.
  void RenderLoop(std::uint32_t slot, int loop, double t, tweening::Mode mode);
  [[gnu::always_inline]] inline void RenderTween(TweenRecord& r, int loop, double t, tweening::Mode mode);
  // The same, with a tween that is no sequence shown in place.
  [[gnu::always_inline]] inline void Render(std::uint32_t slot, TweenRecord& r, int loop, double t, tweening::Mode mode) {
    if (r.isSequence) {
      RenderLoop(slot, loop, t, mode);
    } else {
      RenderTween(r, loop, t, mode);
    }
  }
  void FireStepComplete(std::uint32_t slot, tweening::Mode mode);
  void BeginLoop(std::uint32_t slot, int loop);

  // Moves the body (the part after the delay) from `from` to `to`. Every move of a tween passes
  // here from SetElapsed, its only caller, which takes it in.
  [[gnu::always_inline]] inline void MoveBody(std::uint32_t slot, double from, double to, tweening::Mode mode);

  // Puts a tween at `target` seconds from its start, delay included.
  void SetElapsed(std::uint32_t slot, double target, tweening::Mode mode);
  void RewindRender(std::uint32_t slot);
  void KillNow(std::uint32_t slot);
  void CompleteRoot(std::uint32_t slot);
  void KillRoot(std::uint32_t slot, bool complete);
  void Compact() {
    if (!dying.empty()) FreeDying();
  }
  void FreeDying();
  bool HasTarget(std::uint32_t slot, const void* target);

  // Live roots for which `pred` holds, in the order they were made. Only rare operations (an
  // empty id, a null target, all tweens) ask for them, so the system keeps no list of its roots.
  template <class Pred>
  std::vector<std::uint32_t> Collect(Pred pred) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
      const TweenRecord& r = *records[slot];
      if (r.alive && r.parent == tweening::kNoSlot && pred(slot)) out.push_back(slot);
    }
    std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) { return At(a).born < At(b).born; });
    return out;
  }

  // Runs `action` on every collected root that is still the same live tween when its turn comes.
  template <class Action>
  int ForEach(const std::vector<std::uint32_t>& slots, Action action) {
    std::vector<std::uint32_t> generations;
    return ForEach(slots, generations, action);
  }
  // The same with a buffer for the generations.
  template <class Action>
  int ForEach(const std::vector<std::uint32_t>& slots, std::vector<std::uint32_t>& generations, Action action) {
    generations.clear();
    generations.reserve(slots.size());
    for (std::uint32_t s : slots) generations.push_back(At(s).generation);
    int count = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!Valid(slots[i], generations[i])) continue;
      Wake(slots[i]);
      if (!Valid(slots[i], generations[i])) continue;
      action(slots[i]);
      ++count;
    }
    return count;
  }

  std::vector<std::uint32_t> ById(std::string_view id);
  // The same into `out`; `found` is a buffer for it that callers which return at once reuse.
  void ById(std::string_view id, std::vector<std::uint32_t>& out);
  std::vector<std::uint32_t> found;
  void PlayRoot(std::uint32_t slot);
  void RewindRoot(std::uint32_t slot, bool includeDelay);
  // Moves a runnable root by `dt` of its clock.
  void UpdateRoot(std::uint32_t slot, TweenRecord& r, double dt) {
    const double step = dt * r.timeScale;
    if (step <= 0.0 && r.delayDone) return;
    const std::uint32_t generation = r.generation;
    SetElapsed(slot, r.elapsed + std::max(step, 0.0), tweening::Mode::Update);
    if (Same(r, generation) && r.targetLost) KillNow(slot);
  }

  // A handle's record, when it still names a live tween of a live system. The usual handle names
  // the system named last and an awake tween, and is answered here, as is one whose tween died.
  static TweenRecord* Lookup(TweenSystem* system, std::uint32_t serial, std::uint32_t slot,
                             std::uint32_t generation, Impl** implOut) {
    if (system != nullptr && system == lastNamed) {
      Impl* impl = system->impl_.get();
      if (impl->serial == serial && slot < impl->records.size()) {
        TweenRecord& r = *impl->records[slot];
        if (r.alive && r.generation == generation) {
          if (r.sleeping) return LookupFully(system, serial, slot, generation, implOut);
          if (implOut) *implOut = impl;
          return &r;
        }
      }
      return nullptr;  // a tween that died, or one of an earlier system at the same address
    }
    return LookupFully(system, serial, slot, generation, implOut);
  }
  static TweenRecord* LookupFully(TweenSystem* system, std::uint32_t serial, std::uint32_t slot,
                                  std::uint32_t generation, Impl** implOut);
};

// Lets the tween handles reach their records.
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

}  // namespace platform
