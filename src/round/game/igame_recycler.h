#pragma once

#include <vector>

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Gives back what a round took from the object pools when its screen goes.
class IGameRecycler {
 public:
  virtual ~IGameRecycler() = default;
  virtual std::vector<platform::SceneObject*> GetGOToRelease() = 0;
  virtual void ClearGOToReleaseList() = 0;
  virtual void RecycleBoardV2() = 0;
};

}  // namespace Quenfold
