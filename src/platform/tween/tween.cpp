/*
 * Implements the handle side of the tween library: free functions forward to the current
 * TweenSystem, while the methods of Tween and Sequence look up their record and read or change it.
 * A null record from TweenAccess::Resolve turns the call into a no-op or a neutral answer.
 * Playback control acts on root tweens alone; settings and queries also work on nested ones.
 * Sequence methods build a list of children sorted by start, together with the total duration,
 * before playback begins.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <utility>

#include "platform/tween/tween_system.h"
#include "platform/tween/tween_system_impl.h"

namespace platform {

using tweening::kInfinity;
using tweening::kNoSlot;
using tweening::Mode;

Sequence CreateSequence() { return TweenSystem::Current().CreateSequence(); }

Tween DelayedCall(float seconds, TweenCallback callback, bool unscaled) {
  return TweenSystem::Current().DelayedCall(seconds, std::move(callback), unscaled);
}

Tween MakeTween(TweenApply apply, float duration) {
  return TweenSystem::Current().MakeTween(std::move(apply), duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return MakeTween(
      [from, to, onValue = std::move(onValue)](TweenOp op, double k) {
        // Both ends are fixed here, so the capture steps are accepted and ignored. From()
        // therefore doesn't swap them; it just reports `from` at once.
        if (op == TweenOp::Apply && onValue) onValue(TweenTraits<float>::Lerp(from, to, k));
        return true;
      },
      duration);
}

// Without a live system there is nothing to kill, so owners may clean up during teardown.
int Kill(std::string_view id, bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->Kill(id, complete) : 0;
}
int KillTarget(const void* target, bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->KillTarget(target, complete) : 0;
}
int KillAll(bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->KillAll(complete) : 0;
}
// Unlike the kills, these go through Current(), which throws std::logic_error when no system is
// alive.
int Complete(std::string_view id) { return TweenSystem::Current().Complete(id); }
int Pause(std::string_view id) { return TweenSystem::Current().Pause(id); }
int Play(std::string_view id) { return TweenSystem::Current().Play(id); }
int Restart(std::string_view id, bool includeDelay) {
  return TweenSystem::Current().Restart(id, includeDelay);
}
bool IsTweening(std::string_view id) { return TweenSystem::Current().IsTweening(id); }
bool IsTweeningTarget(const void* target) { return TweenSystem::Current().IsTweeningTarget(target); }

// ---- Tween handles ----

namespace {
// A live root tween: the one that handle operations act on.
bool IsRoot(const TweenRecord* r) { return r && r->parent == kNoSlot; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The argument order matters for NaN: std::max(0.0f, NaN) answers its first argument, so the
  // delay becomes 0.
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->started) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->started) {
    // Negative counts all become -1, the endless marker, and 0 becomes 1, so a tween has at least
    // one loop.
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

Tween& Tween::SetId(std::string_view id) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) m->SetId(slot_, id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) m->SetTarget(slot_, target);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Too late once the start value is captured. From() captures at once, so a SetRelative chained
  // after it is ignored.
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->captured) r->relative = relative;
  return *this;
}

Tween& Tween::From() {
  if (auto [m, r] = TweenAccess::Resolve(*this); r && !r->captured && r->apply) {
    // The flag also makes a second From() do nothing, which would otherwise swap the ends back.
    // With an end value of 20 and a target at 5, the capture makes 20 the start and 5 the end, and
    // Apply at 0 writes 20. If the capture answers false, Apply is not asked and the target counts
    // as lost.
    r->captured = true;
    if (!r->apply(TweenOp::CaptureFrom, 0.0) || !r->apply(TweenOp::Apply, 0.0)) r->targetLost = true;
  }
  return *this;
}

#define QF_CALLBACK_SETTER(Name, member)                                  \
  Tween& Tween::Name(TweenCallback callback) {                           \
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
  if (auto [m, r] = TweenAccess::Resolve(*this); IsRoot(r)) {
    r->playing = false;
    m->Unrun(slot_);
  }
}

void Tween::Restart(bool includeDelay) {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!IsRoot(r)) return;
  m->RewindRoot(slot_, includeDelay);
  // The rewind may have ended the tween, and a slot number alone doesn't tell which tween it
  // holds, so the generation is compared before playing.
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
  // Elapsed time includes the delay: position 3 on a tween with a delay of 2 sets 5. The playing
  // flag is written beforehand, so code that runs during the jump sees the new state.
  m->SetElapsed(slot_, r->delay + std::max(0.0f, position), Mode::Goto);
  if (m->Valid(slot_, generation_)) m->MarkRunning(slot_);
}

void Tween::InvokeOnComplete() {
  if (auto [m, r] = TweenAccess::Resolve(*this); r) m->Fire(slot_, &TweenRecord::onComplete);
}

bool Tween::IsActive() const { return TweenAccess::Resolve(*this).r != nullptr; }

bool Tween::IsPlaying() const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r || r->complete) return false;
  // For a nested tween the outermost sequence decides. A tween still in its delay, or not yet
  // reached by its sequence, therefore also answers true while the root plays.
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
  // At the end the subtraction below would give 0: three loops of 2 s leave 6 - 3 * 2. In the
  // middle, 5 s after the delay with two loops done, it gives 5 - 2 * 2 = 1.
  if (r->complete) return static_cast<float>(r->duration);
  return static_cast<float>(std::max(0.0, body - r->completedLoops * r->duration));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  auto [m, r] = TweenAccess::Resolve(*this);
  if (!r) return 0.0f;
  const double total = includeLoops ? r->Body() : r->duration;
  // Progress through an endless total is reported as 0. A tween of zero length goes straight from
  // 0 to 1 when it completes, which also avoids dividing by zero.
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
  // Climbs from the sequence to its root. If B sits in A, inserting A into B meets A on the way
  // and is refused; otherwise the parent links would form a ring and a walk like this one would
  // never end.
  for (std::uint32_t s = seqSlot; s != kNoSlot; s = m.At(s).parent)
    if (s == candidate) return false;
  return true;
}

void InsertChild(TweenSystem::Impl& m, std::uint32_t seqSlot, double at, TweenRecord::Child&& child) {
  TweenRecord& seq = m.At(seqSlot);
  child.start = at;
  const double end = at + child.span;
  // Most elements are appended, so they go at the end without a search.
  if (seq.children.empty() || !(at < seq.children.back().start)) {
    seq.children.push_back(std::move(child));
  } else {
    // Elements with equal starts stay in insertion order: 2 put into {0, 2, 2, 5} lands at index
    // 3, behind the other twos.
    auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                                [](double t, const TweenRecord::Child& c) { return t < c.start; });
    seq.children.insert(pos, std::move(child));
  }
  // The duration only grows: an element from 1 to 2 in a timeline of 5 leaves it at 5.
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
  // From here on the sequence drives the child, so it is also taken off the system's running
  // roots.
  child->parent = slot_;
  m->Unrun(childSlot);
  TweenRecord::Child entry;
  entry.slot = childSlot;
  // Read once: a later SetDelay or SetLoops on the child changes neither this span nor the
  // sequence's duration, so those calls belong before the insert.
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
  // Join goes by lastInsert, Append by duration. After a 2 s tween and a 1 s interval, Join places
  // its tween at 2, where the interval begins, and Append at 3.
  seq->lastInsert = seq->duration;
  seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  QF_RESOLVE_SEQUENCE();
  return InsertCallback(static_cast<float>(seq->duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  QF_RESOLVE_SEQUENCE();
  TweenRecord::Child entry;
  entry.callback = std::move(callback);
  InsertChild(*m, slot_, std::max(0.0f, atPosition), std::move(entry));
  return *this;
}

#undef QF_RESOLVE_SEQUENCE

}  // namespace platform
