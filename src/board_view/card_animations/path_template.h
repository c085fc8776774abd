#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classic_board/card_enums.h"
#include "platform/animation/transform_tweens.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::CardAnimations {

// The options of one 2D path template.
class CardAnimationOptions : public platform::Component {
 public:
  enum class CardOrder : std::int32_t { Suite = 0, Value = 1 };
  enum class FadeMode : std::int32_t { None = 0, Single = 1, All = 2, AllWhilePlaying = 3 };

  std::int32_t cardCount = 52;
  bool stopCardsOnPath = false;
  float fadeDelay = 1.0f;
  float fadeDuration = 0.2f;
  float delayBetweenCards = 0.1f;
  CardOrder cardOrder = CardOrder::Suite;
  FadeMode fadeMode = FadeMode::Single;
};

// The path of a template: waypoints in world points, and how a tween runs along it.
class PathComponent : public platform::Component {
 public:
  std::vector<platform::Vector3> waypoints;
  float duration = 2.0f;
  platform::PathType pathType = platform::PathType::CatmullRom;
  int resolution = 10;
  platform::Ease ease = platform::Ease::Linear;
  int loops = 1;
  platform::LoopType loopType = platform::LoopType::Restart;

  void CopyFrom(const PathComponent& o) {
    waypoints = o.waypoints;
    duration = o.duration;
    pathType = o.pathType;
    resolution = o.resolution;
    ease = o.ease;
    loops = o.loops;
    loopType = o.loopType;
  }
  platform::Path MakePath() const { return platform::Path(waypoints, pathType, resolution); }
  // Measured from the first waypoint.
  float Length() const { return MakePath().Length(); }
  platform::Vector3 PointAt(float fraction) const { return MakePath().PointAt(fraction); }
};

// One extra tween a template gives each card (a scale or a turn).
class TweenDescription : public platform::Component {
 public:
  enum class Kind : std::int32_t { Scale = 0, Rotate = 1, Other = 2 };
  Kind kind = Kind::Scale;
  float duration = 1.0f;
  platform::Ease ease = platform::Ease::Linear;
  int loops = 1;
  platform::LoopType loopType = platform::LoopType::Restart;
  platform::Vector3 endValueV3{};
  float endValueFloat = 1.0f;
  bool uniform = true;
  platform::RotateMode rotationMode = platform::RotateMode::Fast;

  void CopyFrom(const TweenDescription& o) {
    kind = o.kind;
    duration = o.duration;
    ease = o.ease;
    loops = o.loops;
    loopType = o.loopType;
    endValueV3 = o.endValueV3;
    endValueFloat = o.endValueFloat;
    uniform = o.uniform;
    rotationMode = o.rotationMode;
  }
};

// A path template as the content tool writes it: waypoints in fractions of the screen.
struct PathTemplateData {
  std::string name;
  std::vector<platform::Vector3> waypoints;  // x, y in [0, 1] of the screen's width and height
  float duration = 2.0f;
  platform::PathType pathType = platform::PathType::CatmullRom;
  platform::Ease ease = platform::Ease::Linear;
  std::int32_t cardCount = 52;
  bool stopCardsOnPath = false;
  float fadeDelay = 1.0f;
  float fadeDuration = 0.2f;
  float delayBetweenCards = 0.1f;
  CardAnimationOptions::CardOrder cardOrder = CardAnimationOptions::CardOrder::Suite;
  CardAnimationOptions::FadeMode fadeMode = CardAnimationOptions::FadeMode::Single;
  struct Extra {
    TweenDescription::Kind kind = TweenDescription::Kind::Scale;
    float duration = 1.0f;
    float endValue = 1.0f;
    int loops = 1;
  };
  std::vector<Extra> tweens;
};

// The strict reader of the path template file; damage raises KingsContentError.
std::vector<PathTemplateData> ReadPathTemplates(std::string_view json);
// A template object (path, options, extra tweens) for a screen of width x height points.
platform::SceneObject* BuildPathTemplate(const PathTemplateData& data, platform::SceneObject* parent, float width,
                                         float height);

}  // namespace Quenfold::CardAnimations
