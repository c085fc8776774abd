/*
 * Turns waypoints into a polyline that can be walked at even speed. The constructor builds the
 * samples and their running lengths once, and PointAt then finds its place by binary search in
 * those lengths. The two vectors stay parallel: lengths_[i] is the distance along the samples from
 * the first one to sample i.
 */
#include "platform/tween/path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

float Distance(Vector3 a, Vector3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Centripetal-free uniform Catmull-Rom through p1..p2.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  auto axis = [&](float a, float b, float c, float d) {
    return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (-a + 3.0f * b - 3.0f * c + d) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

Path::Path(std::vector<Vector3> waypoints, PathType type, int resolution)
    : waypoints_(std::move(waypoints)), type_(type), resolution_(std::max(resolution, 1)) {
  Build();
}

void Path::Build() {
  samples_.clear();
  lengths_.clear();
  if (waypoints_.empty()) return;
  if (type_ == PathType::Linear || waypoints_.size() < 3) {
    samples_ = waypoints_;
  } else {
    const std::size_t n = waypoints_.size();
    samples_.push_back(waypoints_.front());
    // Each segment adds resolution_ samples and starts at s = 1, because its t = 0 point is
    // already there as the end of the segment before. Four waypoints at resolution 10 give 1 + 3 *
    // 10 = 31 samples. The outer segments repeat the outermost waypoint in place of the missing
    // neighbour.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vector3 p0 = waypoints_[i == 0 ? 0 : i - 1];
      const Vector3 p3 = waypoints_[std::min(i + 2, n - 1)];
      for (int s = 1; s <= resolution_; ++s)
        samples_.push_back(CatmullRom(p0, waypoints_[i], waypoints_[i + 1], p3,
                                      static_cast<float>(s) / static_cast<float>(resolution_)));
    }
  }
  lengths_.reserve(samples_.size());
  float total = 0.0f;
  lengths_.push_back(0.0f);
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    total += Distance(samples_[i - 1], samples_[i]);
    lengths_.push_back(total);
  }
}

Vector3 Path::PointAt(float fraction) const {
  if (samples_.empty()) return {};
  const float total = Length();
  if (samples_.size() == 1 || total <= 0.0f) return samples_.front();
  const float at = std::clamp(fraction, 0.0f, 1.0f) * total;
  // With lengths {0, 3, 7} and fraction 0.5, at is 3.5, the search stops at index 2 and t becomes
  // (3.5 - 3) / 4 = 0.125.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
  if (it == lengths_.begin()) return samples_.front();
  if (it == lengths_.end()) return samples_.back();
  const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  const float segment = lengths_[i] - lengths_[i - 1];
  const float t = segment > 0.0f ? (at - lengths_[i - 1]) / segment : 0.0f;
  return Lerp(samples_[i - 1], samples_[i], t);
}

// The copy is sampled anew with one more point, so a CatmullRom path of two waypoints, straight
// until now, becomes curved.
Path Path::WithStart(Vector3 start) const {
  std::vector<Vector3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  return Path(std::move(points), type_, resolution_);
}

}  // namespace platform
