/*
 * Runs a state machine over named, timed states. Each update turns the frame's time into one
 * Advance step, which takes at most one triggered transition, fires the events the step passes
 * over, and then follows an exit transition if the state has ended. Changes of state go through
 * Enter, which restarts the clock and tells the listener. Once a step could change nothing, the
 * controller pauses its own updates, so whatever gives it new work has to resume them.
 */
#include "platform/animation/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/engine.h"

namespace platform {

namespace {
// CurrentStateName returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

void AnimationController::AddParameter(std::string name, AnimatorParameterType type) {
  // Name and type together identify a parameter: a repeat is ignored and keeps its value, while
  // the same name may exist once per type.
  if (FindParameter(name, type)) return;
  parameters_.push_back(Parameter{std::move(name), type});
  ResumeUpdates();
}

void AnimationController::AddState(std::string name, float length, bool loop) {
  states_.push_back(State{std::move(name), std::max(0.0f, length), loop, {}});
  ResumeUpdates();
}

void AnimationController::AddEvent(std::string_view state, float time, std::function<void()> callback) {
  const int index = FindState(state);
  if (index < 0) return;
  auto& events = states_[index].events;
  // Keeps events sorted by time, equal times in the order added: with events at 0.2 and 0.5, a new
  // one at 0.2 goes between them.
  auto pos = std::upper_bound(events.begin(), events.end(), time,
                              [](float t, const Event& e) { return t < e.time; });
  events.insert(pos, Event{time, std::move(callback)});
  ResumeUpdates();
}

void AnimationController::AddTransition(std::string from, std::string to, std::string trigger) {
  transitions_.push_back(Transition{std::move(from), std::move(to), std::move(trigger)});
  ResumeUpdates();
}

void AnimationController::AddExitTransition(std::string from, std::string to) {
  // The empty trigger is what marks an exit transition: TakeTriggeredTransition skips it, and the
  // end of Advance looks for it.
  transitions_.push_back(Transition{std::move(from), std::move(to), {}});
  ResumeUpdates();
}

void AnimationController::OnStateEntered(std::function<void(const std::string&)> callback) {
  onStateEntered_ = std::move(callback);
}

AnimationController::Parameter* AnimationController::FindParameter(std::string_view name,
                                                                   AnimatorParameterType type) {
  for (Parameter& p : parameters_)
    if (p.type == type && p.name == name) return &p;
  return nullptr;
}

const AnimationController::Parameter* AnimationController::FindParameter(
    std::string_view name, AnimatorParameterType type) const {
  for (const Parameter& p : parameters_)
    if (p.type == type && p.name == name) return &p;
  return nullptr;
}

bool AnimationController::HasParameter(std::string_view name, AnimatorParameterType type) const {
  return FindParameter(name, type) != nullptr;
}

void AnimationController::SetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) {
    p->value = 1.0f;
    ResumeUpdates();
  }
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}

bool AnimationController::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Trigger);
  return p && p->value != 0.0f;
}

// Transitions test triggers only, so setting a bool, integer or float does not need to wake a
// resting controller.
void AnimationController::SetBool(std::string_view name, bool value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool AnimationController::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Bool);
  return p && p->value != 0.0f;
}

void AnimationController::SetInteger(std::string_view name, int value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}

int AnimationController::GetInteger(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

void AnimationController::SetFloat(std::string_view name, float value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Float)) p->value = value;
}

float AnimationController::GetFloat(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Float);
  return p ? p->value : 0.0f;
}

int AnimationController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& AnimationController::CurrentStateName() const {
  return current_ < 0 ? kNoState : states_[current_].name;
}

float AnimationController::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = states_[current_].length;
  // A state without length counts as finished, which also avoids dividing by zero.
  return length > 0.0f ? static_cast<float>(time_ / length) : 1.0f;
}

void AnimationController::Play(std::string_view state) {
  const int index = FindState(state);
  if (index < 0) return;
  playing_ = true;
  // Resumed before Enter, whose callback may call StopPlayback; the pause made there then stands.
  ResumeUpdates();
  Enter(index);
}

void AnimationController::StopPlayback() {
  playing_ = false;
  RestIfIdle();
}

void AnimationController::Enter(int state) {
  current_ = state;
  time_ = 0.0;
  fresh_ = true;
  if (onStateEntered_) {
    auto callback = onStateEntered_;  // may replace itself
    callback(states_[state].name);
  }
}

bool AnimationController::TakeTriggeredTransition() {
  const std::string& here = CurrentStateName();
  for (const Transition& t : transitions_) {
    // An exit transition, or one that starts from another state. The rest are tried in the order
    // added, and the first usable one wins.
    if (t.trigger.empty() || (!t.from.empty() && t.from != here)) continue;
    Parameter* p = FindParameter(t.trigger, AnimatorParameterType::Trigger);
    if (!p || p->value == 0.0f) continue;
    const int target = FindState(t.to);
    // An unknown target leaves the trigger set, so a later transition may still use it.
    if (target < 0) continue;
    // Cleared before Enter, so a trigger set again by the entry callback is kept for the next
    // step.
    p->value = 0.0f;  // a transition consumes its trigger
    Enter(target);
    return true;
  }
  return false;
}

// Events whose time lies in (from, to] of the current state; `fresh_` makes that [from, to].
void AnimationController::FireEvents(double from, double to) {
  const int state = current_;
  // By index: a callback may add events or change state.
  for (std::size_t i = 0; state == current_ && i < states_[state].events.size(); ++i) {
    const double t = states_[state].events[i].time;
    const bool due = fresh_ ? (t >= from && t <= to) : (t > from && t <= to);
    if (!due) continue;
    // Copied, because an event added by the callback may move the stored functions while this one
    // runs.
    auto callback = states_[state].events[i].callback;
    if (callback) callback();
  }
}

void AnimationController::Advance(float dt) {
  if (current_ < 0 && !states_.empty()) Enter(0);  // states were added after Awake
  if (!playing_ || current_ < 0) return;
  // The whole step then counts for the state entered here, which is why `state` is read only
  // afterwards.
  TakeTriggeredTransition();
  // A negative speed or step counts as zero; time never runs backwards. A zero step still fires
  // events at time 0 of a fresh state.
  double remaining = std::max(0.0, static_cast<double>(dt) * speed_);
  const int state = current_;
  const double length = states_[state].length;
  // Each wrap of a looping state replays its events; the cap only guards absurd steps.
  for (int wraps = 0; states_[state].loop && length > 0.0 && wraps < 1000; ++wraps) {
    // Landing exactly on the end counts as a wrap. With length 1, time 0.75 and a step of 0.5,
    // events in (0.75, 1] fire, 0.25 remains, and the next pass fires [0, 0.25].
    if (time_ + remaining < length) break;
    remaining -= length - time_;
    FireEvents(time_, length);
    // The callback moved to another state: the rest of the step is dropped, so the new state keeps
    // its own start time.
    if (current_ != state) return;
    time_ = 0.0;
    fresh_ = true;
    if (remaining <= 0.0) return;
  }
  const double to = std::min(time_ + remaining, length);
  FireEvents(time_, to);
  if (current_ != state) return;
  fresh_ = false;
  // Set after the events, so a callback reading StateTime gets the time before this stretch, not
  // the event's own.
  time_ = to;
  if (states_[state].loop || time_ < length) return;
  for (const Transition& t : transitions_) {
    if (!t.trigger.empty() || t.from != states_[state].name) continue;
    if (const int target = FindState(t.to); target >= 0) {
      // The new state starts at 0 and unused time is lost: at 0.9 of a length of 1, a step of 0.3
      // ends the state and does not carry 0.2 over.
      Enter(target);
      return;
    }
  }
}

void AnimationController::Awake() {
  if (current_ < 0 && !states_.empty()) Enter(0);
}

void AnimationController::Update() {
  Time& time = Engine::Current().GetTime();
  Advance(unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime());
  // Checked after the step, so final events and exits are handled before updates pause.
  RestIfIdle();
}

bool AnimationController::AtRest() const {
  if (!playing_) return true;
  // No state entered yet, or events at time 0 still due.
  if (current_ < 0 || fresh_) return false;
  const State& state = states_[current_];
  // A looping state plays on; one short of its end has time and events left.
  if (time_ < state.length || (state.loop && state.length > 0.0f)) return false;
  for (const Parameter& p : parameters_) {
    // A set trigger keeps updates running even if no transition from this state uses it.
    if (p.type == AnimatorParameterType::Trigger && p.value != 0.0f) return false;
  }
  if (!state.loop) {
    for (const Transition& t : transitions_) {
      if (t.trigger.empty() && t.from == state.name) return false;
    }
  }
  return true;
}

// Cheap while a state plays: the searches come only once it is over.
void AnimationController::RestIfIdle() {
  if (!UpdatesPaused() && AtRest()) PauseUpdates();
}

}  // namespace platform
