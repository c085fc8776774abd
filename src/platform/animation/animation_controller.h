#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

// A small state machine of named animation states. Templates build it in code: states with a
// length (and loop flag), events at times within a state that call back, and transitions taken
// when a trigger is set (from one state or from any) or when a state has played to its end.
// Time follows the game clock (or real time when unscaled); nothing is drawn. At rest (see AtRest)
// it costs no frame until a trigger, a Play or a change to its states wakes it.
class AnimationController final : public Component {
 public:
  // Building. The first state added is the default state, entered when the component wakes.
  void AddParameter(std::string name, AnimatorParameterType type);
  void AddState(std::string name, float length = 0.0f, bool loop = false);
  void AddEvent(std::string_view state, float time, std::function<void()> callback);
  // Taken when `trigger` is set while in `from`; an empty `from` means any state.
  void AddTransition(std::string from, std::string to, std::string trigger);
  // Taken when `from` has played to its end.
  void AddExitTransition(std::string from, std::string to);
  void OnStateEntered(std::function<void(const std::string& state)> callback);

  // Parameters. Unknown names are ignored (and read as false or 0).
  bool HasParameter(std::string_view name, AnimatorParameterType type) const;
  void SetTrigger(std::string_view name);  // stays set until a transition takes it or a reset
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Playback.
  void Play(std::string_view state);  // enters it now, from its start
  void StopPlayback();                // freezes where it is until Play
  bool IsPlaying() const { return playing_; }
  const std::string& CurrentStateName() const;  // empty before the first state is entered
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  float StateTime() const { return time_; }
  float NormalizedTime() const;  // loops count on past 1
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }

  // One step of `dt` seconds: pending triggers first, then time and events, then exit.
  void Advance(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value = 0.0f;  // bools and triggers as 0 or 1
  };
  struct Event {
    float time;
    std::function<void()> callback;
  };
  struct State {
    std::string name;
    float length;
    bool loop;
    std::vector<Event> events;
  };
  struct Transition {
    std::string from;
    std::string to;
    std::string trigger;  // empty: at the end of `from`
  };

  Parameter* FindParameter(std::string_view name, AnimatorParameterType type);
  const Parameter* FindParameter(std::string_view name, AnimatorParameterType type) const;
  int FindState(std::string_view name) const;
  void Enter(int state);
  bool TakeTriggeredTransition();
  void FireEvents(double from, double to);
  // Nothing a step could do: stopped, or a state played to its end with no way out but a trigger,
  // and no trigger set. Such a controller leaves the frame's updates until it is told something.
  bool AtRest() const;
  void RestIfIdle();

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::function<void(const std::string&)> onStateEntered_;
  int current_ = -1;
  double time_ = 0.0;
  bool fresh_ = true;  // events at time 0 of the entered state are still due
  bool playing_ = true;
  float speed_ = 1.0f;
  bool unscaled_ = false;
};

}  // namespace platform
