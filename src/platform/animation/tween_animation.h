#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"

namespace platform {

// A tween described on a scene object, as templates carry them: the settings are fields, the
// tween is built from them (on Start, or on demand) with the object as target and `id` as id.
class TweenAnimation final : public Component {
 public:
  enum class Kind {
    Move,         // world position to endValue
    LocalMove,    // local position to endValue
    Scale,        // local scale to endValue, or to endFloat on every axis when uniform
    LocalRotate,  // local z rotation to endFloat degrees, the short way
    Float,        // a value reached through SetFloatAccessor (a canvas group's alpha, a fade)
  };

  std::string id;
  bool isActive = true;
  Kind kind = Kind::LocalMove;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isFrom = false;  // from the end value to the object's own state
  bool isRelative = false;
  bool uniform = true;
  float endFloat = 0.0f;
  Vector3 endValue{};
  bool autoGenerate = true;  // build the tween on Start
  bool autoPlay = true;
  bool autoKill = false;  // kept for replays by id
  bool unscaled = false;
  std::vector<std::function<void()>> onComplete;  // called in order when the tween completes

  // The value a Float animation drives.
  void SetFloatAccessor(std::function<float()> getter, std::function<void(float)> setter);

  // Builds the tween from the settings, killing the one built before; paused unless autoPlay.
  Tween CreateTween();
  Tween GetTween() const { return tween_; }  // none until built
  void ForgetTween() { tween_ = Tween(); }   // drops the reference, the tween runs on

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  Tween tween_;
};

// A path described on a scene object: waypoints, duration, ease and loops. The tween starts from
// where the object stands when it is built; the path it follows can be measured and sampled.
class TweenPath : public Component {
 public:
  std::string id;
  std::vector<Vector3> waypoints;
  float duration = 1.0f;
  float delay = 0.0f;
  PathType pathType = PathType::Linear;
  int resolution = 10;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool local = false;
  bool autoGenerate = true;
  bool autoPlay = true;

  Tween CreateTween();
  Tween GetTween() const { return tween_; }
  bool IsInitialized() const { return initialized_; }
  // Of the path as built, start included; the waypoints alone before that.
  float PathLength() const;
  Vector3 PathGetPoint(float fraction) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Path path_;
  Tween tween_;
  bool initialized_ = false;
};

}  // namespace platform
