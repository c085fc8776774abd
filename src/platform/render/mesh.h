#pragma once

#include <string>
#include <vector>

#include "platform/maths/vector.h"

namespace platform {

// A small triangle mesh in its own space: corner positions, texture coordinates (u right, v up,
// (0, 0) the texture's bottom-left) and triangles as index triples.
struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
};

}  // namespace platform
