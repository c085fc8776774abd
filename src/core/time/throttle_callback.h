#pragma once

#include <functional>
#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {

// Lets a callback through at most once per interval of game time; calls in between are dropped.
class ThrottleCallback : public QFModel {
 public:
  ThrottleCallback(std::function<void()> callback, std::string debugName);
  ~ThrottleCallback() override = default;
  ThrottleCallback(const ThrottleCallback&) = delete;
  ThrottleCallback& operator=(const ThrottleCallback&) = delete;

  // True when the interval since the last accepted call is over; that call is then accepted.
  virtual bool SafeToFire();
  virtual void Trigger();

  bool ignoredTrigger() const { return ignoredTrigger_; }
  void SetIgnoredTrigger(bool value) { ignoredTrigger_ = value; }

  float throttleTime = 1.0f;
  bool debug = false;
  float nextTime = 0.0f;
  std::string debugName;
  std::function<void()> callback;

 protected:
  void DebugLog(const std::string& what) const;

 private:
  bool ignoredTrigger_ = false;
};

}  // namespace Quenfold
