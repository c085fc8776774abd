#pragma once

#include <vector>

#include "platform/maths/vector.h"

namespace platform {

enum class PathType { Linear, CatmullRom };

// A path through waypoints, sampled by length so that equal fractions cover equal distances.
class Path {
 public:
  Path() = default;
  // `resolution` is the number of samples per segment of a curved path.
  explicit Path(std::vector<Vector3> waypoints, PathType type = PathType::Linear, int resolution = 10);

  const std::vector<Vector3>& Waypoints() const { return waypoints_; }
  PathType Type() const { return type_; }
  int Resolution() const { return resolution_; }
  bool Empty() const { return waypoints_.empty(); }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // The point at a fraction of the length, clamped to [0, 1].
  Vector3 PointAt(float fraction) const;
  // The same path starting from `start`, the way a path tween begins where its target stands.
  Path WithStart(Vector3 start) const;

 private:
  void Build();

  std::vector<Vector3> waypoints_;
  PathType type_ = PathType::Linear;
  int resolution_ = 10;
  std::vector<Vector3> samples_;
  std::vector<float> lengths_;  // cumulative, one per sample
};

}  // namespace platform
